/*
 * Checks the news-number file. BuildNewsFile and ParseNewsFile convert a number to and from one
 * line of text. LatestNewsNumber finds the newest number in a fetched document. ReadNewsFile and
 * WriteNewsFile keep that number as ZelNewsZel.ini in a fresh temporary root, and news counts as
 * new while the stored number is below the latest.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_io.h"
#include "online/news_file.h"
#include "tests/support/file_faults.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

// Parsing allows leading zeros ("00012" gives 12) and ignores text after the first line end, while
// any space, sign, letter or value past int range gives 0.
TEST(NewsFileFormat, OneLineWithTheNumberAndZeroForAnythingElse) {
  EXPECT_EQ(BuildNewsFile(12), "12\r\n");
  EXPECT_EQ(BuildNewsFile(-3), "0\r\n");
  struct Case {
    const char* bytes;
    int number;
  };
  const Case cases[] = {
      {"12\r\n", 12}, {"12", 12}, {"00012\r\n", 12}, {"7\nrest", 7}, {"", 0},   {"\r\n", 0},
      {"abc", 0},     {"12 ", 0}, {" 12", 0},        {"-5", 0},      {"+5", 0}, {"99999999999", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseNewsFile(c.bytes), c.number) << c.bytes;
}

// Only the first marker counts, matched case-sensitively, and exactly five digits must follow it,
// so "ZelNews0012" and "ZelNews0001x" both give 0.
TEST(NewsDocument, TheFiveCharactersAfterTheFirstMarkAreTheLatestNumber) {
  struct Case {
    const char* document;
    int number;
  };
  const Case cases[] = {
      {"<p>ZelNews00012</p>", 12}, {"ZelNews99999", 99999}, {"ZelNews00012 ZelNews00020", 12},
      {"no news here", 0},         {"ZelNews0012", 0},      {"ZelNews0001x", 0},
      {"ZelNews -0012", 0},        {"zelnews00012", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LatestNewsNumber(c.document), c.number) << c.document;
}

using NewsFileTest = test::TempGameFolders;

TEST_F(NewsFileTest, NewsNewerThanTheFileIsFlaggedUntilOpened) {
  EXPECT_EQ(ReadNewsFile(paths_), 0);
  ASSERT_TRUE(WriteFileAtomic(InRoot("ZelNewsZel.ini"), "11\r\n"));
  const int latest = LatestNewsNumber("ZelNews00012");
  EXPECT_LT(ReadNewsFile(paths_), latest);
  ASSERT_TRUE(WriteNewsFile(paths_, latest));
  EXPECT_EQ(ReadWholeFile(InRoot("ZelNewsZel.ini")), "12\r\n");
  EXPECT_EQ(ReadNewsFile(paths_), latest);
}

TEST_F(NewsFileTest, AFailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(WriteNewsFile(paths_, 11));
  // The disk is full.
  test::InjectFault full({.call = FileCall::Write, .error = ENOSPC, .onwards = true});
  // While writes fail for lack of space, the earlier "11" still reads back.
  EXPECT_FALSE(WriteNewsFile(paths_, 12));
  EXPECT_EQ(ReadNewsFile(paths_), 11);
}

}  // namespace
}  // namespace corvane
