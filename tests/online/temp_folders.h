// A game folder and its parent in a fresh temporary folder, removed after the test.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/game_paths.h"

namespace corvane::test {

class TempGameFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("corvane-online-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Vesk");
    paths_ = GamePaths{(root_ / "Vesk").string(), root_.string()};
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::string InParent(const char* name) const { return (root_ / name).string(); }
  std::filesystem::path root_;
  GamePaths paths_;
};

}  // namespace corvane::test
