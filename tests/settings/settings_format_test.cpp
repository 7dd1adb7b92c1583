/*
 * Checks that BuildSettings writes the two fixture files exactly and that ParseSettings reads them
 * back. It also checks how ParseSettings treats files that are short, have other line ends, carry
 * odd switches in the general line, have malformed lines or hold bad values. Most cases swap one
 * line of a fixture through WithLine, parse the result and compare the whole Settings against a
 * base with a Change applied, so a stray side effect on any other field fails the case. The last
 * test goes the other way, from Settings through BuildSettings and back through ParseSettings.
 */
#include <gtest/gtest.h>

#include <functional>

#include "settings/settings_format.h"
#include "settings_fixtures.h"

namespace corvane {
namespace {

using test::CustomSettings;
using test::kCustomFile;
using test::kDefaultFile;
using test::WithLine;

using Change = std::function<void(Settings&)>;

// The settings are taken by value, so the base (defaults or CustomSettings()) stays untouched and
// each case starts from a fresh copy.
Settings Changed(Settings s, const Change& change) {
  change(s);
  return s;
}

// Writing is checked before reading, then each fixture must survive parse-then-build unchanged, so
// no field is lost or reformatted on the round trip.
TEST(SettingsFormat, WritesAndReadsBothFixturesByteForByte) {
  EXPECT_EQ(BuildSettings(Settings{}), kDefaultFile);
  EXPECT_EQ(BuildSettings(CustomSettings()), kCustomFile);
  for (const std::string* file : {&kDefaultFile, &kCustomFile}) {
    const ParsedSettings parsed = ParseSettings(*file);
    EXPECT_TRUE(parsed.complete);
    EXPECT_EQ(BuildSettings(parsed.settings), *file);
  }
  EXPECT_EQ(ParseSettings(kCustomFile).settings, CustomSettings());
}

TEST(SettingsFormat, AFileShorterThan35LinesSetsNothing) {
  // The last line of the custom file holds the GIF delay 250, so cutting the file where that line
  // starts leaves exactly 34 complete lines.
  const std::size_t lastLine = kCustomFile.rfind("250\r\n");
  const std::string cases[] = {
      "",
      kCustomFile.substr(0, lastLine),  // 34 lines
      "730121063R#151131001\r\n",
      std::string(kCustomFile.size(), '\0'),
  };
  for (const std::string& file : cases) {
    const ParsedSettings parsed = ParseSettings(file);
    // Even the 34-line file, whose lines are all valid, must leave every field at its default, so
    // a short file is taken whole or not at all. The all-NUL string has the custom file's length
    // but no line end, so it counts as one line.
    EXPECT_EQ(parsed.settings, Settings{}) << file.size();
    // Language is checked on its own as well, pinning its default to 0.
    EXPECT_EQ(parsed.settings.Language, 0);
    EXPECT_FALSE(parsed.complete);
  }
}

TEST(SettingsFormat, LineEndsOtherThanCrLfAndExtraLinesAreRead) {
  std::string lfOnly;
  for (const char c : kCustomFile) {
    if (c != '\r') lfOnly += c;
  }
  // This drops only the final "\r\n", so the last line ends at the end of the string.
  const std::string noFinalLineEnd = kCustomFile.substr(0, kCustomFile.size() - 2);
  const std::string extraLines = kCustomFile + "more\r\nlines\r\n";
  // Each variant must still read as complete and give the custom settings, so LF-only line ends, a
  // missing last line end and lines after the 35th change nothing.
  for (const std::string& file : {lfOnly, noFinalLineEnd, extraLines}) {
    const ParsedSettings parsed = ParseSettings(file);
    EXPECT_TRUE(parsed.complete);
    EXPECT_EQ(parsed.settings, CustomSettings());
  }
}

struct SwitchCase {
  const char* line;
  Change expected;  // applied to the defaults
};

// Each character of the general line sets its own switch, and a "#" or an unrecognised character
// keeps the default. With "00" position 1 turns sound and music off, "02" turns music off only,
// "03" sound only, and "0x" nothing. In "####21#65rl" positions 4, 5, 7 and 8 give club mode 2,
// network game, speed 6 and window 5. The lower-case "rl" at positions 9 and 10 clears
// StartReported and LikeSent just as "#" or "0" do, since only "R" and "L" keep them set.
TEST(SettingsFormat, ReadsTheGeneralSwitchesPositionByPosition) {
  const SwitchCase cases[] = {
      // Russian, own cursor off, start reported, like sent, server first, new buttons; "#" from
      // position 15 on leaves dialog style, designs and touch effects alone.
      {"111110041RL0110#####",
       [](Settings& s) {
         s.Language = 1;
         s.OwnCursor = false;
         s.NewButtons = true;
       }},
      {"", [](Settings&) {}},
      {"7", [](Settings& s) { s.Language = 7; }},
      {"k", [](Settings&) {}},  // would be language 20, which the program lacks
      {"A", [](Settings&) {}},
      {"00", [](Settings& s) { s.SoundOn = s.MusicOn = false; }},
      {"02", [](Settings& s) { s.MusicOn = false; }},
      {"03", [](Settings& s) { s.SoundOn = false; }},
      {"0x", [](Settings&) {}},
      // Every position "0" up to position 10; position 11 is beyond the line.
      {"00000000000",
       [](Settings& s) {
         s.SoundOn = s.MusicOn = s.GifAnimation = s.FlyCards = s.OwnCursor = false;
         s.StartReported = s.LikeSent = false;
       }},
      // "#" everywhere but position 11: "1" there means the disk first.
      {"###########1", [](Settings& s) { s.StartReported = s.LikeSent = s.RadioServerFirst = false; }},
      {"####21#65rl",
       [](Settings& s) {
         s.ClubTableMode = 2;
         s.NetworkGame = true;
         s.FlightSpeed = 6;
         s.WindowSize = 5;
         s.StartReported = s.LikeSent = false;
       }},
      {"#######76RL07", [](Settings& s) { s.TitleColour = 7; }},
      {"#######06RL00", [](Settings&) {}},  // speed 0 gives 4, window 6 gives 1, colour 0 keeps 1
      {"#########RL08111111",
       [](Settings& s) {
         s.NewButtons = s.DialogDark = true;
         s.DialogStyle = 1;
         s.MenuDesign = s.TableDesign = 1;
         s.TouchButtons = true;
       }},
      {"#########RL0###4x#01", [](Settings& s) { s.TouchButtons = false; }},
      {"#########RL0###3#1x0",
       [](Settings& s) {
         s.DialogStyle = 3;
         s.TableDesign = 1;
         s.TouchCards = false;
       }},
  };
  // Every case must still read as complete, so no character in this line, nor a line shorter than
  // all switches, stops the reading.
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.line);
    const ParsedSettings parsed = ParseSettings(WithLine(kDefaultFile, 2, c.line));
    EXPECT_TRUE(parsed.complete);
    EXPECT_EQ(parsed.settings, Changed(Settings{}, c.expected));
  }
}

