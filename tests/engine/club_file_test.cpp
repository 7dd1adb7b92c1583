#include <gtest/gtest.h>

#include <string>

#include "engine/club_file.h"
#include "engine/fixed_text.h"

namespace corvane {
namespace {

// An empty slot is 37 + 1 + 21 = 59 bytes, the same width as a player record.
const std::string kEmpty = std::string(37, '#') + " " + std::string(21, '#');
// A player record holds a 20-character name, then a ten-character rating with a decimal comma, the
// count, the score and the encoded password.
const std::string kAnn = "Ann                   1,500000     60    -20331332333266266";
const std::string kBoris = "Boris                -0,250000      4     -1266266266266266";
// A top-ten line is a 20-character name followed by the score right-aligned in six characters, 26
// bytes in all.
const std::string kTopAnn = "Ann                     45";
const std::string kBlankTop(26, ' ');
const std::string kMark = "\x91}Corvane club              ";

// Hand-made: two players, one top-ten line, sums worked out separately.
std::string Fixture(const std::string& sums = "021953011005007294") {
  std::string file = kAnn + "\r\n" + kBoris + "\r\n";
  for (int i = 0; i < 3; ++i) file += kEmpty + "\r\n";
  file += kTopAnn + "\r\n";
  for (int i = 0; i < 9; ++i) file += kBlankTop + "\r\n";
  file += kMark + "\r\n";
  file += "0-----cvn-" + sums + "\r\n";
  return file;
}

TEST(ClubFile, HandMadeFileParsesAndBuildsBackByteForByte) {
  const std::string bytes = Fixture();
  const ClubCheck check = CheckClubFile(bytes);
  ASSERT_EQ(check.state, ClubFileState::Ok);
  // Rebuilding from the parsed lines must give back the same bytes, including the CR LF ends and
  // the last line.
  EXPECT_EQ(BuildClubFile(check.lines), bytes);
  const auto ann = ParsePlayerRecord(check.lines[1]);
  ASSERT_TRUE(ann);
  // The name keeps its padding to 20 characters; trailing spaces are not trimmed.
  EXPECT_EQ(ann->Name, "Ann                 ");
  EXPECT_DOUBLE_EQ(ann->Rating, 1.5);
  EXPECT_EQ(ann->KonCount, 60);
  EXPECT_EQ(ann->Score, -20);
  // The password comes back five characters wide, padded with spaces.
  EXPECT_EQ(ann->Password, "abc  ");
  EXPECT_EQ(BuildPlayerRecord(*ann), kAnn);
  // Index 3 is the first of the '#' lines, and it parses as no record.
  EXPECT_FALSE(ParsePlayerRecord(check.lines[3]));  // empty slot
  EXPECT_FALSE(ClubAsksForRussian(check.lines));
  // The label is the three characters that follow the first six of the check line.
  EXPECT_EQ(ClubInstallationLabel(check.lines), "cvn");
}

TEST(ClubFile, EveryChangedByteOfLinesOneToSixteenFailsTheCheck) {
  const std::string bytes = Fixture();
  // Only bytes before the check line are covered by the sums, so the check line itself is never
  // flipped.
  const size_t checkedEnd = bytes.find("0-----cvn-");
  int changed = 0;
  for (size_t at = 0; at < checkedEnd; ++at) {
    if (bytes[at] == '\r' || bytes[at] == '\n') continue;
    std::string altered = bytes;
    // XOR with 1 always changes the byte, whether it is a space, a digit or a letter.
    altered[at] = static_cast<char>(altered[at] ^ 0x01);
    ASSERT_EQ(CheckClubFile(altered).state, ClubFileState::Incorrect) << "byte " << at;
    ++changed;
  }
  // 583 is 5 × 59 slot bytes, plus 10 × 26 top-ten bytes, plus the 28 bytes of the mark line, with
  // line ends not counted.
  EXPECT_EQ(changed, 583);
}

TEST(ClubFile, LayoutFaultsAreIncorrect) {
  const std::string good = Fixture();
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string noMark = good;
  // Only the first byte of the mark line changes here, but that also breaks the sums; the check
  // further down keeps the sums right so that the mark alone is at fault.
  noMark.replace(noMark.find(kMark), 1, "\x90");
  std::string shortLine = good;
  shortLine.erase(shortLine.find(kBoris) + 3, 1);
  const Case cases[] = {
      {"empty", ""},
      {"sixteen lines", good.substr(0, good.find("0-----cvn-"))},
      {"an eighteenth line", good + "x\r\n"},
      {"a short line", shortLine},
      {"sums do not match", Fixture("021953011005007295")},
      {"LF line ends",
       [&] {
         std::string lf;
         for (char c : good) {
           if (c != '\r') lf += c;
         }
         return lf;
       }()},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckClubFile(c.bytes).state, ClubFileState::Incorrect) << c.what;
  // The game mark byte is checked after the sums would: recompute them so only the mark is wrong.
  ClubLines lines = CheckClubFile(good).lines;
  lines[16][0] = '\x90';
  EXPECT_EQ(CheckClubFile(BuildClubFile(lines)).state, ClubFileState::Incorrect);
  // A file without the last CR LF is still read.
  EXPECT_EQ(CheckClubFile(good.substr(0, good.size() - 2)).state, ClubFileState::Ok);
}

TEST(ClubFile, NewClubPassesItsOwnCheck) {
  const ClubLines fresh = NewClubLines();
  const ClubCheck check = CheckClubFile(BuildClubFile(fresh));
  ASSERT_EQ(check.state, ClubFileState::Ok);
  // NewClubLines fills every slot with the empty-slot line.
  for (int slot = 1; slot <= kClubSlots; ++slot) EXPECT_TRUE(IsEmptySlotLine(check.lines[slot]));
  // A fresh top-ten line has a name of 20 spaces.
  EXPECT_EQ(TopTenAt(check.lines, 10).Name, std::string(20, ' '));
}

TEST(ClubFile, RebuildKeepsTheCheckLineOutsideItsSums) {
  ClubLines lines = CheckClubFile(Fixture()).lines;
  // Replaces the check line with another opening, the label "LBL" and all-zero sums. BuildClubFile
  // must write correct sums yet keep the first ten characters as given.
  lines[17] = "1abcdeLBLz" + std::string(18, '0');
  lines[2] = kEmpty;
  const std::string rebuilt = BuildClubFile(lines);
  const ClubCheck check = CheckClubFile(rebuilt);
  ASSERT_EQ(check.state, ClubFileState::Ok);
  EXPECT_EQ(check.lines[17].substr(0, 10), "1abcdeLBLz");
  // With the check line opening "1abcde" instead of "0-----", ClubAsksForRussian turns true.
  EXPECT_TRUE(ClubAsksForRussian(check.lines));
  EXPECT_EQ(ClubInstallationLabel(check.lines), "LBL");
}

TEST(PlayerRecord, NumbersAreHeldToTheirColumns) {
  // Every field overflows its column, so each one shows how it is held.
  PlayerRecord record{"A very long player name indeed", 120.0, 12345678, -1234567, "secret"};
  const std::string line = BuildPlayerRecord(record);
  ASSERT_EQ(line.size(), 59u);
  const auto back = ParsePlayerRecord(line);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Name, "A very long player n");
  EXPECT_DOUBLE_EQ(back->Rating, 99.99);
  EXPECT_EQ(back->KonCount, 9999999);
  EXPECT_EQ(back->Score, -99999);
  EXPECT_EQ(back->Password, "secre");
  // A zero rating is written as ten characters with a comma.
  EXPECT_EQ(BuildPlayerRecord(PlayerRecord{"Z", 0.0, 0, 0, ""}).substr(20, 10), "  0,000000");
}

TEST(PlayerRecord, PasswordCodesRoundTripEveryByte) {
  for (int c = 0; c < 256; ++c) {
    const std::string password{static_cast<char>(c), 'x'};
    // DecodePassword always gives five characters, so a two-byte password comes back with three
    // spaces.
    EXPECT_EQ(DecodePassword(EncodePassword(password)), password + "   ") << c;
  }
  // Each of the five places is three digits holding the byte plus 234; each padding space gives 32
  // + 234 = 266.
  EXPECT_EQ(EncodePassword("\xE0"), "458266266266266");  // a Cyrillic letter: 224 + 234
  // A code that is not whole three-digit groups decodes to five spaces.
  EXPECT_EQ(DecodePassword("12x"), "     ");
}

TEST(ClubFile, RemoveRecordMovesTheLinesBelowUp) {
  struct Case {
    int slot;
    std::vector<std::string> expected;  // names of slots 1..5, "" for empty
  };
  const Case cases[] = {
      {1, {"B", "C", "D", "E", ""}},  {3, {"A", "B", "D", "E", ""}},  {5, {"A", "B", "C", "D", ""}},
      {6, {"A", "B", "C", "D", "E"}}, {7, {"A", "B", "C", "D", "E"}}, {0, {"A", "B", "C", "D", "E"}},
  };
  for (const Case& c : cases) {
    ClubLines lines = NewClubLines();
    const char* names[] = {"A", "B", "C", "D", "E"};
    // Ratings 5.0 down to 1.0 put A to E in slot order.
    for (int slot = 1; slot <= 5; ++slot) lines[slot] = BuildPlayerRecord({names[slot - 1], 6.0 - slot, 1, 0, ""});
    RemoveRecord(lines, c.slot);
    for (int slot = 1; slot <= 5; ++slot) {
      const auto record = ParsePlayerRecord(lines[slot]);
      EXPECT_EQ(record ? record->Name.substr(0, 1) : "", c.expected[slot - 1]) << "slot " << c.slot;
    }
  }
}

TEST(ClubFile, InsertRecordOrdersByRatingWithTiesAbove) {
  ClubLines lines = NewClubLines();
  for (auto [name, rating] : {std::pair{"High", 3.0}, {"Mid", 1.0}, {"Low", -2.0}}) {
    InsertRecord(lines, PlayerRecord{name, rating, 10, 5, ""}, false);
  }
  // Tie has the same rating as Mid and goes above it.
  InsertRecord(lines, PlayerRecord{"Tie", 1.0, 10, 5, ""}, false);
  std::vector<std::string> order;
  for (int slot = 1; slot <= 5; ++slot) {
    const auto record = ParsePlayerRecord(lines[slot]);
    order.push_back(record ? TrimRight(record->Name) : "");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"High", "Tie", "Mid", "Low", ""}));
  // Records beyond five push the lowest out.
  InsertRecord(lines, PlayerRecord{"Top", 9.0, 10, 5, ""}, false);
  InsertRecord(lines, PlayerRecord{"Two", 8.0, 10, 5, ""}, false);
  EXPECT_EQ(ParsePlayerRecord(lines[4])->Name.substr(0, 3), "Tie");
  EXPECT_EQ(ParsePlayerRecord(lines[5])->Name.substr(0, 3), "Mid");
}

