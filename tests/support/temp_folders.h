// A fresh folder of its own for each test, removed afterwards, with the game folder
// ("Vesk") and its parent laid out inside it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/game_paths.h"

namespace corvane::test {

// The root folder exists; the game folder inside it does not yet (a fresh installation).
class TempRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("corvane-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    paths_ = GamePaths{(root_ / "Vesk").string(), root_.string()};
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::string InRoot(const std::string& name) const { return (root_ / name).string(); }

  std::filesystem::path root_;
  GamePaths paths_;
};

// The game folder exists too.
class TempGameFolders : public TempRoot {
 protected:
  void SetUp() override {
    TempRoot::SetUp();
    std::filesystem::create_directories(paths_.gameFolder);
  }
};

}  // namespace corvane::test