struct WriteCase {
  Change change;
  const char* line;
};

// The writer has its own letters: language 12 is written as "c", and language 25 falls back to
// "0". In the eighth case speed 9 is still written as "4" at position 7 and window size 0 as "#"
// at position 8, while colour 12 and dialog style 5 show as "1" at positions 12 and 15. Cleared
// StartReported and LikeSent become "##", and RadioServerFirst off becomes "1" at position 11.
TEST(SettingsFormat, WritesTheGeneralSwitchesWithTheirOwnLetters) {
  const WriteCase cases[] = {
      {[](Settings& s) { s.Language = 7; }, "711110141RL010020011"},
      {[](Settings& s) { s.Language = 12; }, "c11110141RL010020011"},
      {[](Settings& s) { s.Language = 25; }, "011110141RL010020011"},
      {[](Settings& s) { s.SoundOn = false; }, "031110141RL010020011"},
      {[](Settings& s) { s.MusicOn = false; }, "021110141RL010020011"},
      {[](Settings& s) { s.SoundOn = s.MusicOn = false; }, "001110141RL010020011"},
      {[](Settings& s) { s.StartReported = s.LikeSent = s.RadioServerFirst = false; }, "011110141##110020011"},
      {[](Settings& s) {
         s.FlightSpeed = 9;
         s.WindowSize = 0;
         s.TitleColour = 12;
         s.DialogStyle = 5;
         s.MenuDesign = 2;
       },
       "01111014#RL010010011"},
      {[](Settings& s) {
         s.ClubTableMode = 2;
         s.NetworkGame = true;
         s.DialogDark = true;
         s.TableDesign = 1;
         s.TouchButtons = s.TouchCards = false;
       },
       "011121141RL010120100"},
  };
  for (const WriteCase& c : cases) {
    const std::string expected = WithLine(kDefaultFile, 2, c.line);
    EXPECT_EQ(BuildSettings(Changed(Settings{}, c.change)), expected) << c.line;
  }
}

