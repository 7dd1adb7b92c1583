/*
 * Checks the chat file as three CRLF-ended lines (a number and two on/off flags): how it is built,
 * how loosely it is parsed, and how loading and saving behave in temporary game folders. Loading
 * creates the file when it is missing, saving rewrites it whole, and a failed write leaves the
 * earlier file readable.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_io.h"
#include "online/chat_file.h"
#include "tests/support/file_faults.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

// The default ChatFile builds with 1 as its first line, and a negative number such as -2 is
// written as 0 rather than kept.
TEST(ChatFileFormat, ThreeLinesAlwaysWrittenTogether) {
  EXPECT_EQ(BuildChatFile(ChatFile{}), "1\r\n0\r\n0\r\n");
  EXPECT_EQ(BuildChatFile(ChatFile{345, true, false}), "345\r\n1\r\n0\r\n");
  EXPECT_EQ(BuildChatFile(ChatFile{-2, false, true}), "0\r\n0\r\n1\r\n");
}

// The cases trace the parse rules: "-4" gives 0, "1 " with a trailing space and "11" both count as
// off, lines that are missing count as zero or off, and bare LF line ends read the same as CRLF.
TEST(ChatFileFormat, ANonNumberCountsAsZeroAndAnythingButOneAsOff) {
  struct Case {
    const char* bytes;
    ChatFile chat;
  };
  const Case cases[] = {
      {"345\r\n1\r\n1\r\n", {345, true, true}},
      {"345\n0\n1", {345, false, true}},
      {"x\r\n1\r\n0\r\n", {0, true, false}},
      {"-4\r\n1 \r\n11\r\n", {0, false, false}},
      {"7\r\n", {7, false, false}},
      {"", {0, false, false}},
      {"\r\n\r\n1\r\n", {0, false, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseChatFile(c.bytes), c.chat) << c.bytes;
}

using ChatFileTest = test::TempGameFolders;

// No file exists yet, so the load returns {1, off, off} and also writes exactly those three lines
// to disk.
TEST_F(ChatFileTest, AMissingFileIsCreatedWithOneOffOff) {
  EXPECT_EQ(LoadChatFile(paths_), (ChatFile{1, false, false}));
  EXPECT_EQ(ReadWholeFile(InRoot("ZelChatZel.ini")), "1\r\n0\r\n0\r\n");
}

// The file is written with only two lines, so the third flag reads as off; saving afterwards
// writes all three lines.
TEST_F(ChatFileTest, AnExistingFileIsReadAndRewrittenWhole) {
  ASSERT_TRUE(WriteFileAtomic(InRoot("ZelChatZel.ini"), "20\r\n1\r\n"));
  ChatFile chat = LoadChatFile(paths_);
  EXPECT_EQ(chat, (ChatFile{20, true, false}));
  chat.OpenOnNewMessage = true;
  ASSERT_TRUE(SaveChatFile(paths_, chat));
  EXPECT_EQ(ReadWholeFile(InRoot("ZelChatZel.ini")), "20\r\n1\r\n1\r\n");
}

TEST_F(ChatFileTest, AFailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(SaveChatFile(paths_, ChatFile{20, true, true}));
  // The disk is full.
  test::InjectFault full({.call = FileCall::Write, .error = ENOSPC, .onwards = true});
  EXPECT_FALSE(SaveChatFile(paths_, ChatFile{21, false, false}));
  EXPECT_EQ(LoadChatFile(paths_), (ChatFile{20, true, true}));
}

}  // namespace
}  // namespace corvane
