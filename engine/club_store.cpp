/*
 * Handles the club file on disk: a start-up check, a read-check-change-write cycle that
 * re-verifies the file before each edit and rewrites it with fresh sums, and seeding a new game
 * folder with the initial club content.
 */
#include "engine/club_store.h"

#include <filesystem>
#include <vector>

#include "engine/file_io.h"

namespace corvane {

ClubStartup CheckClubFileOnDisk(const std::string& path) {
  ClubStartup startup;
  const FileRead read = ReadFile(path);
  // Unreadable and absent both leave the state Missing; this flag tells them apart.
  startup.readFailed = read.status == ReadStatus::Failed;
  if (read.status != ReadStatus::Ok) return startup;
  const ClubCheck check = CheckClubFile(read.bytes);
  startup.state = check.state;
  startup.lines = check.lines;
  startup.readOnly = !FileIsWritable(path);
  return startup;
}

ClubWrite UpdateClubFile(const std::string& path, const std::function<void(ClubLines&)>& change) {
  const ClubStartup current = CheckClubFileOnDisk(path);
  // Checked in this order, so a file that is both damaged and read-only reports Damaged.
  if (current.readFailed) return ClubWrite::ReadFailed;
  if (current.state == ClubFileState::Missing) return ClubWrite::Missing;
  if (current.state != ClubFileState::Ok) return ClubWrite::Damaged;
  if (current.readOnly) return ClubWrite::ReadOnly;
  ClubLines lines = current.lines;
  change(lines);
  return WriteFileAtomic(path, BuildClubFile(lines)) ? ClubWrite::Written : ClubWrite::WriteFailed;
}

bool PrepareGameFolder(const GamePaths& paths) {
  if (!MakeFolders(paths.gameFolder)) return false;
  const std::string initial = BuildClubFile(NewClubLines());
  std::error_code error;
  // Fresh when History is empty or cannot be inspected; a present club file that differs from the
  // initial bytes clears it.
  bool fresh = std::filesystem::is_empty(paths.InGame("History"), error) || error;
  std::vector<std::string> missing;
  for (const char* name : {kClubFileName, kNetClubFileName}) {
    const FileRead read = ReadFile(paths.InGame(name));
    if (read.status == ReadStatus::Missing) {
      missing.push_back(paths.InGame(name));
    } else if (read.status == ReadStatus::Failed) {
      return false;  // cannot tell what the folder holds
    } else if (read.bytes != initial) {
      fresh = false;  // a club that was played is never replaced here
    }
  }
  if (!fresh) return true;  // the start-up check reports what is missing
  for (const std::string& path : missing) {
    // Only missing files are written; an initial file already present is left alone.
    if (!WriteFileAtomic(path, initial)) return false;
  }
  return true;
}

}  // namespace corvane
