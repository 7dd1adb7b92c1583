// The station list and "ZelRadio.ini" from arbitrary bytes: never a crash, every station has its
// seven-character key, and the radio settings read write back to a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "extras/radio_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const corvane::Station& station : corvane::ParseStationList(bytes)) {
    if (station.key.size() != 7 || station.countryCode.size() != 3 || station.name.empty()) std::abort();
  }
  const corvane::RadioSettings settings = corvane::ParseRadioSettings(bytes);
  const std::string rebuilt = corvane::BuildRadioSettings(settings);
  if (corvane::ParseRadioSettings(rebuilt) != settings) std::abort();
  if (corvane::BuildRadioSettings(corvane::ParseRadioSettings(rebuilt)) != rebuilt) std::abort();
  return 0;
}
