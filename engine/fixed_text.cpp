/*
 * Formats and parses the fixed-width, comma-decimal text of the data files without the locale.
 * Padding and trimming act on blanks only, and numbers pass through std::to_chars and
 * std::from_chars. CR LF splitting stays byte-exact, while SplitLines forgives line ends. Each
 * parser gives nothing rather than a partial value.
 */
#include "engine/fixed_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace corvane {

std::string PadRight(std::string_view text, size_t width) {
  // Cut first, then filled with blanks, so the result is always exactly width bytes.
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string PadLeft(std::string_view text, size_t width) {
  text = text.substr(0, width);
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string TrimRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string IntField(long long value, size_t width) {
  long long largest = 1;
  // The bound stops the product before it overflows: from 18 columns on, largest stays 10^18, so
  // the limit is eighteen nines.
  for (size_t i = 0; i < width && largest < std::numeric_limits<long long>::max() / 10; ++i) largest *= 10;
  largest -= 1;                                                // 999999 for six columns
  // One column is kept for the minus sign, and a single column allows no negatives.
  // IntField(-123456, 6) is held at -99999.
  const long long smallest = width > 1 ? -(largest / 10) : 0;  // -99999 for six columns
  if (value > largest) value = largest;
  if (value < smallest) value = smallest;
  return PadLeft(std::to_string(value), width);
}

std::string ZeroPadded(long long value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

std::optional<long long> ParseInt(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text such as "12a"; a value beyond long long is out of range
  // and gives nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string DecimalComma(double value, int decimals) {
  if (!std::isfinite(value)) value = 0.0;
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return "0";
  std::string text(buffer, end);
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  // A value that rounds to zero loses its sign: -0.001 at two decimals gives "-0,00", which
  // becomes "0,00".
  if (text.find_first_not_of("-0,") == std::string::npos && text[0] == '-') text.erase(0, 1);  // no "-0,00"
  return text;
}

std::optional<double> ParseDecimal(std::string_view text) {
  std::string copy(Trim(text));
  for (char& c : copy) {
    // Commas become points before parsing, so "1,5" and "1.5" both read as 1.5; "inf" is refused
    // by the finiteness check.
    if (c == ',') c = '.';
  }
  if (copy.empty()) return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
  if (error != std::errc() || end != copy.data() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string RatingText(double rating) {
  if (!std::isfinite(rating)) rating = 0.0;
  // Rounds once to whole hundredths and places the comma among the digits: -1.5 gives -150, digits
  // "150", text "-1,50".
  const long long hundredths = std::llround(rating * 100.0);
  if (hundredths == 0) return "0,00";
  std::string digits = std::to_string(hundredths < 0 ? -hundredths : hundredths);
  if (digits.size() == 1)
    digits = "0,0" + digits;
  else if (digits.size() == 2)
    digits = "0," + digits;
  else
    digits.insert(digits.size() - 2, ",");
  return hundredths < 0 ? "-" + digits : digits;
}

std::vector<std::string> SplitCrLf(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A final CR LF adds no empty line; "a\r\n\r\nb" gives "a", "", "b".
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::vector<std::string> SplitLines(std::string_view text, std::size_t maxLines) {
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < maxLines) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A CR is removed only before an LF; one at the very end of the text stays in the line.
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

std::string WithoutLineFeeds(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != '\n') out += c;
  }
  return out;
}

std::optional<int> ParseStrictInt(std::string_view text) {
  // Unlike ParseInt, no blanks are trimmed, so " 12" gives nothing.
  if (text.empty() || text == "-" || text[0] == '+') return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace corvane
