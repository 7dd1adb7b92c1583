// "ZelChatZel.ini" in the folder above the game folder: what the player has seen of the chat
// and the chat window's two switches. Three CR LF lines, always written together.
#pragma once

#include <string>
#include <string_view>

#include "engine/game_paths.h"

namespace corvane {

inline constexpr const char* kChatFileName = "ZelChatZel.ini";

// The defaults are what a new chat file holds: "1", "0", "0".
struct ChatFile {
  int LastSeen = 1;               // number of the newest chat message the player has seen
  bool NewestAtBottom = false;    // "Last message at the bottom"
  bool OpenOnNewMessage = false;  // "Open this window when a new message"

  bool operator==(const ChatFile&) const = default;
};

// A first line that is not a number counts as 0, a second or third line other than "1" as off;
// missing lines count the same way.
ChatFile ParseChatFile(std::string_view bytes);

// The three lines; a negative number is written as 0, as it would be read.
std::string BuildChatFile(const ChatFile& chat);

// Creates the file with the defaults when it is missing (and gives the defaults even when that
// fails); a file that exists but cannot be read counts as an empty one and is left alone.
ChatFile LoadChatFile(const GamePaths& paths);

// Atomic; false when it failed (the old file then stays).
bool SaveChatFile(const GamePaths& paths, const ChatFile& chat);

}  // namespace corvane
