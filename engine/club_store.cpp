#include "engine/club_store.h"

#include <filesystem>

#include "engine/file_io.h"

namespace corvane {

ClubStartup CheckClubFileOnDisk(const std::string& path) {
  ClubStartup startup;
  if (!FileExists(path)) return startup;
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return startup;
  const ClubCheck check = CheckClubFile(*bytes);
  startup.state = check.state;
  startup.lines = check.lines;
  startup.readOnly = !FileIsWritable(path);
  return startup;
}

ClubWrite UpdateClubFile(const std::string& path, const std::function<void(ClubLines&)>& change) {
  const ClubStartup current = CheckClubFileOnDisk(path);
  if (current.state != ClubFileState::Ok) return ClubWrite::Damaged;
  if (current.readOnly) return ClubWrite::ReadOnly;
  ClubLines lines = current.lines;
  change(lines);
  return WriteFileAtomic(path, BuildClubFile(lines)) ? ClubWrite::Written : ClubWrite::WriteFailed;
}

bool PrepareGameFolder(const GamePaths& paths) {
  std::error_code error;
  if (std::filesystem::is_directory(paths.gameFolder, error)) return true;
  if (!MakeFolders(paths.gameFolder)) return false;
  const std::string initial = BuildClubFile(NewClubLines());
  // Both files or a clear failure: the start-up check then reports what is missing.
  return WriteFileAtomic(paths.InGame(kClubFileName), initial) &&
         WriteFileAtomic(paths.InGame(kNetClubFileName), initial);
}

}  // namespace corvane
