// History files from arbitrary bytes: never a crash; the record lines of a file that passes
// make a file that passes again with the same rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "records/history_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const corvane::HistoryCheck check = corvane::CheckHistoryFile(bytes);
  const auto rows = corvane::ReadHistoryRows(check);
  if (check.ok) {
    const corvane::HistoryCheck again = corvane::CheckHistoryFile(corvane::BuildHistoryFile(check.recordLines));
    if (!again.ok || again.records != check.records || corvane::ReadHistoryRows(again).size() != rows.size()) {
      std::abort();
    }
  }
  return 0;
}
