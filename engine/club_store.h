// The club files on disk: the start-up check, guarded rewrites and a fresh installation.
#pragma once

#include <functional>
#include <string>

#include "engine/club_file.h"
#include "engine/game_paths.h"
#include "engine/game_series.h"

namespace corvane {

inline constexpr const char* kClubFileName = "Vesk.clb";
inline constexpr const char* kNetClubFileName = "Vesk.net";

// The club a kind of game keeps its members in: "Vesk.net" for network games, "Vesk.clb"
// for every other kind. The one place that decides it.
constexpr const char* ClubFileName(GameKind kind) {
  return kind == GameKind::Network ? kNetClubFileName : kClubFileName;
}
inline std::string ClubPath(const GamePaths& paths, GameKind kind) { return paths.InGame(ClubFileName(kind)); }

struct ClubStartup {
  ClubFileState state = ClubFileState::Missing;
  bool readOnly = false;    // the file is never rewritten; the program warns and goes on
  bool readFailed = false;  // the file is there but could not be read (state Missing)
  ClubLines lines{};
};

// Missing, incorrect (layout, game mark or sums) or Ok; an Ok file may still be read-only.
ClubStartup CheckClubFileOnDisk(const std::string& path);

enum class ClubWrite { Written, ReadOnly, Damaged, Missing, ReadFailed, WriteFailed };

// Reads the file, lets `change` edit its lines and rewrites it atomically with fresh sums.
// A read-only, damaged, missing or unreadable file is left untouched.
ClubWrite UpdateClubFile(const std::string& path, const std::function<void(ClubLines&)>& change);

// A fresh installation, or a first start that was cut short: when no club file holds more than
// the initial content, no history exists and a club file is missing, creates the folder and
// writes the missing initial "Vesk.clb" and "Vesk.net". False when that was needed and
// failed, or a club file could not be read; a folder of a game that was played is never
// written here.
bool PrepareGameFolder(const GamePaths& paths);

}  // namespace corvane
