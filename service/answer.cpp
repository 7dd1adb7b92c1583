/*
 * Formats and parses the text pieces of service answers: Word and TildeWord replace separator
 * characters, and Payload, TildePayload and ListRow join words with their delimiters. Numbers,
 * acknowledgements and ratings follow the same "$" layout. The parsers accept a value only when
 * the whole text is consumed.
 */
#include "service/answer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace corvane::service {

std::string Word(std::string_view value) {
  if (value.empty()) return "#";
  std::string out(value);
  for (char& c : out) {
    // Without this replacement, a value holding a separator would split into extra words or end
    // the payload early.
    if (c == '$' || c == '*' || c == '~' || c == ' ') c = '_';
  }
  return out;
}

std::string TildeWord(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    if (c == '$' || c == '~') c = ' ';
  }
  return out;
}

std::string BreakRefusalMarker(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    // A soft hyphen goes only between an 'n' and the 'o' right after it: "nomail" becomes "n" +
    // soft hyphen + "omail".
    if (text[i] == 'n' && i + 1 < text.size() && text[i + 1] == 'o') out += kSoftHyphen;
  }
  return out;
}

namespace {
std::string Join(const std::vector<std::string>& words, char separator) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i != 0) out += separator;
    out += words[i];
  }
  return out;
}
}  // namespace

std::string Payload(const std::vector<std::string>& words) { return "$" + Join(words, ' ') + "$"; }
std::string TildePayload(const std::vector<std::string>& words) { return "$" + Join(words, '~') + "$"; }
std::string ListRow(const std::vector<std::string>& words) { return "$" + Join(words, ' ') + "*"; }
std::string Number(long long value) { return "$" + std::to_string(value); }
std::string Acknowledgement() { return "$ ok#"; }

std::string FormatRating(double rating) {
  if (!std::isfinite(rating) || std::fabs(rating) < 0.00001) return "0";
  char buffer[40];
  // %.15g drops trailing zeros and uses exponent form for very large or small values, e.g. 2.5
  // gives "2.5".
  std::snprintf(buffer, sizeof buffer, "%.15g", rating);
  return buffer;
}

bool ParseInteger(std::string_view text, long long& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Requiring ptr == end rejects trailing text such as "12a"; from_chars also rejects a leading
  // "+" or spaces.
  return ec == std::errc() && ptr == end;
}

bool ParseRating(std::string_view text, double& out) {
  if (text.empty() || text.size() > 40) return false;
  std::string copy(text);
  bool separator = false;
  bool digit = false;
  for (std::size_t i = 0; i < copy.size(); ++i) {
    char& c = copy[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '-' && i == 0) {
    } else if ((c == '.' || c == ',') && !separator) {
      separator = true;
      // A comma becomes "." so that "3,5" reads as 3.5; from_chars ignores the locale.
      c = '.';
    } else {
      return false;
    }
  }
  if (!digit) return false;
  auto [ptr, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), out);
  return ec == std::errc() && ptr == copy.data() + copy.size() && std::isfinite(out);
}

}  // namespace corvane::service
