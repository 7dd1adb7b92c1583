// The two body forms of the game's POST requests, decoded to UTF-8 name and value pairs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::service {

// Plain: name=value pairs joined by "&", code page 1251 bytes; "%" and two hexadecimal digits is
// the byte they name (the game escapes "%", "&", "=", "+" inside values), any other "%" is itself.
// Encoded: the HTML form encoding of UTF-8 ("+" a space, "%" and two hexadecimal digits a byte).
enum class BodyForm { Plain, Encoded };

struct FormField {
  std::string name;
  std::string value;
  bool operator==(const FormField&) const = default;
};
using FormFields = std::vector<FormField>;

// Splits a body into its raw fields without decoding: at every "&", then at the first "=" of a
// field (a field without "=" has an empty value). An empty body gives no fields.
FormFields SplitForm(std::string_view body);

// Decodes one raw text of the given form to UTF-8. Nothing for a broken escape, for encoded
// bytes that are not UTF-8, or for a control character (the game never sends one).
std::optional<std::string> DecodeFormText(std::string_view raw, BodyForm form);

// SplitForm then DecodeFormText of every name and value; nothing when any of them fails.
std::optional<FormFields> DecodeForm(std::string_view body, BodyForm form);

// Code page 1251 for the answers; a character the code page lacks becomes "?".
std::string ToCp1251Lossy(std::string_view utf8);

// Whether the text is valid UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

}  // namespace corvane::service
