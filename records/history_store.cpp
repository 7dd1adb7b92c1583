/*
 * Reads and appends the numbered history files in a folder. Each read goes through the checks of
 * history_file, and a write rebuilds the whole chosen file, its check lines included, and hands it
 * to WriteFileAtomic. A damaged file is renamed aside rather than overwritten, and its number
 * takes the new records in a fresh file.
 */
#include "records/history_store.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "engine/file_io.h"

namespace corvane {
namespace {

std::string PathOf(const std::string& folder, int number) { return folder + "/" + HistoryFileName(number); }

std::string Format(std::time_t when, const char* format) {
  std::tm local{};
  localtime_r(&when, &local);
  char buffer[64];
  // strftime returns 0 when the text does not fit the buffer, and the result is then an empty
  // string.
  const size_t length = std::strftime(buffer, sizeof buffer, format, &local);
  return std::string(buffer, length);
}

// A free name beside the damaged file: ".bad", then ".bad2", ".bad3", ...
std::string KeepDamaged(const std::string& path) {
  // Suffixes run up to ".bad999". A failed rename, or no free name left, returns an empty string,
  // which the caller reads as "not moved".
  for (int n = 1; n < 1000; ++n) {
    const std::string kept = path + (n == 1 ? ".bad" : ".bad" + std::to_string(n));
    std::error_code error;
    if (std::filesystem::exists(kept, error)) continue;
    return RenameFile(path, kept) ? kept : std::string();
  }
  return {};
}

}  // namespace

std::string HistoryTimeText(std::time_t when) { return Format(when, "%H:%M"); }
std::string HistoryDateText(std::time_t when) { return Format(when, "%x"); }

HistoryFileInfo CheckHistoryFileOnDisk(const std::string& historyFolder, int number) {
  HistoryFileInfo info;
  const std::string path = PathOf(historyFolder, number);
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return info;
  struct stat status {};
  // When stat fails the file is still checked, and modified stays empty.
  if (::stat(path.c_str(), &status) == 0) info.modified = HistoryDateText(status.st_mtime);
  const HistoryCheck check = CheckHistoryFile(*bytes);
  info.ok = check.ok;
  info.records = check.records;
  return info;
}

std::vector<HistoryRow> ReadHistoryFileRows(const std::string& historyFolder, int number) {
  const auto bytes = ReadWholeFile(PathOf(historyFolder, number));
  if (!bytes) return {};
  return ReadHistoryRows(CheckHistoryFile(*bytes));
}

HistoryWrite WriteHistoryRecords(const std::string& historyFolder, const std::vector<HisStr>& records,
                                 const std::string& timeText, const std::string& dateText) {
  HistoryWrite result;
  // Zero records, or more than four, write nothing and return ok false with fileNumber 0.
  if (records.empty() || records.size() > 4) return result;
  if (!MakeFolders(historyFolder)) return result;

  std::vector<std::string> lines;
  // The loop also ends as soon as fileNumber is set, so the first file with room wins and later
  // numbers are never read.
  for (int number = 1; number <= kHistoryLastFile && result.fileNumber == 0; ++number) {
    const std::string path = PathOf(historyFolder, number);
    const FileRead read = ReadFile(path);
    if (read.status == ReadStatus::Missing) {
      result.fileNumber = number;
      break;
    }
    // A read that failed says nothing about the file: taking it for damaged would hide it.
    if (read.status == ReadStatus::Failed) return result;
    if (FileIsReadOnly(path)) {
      result.readOnlyFiles.push_back(path);
      continue;
    }
    const HistoryCheck check = CheckHistoryFile(read.bytes);
    if (check.ok) {
      // A full file that passes its checks is skipped, and the search moves on to the next number.
      if (check.records < kHistoryRecordsPerFile) {
        result.fileNumber = number;
        lines = check.recordLines;
      }
      continue;
    }
    result.keptDamagedFile = KeepDamaged(path);
    if (result.keptDamagedFile.empty()) continue;  // cannot move it aside: leave it be
    // The damaged file's number is reused with no earlier lines, so the new file holds only the
    // new records.
    result.fileNumber = number;
  }
  if (result.fileNumber == 0) return result;  // every number holds a full file

  for (const HisStr& record : records) lines.push_back(BuildRecordLine(record, timeText, dateText));
  result.ok = WriteFileAtomic(PathOf(historyFolder, result.fileNumber), BuildHistoryFile(lines));
  return result;
}

}  // namespace corvane
