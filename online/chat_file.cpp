/*
 * Reads and writes the three-line chat file. ParseChatFile and BuildChatFile convert between bytes
 * and a ChatFile, LoadChatFile creates a missing file with the defaults, and SaveChatFile replaces
 * the file in one atomic write.
 */
#include "online/chat_file.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/file_io.h"
#include "engine/fixed_text.h"

namespace corvane {

ChatFile ParseChatFile(std::string_view bytes) {
  // Lines past the end of a short file come back as empty views, so they read as 0 or off.
  const std::vector<std::string> lines = SplitLines(bytes, 3);
  const auto line = [&lines](std::size_t i) {
    return i < lines.size() ? std::string_view(lines[i]) : std::string_view();
  };
  const std::optional<int> lastSeen = ParseStrictInt(line(0));
  // The program writes no negative numbers; one would flag every message as new forever.
  return ChatFile{lastSeen && *lastSeen > 0 ? *lastSeen : 0, line(1) == "1", line(2) == "1"};
}

std::string BuildChatFile(const ChatFile& chat) {
  return JoinCrLf(
      {std::to_string(std::max(chat.LastSeen, 0)), chat.NewestAtBottom ? "1" : "0", chat.OpenOnNewMessage ? "1" : "0"});
}

ChatFile LoadChatFile(const GamePaths& paths) {
  const std::string path = paths.InParent(kChatFileName);
  if (!FileExists(path)) {
    SaveChatFile(paths, ChatFile{});
    return ChatFile{};
  }
  const std::optional<std::string> bytes = ReadWholeFile(path);
  // An unreadable file parses as empty text, which gives LastSeen 0 rather than the default 1.
  return ParseChatFile(bytes ? *bytes : std::string());
}

bool SaveChatFile(const GamePaths& paths, const ChatFile& chat) {
  return WriteFileAtomic(paths.InParent(kChatFileName), BuildChatFile(chat));
}

}  // namespace corvane
