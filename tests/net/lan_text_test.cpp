#include <gtest/gtest.h>

#include "lan_test_support.h"
#include "net/lan_message.h"
#include "net/lan_text.h"

namespace corvane::lan {
namespace {

using test::Cp;

TEST(WireName, KeepsSixCharactersOfAnyName) {
  struct Case {
    const char* utf8;
    std::string wire;
  } cases[] = {
      {"Ivan", "Ivan  "},
      {"Alexander", "Alexan"},
      {"Владимир", Cp("Владим")},  // six letters, not six UTF-8 bytes
      {"Ёж", Cp("Ёж    ")},
      {"", "      "},
      {"李雷", "??    "},  // no such letters in the code page
      {"a\tb", "a?b   "},
      {"\xE0"
       "ab",
       "?ab   "},         // a broken UTF-8 sequence costs one character
      {"Zoë", "Zo?   "},  // a Latin letter the Cyrillic code page lacks
  };
  for (const auto& c : cases) {
    const std::string wire = WireName(c.utf8);
    EXPECT_EQ(wire, c.wire) << c.utf8;
    EXPECT_EQ(wire.size(), kNameBytes) << c.utf8;
  }
}

TEST(NameField, FitsAStoredNameToSixBytes) {
  EXPECT_EQ(NameField("Bob"), "Bob   ");
  EXPECT_EQ(NameField(Cp("Константин")), Cp("Конста"));
  EXPECT_EQ(NameField(std::string("a\0b", 3)), "a?b   ");
}

TEST(WireChatText, KeepsFifteenCharactersWithoutTrailingBlanks) {
  struct Case {
    const char* utf8;
    std::string wire;
  } cases[] = {
      {"Привет, мир!", Cp("Привет, мир!")},
      {"Доброго всем вечера", Cp("Доброго всем ве")},
      {"hi   ", "hi"},
      {"   ", ""},
      {"", ""},
      {"ход\nдальше", Cp("ход?дальше")},
  };
  for (const auto& c : cases) EXPECT_EQ(WireChatText(c.utf8), c.wire) << c.utf8;
}

TEST(WireTextToUtf8, ShowsEveryByteAsACharacter) {
  EXPECT_EQ(WireTextToUtf8(Cp("Ёлка и ёж")), "Ёлка и ёж");
  EXPECT_EQ(WireTextToUtf8("PC    "), "PC    ");
  EXPECT_EQ(WireTextToUtf8(std::string("a\x98"
                                       "b\x01",
                                       4)),
            "a?b?");
}

// A Cyrillic line travels in a chat message and arrives as typed.
TEST(WireChatText, CyrillicLineSurvivesTheWire) {
  const std::string line = "Ещё партию?";
  const std::string bytes = Encode(ChatMessage{3, WireChatText(line)});
  ASSERT_EQ(bytes, "s3" + Cp(line));  // unpadded, as every peer writes it
  const ParseResult parsed = ParseMessage(bytes);
  ASSERT_EQ(parsed.status, ParseStatus::Complete);
  const auto* chat = std::get_if<ChatMessage>(&parsed.message);
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->origin, 3);
  EXPECT_EQ(WireTextToUtf8(chat->text), line);
}

}  // namespace
}  // namespace corvane::lan
