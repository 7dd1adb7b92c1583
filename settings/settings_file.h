// "Vesk.ini" in the game folder: reading it at start and writing it back.
#pragma once

#include "engine/file_io.h"
#include "engine/game_paths.h"
#include "settings/settings_format.h"

namespace corvane {

inline constexpr const char* kSettingsFileName = "Vesk.ini";

// The message the window shows (in the player's language) when SaveSettings fails.
inline constexpr const char* kCantSaveOptionsText = "Can`t save options!";

struct LoadedSettings : ParsedSettings {
  // Failed: the file is there but could not be read (after a second try); the defaults are in
  // force and the file must not be written over with them.
  ReadStatus file = ReadStatus::Missing;
  bool readOnly = false;  // the file is marked read-only: it is never rewritten
};

// The defaults, then what the file sets. A file that is missing or cannot be read leaves
// every default.
LoadedSettings LoadSettings(const GamePaths& paths);

enum class SettingsWrite { Written, ReadOnly, Unreadable, Failed };

struct SettingsSave {
  SettingsWrite status = SettingsWrite::Failed;
  explicit operator bool() const { return status == SettingsWrite::Written; }
};

// Rewrites the whole file atomically, trying twice. Failed when both tries failed; the old
// file is then as it was. A read-only file is not touched (ReadOnly).
SettingsSave SaveSettings(const GamePaths& paths, const Settings& settings);

// SaveSettings over the file the settings were loaded from, except a file that could not be
// read (Unreadable): written over, it would lose every setting it holds.
SettingsSave SaveLoadedSettings(const GamePaths& paths, const LoadedSettings& loaded, const Settings& settings);

}  // namespace corvane
