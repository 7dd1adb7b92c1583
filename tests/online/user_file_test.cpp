/*
 * Checks the user file that keeps a nick and a hex-enciphered password as the two lines after a
 * fixed header, each ending in CRLF. The pure build and parse tests come first. The fixture tests
 * then use a temporary pair of game folders (paths_) to write, read and delete the file, and to
 * check that a disk-full fault leaves the old file readable.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_io.h"
#include "online/password_cipher.h"
#include "online/user_file.h"
#include "tests/support/file_faults.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

// Nick "Иван" in code page 1251, password "qwerty#1".
const std::string kUserFile = "Zel User File\r\n\xC8\xE2\xE0\xED\r\nB18B064C2824D679\r\n";
// The parsed form of kUserFile; the tests rely on the two matching exactly.
const UserFile kUser{"\xC8\xE2\xE0\xED", "B18B064C2824D679"};

TEST(UserFileFormat, ReadsAndWritesTheThreeLinesByteForByte) {
  EXPECT_EQ(BuildUserFile(kUser), kUserFile);
  EXPECT_EQ(ParseUserFile(kUserFile), kUser);
  // LF-only endings and a missing final break still parse, lines after the third are ignored, and
  // empty fields are kept.
  EXPECT_EQ(ParseUserFile("Zel User File\nab\nA131"), (UserFile{"ab", "A131"}));
  EXPECT_EQ(ParseUserFile(kUserFile + "more\r\n"), kUser);
  EXPECT_EQ(ParseUserFile("Zel User File\r\n\r\n\r\n"), (UserFile{"", ""}));
}

TEST(UserFileFormat, IgnoresAForeignOrShortFile) {
  // The header must match exactly: a different case, a trailing blank or a leading BOM each reject
  // the file, as does a file that ends before its third line.
  for (const std::string& bad : {
           std::string(),
           std::string("zel user file\r\n\xC8\xE2\xE0\xED\r\nB18B064C2824D679\r\n"),
           std::string("Zel User File \r\nab\r\nA131\r\n"),
           std::string("\xEF\xBB\xBFZel User File\r\nab\r\nA131\r\n"),
           std::string("Zel User File\r\nab\r\n"),
       }) {
    EXPECT_FALSE(ParseUserFile(bad)) << bad;
  }
}

// A newline in either field would shift the lines when the file is read back, so Build returns no
// value.
TEST(UserFileFormat, RefusesToWriteAFieldThatWouldSplitIntoLines) {
  EXPECT_FALSE(BuildUserFile(UserFile{"ab\ncd", "A131"}));
  EXPECT_FALSE(BuildUserFile(UserFile{"ab", "A1\n31"}));
}

// The deciphered password has each blank, '#' and '$' turned into '-'; text that is not hex gives
// no value.
TEST(UserFileFormat, SignInPasswordTurnsBlanksHashesAndDollarsIntoDashes) {
  EXPECT_EQ(SignInPassword(kUser.PwC), "qwerty-1");
  EXPECT_EQ(SignInPassword(EncipherPassword("a b$c")), "a-b-c");
  EXPECT_FALSE(SignInPassword("not hex"));
}

using UserFileTest = test::TempGameFolders;

// The file is ZelUser.zel in the root folder; a second delete also reports true, so an absent file
// counts as deleted.
TEST_F(UserFileTest, LivesInTheParentFolderAndIsWrittenReadAndDeleted) {
  EXPECT_FALSE(ReadUserFile(paths_));
  ASSERT_TRUE(WriteUserFile(paths_, kUser));
  EXPECT_EQ(ReadWholeFile(InRoot("ZelUser.zel")), kUserFile);
  EXPECT_EQ(ReadUserFile(paths_), kUser);
  EXPECT_TRUE(DeleteUserFile(paths_));
  EXPECT_FALSE(FileExists(InRoot("ZelUser.zel")));
  EXPECT_TRUE(DeleteUserFile(paths_));
}

// Once the fault is set, every later write fails, including the one whose field holds a newline,
// and the earlier contents still read back as kUser.
TEST_F(UserFileTest, AFailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(WriteUserFile(paths_, kUser));
  // The disk is full.
  test::InjectFault full({.call = FileCall::Write, .error = ENOSPC, .onwards = true});
  EXPECT_FALSE(WriteUserFile(paths_, UserFile{"ab", "A131"}));
  EXPECT_FALSE(WriteUserFile(paths_, UserFile{"a\nb", "A131"}));
  EXPECT_EQ(ReadUserFile(paths_), kUser);
}

}  // namespace
}  // namespace corvane
