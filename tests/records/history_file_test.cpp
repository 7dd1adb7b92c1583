/*
 * Tests the history file format byte for byte. BuildRecordLine lays out one game as a fixed
 * 114-character line. BuildHistoryFile appends a closing line and a check-sum line, ending each
 * line with CRLF. CheckHistoryFile accepts a file only when its structure, each line's own check
 * and the totals all agree, and ReadHistoryRows turns an accepted check back into text fields.
 * HistoryName and HistoryFileName supply the name column and the numbered file name.
 */
#include <gtest/gtest.h>

#include "records/history_file.h"

namespace corvane {
namespace {

// Hand-made: one game of Ann, the closing line and the check-sum line, sums worked out apart.
const std::string kAnnLine =
    "09:0512.12.2026Ann                                                 17       -20     -1,50"
    "L#########038700193401340";
// The closing line is three leading bytes, 96 '#' characters and a 15-digit check, 114 characters
// in all, like a record line.
const std::string kClosing = "$\x91}" + std::string(96, '#') + "036660182501245";
// The check-sum line is 30 digits. The tests below change only its last character or its length.
const std::string kSumLine = "000000753600000037590000002585";

HisStr Ann() { return HisStr{"Ann", 17, -20, -1.5, GameKind::Computer}; }

TEST(HistoryFile, HandMadeFileBuildsByteForByte) {
  EXPECT_EQ(BuildRecordLine(Ann(), "09:05", "12.12.2026"), kAnnLine);
  EXPECT_EQ(BuildClosingLine(), kClosing);
  const std::string file = kAnnLine + "\r\n" + kClosing + "\r\n" + kSumLine + "\r\n";
  EXPECT_EQ(BuildHistoryFile({kAnnLine}), file);
  const HistoryCheck check = CheckHistoryFile(file);
  ASSERT_TRUE(check.ok);
  EXPECT_EQ(check.records, 1);
  const auto rows = ReadHistoryRows(check);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].time, "09:05");
  EXPECT_EQ(rows[0].date, "12.12.2026");
  EXPECT_EQ(rows[0].name, "Ann");
  EXPECT_EQ(rows[0].hands, "17");
  EXPECT_EQ(rows[0].result, "-20");
  EXPECT_EQ(rows[0].rating, "-1,50");
  EXPECT_EQ(rows[0].kind, 'L');
  // An empty file of records still has its closing and check-sum lines.
  EXPECT_TRUE(CheckHistoryFile(BuildHistoryFile({})).ok);
}

TEST(HistoryFile, ColumnsAlignCutAndMarkTheKind) {
  struct Case {
    HisStr record;
    const char* time;
    const char* date;
    size_t column;  // 1-based start of the field checked
    std::string field;
  };
  // The layout is: time right-aligned in columns 1–5, date right-aligned in 6–15 and cut to ten
  // characters, name in 16–66 cut to 51 characters, hands in 67–69, result in 70–79, rating in
  // 80–89 with a comma and two decimals, then the kind letter (L, N, A or T) and '#' characters up
  // to column 99.
  const Case cases[] = {
      {HisStr{"A", 1, 0, 0.05, GameKind::Computer}, "9:05", "1/2/26", 1, " 9:05    1/2/26"},
      {HisStr{"A", 1, 0, 0.05, GameKind::Computer}, "09:05", "Saturday 12 December", 6, "Saturday 1"},
      {HisStr{"A", 1, 0, 0.05, GameKind::Computer}, "09:05", "x", 80, "      0,05"},
      {HisStr{"A", 1, 0, 0.0, GameKind::Network}, "09:05", "x", 80, "      0,00N#########"},
      {HisStr{"A", 3, 5, 8.22, GameKind::RatedSeries}, "09:05", "x", 67, "  3         5      8,22A"},
      {HisStr{"A", 1, -3, -1.5, GameKind::Tournament}, "09:05", "x", 70, "        -3     -1,50T"},
      {HisStr{std::string(60, 'n'), 1, 0, 0, GameKind::Computer}, "09:05", "x", 16, std::string(51, 'n') + "  1"},
  };
  for (const Case& c : cases) {
    const std::string line = BuildRecordLine(c.record, c.time, c.date);
    ASSERT_EQ(line.size(), 114u);
    EXPECT_EQ(line.substr(c.column - 1, c.field.size()), c.field);
  }
}

TEST(HistoryFile, AnyChangeInColumnsOneToNinetyNineFailsTheCheck) {
  const std::string file = BuildHistoryFile({kAnnLine, BuildRecordLine(Ann(), "10:00", "13.12.2026")});
  ASSERT_TRUE(CheckHistoryFile(file).ok);
  // Each of the first 99 bytes of the first record line is raised by one in turn. Every such
  // change must make the check fail.
  for (size_t column = 0; column < 99; ++column) {
    std::string altered = file;
    altered[column] = static_cast<char>(altered[column] + 1);
    ASSERT_FALSE(CheckHistoryFile(altered).ok) << "column " << column + 1;
  }
}

TEST(HistoryFile, StructuralFaultsFailTheCheck) {
  const std::string good = BuildHistoryFile({kAnnLine});
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"no closing line", kAnnLine + "\r\n"},
      {"no check-sum line", kAnnLine + "\r\n" + kClosing + "\r\n"},
      {"short record line", kAnnLine.substr(0, 113) + "\r\n" + kClosing + "\r\n" + kSumLine + "\r\n"},
      {"short check-sum line", kAnnLine + "\r\n" + kClosing + "\r\n" + kSumLine.substr(0, 29) + "\r\n"},
      // The totals cover columns 1..99 only, so they still match: the line's own check must not.
      {"a line check that does not match its line",
       kAnnLine.substr(0, 99) + "000000000000000\r\n" + kClosing + "\r\n" + kSumLine + "\r\n"},
      {"wrong total", kAnnLine + "\r\n" + kClosing + "\r\n" + "000000753600000037590000002586\r\n"},
      {"letters in the total", kAnnLine + "\r\n" + kClosing + "\r\n" + "0000007536000000375900000025x5\r\n"},
  };
  for (const auto& c : cases) EXPECT_FALSE(CheckHistoryFile(c.bytes).ok) << c.what;
}

TEST(HistoryName, NetworkGamesJoinTheSeatsOwnNameFirst) {
  HandState state;
  state.SeatName = {"", "Bob       ", "Cy", "Ann                 "};
  // For network games, the trimmed seat names are joined from seat 3 down to seat 1 and the name
  // argument is ignored. Other kinds return the given name untouched, padding included.
  EXPECT_EQ(HistoryName(state, GameKind::Network, "ignored"), "Ann/Cy/Bob");
  EXPECT_EQ(HistoryName(state, GameKind::Computer, "Ann                 "), "Ann                 ");
  state.SeatName = {"", std::string(30, 'c'), std::string(30, 'b'), std::string(30, 'a')};
  // The joined name is cut to 51 characters, the width of the name column.
  EXPECT_EQ(HistoryName(state, GameKind::Tournament, "").size(), 51u);
}

TEST(HistoryFile, FileNames) {
  // The file number is zero-padded to four digits.
  EXPECT_EQ(HistoryFileName(1), "Vesk_I0001.hst");
  EXPECT_EQ(HistoryFileName(42), "Vesk_I0042.hst");
  EXPECT_EQ(HistoryFileName(9999), "Vesk_I9999.hst");
}

}  // namespace
}  // namespace corvane
