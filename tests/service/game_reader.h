// The game's side of the exchange, written again from the wire rules and not from the
// service's code: the two body forms it sends and the five readings of an answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codepage.h"

namespace corvane::test {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Plain form: joined as they are, then code page 1251.
inline std::string PlainBody(const Fields& fields) {
  std::string utf8;
  for (const auto& [name, value] : fields) {
    if (!utf8.empty()) utf8 += '&';
    utf8 += name + "=" + value;
  }
  return Utf8ToCp1251(utf8).value();
}

// Encoded form: the HTML form encoding of the UTF-8 bytes.
inline std::string EncodeText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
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

inline std::string EncodedBody(const Fields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += EncodeText(name) + "=" + EncodeText(value);
  }
  return out;
}

// Marker: the two letters anywhere in the answer.
inline bool HasMarker(std::string_view answer, std::string_view marker) {
  return answer.find(marker) != std::string_view::npos;
}

// Splits a text into words 1.. at every separator; element 0 stays empty.
inline std::vector<std::string> SplitWords(std::string_view text, char separator) {
  std::vector<std::string> words{""};
  std::string word;
  for (char c : text) {
    if (c == separator) {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  words.push_back(word);
  return words;
}

// Payload: after the first "$" up to the next "$" or the end. Answers are code page 1251; the
// words come back in UTF-8.
inline std::vector<std::string> Payload(std::string_view answer, char separator = ' ') {
  const std::size_t open = answer.find('$');
  if (open == std::string_view::npos || open + 1 >= answer.size()) return {""};
  std::string_view rest = answer.substr(open + 1);
  rest = rest.substr(0, rest.find('$'));
  return SplitWords(Cp1251ToUtf8(rest).value_or("?"), separator);
}

// List: every "$" opens a row up to the next "*"; ten rows at most.
inline std::vector<std::vector<std::string>> ListRows(std::string_view answer) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < answer.size() && rows.size() < 10; ++i) {
    if (answer[i] != '$' || i + 1 >= answer.size()) continue;
    std::string_view row = answer.substr(i + 1);
    row = row.substr(0, row.find('*'));
    rows.push_back(SplitWords(Cp1251ToUtf8(row).value_or("?"), ' '));
  }
  return rows;
}

// Number: the digits right after the last "$"; nothing when there are none.
inline std::optional<long long> Number(std::string_view answer) {
  const std::size_t last = answer.rfind('$');
  if (last == std::string_view::npos) return std::nullopt;
  std::size_t end = last + 1;
  while (end < answer.size() && answer[end] >= '0' && answer[end] <= '9') ++end;
  if (end == last + 1 || end - last > 18) return std::nullopt;
  return std::stoll(std::string(answer.substr(last + 1, end - last - 1)));
}

// Acknowledgement: after the last "$" up to the first "#", characters 2 and 3 are "ok".
inline bool Acknowledged(std::string_view answer) {
  const std::size_t last = answer.rfind('$');
  if (last == std::string_view::npos) return false;
  std::string_view text = answer.substr(last + 1);
  text = text.substr(0, text.find('#'));
  return text.size() >= 3 && text.substr(1, 2) == "ok";
}

// A rating with any one-character decimal separator.
inline double Rating(std::string_view word) {
  std::string copy(word);
  for (char& c : copy) {
    if (!((c >= '0' && c <= '9') || c == '-' || c == ' ')) {
      c = '.';
      break;
    }
  }
  return std::stod(copy);
}

}  // namespace corvane::test
