/*
 * Builds and checks the fixed-width history file text. A record line has 99 checked columns: time
 * 5, date 10, name 51, hands 3, result 10, rating 10, kind letter 1 and nine '#'. The three
 * five-digit sums of those columns follow, making 114 characters. After the records comes a
 * closing line starting with '$', then a sum line of three ten-digit totals. CheckHistoryFile
 * recomputes every line's sums and totals, BuildHistoryFile adds the totals from the stored sums,
 * and ReadHistoryRows cuts the lines at the same offsets.
 */
#include "records/history_file.h"

#include "engine/club_file.h"
#include "engine/fixed_text.h"

namespace corvane {
namespace {

struct Sums {
  long long a = 0, b = 0, c = 0;
};

// Sum a takes every byte of columns 1..99, b the even columns and c every third column, so "AB"
// gives a = 131, b = 66, c = 0. At most 99 × 255 = 25245, so each sum fits five digits.
Sums ColumnSums(std::string_view line) {
  Sums sums;
  for (int column = 1; column <= kHistoryCheckedColumns && column <= static_cast<int>(line.size()); ++column) {
    const int byte = static_cast<unsigned char>(line[column - 1]);
    sums.a += byte;
    if (column % 2 == 0) sums.b += byte;
    if (column % 3 == 0) sums.c += byte;
  }
  return sums;
}

char KindLetter(GameKind kind) {
  switch (kind) {
    case GameKind::Computer: return 'L';
    case GameKind::RatedSeries: return 'A';
    case GameKind::Tournament: return 'T';
    case GameKind::Network: return 'N';
  }
  // Any value outside the four named kinds is written as a local game.
  return 'L';
}

}  // namespace

std::string HistoryName(const HandState& state, GameKind kind, const std::string& playerName) {
  // Only network and tournament games list the seats; other games keep the player's own name.
  if (kind != GameKind::Network && kind != GameKind::Tournament) return playerName;
  std::string name =
      TrimRight(state.SeatName[3]) + "/" + TrimRight(state.SeatName[2]) + "/" + TrimRight(state.SeatName[1]);
  if (kind == GameKind::Tournament && name.size() > kHistoryNameLength) name.resize(kHistoryNameLength);
  return name;
}

std::string HistoryLineCheck(std::string_view line) {
  const Sums sums = ColumnSums(line);
  return ZeroPadded(sums.a, 5) + ZeroPadded(sums.b, 5) + ZeroPadded(sums.c, 5);
}

std::string BuildRecordLine(const HisStr& record, std::string_view time, std::string_view date) {
  // The field widths add up to kHistoryCheckedColumns, so the line check lands at column 99, where
  // CheckHistoryFile and BuildHistoryFile look for it.
  std::string line = PadLeft(time, 5) + PadLeft(date, 10) + PadRight(record.name, kHistoryNameLength) +
                     IntField(record.hands, 3) + IntField(record.result, 10) + PadLeft(RatingText(record.rating), 10) +
                     KindLetter(record.kind) + std::string(9, '#');
  return line + HistoryLineCheck(line);
}

std::string BuildClosingLine() {
  // The closing line carries its own line check like a record line, and CheckHistoryFile adds its
  // sums to the file totals.
  std::string line = std::string{'$', kGameMarkByte, '}'};
  line.resize(kHistoryCheckedColumns, '#');
  return line + HistoryLineCheck(line);
}

HistoryCheck CheckHistoryFile(std::string_view bytes) {
  HistoryCheck check;
  const std::vector<std::string> lines = SplitCrLf(bytes);
  Sums total;
  size_t index = 0;
  bool closed = false;
  std::vector<std::string> records;
  for (; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    // Any short line, or one whose stored sums differ from the recomputed ones, fails the whole
    // file, and ok stays false.
    if (line.size() < kHistoryLineLength) return check;
    // The stored line check must match too: the writer totals these fields, so a line whose
    // field is off would make the next append write a file that fails.
    if (std::string_view(line).substr(kHistoryCheckedColumns, 15) != HistoryLineCheck(line)) return check;
    const Sums sums = ColumnSums(line);
    total.a += sums.a;
    total.b += sums.b;
    total.c += sums.c;
    if (line[0] == '$') {
      closed = true;
      ++index;
      break;
    }
    records.push_back(line);
  }
  // A file with no closing line, or with nothing after it, fails. Lines after the sum line are not
  // read.
  if (!closed || index >= lines.size()) return check;
  const std::string& sumLine = lines[index];
  if (sumLine.size() < kHistorySumLineLength) return check;
  const auto a = ParseInt(std::string_view(sumLine).substr(0, 10));
  const auto b = ParseInt(std::string_view(sumLine).substr(10, 10));
  const auto c = ParseInt(std::string_view(sumLine).substr(20, 10));
  if (!a || !b || !c || *a != total.a || *b != total.b || *c != total.c) return check;
  check.ok = true;
  // The record count leaves out the closing line and the sum line.
  check.records = static_cast<int>(records.size());
  check.recordLines = std::move(records);
  return check;
}

std::string BuildHistoryFile(std::vector<std::string> recordLines) {
  recordLines.push_back(BuildClosingLine());
  long long a = 0, b = 0, c = 0;
  for (const std::string& line : recordLines) {
    const std::string_view view(line);
    // The totals add the five-digit sums stored in each line at columns 99, 104 and 109, closing
    // line included, and so give the same numbers CheckHistoryFile gets by recomputing each line.
    a += ParseInt(view.substr(99, 5)).value_or(0);
    b += ParseInt(view.substr(104, 5)).value_or(0);
    c += ParseInt(view.substr(109, 5)).value_or(0);
  }
  recordLines.push_back(ZeroPadded(a, 10) + ZeroPadded(b, 10) + ZeroPadded(c, 10));
  return JoinCrLf(recordLines);
}

std::vector<HistoryRow> ReadHistoryRows(const HistoryCheck& check) {
  std::vector<HistoryRow> rows;
  if (!check.ok) return rows;
  for (const std::string& line : check.recordLines) {
    const std::string_view view(line);
    HistoryRow row;
    row.time = std::string(Trim(view.substr(0, 5)));
    row.date = std::string(Trim(view.substr(5, 10)));
    row.name = TrimRight(view.substr(15, kHistoryNameLength));
    row.hands = std::string(Trim(view.substr(66, 3)));
    row.result = std::string(Trim(view.substr(69, 10)));
    row.rating = std::string(Trim(view.substr(79, 10)));
    // Column 89 holds the KindLetter written by BuildRecordLine.
    row.kind = view[89];
    rows.push_back(std::move(row));
  }
  return rows;
}

// ZeroPadded to four digits turns 1 into "Vesk_I0001.hst".
std::string HistoryFileName(int number) { return "Vesk_I" + ZeroPadded(number, 4) + ".hst"; }

}  // namespace corvane
