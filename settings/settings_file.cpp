#include "settings/settings_file.h"

#include <optional>
#include <string>

#include "engine/file_io.h"

namespace corvane {

ParsedSettings LoadSettings(const GamePaths& paths) {
  const std::string path = paths.InGame(kSettingsFileName);
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) bytes = ReadWholeFile(path);
  return bytes ? ParseSettings(*bytes) : ParsedSettings{};
}

bool SaveSettings(const GamePaths& paths, const Settings& settings) {
  const std::string path = paths.InGame(kSettingsFileName);
  const std::string bytes = BuildSettings(settings);
  return WriteFileAtomic(path, bytes) || WriteFileAtomic(path, bytes);
}

}  // namespace corvane
