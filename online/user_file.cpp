/*
 * Reads, writes and deletes the user file in the parent of the game folder, and turns the stored
 * enciphered password into the one sent at sign-in. Parsing and building work only on bytes; the
 * Read, Write and Delete wrappers add the path from GamePaths.
 */
#include "online/user_file.h"

#include <filesystem>
#include <vector>

#include "engine/file_io.h"
#include "engine/fixed_text.h"
#include "online/password_cipher.h"

namespace corvane {
namespace {

constexpr const char* kFirstLine = "Zel User File";

}  // namespace

std::optional<UserFile> ParseUserFile(std::string_view bytes) {
  const std::vector<std::string> lines = SplitLines(bytes, 3);
  if (lines.size() < 3 || lines[0] != kFirstLine) return std::nullopt;
  return UserFile{lines[1], lines[2]};
}

std::optional<std::string> BuildUserFile(const UserFile& user) {
  // Only line feeds are refused; a lone carriage return in a field passes.
  if (user.Nick.find('\n') != std::string::npos || user.PwC.find('\n') != std::string::npos) return std::nullopt;
  return JoinCrLf({kFirstLine, user.Nick, user.PwC});
}

std::optional<std::string> SignInPassword(std::string_view pwc) {
  std::optional<std::string> password = DecipherPassword(pwc);
  if (!password) return std::nullopt;
  for (char& c : *password) {
    // Each character is replaced in place, so the password keeps its length.
    if (c == ' ' || c == '#' || c == '$') c = '-';
  }
  return password;
}

std::optional<UserFile> ReadUserFile(const GamePaths& paths) {
  const std::optional<std::string> bytes = ReadWholeFile(paths.InParent(kUserFileName));
  return bytes ? ParseUserFile(*bytes) : std::nullopt;
}

bool WriteUserFile(const GamePaths& paths, const UserFile& user) {
  const std::optional<std::string> bytes = BuildUserFile(user);
  return bytes && WriteFileAtomic(paths.InParent(kUserFileName), *bytes);
}

bool DeleteUserFile(const GamePaths& paths) {
  const std::string path = paths.InParent(kUserFileName);
  std::error_code error;
  std::filesystem::remove(path, error);
  // A failed remove is not reported by itself: the result is true when the file is gone and the
  // existence check raised no error, which includes a file that never existed.
  return !std::filesystem::exists(path, error) && !error;
}

}  // namespace corvane
