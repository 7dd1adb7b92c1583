// "Vesk.ini" in the game folder: reading it at start and writing it back.
#pragma once

#include "engine/game_paths.h"
#include "settings/settings_format.h"

namespace corvane {

inline constexpr const char* kSettingsFileName = "Vesk.ini";

// The message the window shows (in the player's language) when SaveSettings fails.
inline constexpr const char* kCantSaveOptionsText = "Can`t save options!";

// The defaults, then what the file sets. A file that cannot be read (after a second try)
// leaves every default, silently.
ParsedSettings LoadSettings(const GamePaths& paths);

// Rewrites the whole file atomically, trying twice. False when both tries failed; the old
// file is then as it was.
bool SaveSettings(const GamePaths& paths, const Settings& settings);

}  // namespace corvane
