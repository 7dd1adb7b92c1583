/*
 * Checks the extra options text and its file. ParseExtraOptions takes the computer choice from a
 * computer= line and keeps every other line in order, and FormatExtraOptions writes both back. The
 * file is saved and loaded beside the settings file without touching it.
 */
#include <gtest/gtest.h>

#include "engine/file_io.h"
#include "settings/extra_options.h"
#include "settings/settings_file.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

TEST(ExtraOptions, ReadsTheComputerChoiceAndKeepsWhatItDoesNotKnow) {
  struct Case {
    const char* name;
    const char* text;
    bool strong;
    std::vector<std::string> kept;
  };
  // Key and value are matched exactly ("Strong" is refused), the last computer line wins, and a CR
  // before the line break is dropped from kept lines.
  const Case cases[] = {
      {"empty file", "", false, {}},
      {"strong", "computer=strong\n", true, {}},
      {"fixed", "computer=fixed\n", false, {}},
      {"CR LF and no last line break", "computer=strong\r\nvolume=3", true, {"volume=3"}},
      {"a bad value leaves the default", "computer=Strong\n", false, {}},
      {"foreign lines are kept in order", "zzz\ncomputer=strong\nkey=a=b\n", true, {"zzz", "key=a=b"}},
      {"the last of two wins", "computer=strong\ncomputer=fixed\n", false, {}},
      {"bytes that are no text", "\xff\xfe=\x01\ncomputer=strong\n", true, {"\xff\xfe=\x01"}},
  };
  for (const Case& c : cases) {
    const ExtraOptions options = ParseExtraOptions(c.text);
    EXPECT_EQ(options.strongComputer, c.strong) << c.name;
    EXPECT_EQ(options.otherLines, c.kept) << c.name;
    // Formatting and then parsing gives the options back, so a save keeps the choice and every
    // kept line.
    EXPECT_EQ(ParseExtraOptions(FormatExtraOptions(options)), options) << c.name;
  }
  // The computer line comes first, then the kept lines, each ending in \n.
  EXPECT_EQ(FormatExtraOptions(ExtraOptions{true, {"volume=3"}}), "computer=strong\nvolume=3\n");
}

using ExtraOptionsFile = test::TempGameFolders;

TEST_F(ExtraOptionsFile, SavesBesideTheSettingsFileWithoutTouchingIt) {
  EXPECT_EQ(LoadExtraOptions(paths_), ExtraOptions{});
  ASSERT_TRUE(SaveSettings(paths_, Settings{}));
  const std::optional<std::string> settingsBefore = ReadWholeFile(paths_.InGame(kSettingsFileName));
  ASSERT_TRUE(SaveExtraOptions(paths_, ExtraOptions{true, {"other=1"}}));
  EXPECT_EQ(LoadExtraOptions(paths_), (ExtraOptions{true, {"other=1"}}));
  EXPECT_EQ(ReadWholeFile(paths_.InGame(kSettingsFileName)), settingsBefore);
  EXPECT_TRUE(LoadSettings(paths_).complete);
}

}  // namespace
}  // namespace corvane
