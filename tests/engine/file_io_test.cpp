/*
 * Tests the file layer in a temporary folder. WriteFileAtomic writes a temporary, syncs it,
 * renames it over the path and then syncs the folder, so a failed write leaves the old file.
 * ReadFile tells a missing file from a failed read. Injected faults and a call hook show which
 * system call fails and in what order the calls run. Further tests cover kept file modes, links,
 * leftover temporaries, the owner write bit, folder creation and the choice of game folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/file_io.h"
#include "engine/game_paths.h"
#include "tests/support/file_faults.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

using TempFolder = test::TempRoot;

TEST_F(TempFolder, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  const std::string path = InRoot("Vesk.clb");
  // The content holds a NUL and a 0xFF byte, and the explicit length of 9 keeps both; they must
  // come back byte for byte.
  ASSERT_TRUE(WriteFileAtomic(path, std::string("first\r\n\0\xFF", 9)));
  EXPECT_EQ(ReadWholeFile(path), std::string("first\r\n\0\xFF", 9));
  ASSERT_TRUE(WriteFileAtomic(path, "second"));
  EXPECT_EQ(ReadWholeFile(path), "second");
  // One entry left in the folder means no temporary remains beside the file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), std::filesystem::directory_iterator()), 1);
}

TEST_F(TempFolder, FailedWriteLeavesTheOldFile) {
  const std::string path = InRoot("Vesk.clb");
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  {
    // The temporary cannot be created.
    test::InjectFault denied({.call = FileCall::Open, .error = EACCES});
    // When opening the temporary fails, the write returns false before anything touches the old
    // file.
    EXPECT_FALSE(WriteFileAtomic(path, "new"));
  }
  EXPECT_EQ(ReadWholeFile(path), "old");
  // WriteFileAtomic does not create missing parent folders.
  EXPECT_FALSE(WriteFileAtomic(InRoot("missing/folder/file"), "x"));
  EXPECT_FALSE(ReadWholeFile(InRoot("absent")));
}

TEST_F(TempFolder, AReadThatFailsPartWayIsAnErrorNotAShortFile) {
  const std::string path = InRoot("History.hst");
  // 200000 bytes take more than one read call, so the second read call can be the one that fails.
  const std::string bytes(200000, 'h');  // several reads
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  for (const FileCall call : {FileCall::Open, FileCall::Read, FileCall::Close}) {
    // Nth picks which call of that kind fails; a second open or close may never happen, hence the
    // Fired check.
    for (int nth : {1, 2}) {
      test::InjectFault fault({.call = call, .nth = nth});
      const FileRead read = ReadFile(path);
      if (!fault.Fired()) continue;
      EXPECT_EQ(read.status, ReadStatus::Failed) << static_cast<int>(call) << " #" << nth;
      // A failed read returns no bytes at all, never the part already read.
      EXPECT_TRUE(read.bytes.empty());
    }
  }
  EXPECT_EQ(ReadFile(path).bytes, bytes);
  EXPECT_EQ(ReadFile(InRoot("absent")).status, ReadStatus::Missing);
}

TEST_F(TempFolder, RewriteKeepsTheModeAndWritesThroughALink) {
  const std::string path = InRoot("Vesk.ini");
  // Even 0444 is rewritten successfully, and afterwards the file still has 0444.
  for (const mode_t mode : {0600, 0640, 0444, 0664}) {
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(WriteFileAtomic(path, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Only the permission bits, 07777, are compared, not the file type.
    EXPECT_EQ(info.st_mode & 07777, mode);
    EXPECT_EQ(ReadWholeFile(path), "new");
  }
  // A link (relative, into another folder) stays a link; its target gets the new content.
  ASSERT_TRUE(MakeFolders(InRoot("real")));
  ASSERT_TRUE(WriteFileAtomic(InRoot("real/Vesk.clb"), "old"));
  // The link's target is relative, so it resolves from the link's own folder.
  std::filesystem::create_symlink("real/Vesk.clb", InRoot("Vesk.clb"));
  // The write follows the link: the target file gets the content and the link stays in place.
  ASSERT_TRUE(WriteFileAtomic(InRoot("Vesk.clb"), "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(InRoot("Vesk.clb")));
  EXPECT_EQ(ReadWholeFile(InRoot("real/Vesk.clb")), "new");
}

TEST_F(TempFolder, TheFolderIsSyncedAfterTheRename) {
  const std::string path = InRoot("Vesk.net");
  std::vector<std::pair<FileCall, std::string>> calls;
  // The hook records each file call with its path; returning 0 lets the call go ahead.
  SetFileCallHook([&calls](FileCall call, const std::string& on) {
    calls.emplace_back(call, on);
    return 0;
  });
  const bool written = WriteFileAtomic(path, "x");
  SetFileCallHook({});
  ASSERT_TRUE(written);
  ASSERT_GE(calls.size(), 4u);
  // The last four calls must be the rename onto the path, then open, fsync and close of the
  // folder, so the rename itself is synced after it happens.
  const std::vector<std::pair<FileCall, std::string>> last(calls.end() - 4, calls.end());
  const std::vector<std::pair<FileCall, std::string>> expected = {{FileCall::Rename, path},
                                                                  {FileCall::Open, root_.string()},
                                                                  {FileCall::Fsync, root_.string()},
                                                                  {FileCall::Close, root_.string()}};
  EXPECT_EQ(last, expected);
  // The file's own data reached the disk before the rename.
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end() - 4, [](const auto& c) { return c.first == FileCall::Fsync; }));
}

TEST_F(TempFolder, OnlyTheTemporariesOfRewritesAreCleared) {
  // Of these names only "Vesk.ini.tmpAbC123" is treated as a leftover. A plain ".tmp" file, a name
  // ending in ".tmp" alone and a name that is only ".tmp" and digits are all kept.
  for (const char* name : {"Vesk.ini.tmpAbC123", "Vesk.ini", "notes.tmp", "Vesk.clb.tmp", ".tmp123456"}) {
    ASSERT_TRUE(WriteFileAtomic(InRoot(name), "x"));
  }
  RemoveLeftTemporaries(root_.string());
  EXPECT_FALSE(FileExists(InRoot("Vesk.ini.tmpAbC123")));
  for (const char* kept : {"Vesk.ini", "notes.tmp", "Vesk.clb.tmp", ".tmp123456"})
    EXPECT_TRUE(FileExists(InRoot(kept))) << kept;
}

TEST_F(TempFolder, ReadOnlyMeansNoOwnerWriteBit) {
  const std::string path = InRoot("Vesk.net");
  ASSERT_TRUE(WriteFileAtomic(path, "x"));
  EXPECT_TRUE(FileIsWritable(path));
  ::chmod(path.c_str(), 0444);
  EXPECT_FALSE(FileIsWritable(path));
  EXPECT_FALSE(FileIsWritable(InRoot("absent")));
}

TEST_F(TempFolder, MakeFoldersCreatesParents) {
  EXPECT_TRUE(MakeFolders(InRoot("a/b/History")));
  EXPECT_TRUE(std::filesystem::is_directory(InRoot("a/b/History")));
  // A second call on an existing folder still succeeds.
  EXPECT_TRUE(MakeFolders(InRoot("a/b/History")));
}

TEST(GamePaths, CorvaneHomeThenXdgDataHomeThenHome) {
  struct Case {
    const char* corvaneHome;
    const char* xdg;
    const char* home;
    const char* game;
    const char* parent;
  };
  // The first argument wins even when the others are set. Without it, the second argument gets
  // "corvane/Vesk" appended, and without either, the home folder gets ".local/share/corvane/Vesk".
  // Trailing slashes are dropped, and the parent is the folder above the game folder.
  const Case cases[] = {
      {"/opt/play/Vesk/", "/x", "/home/a", "/opt/play/Vesk", "/opt/play"},
      {"", "/data/", "/home/a", "/data/corvane/Vesk", "/data/corvane"},
      {"", "", "/home/a", "/home/a/.local/share/corvane/Vesk", "/home/a/.local/share/corvane"},
  };
  for (const Case& c : cases) {
    const GamePaths paths = GamePathsFrom(c.corvaneHome, c.xdg, c.home);
    EXPECT_EQ(paths.gameFolder, c.game);
    EXPECT_EQ(paths.parentFolder, c.parent);
  }
  // InGame and InParent join a file name to the game folder or to its parent.
  EXPECT_EQ(GamePathsFrom("/g", "", "").InGame("Vesk.ini"), "/g/Vesk.ini");
  EXPECT_EQ(GamePathsFrom("/p/g", "", "").InParent("ZelUser.zel"), "/p/ZelUser.zel");
}

}  // namespace
}  // namespace corvane
