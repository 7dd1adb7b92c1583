/*
 * Locates the data folders. LocateGamePaths reads three environment variables and hands them to
 * GamePathsFrom, which picks the first one set and takes the parent of the chosen game folder.
 */
#include "engine/game_paths.h"

#include <cstdlib>
#include <filesystem>

namespace corvane {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

GamePaths GamePathsFrom(const std::string& corvaneHome, const std::string& xdgDataHome, const std::string& home) {
  std::filesystem::path game;
  if (!corvaneHome.empty()) {
    game = WithoutTrailingSlash(corvaneHome);
  } else if (!xdgDataHome.empty()) {
    game = std::filesystem::path(WithoutTrailingSlash(xdgDataHome)) / "corvane" / "Vesk";
  } else {
    game = std::filesystem::path(WithoutTrailingSlash(home.empty() ? "." : home)) / ".local/share/corvane/Vesk";
  }
  std::string parent = game.parent_path().string();
  if (parent.empty()) parent = ".";
  return GamePaths{game.string(), parent};
}

GamePaths LocateGamePaths() { return GamePathsFrom(Env("CORVANE_HOME"), Env("XDG_DATA_HOME"), Env("HOME")); }

}  // namespace corvane
