/*
 * Checks the word table: a lookup by word and language index that falls back to English, blocks of
 * entries read at an offset after a word, message halves joined around a file name, and the
 * picture, voice and flag codes of each language.
 */
#include <gtest/gtest.h>

#include "settings/words/word_table.h"

namespace corvane {
namespace {

TEST(WordTable, LooksUpByLanguageWithEnglishForUnknownIndexes) {
  EXPECT_EQ(Text(WordId::NewPlayer, 0), "New Player");
  EXPECT_EQ(Text(WordId::NewPlayer, -1), "New Player");
  EXPECT_EQ(Text(WordId::NewPlayer, 10), "New Player");
  // kWordCount is one past the last word id, and looking it up gives an empty string.
  EXPECT_EQ(Text(static_cast<WordId>(kWordCount), 0), "");
}

TEST(WordTable, ClubHeadingsFollowModeAsABlock) {
  // TextAt reads the entry that many places after Mode, so offsets 1 and 2 give the two club
  // headings.
  EXPECT_EQ(TextAt(WordId::Mode, 1, 0), " The members of club    Games    Score ");
  EXPECT_EQ(TextAt(WordId::Mode, 2, 0), " The members of club    Games   Rating ");
}

TEST(WordTable, MessagePairsKeepTheirLineBreaksAndQuotes) {
  const std::string message = std::string(Text(WordId::FileAttributesPrefix, 0)) + "Vesk.clb" +
                              std::string(Text(WordId::FileAttributesSuffix, 0));
  EXPECT_EQ(message, "The file \"Vesk.clb\" has incorrect attributes!\r\nThe work of the program will be incorrect!");
}

TEST(WordTable, LanguageCodesForPicturesAndVoices) {
  // Language 8 shares the English pictures but has its own voice and flag codes.
  EXPECT_EQ(LanguageOf(8).pictureCode, "Eng");
  EXPECT_EQ(LanguageOf(8).voiceCode, "Jap");
  EXPECT_EQ(LanguageOf(8).flag, "FlagOJap");
  EXPECT_EQ(LanguageOf(9).pictureCode, "Eng");
  EXPECT_EQ(LanguageOf(1).pictureCode, "Rus");
  // An index of 42, beyond the table, falls back to English.
  EXPECT_EQ(LanguageOf(42).name, "English");
}

}  // namespace
}  // namespace corvane