// The text replaces line `line` of the custom file, and expected is applied to CustomSettings().
struct LineCase {
  const char* name;
  int line;
  std::string text;
  Change expected;  // applied to the custom settings
};

// All cases in one call share the same expected completeness, so malformed-line cases and
// bad-value cases go through separate calls.
void ExpectLineCases(const std::vector<LineCase>& cases, bool complete) {
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedSettings parsed = ParseSettings(WithLine(kCustomFile, c.line, c.text));
    EXPECT_EQ(parsed.complete, complete);
    EXPECT_EQ(parsed.settings, Changed(CustomSettings(), c.expected));
  }
}

// Everything read from `line` on goes back to its default.
void ResetFromLine(Settings& s, int line) {
  const Settings d;
  if (line <= 6) {
    s.CardBackSet = d.CardBackSet;
    s.FixedCardBack = d.FixedCardBack;
    s.HintOption = d.HintOption;
  }
  if (line <= 10) s.FontLarge = d.FontLarge;
  if (line <= 11) s.FontSmall = d.FontSmall;
  if (line <= 12) s.FontSpecial1 = d.FontSpecial1;
  if (line <= 13) s.FontSpecial2 = d.FontSpecial2;
  if (line <= 14) s.ScaleLarge = d.ScaleLarge;
  if (line <= 15) s.ScaleSmall = d.ScaleSmall;
  if (line <= 16) s.ScaleSpecial1 = d.ScaleSpecial1;
  if (line <= 17) s.ScaleSpecial2 = d.ScaleSpecial2;
  if (line <= 19) s.ServerAddress = d.ServerAddress;
  if (line <= 20) s.ServerPort = d.ServerPort;
  if (line <= 22) {
    s.BackgroundKind = d.BackgroundKind;
    s.BackgroundColour = d.BackgroundColour;
  }
  if (line <= 24) {
    s.PlayerName = d.PlayerName;
    s.TopTenAddress = d.TopTenAddress;
    s.TopTenName = d.TopTenName;
  }
  if (line <= 28) {
    s.CountryCode = d.CountryCode;
    s.City = d.City;
    s.Sex = d.Sex;
    s.StatAddress = d.StatAddress;
    s.SaveGif = d.SaveGif;
    s.GifArea = d.GifArea;
    s.GifDelay = d.GifDelay;
  }
}

TEST(SettingsFormat, AMalformedLineEndsTheReadingThere) {
  // A header line carries no setting of its own, so stopping there resets the same fields as
  // stopping at the next value line: header 18 maps to from(19), header 21 to from(22) and header
  // 23 to from(24).
  const auto from = [](int line) { return [line](Settings& s) { ResetFromLine(s, line); }; };
  // Each line here has the wrong length for its slot, for example a two-character decks line or a
  // country of four or six characters where "3-035" has five. Reading stops at that line, settings
  // read before it keep the custom values, and complete is false.
  ExpectLineCases(
      {
          {"decks line of two characters", 6, "07", from(6)},
          {"decks line empty", 6, "", from(6)},
          {"large font of one character", 10, "X", from(10)},
          {"special font 1 empty", 12, "", from(12)},
          {"third scale empty", 16, "", from(16)},
          {"header 18 empty", 18, "", from(19)},
          {"port empty", 20, "", from(20)},
          {"header 21 empty", 21, "", from(22)},
          {"background empty", 22, "", from(22)},
          {"header 23 empty", 23, "", from(24)},
          {"player name empty", 24, "", from(24)},
          {"country of four characters", 28, "3-35", from(28)},
          {"country of six characters", 28, "3-0355", from(28)},
          {"country empty", 28, "", from(28)},
      },
      false);
}

