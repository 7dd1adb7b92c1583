#include "online/password_cipher.h"

#include <cstdint>

namespace corvane {
namespace {

constexpr std::uint16_t kKey = 0xC0A5;

// The key runs on from each enciphered byte, so that equal letters encipher differently and
// deciphering, which sees the same enciphered bytes, follows the same keys.
std::uint16_t NextKey(std::uint16_t key, std::uint8_t enciphered) {
  return static_cast<std::uint16_t>((enciphered + key) * 0x3A9Bu + 0x71E5u);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string EncipherPassword(std::string_view password) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  std::uint16_t key = kKey;
  for (const char c : password) {
    const auto enciphered = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^ (key >> 8));
    out += kDigits[enciphered >> 4];
    out += kDigits[enciphered & 0x0F];
    key = NextKey(key, enciphered);
  }
  return out;
}

std::optional<std::string> DecipherPassword(std::string_view enciphered) {
  if (enciphered.size() % 2 != 0) return std::nullopt;
  std::string out;
  std::uint16_t key = kKey;
  for (std::size_t i = 0; i < enciphered.size(); i += 2) {
    const int high = HexValue(enciphered[i]);
    const int low = HexValue(enciphered[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    const auto byte = static_cast<std::uint8_t>(high * 16 + low);
    out += static_cast<char>(byte ^ (key >> 8));
    key = NextKey(key, byte);
  }
  return out;
}

}  // namespace corvane
