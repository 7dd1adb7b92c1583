// The service's reading of request bodies from arbitrary bytes: never a crash, every decoded
// text is valid UTF-8 without control characters, and every answer word stays one word.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "service/answer.h"
#include "service/form.h"
#include "service/operations.h"

using namespace corvane::service;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (BodyForm form : {BodyForm::Plain, BodyForm::Encoded}) {
    if (const auto fields = DecodeForm(bytes, form)) {
      for (const FormField& f : *fields) {
        if (!IsValidUtf8(f.name) || !IsValidUtf8(f.value)) std::abort();
        for (char c : f.value) {
          if (static_cast<unsigned char>(c) < 0x20) std::abort();
        }
        const std::string word = Word(f.value);
        if (word.empty() || word.find_first_of(" $*~") != std::string::npos) std::abort();
      }
    }
  }
  for (ServiceUrl url : {ServiceUrl::Account, ServiceUrl::Records, ServiceUrl::Statistics, ServiceUrl::Tournament}) {
    if (const auto request = ParseServiceRequest(url, bytes)) {
      if (request->seat < 0 || request->seat > 3) std::abort();
      if (FormOf(request->op) == BodyForm::Encoded && !DecodeForm(bytes, BodyForm::Encoded)) std::abort();
    }
  }
  const std::string answer = ToCp1251Lossy(bytes);
  if (answer.size() > bytes.size()) std::abort();  // code page 1251 never takes more bytes than UTF-8
  long long integer = 0;
  double rating = 0;
  ParseInteger(bytes, integer);
  ParseRating(bytes, rating);
  return 0;
}
