/*
 * Pins the cipher's exact output for known passwords and checks that any byte string comes back
 * unchanged from its uppercase hexadecimal text.
 */
#include <gtest/gtest.h>

#include "online/password_cipher.h"

namespace corvane {
namespace {

// Stored user files depend on these staying the same.
TEST(PasswordCipher, EnciphersToFixedHexadecimalText) {
  EXPECT_EQ(EncipherPassword(""), "");
  EXPECT_EQ(EncipherPassword("ab"), "A131");
  EXPECT_EQ(EncipherPassword("aaaa"), "A1320797");  // equal letters differ
  EXPECT_EQ(EncipherPassword("qwerty#1"), "B135048233E8D5C4");
  EXPECT_EQ(EncipherPassword("\xCF\xE0\xF0\xEE\xEB\xFC"), "0F0665DF076D");  // "Пароль" in code page 1251
}

TEST(PasswordCipher, DeciphersEveryByteBackAndRefusesForeignText) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  // The twelve NUL bytes are built with an explicit length, because a C string would end at the
  // first one.
  for (const std::string& password : {std::string("qwerty#1"), everyByte, std::string(12, '\0')}) {
    const std::string enciphered = EncipherPassword(password);
    EXPECT_EQ(enciphered.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(DecipherPassword(enciphered), password);
  }
  EXPECT_EQ(DecipherPassword("a131"), "ab");
  // Lowercase hex reads back, but an odd length, a space, a non-hex letter or a trailing line end
  // is refused.
  for (const char* bad : {"A13", "A1 31", "G131", "A131\r"}) EXPECT_FALSE(DecipherPassword(bad)) << bad;
}

}  // namespace
}  // namespace corvane
