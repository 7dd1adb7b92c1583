#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "engine/file_io.h"
#include "engine/game_paths.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

using TempFolder = test::TempRoot;

TEST_F(TempFolder, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  const std::string path = InRoot("Vesk.clb");
  ASSERT_TRUE(WriteFileAtomic(path, std::string("first\r\n\0\xFF", 9)));
  EXPECT_EQ(ReadWholeFile(path), std::string("first\r\n\0\xFF", 9));
  ASSERT_TRUE(WriteFileAtomic(path, "second"));
  EXPECT_EQ(ReadWholeFile(path), "second");
  EXPECT_FALSE(FileExists(path + ".tmp"));
}

TEST_F(TempFolder, FailedWriteLeavesTheOldFile) {
  const std::string path = InRoot("Vesk.clb");
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  // The temporary cannot be created where a folder of that name stands.
  std::filesystem::create_directory(path + ".tmp");
  EXPECT_FALSE(WriteFileAtomic(path, "new"));
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_FALSE(WriteFileAtomic(InRoot("missing/folder/file"), "x"));
  EXPECT_FALSE(ReadWholeFile(InRoot("absent")));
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
  EXPECT_EQ(GamePathsFrom("/g", "", "").InGame("Vesk.ini"), "/g/Vesk.ini");
  EXPECT_EQ(GamePathsFrom("/p/g", "", "").InParent("ZelUser.zel"), "/p/ZelUser.zel");
}

}  // namespace
}  // namespace corvane
