#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/file_io.h"
#include "settings/settings_file.h"
#include "settings_fixtures.h"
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
  EXPECT_EQ(ReadWholeFile((root_ / "Vesk" / "Vesk.ini").string()), test::kCustomFile);
  const ParsedSettings loaded = LoadSettings(paths_);
  EXPECT_TRUE(loaded.complete);
  EXPECT_EQ(loaded.settings, test::CustomSettings());
}

TEST_F(SettingsFileTest, AFailedSaveReportsItAndKeepsTheOldFile) {
  const std::string path = paths_.InGame(kSettingsFileName);
  ASSERT_TRUE(WriteFileAtomic(path, test::kCustomFile));
  // The temporary beside the file cannot be created where a folder of its name stands.
  std::filesystem::create_directory(path + ".tmp");
  EXPECT_FALSE(SaveSettings(paths_, Settings{}));
  EXPECT_EQ(ReadWholeFile(path), test::kCustomFile);
}

}  // namespace
}  // namespace corvane
