// Club files from arbitrary bytes: never a crash; a file that passes rebuilds to itself, and
// every record line that parses builds back to a line that parses the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/club_file.h"
#include "engine/fixed_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const corvane::ClubCheck check = corvane::CheckClubFile(bytes);
  if (check.state == corvane::ClubFileState::Ok) {
    const std::string rebuilt = corvane::BuildClubFile(check.lines);
    if (corvane::CheckClubFile(rebuilt).state != corvane::ClubFileState::Ok) std::abort();
  }
  const std::string line = bytes.substr(0, corvane::kClubRecordLength);
  if (const auto record = corvane::ParsePlayerRecord(line)) {
    const auto again = corvane::ParsePlayerRecord(corvane::BuildPlayerRecord(*record));
    if (!again || again->KonCount != record->KonCount || again->Password != record->Password) std::abort();
  }
  corvane::DecodePassword(bytes);
  corvane::ParseDecimal(bytes);
  return 0;
}
