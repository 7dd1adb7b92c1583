// "Vesk.ini" from arbitrary bytes: never a crash, and the settings read write back to a file
// that reads completely to the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/settings_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const corvane::ParsedSettings parsed = corvane::ParseSettings(bytes);
  const std::string rebuilt = corvane::BuildSettings(parsed.settings);
  const corvane::ParsedSettings again = corvane::ParseSettings(rebuilt);
  if (!again.complete || again.settings != parsed.settings) std::abort();
  if (corvane::BuildSettings(again.settings) != rebuilt) std::abort();
  return 0;
}
