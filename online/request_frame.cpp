/*
 * Builds request bodies from name/value pairs and picks values out of the services' answers.
 * Outgoing UTF-8 is either converted to code page 1251 with four separator bytes escaped (plain
 * form) or percent-encoded byte by byte (encoded form). Answers arrive in code page 1251, and each
 * reader looks for "$" to find where a payload, list row, number or acknowledgement starts. The
 * code page conversions substitute "?" instead of failing, so every reader gets a text.
 */
#include "online/request_frame.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/codepage.h"

namespace corvane {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Length of the UTF-8 sequence that starts with this byte; 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char b) {
  // 0xxxxxxx starts one byte, 110xxxxx two, 1110xxxx three and 11110xxx four; a continuation byte
  // 10xxxxxx and bytes from 0xF8 up return 0.
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 0;
}

std::string EscapePlainValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    // Only these bytes could split or alter a name=value pair; for example "a&b" is sent as
    // "a%26b".
    if (c == '%' || c == '&' || c == '=' || c == '+') {
      out += '%';
      out += kHex[static_cast<unsigned char>(c) >> 4];
      out += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<std::string> SplitWords(std::string_view cp1251, char separator) {
  std::string utf8 = Cp1251ToUtf8Lossy(cp1251);
  // The service breaks a stored "no" with a soft hyphen so that it is not read as a refusal.
  for (std::size_t at = utf8.find("\xC2\xAD"); at != std::string::npos; at = utf8.find("\xC2\xAD", at)) {
    utf8.erase(at, 2);
  }
  // Element 0 starts empty so that the first word gets index 1. For example, "a b" gives {"", "a",
  // "b"}, and an empty text gives {"", ""}.
  std::vector<std::string> words{std::string()};
  std::string word;
  for (char c : utf8) {
    if (c == separator) {
      words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  words.push_back(std::move(word));
  return words;
}

}  // namespace

std::string Utf8ToCp1251Lossy(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += utf8[i++];
      continue;
    }
    const std::size_t length = SequenceLength(b);
    // A byte that cannot start a sequence, or a sequence cut off by the end, becomes one "?" and
    // the scan moves on by one byte.
    if (length == 0 || i + length > utf8.size()) {
      out += '?';
      ++i;
      continue;
    }
    const auto one = Utf8ToCp1251(utf8.substr(i, length));
    // A sequence that has no single-byte 1251 form also becomes one "?".
    out += one && one->size() == 1 ? *one : std::string("?");
    i += length;
  }
  return out;
}

std::string Cp1251ToUtf8Lossy(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (char c : cp1251) {
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
      continue;
    }
    // Each high byte is converted on its own; one without a mapping becomes "?".
    const auto one = Cp1251ToUtf8(std::string_view(&c, 1));
    out += one ? *one : std::string("?");
  }
  return out;
}

std::string FormEncode(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() * 3);
  for (char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '*' || b == '-' ||
        b == '.' || b == '_') {
      out += c;
    } else if (b == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::string BuildBody(const RequestFields& fields, BodyForm form) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    if (form == BodyForm::Plain) {
      // The escape runs before the code page conversion, so the "%XX" it adds stays ASCII; names
      // are not escaped.
      out += Utf8ToCp1251Lossy(name) + "=" + Utf8ToCp1251Lossy(EscapePlainValue(value));
    } else {
      out += FormEncode(name) + "=" + FormEncode(value);
    }
  }
  return out;
}

bool HasMarker(std::string_view answer, std::string_view marker) {
  // An empty marker matches nothing, instead of every answer.
  return !marker.empty() && answer.find(marker) != std::string_view::npos;
}

std::optional<std::string_view> PayloadText(std::string_view answer) {
  const std::size_t open = answer.find('$');
  if (open == std::string_view::npos) return std::nullopt;
  // Example: both "x$a b$c" and "x$a b" give "a b".
  std::string_view rest = answer.substr(open + 1);
  return rest.substr(0, rest.find('$'));
}

