// "ZelNewsZel.ini" and the news document from arbitrary bytes: never a crash, the number read
// writes back to a file that reads the same, and a document names at most five digits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "online/news_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int latest = corvane::ParseNewsFile(bytes);
  if (latest < 0 || corvane::ParseNewsFile(corvane::BuildNewsFile(latest)) != latest) std::abort();
  const int announced = corvane::LatestNewsNumber(bytes);
  if (announced < 0 || announced > 99999) std::abort();
  return 0;
}
