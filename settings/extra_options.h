// "Corvane.opt" in the game folder: options of our own that "Vesk.ini", whose lines are fixed,
// has no place for. One "key=value" line each; lines this version does not know are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/game_paths.h"

namespace corvane {

inline constexpr const char* kExtraOptionsFileName = "Corvane.opt";

struct ExtraOptions {
  bool strongComputer = false;          // the computer seats play the strong player
  std::vector<std::string> otherLines;  // unknown keys, written back unchanged

  bool operator==(const ExtraOptions&) const = default;
};

// Never fails: a missing key, a bad value or a foreign line leaves the default.
ExtraOptions ParseExtraOptions(std::string_view text);
std::string FormatExtraOptions(const ExtraOptions& options);

// A missing or unreadable file gives the defaults.
ExtraOptions LoadExtraOptions(const GamePaths& paths);
// Atomic rewrite; false when it failed and the old file is as it was.
bool SaveExtraOptions(const GamePaths& paths, const ExtraOptions& options);

}  // namespace corvane
