// History files: one 114-character line per finished game, a closing line and a check-sum
// line, each record line guarded by its own three sums.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_series.h"

namespace corvane {

constexpr int kHistoryLineLength = 114;
constexpr int kHistoryCheckedColumns = 99;
constexpr int kHistorySumLineLength = 30;
constexpr int kHistoryNameLength = 51;
constexpr int kHistoryRecordsPerFile = 840;
constexpr int kHistoryLastFile = 9999;

// One finished game.
struct HisStr {
  std::string name;  // code page 1251
  std::int32_t hands = 0;
  std::int32_t result = 0;
  double rating = 0.0;
  GameKind kind = GameKind::Computer;
};

// The name of a network or tournament game: the own name, then seat 2's, then seat 1's, each
// without trailing blanks, joined by "/" (a tournament name is cut to 51 characters).
std::string HistoryName(const HandState& state, GameKind kind, const std::string& playerName);

// The three sums of columns 1..99, five digits each.
std::string HistoryLineCheck(std::string_view line);

// time: "hh:nn"; date: the short date text. Both are aligned and cut to their columns here.
std::string BuildRecordLine(const HisStr& record, std::string_view time, std::string_view date);
std::string BuildClosingLine();

struct HistoryCheck {
  bool ok = false;
  int records = 0;
  std::vector<std::string> recordLines;  // when ok
};

// Every line long enough, a closing line, a check-sum line whose totals match.
HistoryCheck CheckHistoryFile(std::string_view bytes);

// Record lines followed by the closing line and the check-sum line.
std::string BuildHistoryFile(std::vector<std::string> recordLines);

// A record line split into its columns for display.
struct HistoryRow {
  std::string time;
  std::string date;
  std::string name;
  std::string hands;
  std::string result;
  std::string rating;
  char kind = 'L';  // "L", "N", "A" or "T"
};
std::vector<HistoryRow> ReadHistoryRows(const HistoryCheck& check);

// "Vesk_I0001.hst" .. "Vesk_I9999.hst".
std::string HistoryFileName(int number);

}  // namespace corvane
