#include "net/lan_text.h"

#include "engine/codepage.h"
#include "net/lan_message.h"

namespace corvane::lan {
namespace {

// Length of the UTF-8 sequence a lead byte opens; 0 for a byte that cannot open one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// At most `limit` characters in code page 1251; one "?" for each character the code page
// lacks, each control character and each broken UTF-8 sequence.
std::string ToWire(std::string_view utf8, std::size_t limit) {
  std::string out;
  std::size_t at = 0;
  while (at < utf8.size() && out.size() < limit) {
    std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[at]));
    if (length == 0 || at + length > utf8.size()) length = 1;
    for (std::size_t i = 1; i < length; ++i) {
      if ((static_cast<unsigned char>(utf8[at + i]) & 0xC0) != 0x80) length = 1;  // broken: one "?"
    }
    const auto bytes = Utf8ToCp1251(utf8.substr(at, length));
    out += bytes && bytes->size() == 1 && IsWireTextByte((*bytes)[0]) ? (*bytes)[0] : '?';
    at += length;
  }
  return out;
}

}  // namespace

std::string WireName(std::string_view utf8) {
  std::string name = ToWire(utf8, kNameBytes);
  name.resize(kNameBytes, ' ');
  return name;
}

std::string NameField(std::string_view cp1251) {
  std::string name(kNameBytes, ' ');
  for (std::size_t i = 0; i < kNameBytes && i < cp1251.size(); ++i) {
    name[i] = IsWireTextByte(cp1251[i]) ? cp1251[i] : '?';
  }
  return name;
}

std::string WireChatText(std::string_view utf8) {
  std::string text = ToWire(utf8, kChatTextBytes);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string WireTextToUtf8(std::string_view cp1251) {
  std::string out;
  for (char c : cp1251) {
    const auto utf8 = IsWireTextByte(c) ? Cp1251ToUtf8(std::string_view(&c, 1)) : std::nullopt;
    out += utf8 ? *utf8 : "?";
  }
  return out;
}

}  // namespace corvane::lan
