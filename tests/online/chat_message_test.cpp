// Chat rows as the sender cleans and stamps them and the window shows them, and the profile
// texts as they are saved.
#include <gtest/gtest.h>

#include "online/chat_message.h"

namespace corvane {
namespace {

TEST(ChatMessage, OnlyTheAllowedCharactersGoOnTheWire) {
  struct Case {
    const char* text;
    const char* sent;
  } cases[] = {
      {"hello world", "hello_world"},
      {"a#b", "a_b"},
      {"Привет, Ёлка!", "Привет,_Ёлка!"},
      {"(x)-y.z@w_1", "(x)-y.z@w_1"},
      {"a$b~c&d=e+f%g", "a_b_c_d_e_f_g"},
      {"日本", "__"},                // one "_" per character, not per byte
      {"a\xff" "b\xc3", "a_b_"},   // broken UTF-8 bytes
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ChatCleaned(c.text), c.sent) << c.text;
}

TEST(ChatMessage, AMessageRoundTripsWithItsSpaces) {
  const ChatSender sender{"Лена", "5-012", "Тверь", 'W'};
  const RecordSubmission row = ChatMessageRow(8, sender, ChatStamp("12:05", "13.12.2026", "Corvane game"), "two words");
  EXPECT_EQ(row.gid, kChatTable);
  EXPECT_EQ(row.score, 8);
  EXPECT_EQ(row.sex, "W");
  EXPECT_EQ(row.r9, "12:05_13.12.2026_Corvane_game");
  EXPECT_EQ(row.r10, "two_words");
  EXPECT_EQ(ChatShown(row.r10), "two words");
  EXPECT_EQ(ChatShown(row.r9), "12:05 13.12.2026 Corvane game");
  // The sent body ends in "*" right after the text.
  const std::string body = SubmitRecordCall(row).body;
  EXPECT_NE(body.find("R10=two_words*"), std::string::npos) << body;
  EXPECT_NE(body.find("R9=12:05_13.12.2026_Corvane_game"), std::string::npos) << body;
}

TEST(ChatMessage, TheNewestNumberIsTheFirstRowsScore) {
  EXPECT_EQ(NewestChatNumber({}), 0);
  TZelRecord newest, older;
  newest.Score = 41;
  older.Score = 40;
  EXPECT_EQ(NewestChatNumber({newest, older}), 41);
}

TEST(ProfileTexts, DollarAndTildeBecomeSpaces) {
  TInfo14 info;
  info.Field[About] = "a$b~c";
  info.Field[Name1] = "Иван$";
  const TInfo14 cleaned = CleanedProfile(info);
  EXPECT_EQ(cleaned.Field[About], "a b c");
  EXPECT_EQ(cleaned.Field[Name1], "Иван ");
  EXPECT_EQ(cleaned.Field[YouTube], "");
}

}  // namespace
}  // namespace corvane