// Each value here is refused or adjusted on its own, and every later line is still read, so
// complete stays true. Some refusals do not restore the default. Back set 13 becomes 0, its third
// character "0" clears FixedCardBack, and an empty or unknown hint line turns hints on. Any sex
// other than an upper-case "W" in the first character becomes "M". The top-ten name is cut to 12
// characters and the city to 15. The GIF delay is taken only as plain decimal from 10 through
// 5000. Any GIF-flag line shown here, including a two-byte UTF-8 letter, leaves SaveGif false.
TEST(SettingsFormat, BadValuesKeepTheirDefaultAndTheReadingGoesOn) {
  const Settings d;
  ExpectLineCases(
      {
          {"face set not a number", 4, "x12", [&](Settings& s) { s.CardFaceSet = d.CardFaceSet; }},
          {"face set with a blank", 4, "31 ", [&](Settings& s) { s.CardFaceSet = d.CardFaceSet; }},
          {"face set too large for int", 4, "99999999999", [&](Settings& s) { s.CardFaceSet = d.CardFaceSet; }},
          {"negative face set", 4, "-1", [&](Settings& s) { s.CardFaceSet = d.CardFaceSet; }},
          {"face set 48 is kept for the face loader", 4, "48", [](Settings& s) { s.CardFaceSet = 48; }},
          {"back set not a number", 6, "x71", [&](Settings& s) { s.CardBackSet = d.CardBackSet; }},
          {"unknown back set 13", 6, "130",
           [](Settings& s) {
             s.CardBackSet = 0;
             s.FixedCardBack = false;
           }},
          {"back set 12, not fixed", 6, "120",
           [](Settings& s) {
             s.CardBackSet = 12;
             s.FixedCardBack = false;
           }},
          {"hint line empty", 8, "", [](Settings& s) { s.HintOption = true; }},
          {"hint line of another letter", 8, "x#####", [](Settings& s) { s.HintOption = true; }},
          {"scale not a number", 14, "abc", [&](Settings& s) { s.ScaleLarge = d.ScaleLarge; }},
          {"scale below 50", 15, "49", [&](Settings& s) { s.ScaleSmall = d.ScaleSmall; }},
          {"scale above 150", 16, "151", [&](Settings& s) { s.ScaleSpecial1 = d.ScaleSpecial1; }},
          {"background kind not a number", 22, "1a6", [&](Settings& s) { s.BackgroundKind = d.BackgroundKind; }},
          {"background kind 11 and colour 7", 22, "117",
           [&](Settings& s) {
             s.BackgroundKind = d.BackgroundKind;
             s.BackgroundColour = d.BackgroundColour;
           }},
          {"no background", 22, "005",
           [](Settings& s) {
             s.BackgroundKind = 0;
             s.BackgroundColour = 5;
           }},
          {"background without colour", 22, "3",
           [&](Settings& s) {
             s.BackgroundKind = 3;
             s.BackgroundColour = d.BackgroundColour;
           }},
          {"top-ten address empty", 26, "", [&](Settings& s) { s.TopTenAddress = d.TopTenAddress; }},
          {"top-ten name empty", 27, "", [&](Settings& s) { s.TopTenName = d.TopTenName; }},
          {"top-ten name cut to 12", 27, "ABCDEFGHIJKLMNOP", [](Settings& s) { s.TopTenName = "ABCDEFGHIJKL"; }},
          {"city empty", 29, "", [&](Settings& s) { s.City = d.City; }},
          {"city cut to 15", 29, "Ust-Kamenogorsk-2", [](Settings& s) { s.City = "Ust-Kamenogorsk"; }},
          {"sex empty", 30, "", [](Settings& s) { s.Sex = 'M'; }},
          {"sex of another letter", 30, "X", [](Settings& s) { s.Sex = 'M'; }},
          {"sex in lower case", 30, "w", [](Settings& s) { s.Sex = 'M'; }},
          {"sex from the first character", 30, "Wo", [](Settings& s) { s.Sex = 'W'; }},
          {"statistics address empty", 31, "", [&](Settings& s) { s.StatAddress = d.StatAddress; }},
          {"GIF byte 0xEB", 33, "\xEB", [](Settings& s) { s.SaveGif = false; }},
          {"GIF byte twice", 33, "\xE8\xE8", [](Settings& s) { s.SaveGif = false; }},
          {"GIF letter in UTF-8", 33, "\xD0\xB8", [](Settings& s) { s.SaveGif = false; }},
          {"GIF area 3", 34, "3", [&](Settings& s) { s.GifArea = d.GifArea; }},
          {"GIF area not a number", 34, "two", [&](Settings& s) { s.GifArea = d.GifArea; }},
          {"GIF delay below 10", 35, "9", [&](Settings& s) { s.GifDelay = d.GifDelay; }},
          {"GIF delay above 5000", 35, "5001", [&](Settings& s) { s.GifDelay = d.GifDelay; }},
          {"GIF delay 5000", 35, "5000", [](Settings& s) { s.GifDelay = 5000; }},
          {"GIF delay in another notation", 35, "1e3", [&](Settings& s) { s.GifDelay = d.GifDelay; }},
      },
      true);
}