TEST(ClubFile, CompletedCycleEntersTheTopTenAndRestartsFromZero) {
  ClubLines lines = NewClubLines();
  // The last argument marks a completed cycle. The score 45 takes top-ten place 1, and the slot
  // keeps its rating with the score reset to 0.
  const TopTenEntry first = InsertRecord(lines, PlayerRecord{"Ann", 1.0, 30, 45, ""}, true);
  EXPECT_EQ(first.place, 1);
  EXPECT_EQ(first.score, 45);
  EXPECT_EQ(ParsePlayerRecord(lines[1])->Score, 0);
  EXPECT_EQ(lines[6], "Ann                     45");
  // Equal score goes above; a blank line is below any score, negative ones included.
  EXPECT_EQ(InsertRecord(lines, PlayerRecord{"Bob", 1.0, 30, 45, ""}, true).place, 1);
  // Cy's −7 lands at place 3, under Bob and Ann, because blank top-ten lines rank below any score.
  EXPECT_EQ(InsertRecord(lines, PlayerRecord{"Cy", 1.0, 60, -7, ""}, true).place, 3);
  EXPECT_EQ(TopTenAt(lines, 2).Name.substr(0, 3), "Ann");
  EXPECT_EQ(TopTenAt(lines, 3).Score, "    -7");
  // A cycle not completed leaves the top ten and keeps the score.
  const ClubLines before = lines;
  EXPECT_EQ(InsertRecord(lines, PlayerRecord{"Dan", 0.5, 17, 12, ""}, false).place, 0);
  for (int line = 6; line <= 15; ++line) EXPECT_EQ(lines[line], before[line]);
  // With ten better results the cycle stays out, and still restarts from zero.
  for (int i = 0; i < 10; ++i) InsertRecord(lines, PlayerRecord{"Pro", 1.0, 30, 500, ""}, true);
  const TopTenEntry out = InsertRecord(lines, PlayerRecord{"Eve", 9.5, 30, 100, ""}, true);
  EXPECT_EQ(out.place, 0);
  EXPECT_EQ(ParsePlayerRecord(lines[1])->Name.substr(0, 3), "Eve");
  EXPECT_EQ(ParsePlayerRecord(lines[1])->Score, 0);
}

}  // namespace
}  // namespace corvane
