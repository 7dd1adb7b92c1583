// A game folder of its own for each test, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/game_paths.h"

namespace corvane::test {

// Each test's root folder is named after the process id and the test name, so concurrent runs and
// separate tests never share a folder. It is cleared before use, in case an earlier run left it
// behind.
class TempGameFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("corvane-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    paths_ = GamePathsFrom((root_ / "Vesk").string(), "", "");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::filesystem::path root_;
  GamePaths paths_;
};

}  // namespace corvane::test
