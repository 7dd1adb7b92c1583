#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/file_io.h"
#include "settings/settings_file.h"
#include "settings_fixtures.h"

namespace corvane {
namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("corvane-settings-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Vesk");
    paths_ = GamePaths{(root_ / "Vesk").string(), root_.string()};
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
  GamePaths paths_;
};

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
