/*
 * Turns raw bodies of the game's POST requests into UTF-8 name and value pairs, and UTF-8 answers
 * back into code page 1251. SplitForm only cuts the body, DecodeFormText undoes one field's
 * escapes for the given form and refuses control characters, and DecodeForm runs both over every
 * field. Upper-half bytes go through one lazily built table, and the reverse of that table serves
 * ToCp1251Lossy, so both directions agree. SequenceLength is the one UTF-8 decoder behind
 * validation and the reverse conversion.
 */
#include "service/form.h"

#include <array>
#include <unordered_map>

#include "engine/codepage.h"

namespace corvane::service {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool HasControl(std::string_view utf8) {
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes below 0x20 and the byte 0x7F count, so tab, CR and LF are refused too. Multi-byte
    // UTF-8 characters use only bytes from 0x80 up, so they never match.
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

// Length of the UTF-8 sequence starting at text[i], 0 when it is not a valid one.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  // Precondition: i < text.size(). The lead byte fixes the length and the smallest code point that
  // length may hold; any smaller value is an overlong form.
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) return 1;
  std::size_t length = 0;
  unsigned min = 0;
  unsigned code = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, min = 0x80, code = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, min = 0x800, code = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, code = b0 & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    code = (code << 6) | (b & 0x3F);
  }
  // Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, so the length is 2. C0 80 decodes to 0 and is
  // overlong, and ED A0 80 gives the surrogate 0xD800.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// The UTF-8 form of every upper-half byte of code page 1251, asked of iconv once: one
// conversion per byte would open iconv hundreds of times for one body.
const std::array<std::string, 128>& UpperHalf() {
  static const std::array<std::string, 128> table = [] {
    std::array<std::string, 128> t;
    for (int b = 0x80; b <= 0xFF; ++b) {
      const char c = static_cast<char>(b);
      t[static_cast<std::size_t>(b - 0x80)] = Cp1251ToUtf8(std::string_view(&c, 1)).value_or("?");
    }
    return t;
  }();
  return table;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

FormFields SplitForm(std::string_view body) {
  FormFields fields;
  // Without this, the loop below would push one field with an empty name and value, because it
  // always pushes at least once.
  if (body.empty()) return fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t amp = body.find('&', start);
    const std::string_view field = body.substr(start, amp == std::string_view::npos ? body.npos : amp - start);
    // Only the first "=" splits, so "a=b=c" gives name "a" and value "b=c". A trailing "&" adds a
    // last empty field.
    const std::size_t eq = field.find('=');
    if (eq == std::string_view::npos) {
      fields.push_back({std::string(field), {}});
    } else {
      fields.push_back({std::string(field.substr(0, eq)), std::string(field.substr(eq + 1))});
    }
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return fields;
}

std::optional<std::string> DecodeFormText(std::string_view raw, BodyForm form) {
  std::string utf8;
  if (form == BodyForm::Plain) {
    // Code page 1251 has one hole (0x98); the game turns what it cannot encode into "?", so do we.
    utf8.reserve(raw.size() * 2);
    for (std::size_t i = 0; i < raw.size(); ++i) {
      char c = raw[i];
      // The game escapes "%", "&", "=" and "+" inside values; a "%" without two hexadecimal
      // digits after it is an older game's literal "%".
      if (c == '%' && i + 2 < raw.size() && HexDigit(raw[i + 1]) >= 0 && HexDigit(raw[i + 2]) >= 0) {
        // "%41" becomes byte 0x41 and its two digits are skipped. In this form "+" stays a plus
        // sign.
        c = static_cast<char>(HexDigit(raw[i + 1]) * 16 + HexDigit(raw[i + 2]));
        i += 2;
      }
      if (static_cast<unsigned char>(c) < 0x80) {
        utf8 += c;
        continue;
      }
      // Every table entry is valid UTF-8 or "?", so this form needs no IsValidUtf8 check.
      utf8 += UpperHalf()[static_cast<unsigned char>(c) - 0x80u];
    }
  } else {
    utf8.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const char c = raw[i];
      if (c == '+') {
        utf8 += ' ';
      } else if (c == '%') {
        if (i + 2 >= raw.size()) return std::nullopt;
        const int high = HexDigit(raw[i + 1]);
        const int low = HexDigit(raw[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        utf8 += static_cast<char>(high * 16 + low);
        i += 2;
      } else {
        utf8 += c;
      }
    }
    // This is checked only after all escapes are undone, because escapes can build any bytes:
    // "%C3%A9" passes, while a lone "%E9" fails.
    if (!IsValidUtf8(utf8)) return std::nullopt;
  }
  // In both forms an escaped control character such as "%0A" is refused, even though the escape
  // itself is well formed.
  if (HasControl(utf8)) return std::nullopt;
  return utf8;
}

std::optional<FormFields> DecodeForm(std::string_view body, BodyForm form) {
  FormFields fields = SplitForm(body);
  for (FormField& field : fields) {
    auto name = DecodeFormText(field.name, form);
    auto value = DecodeFormText(field.value, form);
    // The first text that fails discards every field decoded so far.
    if (!name || !value) return std::nullopt;
    field.name = std::move(*name);
    field.value = std::move(*value);
  }
  return fields;
}

std::string ToCp1251Lossy(std::string_view utf8) {
  // The reverse of the upper-half table: UTF-8 sequence to its code page 1251 byte.
  static const std::unordered_map<std::string, char> reverse = [] {
    std::unordered_map<std::string, char> map;
    for (int b = 0x80; b <= 0xFF; ++b) {
      const std::string& text = UpperHalf()[static_cast<std::size_t>(b - 0x80)];
      if (text != "?") map.emplace(text, static_cast<char>(b));
    }
    return map;
  }();
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = SequenceLength(utf8, i);
    if (length == 1) {
      out += utf8[i];
    } else if (length == 0) {
      out += '?';
    } else {
      const auto it = reverse.find(std::string(utf8.substr(i, length)));
      out += it == reverse.end() ? '?' : it->second;
    }
    // An invalid sequence moves on by one byte and gives one "?" per byte. A valid character that
    // is missing from the table gives a single "?" for its whole sequence.
    i += length == 0 ? 1 : length;
  }
  return out;
}

}  // namespace corvane::service
