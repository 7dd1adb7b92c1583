// Where the program keeps its files: the game folder and the folder above it.
#pragma once

#include <string>

namespace corvane {

struct GamePaths {
  std::string gameFolder;    // club files, settings, "History", "GIFGame", packs
  std::string parentFolder;  // user file, news and chat files, radio files, packs

  std::string InGame(const std::string& name) const { return gameFolder + "/" + name; }
  std::string InParent(const std::string& name) const { return parentFolder + "/" + name; }
};

// $CORVANE_HOME when set, else $XDG_DATA_HOME/corvane/Vesk, else ~/.local/share/corvane/Vesk.
GamePaths LocateGamePaths();

// The same rule over given environment values (empty: unset), for tests.
GamePaths GamePathsFrom(const std::string& corvaneHome, const std::string& xdgDataHome, const std::string& home);

}  // namespace corvane
