// "ZelUser.zel" in the folder above the game folder: the nick name and enciphered password of
// the account that signs in at start. Three CR LF lines: "Zel User File", Nick, PwC.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/game_paths.h"

namespace corvane {

inline constexpr const char* kUserFileName = "ZelUser.zel";

// The two fields of the identity that the file keeps; the rest comes from the service.
struct UserFile {
  std::string Nick;  // code page 1251
  std::string PwC;   // EncipherPassword of the password

  bool operator==(const UserFile&) const = default;
};

// Nothing unless the first line is exactly "Zel User File" (letter case counts) and the nick
// name and password lines follow it.
std::optional<UserFile> ParseUserFile(std::string_view bytes);

// Nothing when a field holds a line feed, which would break the file's lines.
std::optional<std::string> BuildUserFile(const UserFile& user);

// The password to sign in with at start: deciphered, with every space, "#" and "$" turned into
// "-" (the service splits its answers at those). Nothing when PwC does not decipher.
std::optional<std::string> SignInPassword(std::string_view pwc);

// Nothing when the file is missing, unreadable or foreign.
std::optional<UserFile> ReadUserFile(const GamePaths& paths);

// Atomic; false when the file could not be written (the old one then stays).
bool WriteUserFile(const GamePaths& paths, const UserFile& user);

// True when no user file exists afterwards.
bool DeleteUserFile(const GamePaths& paths);

}  // namespace corvane