// A code must have the shape digit, "-", three digits, and the number must not exceed its region's
// highest entry, for example 035 for region 3 and 048 for region 1. Region 6 also takes 000, while
// regions 0 and 7 take nothing.
TEST(SettingsFormat, TakesACountryCodeOnlyWithinItsRegionsList) {
  struct CountryCase {
    const char* code;
    bool taken;
  };
  const CountryCase cases[] = {
      {"3-035", true},  {"3-036", false}, {"1-048", true},  {"1-049", false}, {"2-051", true},
      {"2-052", false}, {"4-014", true},  {"4-015", false}, {"5-023", true},  {"5-024", false},
      {"6-054", true},  {"6-055", false}, {"6-000", true},  {"7-001", false}, {"0-000", false},
      {"1+001", false}, {"1-0a1", false}, {"1--01", false}, {"1- 01", false},
  };
  for (const CountryCase& c : cases) {
    const ParsedSettings parsed = ParseSettings(WithLine(kCustomFile, 28, c.code));
    // A refused code keeps the default; the reading goes on either way.
    EXPECT_EQ(parsed.settings.CountryCode, c.taken ? c.code : "1-001") << c.code;
    // GifDelay still reading 250 from the last line shows that a refused code does not stop the
    // reading.
    EXPECT_EQ(parsed.settings.GifDelay, 250) << c.code;
  }
}

// BuildSettings replaces values that would be malformed on reading with their defaults. Examples
// are an empty name or port, a one-letter font and a three-character country code. It also drops
// line feeds inside texts, so "Tv\r\ner" is written as "Tv\rer" and a text of only "\n" ends up
// empty and is read as the default. A back set of 100, a background kind of -1 and a colour of 10
// do not fit their digits and are written as defaults too.
TEST(SettingsFormat, NeverWritesAValueThatWouldCostTheLinesAfterIt) {
  const Settings d;
  struct NormaliseCase {
    const char* name;
    Change change;
    Change expected;  // applied to the custom settings
  };
  const NormaliseCase cases[] = {
      {"empty player name", [](Settings& s) { s.PlayerName.clear(); },
       [&](Settings& s) { s.PlayerName = d.PlayerName; }},
      {"one-letter font", [](Settings& s) { s.FontSmall = "X"; }, [&](Settings& s) { s.FontSmall = d.FontSmall; }},
      {"empty server port", [](Settings& s) { s.ServerPort.clear(); },
       [&](Settings& s) { s.ServerPort = d.ServerPort; }},
      {"short country code", [](Settings& s) { s.CountryCode = "1-1"; },
       [&](Settings& s) { s.CountryCode = d.CountryCode; }},
      {"line feeds inside texts",
       [](Settings& s) {
         s.PlayerName = "Iv\nan";
         s.City = "Tv\r\ner";
         s.TopTenAddress = "\n";
       },
       [&](Settings& s) {
         s.PlayerName = "Ivan";
         s.City = "Tv\rer";
         s.TopTenAddress = d.TopTenAddress;
       }},
      {"back set, background and colour beyond their digits",
       [](Settings& s) {
         s.CardBackSet = 100;
         s.BackgroundKind = -1;
         s.BackgroundColour = 10;
       },
       [&](Settings& s) {
         s.CardBackSet = d.CardBackSet;
         s.BackgroundKind = d.BackgroundKind;
         s.BackgroundColour = d.BackgroundColour;
       }},
  };
  for (const NormaliseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Build then parse: each case must come back complete, so no written value cuts off the lines
    // after it.
    const ParsedSettings parsed = ParseSettings(BuildSettings(Changed(CustomSettings(), c.change)));
    EXPECT_TRUE(parsed.complete);
    EXPECT_EQ(parsed.settings, Changed(CustomSettings(), c.expected));
  }
}

}  // namespace
}  // namespace corvane
