/*
 * Reads and writes the settings file in the game folder, trying a failed read or a failed write a
 * second time. LoadSettings records how the read went. SaveLoadedSettings uses that record to
 * refuse to write defaults over a file it could not read.
 */
#include "settings/settings_file.h"

#include <string>

namespace corvane {

LoadedSettings LoadSettings(const GamePaths& paths) {
  const std::string path = paths.InGame(kSettingsFileName);
  FileRead read = ReadFile(path);
  // Only Failed gets a second try; Missing does not, and the second result replaces the first.
  if (read.status == ReadStatus::Failed) read = ReadFile(path);
  LoadedSettings loaded;
  // Only an Ok read is parsed; assigning through the base overwrites just the parsed part, and the
  // next lines set file and readOnly.
  if (read.status == ReadStatus::Ok) static_cast<ParsedSettings&>(loaded) = ParseSettings(read.bytes);
  loaded.file = read.status;
  // A missing file is never checked, so readOnly stays false for it.
  loaded.readOnly = read.status != ReadStatus::Missing && FileIsReadOnly(path);
  return loaded;
}

SettingsSave SaveSettings(const GamePaths& paths, const Settings& settings) {
  const std::string path = paths.InGame(kSettingsFileName);
  if (FileIsReadOnly(path)) return {SettingsWrite::ReadOnly};
  const std::string bytes = BuildSettings(settings);
  const bool written = WriteFileAtomic(path, bytes) || WriteFileAtomic(path, bytes);
  return {written ? SettingsWrite::Written : SettingsWrite::Failed};
}

SettingsSave SaveLoadedSettings(const GamePaths& paths, const LoadedSettings& loaded, const Settings& settings) {
  if (loaded.file == ReadStatus::Failed) return {SettingsWrite::Unreadable};
  return SaveSettings(paths, settings);
}

}  // namespace corvane