std::vector<std::string> PayloadWords(std::string_view answer, char separator) {
  const auto text = PayloadText(answer);
  // With no "$" there is still the empty element 0, so every word lookup falls back.
  if (!text) return {std::string()};
  return SplitWords(*text, separator);
}

std::vector<std::vector<std::string>> ListRows(std::string_view answer) {
  std::vector<std::vector<std::string>> rows;
  // Every "$" opens a row, even inside an earlier row's text, so "$a$b*" gives the rows "a$b" and
  // "b".
  for (std::size_t i = 0; i + 1 < answer.size() && rows.size() < kListRowLimit; ++i) {
    if (answer[i] != '$') continue;
    std::string_view row = answer.substr(i + 1);
    rows.push_back(SplitWords(row.substr(0, row.find('*')), ' '));
  }
  return rows;
}

std::optional<long long> ReadNumber(std::string_view answer) {
  const std::size_t last = answer.rfind('$');
  if (last == std::string_view::npos) return std::nullopt;
  std::size_t end = last + 1;
  while (end < answer.size() && answer[end] >= '0' && answer[end] <= '9') ++end;
  long long value = 0;
  const char* first = answer.data() + last + 1;
  const auto [ptr, ec] = std::from_chars(first, answer.data() + end, value);
  if (ec != std::errc() || ptr == first) return std::nullopt;
  return value;
}

bool Acknowledged(std::string_view answer) {
  const std::size_t last = answer.rfind('$');
  if (last == std::string_view::npos) return false;
  std::string_view text = answer.substr(last + 1);
  // Example: "x$ ok#1" leaves " ok", whose characters 2 and 3 are "ok"; "x$ok" leaves a text too
  // short.
  text = text.substr(0, text.find('#'));
  return text.size() >= 3 && text.substr(1, 2) == "ok";
}

std::optional<double> ReadRating(std::string_view word) {
  std::string copy;
  bool separated = false;
  for (char c : word) {
    // Spaces are dropped anywhere, so "1 234,5" reads as 1234.5; the second non-digit ends the
    // copy.
    if (c == ' ') continue;
    if ((c >= '0' && c <= '9') || c == '-') {
      copy += c;
    } else if (!separated) {
      copy += '.';
      separated = true;
    } else {
      break;
    }
  }
  double value = 0;
  const auto [ptr, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
  // An empty copy or a lone "-" gives nothing, as does a value that is not finite.
  if (ec != std::errc() || ptr == copy.data() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string WriteRating(double rating) {
  // Values within 0.00001 of zero, and values that are not finite, are written as "0".
  if (!std::isfinite(rating) || std::fabs(rating) < 0.00001) return "0";
  char buffer[64];
  // to_chars ignores the locale, which a Qt program takes from the environment.
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, rating, std::chars_format::general, 15);
  if (ec != std::errc()) return "0";
  // No exponent: the readers of a rating know digits, a sign and one separator only.
  if (std::string_view(buffer, static_cast<std::size_t>(ptr - buffer)).find('e') != std::string_view::npos) {
    // Example: 1e20 is written as "100000000000000000000" and 0.00005 as "0.00005".
    char wide[400];
    const auto fixed = std::to_chars(wide, wide + sizeof wide, rating, std::chars_format::fixed);
    if (fixed.ec != std::errc()) return "0";
    return std::string(wide, fixed.ptr);
  }
  return std::string(buffer, ptr);
}

std::optional<long long> ReadInteger(std::string_view word) {
  if (word.empty()) return std::nullopt;
  long long value = 0;
  const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Any text left after the number rejects the word, so "12a" gives nothing; "+5" also gives
  // nothing, since from_chars takes no "+".
  if (ec != std::errc() || ptr != word.data() + word.size()) return std::nullopt;
  return value;
}

std::string WordOr(const std::vector<std::string>& words, std::size_t i, std::string_view fallback) {
  if (i >= words.size()) return std::string(fallback);
  return words[i];
}

}  // namespace corvane
