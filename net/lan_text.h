// Names and chat lines between the program's UTF-8 and the code page 1251 bytes of the wire.
#pragma once

#include <string>
#include <string_view>

namespace corvane::lan {

// A name as it travels: six characters, cut or padded with blanks on the right. Cutting counts
// characters, not UTF-8 bytes, so a Cyrillic name keeps six letters; a character the code page
// lacks (a Chinese name) travels as "?".
std::string WireName(std::string_view utf8);

// A name already in code page 1251 (a seat name) cut or padded to six bytes.
std::string NameField(std::string_view cp1251);

// A chat line as it travels: at most 15 characters, without trailing blanks; empty when the
// line holds nothing to send.
std::string WireChatText(std::string_view utf8);

// Wire bytes for the screen; a byte that is no character shows as "?".
std::string WireTextToUtf8(std::string_view cp1251);

}  // namespace corvane::lan
