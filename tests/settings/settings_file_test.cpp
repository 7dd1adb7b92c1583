/*
 * Tests the settings file in the game folder through LoadSettings and SaveSettings, and how faults
 * are met. A missing file gives defaults, a failed write keeps the old file, and a file that could
 * not be read or is read-only is never replaced. Faults are injected per file call with an errno,
 * either once or onwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/file_io.h"
#include "settings/settings_file.h"
#include "settings_fixtures.h"
#include "tests/support/file_faults.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

using SettingsFileTest = test::TempGameFolders;

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaults) {
  const ParsedSettings loaded = LoadSettings(paths_);
  EXPECT_EQ(loaded.settings, Settings{});
  EXPECT_FALSE(loaded.complete);
}

TEST_F(SettingsFileTest, SavesInTheGameFolderAndLoadsItBack) {
  ASSERT_TRUE(SaveSettings(paths_, test::CustomSettings()));
  // The file goes to root_/Vesk/Vesk.ini and matches kCustomFile byte for byte.
  EXPECT_EQ(ReadWholeFile((root_ / "Vesk" / "Vesk.ini").string()), test::kCustomFile);
  const ParsedSettings loaded = LoadSettings(paths_);
  EXPECT_TRUE(loaded.complete);
  EXPECT_EQ(loaded.settings, test::CustomSettings());
}

TEST_F(SettingsFileTest, AFailedSaveReportsItAndKeepsTheOldFile) {
  const std::string path = paths_.InGame(kSettingsFileName);
  ASSERT_TRUE(WriteFileAtomic(path, test::kCustomFile));
  // The disk is full for both tries.
  test::InjectFault full({.call = FileCall::Write, .error = ENOSPC, .onwards = true});
  EXPECT_EQ(SaveSettings(paths_, Settings{}).status, SettingsWrite::Failed);
  // Two counted writes: the save tries twice, and the old file must survive both failures.
  EXPECT_EQ(full.Counted(), 2);
  EXPECT_EQ(ReadWholeFile(path), test::kCustomFile);
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  const std::string path = paths_.InGame(kSettingsFileName);
  ASSERT_TRUE(WriteFileAtomic(path, test::kCustomFile));
  {
    // One failed read: the second try reads it all.
    test::InjectFault once({.call = FileCall::Read, .error = EIO});
    // A single EIO is retried, so the load still reads the whole file.
    const LoadedSettings loaded = LoadSettings(paths_);
    EXPECT_EQ(loaded.file, ReadStatus::Ok);
    EXPECT_EQ(loaded.settings, test::CustomSettings());
  }
  {
    test::InjectFault always({.call = FileCall::Read, .error = EIO, .onwards = true});
    const LoadedSettings loaded = LoadSettings(paths_);
    EXPECT_EQ(loaded.file, ReadStatus::Failed);
    EXPECT_EQ(loaded.settings, Settings{});
    // After a failed read the settings are only defaults; saving them is refused as Unreadable, so
    // they never overwrite the real file.
    EXPECT_EQ(SaveLoadedSettings(paths_, loaded, loaded.settings).status, SettingsWrite::Unreadable);
  }
  EXPECT_EQ(ReadWholeFile(path), test::kCustomFile);
  // A missing file is not unreadable: the first start writes it.
  std::filesystem::remove(path);
  const LoadedSettings fresh = LoadSettings(paths_);
  EXPECT_EQ(fresh.file, ReadStatus::Missing);
  EXPECT_EQ(SaveLoadedSettings(paths_, fresh, fresh.settings).status, SettingsWrite::Written);
}

TEST_F(SettingsFileTest, AReadOnlyFileIsNeverRewritten) {
  const std::string path = paths_.InGame(kSettingsFileName);
  ASSERT_TRUE(WriteFileAtomic(path, test::kCustomFile));
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const LoadedSettings loaded = LoadSettings(paths_);
  EXPECT_TRUE(loaded.readOnly);
  EXPECT_EQ(loaded.settings, test::CustomSettings());
  // Saving over a read-only file is refused, and both its content and its 0444 mode stay as they
  // were.
  EXPECT_EQ(SaveLoadedSettings(paths_, loaded, Settings{}).status, SettingsWrite::ReadOnly);
  EXPECT_EQ(ReadWholeFile(path), test::kCustomFile);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0444u);
}

}  // namespace
}  // namespace corvane
