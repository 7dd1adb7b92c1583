// Lines and decimal numbers of the program's small text files (code page 1251, CR LF lines).
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The lines of a text, at most maxLines of them. A line ends at LF, and one CR right before
// that LF belongs to the line end; a last line without a line end still counts, an empty
// rest after the last line end does not. Any other byte, a lone CR included, is line text.
inline std::vector<std::string> SplitLines(std::string_view text, std::size_t maxLines = SIZE_MAX) {
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < maxLines) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// Each line followed by CR LF.
inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A line as one CR LF line may hold it: without LF bytes, which would split it.
inline std::string WithoutLineFeeds(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != '\n') out += c;
  }
  return out;
}

// A whole text that is a decimal number: an optional "-" and digits, nothing else, within
// the range of int. Nothing otherwise. Its own inline namespace keeps its linker name apart
// from the fractional ParseDecimal of fixed_text.h, which has the same parameters.
inline namespace integer_text {
inline std::optional<int> ParseDecimal(std::string_view text) {
  if (text.empty() || text == "-" || text[0] == '+') return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}
}  // namespace integer_text

}  // namespace corvane
