// "ZelNewsZel.ini" in the folder above the game folder: one line, the number of the latest
// news item the player has opened.
#pragma once

#include <string>
#include <string_view>

#include "engine/game_paths.h"

namespace corvane {

inline constexpr const char* kNewsFileName = "ZelNewsZel.ini";

// The number on the first line; 0 when that line is not made of digits only.
int ParseNewsFile(std::string_view bytes);

// One CR LF line; a negative number is written as 0, as it would be read.
std::string BuildNewsFile(int latestOpened);

// The latest news number a news document announces: the five characters after its first
// "ZelNews", when they are digits; 0 otherwise.
int LatestNewsNumber(std::string_view document);

// 0 when the file is missing or unreadable.
int ReadNewsFile(const GamePaths& paths);

// Atomic; false when it failed (the old file then stays).
bool WriteNewsFile(const GamePaths& paths, int latestOpened);

}  // namespace corvane
