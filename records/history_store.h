// History files on disk in the "History" folder of the game folder.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "records/history_file.h"

namespace corvane {

struct HistoryFileInfo {
  bool ok = false;  // exists and passes its checks
  int records = 0;
  std::string modified;  // the file's date in the short date form
};

HistoryFileInfo CheckHistoryFileOnDisk(const std::string& historyFolder, int number);

// The record lines of a file that passes its checks; nothing otherwise.
std::vector<HistoryRow> ReadHistoryFileRows(const std::string& historyFolder, int number);

struct HistoryWrite {
  bool ok = false;
  int fileNumber = 0;
  std::string keptDamagedFile;             // a damaged file moved aside to make room, if any
  std::vector<std::string> readOnlyFiles;  // files passed over because they are read-only
};

// Appends 1..4 records to the first file with room (fewer than 840 records), or starts the
// first free number. A file that exists but fails its checks is renamed with ".bad" (never
// overwritten) and its number reused. A read-only file is passed over and never rewritten. A
// file that cannot be read stops the write: nothing is moved or written (ok false).
HistoryWrite WriteHistoryRecords(const std::string& historyFolder, const std::vector<HisStr>& records,
                                 const std::string& timeText, const std::string& dateText);

// "hh:nn" and the short date of the current locale.
std::string HistoryTimeText(std::time_t when);
std::string HistoryDateText(std::time_t when);

}  // namespace corvane
