/*
 * Reads and writes the news file: the number of the latest news item the player has opened, read
 * from the first line, kept non-negative and written back atomically. LatestNewsNumber takes the
 * number a news document announces, for comparison with that file.
 */
#include "online/news_file.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/file_io.h"
#include "engine/fixed_text.h"

namespace corvane {

// Any failure gives 0: an empty text, a first line ParseStrictInt refuses, or a number of 0 or
// less.
int ParseNewsFile(std::string_view bytes) {
  const std::vector<std::string> lines = SplitLines(bytes, 1);
  if (lines.empty()) return 0;
  const std::optional<int> number = ParseStrictInt(lines[0]);
  // The program writes no negative numbers; one would flag every news item as new forever.
  return number && *number > 0 ? *number : 0;
}

// std::max turns a negative number into 0, so -3 is written as "0", which ParseNewsFile also reads
// back as 0.
std::string BuildNewsFile(int latestOpened) { return JoinCrLf({std::to_string(std::max(latestOpened, 0))}); }

// Only the first "ZelNews" counts. When fewer than five characters follow it, substr returns a
// shorter view and the size check gives 0.
int LatestNewsNumber(std::string_view document) {
  constexpr std::string_view kMark = "ZelNews";
  constexpr std::size_t kDigits = 5;
  const std::size_t at = document.find(kMark);
  if (at == std::string_view::npos) return 0;
  const std::string_view number = document.substr(at + kMark.size(), kDigits);
  if (number.size() != kDigits ||
      !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  // The dereference relies on ParseStrictInt accepting any five plain digits.
  return *ParseStrictInt(number);
}

// A missing or unreadable file reads as 0, the same as a file holding 0.
int ReadNewsFile(const GamePaths& paths) {
  const std::optional<std::string> bytes = ReadWholeFile(paths.InParent(kNewsFileName));
  return bytes ? ParseNewsFile(*bytes) : 0;
}

bool WriteNewsFile(const GamePaths& paths, int latestOpened) {
  return WriteFileAtomic(paths.InParent(kNewsFileName), BuildNewsFile(latestOpened));
}

}  // namespace corvane
