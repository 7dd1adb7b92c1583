// Deck texts and card codes from arbitrary bytes: never a crash, and a parsed deck formats back
// to text that parses to the same deck.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/deck_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  corvane::CardCode code;
  corvane::ParseCardCode(bytes.substr(0, 2), code);
  if (const auto deck = corvane::ParseDeckText(bytes)) {
    if (corvane::ParseDeckText(corvane::FormatDeckText(*deck)) != deck) std::abort();
  }
  return 0;
}
