// Conversion between code page 1251 (files, wire texts, card codes) and UTF-8 (terminal, Qt).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Every code page 1251 byte has a UTF-8 form except 0x98; that one gives nothing.
std::optional<std::string> Cp1251ToUtf8(std::string_view cp1251);

// Gives nothing when the text is not valid UTF-8 or holds a character code page 1251 lacks.
std::optional<std::string> Utf8ToCp1251(std::string_view utf8);

}  // namespace corvane
