/*
 * Tests WriteHistoryRecords, which appends one to four game records to the numbered history files
 * in a folder. It creates the folder and file 1 when needed, moves to the next number when a file
 * is full or read-only, and sets a damaged file aside under a ".bad" name before reusing its
 * number. CheckHistoryFileOnDisk and ReadHistoryFileRows read the results back. Game(n) stores n
 * as the result, so every row shows which game it came from.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "engine/file_io.h"
#include "engine/fixed_text.h"
#include "records/history_store.h"
#include "tests/support/file_faults.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

using HistoryStore = test::TempRoot;

HisStr Game(int n) { return HisStr{"Player " + std::to_string(n), 1, n, 0.5, GameKind::Computer}; }

TEST_F(HistoryStore, FirstGameCreatesTheFolderAndFileOne) {
  const std::string folder = paths_.InGame("History");
  const HistoryWrite write = WriteHistoryRecords(folder, {Game(1)}, "09:05", "12.12.2026");
  ASSERT_TRUE(write.ok);
  EXPECT_EQ(write.fileNumber, 1);
  const auto bytes = ReadWholeFile(folder + "/Vesk_I0001.hst");
  ASSERT_TRUE(bytes);
  // A single record gives three lines: the record, the closing line and the check-sum line.
  EXPECT_EQ(SplitCrLf(*bytes).size(), 3u);
  const HistoryFileInfo info = CheckHistoryFileOnDisk(folder, 1);
  EXPECT_TRUE(info.ok);
  EXPECT_EQ(info.records, 1);
  EXPECT_FALSE(info.modified.empty());
  EXPECT_FALSE(CheckHistoryFileOnDisk(folder, 2).ok);
}

// A file holds 840 records. The 840th game still goes to file 1, and the 841st opens file 2.
TEST_F(HistoryStore, The841stGameStartsFileTwo) {
  const std::string folder = paths_.InGame("History");
  // Fill file one to 839 records directly, then write the last two through the store.
  std::vector<std::string> lines;
  for (int n = 0; n < 839; ++n) lines.push_back(BuildRecordLine(Game(n), "09:05", "x"));
  ASSERT_TRUE(MakeFolders(folder));
  ASSERT_TRUE(WriteFileAtomic(folder + "/Vesk_I0001.hst", BuildHistoryFile(lines)));
  EXPECT_EQ(WriteHistoryRecords(folder, {Game(840)}, "09:05", "x").fileNumber, 1);
  EXPECT_EQ(CheckHistoryFileOnDisk(folder, 1).records, 840);
  const HistoryWrite next = WriteHistoryRecords(folder, {Game(841)}, "09:05", "x");
  EXPECT_EQ(next.fileNumber, 2);
  EXPECT_EQ(CheckHistoryFileOnDisk(folder, 2).records, 1);
  const auto rows = ReadHistoryFileRows(folder, 2);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].result, "841");
}

TEST_F(HistoryStore, ADamagedFileIsKeptAsideAndItsNumberReused) {
  const std::string folder = paths_.InGame("History");
  ASSERT_TRUE(WriteHistoryRecords(folder, {Game(1), Game(2)}, "09:05", "x").ok);
  std::string bytes = *ReadWholeFile(folder + "/Vesk_I0001.hst");
  // Byte 20 lies within the first record line, so the file no longer passes the check.
  bytes[20] = 'Z';  // edited by hand
  ASSERT_TRUE(WriteFileAtomic(folder + "/Vesk_I0001.hst", bytes));

  // The damaged file is renamed with its bytes intact, and a fresh file 1 holds only game 3. Games
  // 1 and 2 remain only in the ".bad" copy.
  const HistoryWrite write = WriteHistoryRecords(folder, {Game(3)}, "09:05", "x");
  ASSERT_TRUE(write.ok);
  EXPECT_EQ(write.fileNumber, 1);
  EXPECT_EQ(write.keptDamagedFile, folder + "/Vesk_I0001.hst.bad");
  EXPECT_EQ(ReadWholeFile(folder + "/Vesk_I0001.hst.bad"), bytes);  // nothing lost
  EXPECT_EQ(CheckHistoryFileOnDisk(folder, 1).records, 1);
}

TEST_F(HistoryStore, AFileThatCannotBeReadIsNeitherMovedNorReplaced) {
  const std::string folder = paths_.InGame("History");
  for (int n = 1; n <= 5; ++n) ASSERT_TRUE(WriteHistoryRecords(folder, {Game(n)}, "09:05", "x").ok);
  const std::string five = *ReadWholeFile(folder + "/Vesk_I0001.hst");
  // The open, read and close calls on file 1 each fail with EIO in turn. Fired proves the error
  // was reached, and each time the write fails without moving or replacing the file.
  for (const FileCall call : {FileCall::Open, FileCall::Read, FileCall::Close}) {
    test::InjectFault fault({.call = call, .error = EIO, .pathPart = "Vesk_I0001"});
    const HistoryWrite write = WriteHistoryRecords(folder, {Game(6)}, "09:05", "x");
    EXPECT_TRUE(fault.Fired());
    EXPECT_FALSE(write.ok);
    EXPECT_TRUE(write.keptDamagedFile.empty());
  }
  EXPECT_EQ(ReadWholeFile(folder + "/Vesk_I0001.hst"), five);
  EXPECT_FALSE(FileExists(folder + "/Vesk_I0001.hst.bad"));
  EXPECT_EQ(CheckHistoryFileOnDisk(folder, 1).records, 5);
}

TEST_F(HistoryStore, AReadOnlyFileIsPassedOverAndNamed) {
  const std::string folder = paths_.InGame("History");
  ASSERT_TRUE(WriteHistoryRecords(folder, {Game(1), Game(2)}, "09:05", "x").ok);
  const std::string first = folder + "/Vesk_I0001.hst";
  const std::string two = *ReadWholeFile(first);
  // A read-only file 1 is skipped. Game 3 goes to file 2, file 1 is named in readOnlyFiles, and
  // its mode stays 0444.
  ASSERT_EQ(::chmod(first.c_str(), 0444), 0);
  const HistoryWrite write = WriteHistoryRecords(folder, {Game(3)}, "09:05", "x");
  ASSERT_TRUE(write.ok);
  EXPECT_EQ(write.fileNumber, 2);
  EXPECT_EQ(write.readOnlyFiles, std::vector<std::string>{first});
  EXPECT_EQ(ReadWholeFile(first), two);
  struct stat info {};
  ASSERT_EQ(::stat(first.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0444u);
  // Damaged and read-only: not moved aside either.
  std::string damaged = two;
  damaged[20] = 'Z';
  ASSERT_EQ(::chmod(first.c_str(), 0644), 0);
  ASSERT_TRUE(WriteFileAtomic(first, damaged));
  ASSERT_EQ(::chmod(first.c_str(), 0444), 0);
  // A file that is both damaged and read-only is neither renamed nor reused, so game 4 also goes
  // to file 2, which then holds two records.
  EXPECT_EQ(WriteHistoryRecords(folder, {Game(4)}, "09:05", "x").fileNumber, 2);
  EXPECT_EQ(ReadWholeFile(first), damaged);
  EXPECT_EQ(CheckHistoryFileOnDisk(folder, 2).records, 2);
}

TEST_F(HistoryStore, RefusesNoneOrMoreThanFourRecords) {
  const std::string folder = paths_.InGame("History");
  // Zero records and five records are both refused. Four records are accepted in one call.
  EXPECT_FALSE(WriteHistoryRecords(folder, {}, "09:05", "x").ok);
  EXPECT_FALSE(WriteHistoryRecords(folder, {Game(1), Game(2), Game(3), Game(4), Game(5)}, "09:05", "x").ok);
  EXPECT_TRUE(WriteHistoryRecords(folder, {Game(1), Game(2), Game(3), Game(4)}, "09:05", "x").ok);
  EXPECT_EQ(CheckHistoryFileOnDisk(folder, 1).records, 4);
}

TEST_F(HistoryStore, UnwritableFolderFails) {
  std::filesystem::create_directories(root_);
  // A plain file standing at the folder's path makes the write fail.
  ASSERT_TRUE(WriteFileAtomic((root_ / "History").string(), "a file where the folder should be"));
  EXPECT_FALSE(WriteHistoryRecords((root_ / "History").string(), {Game(1)}, "09:05", "x").ok);
}

}  // namespace
}  // namespace corvane
