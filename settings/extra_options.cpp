/*
 * Reads and writes the program's own option file as "key=value" lines. Parse picks out the
 * computer-strength key and keeps every other non-empty line in order. Format writes that key
 * first and the kept lines after it. Load and Save wrap both around the file in the game folder. A
 * load, change and save cycle therefore keeps foreign lines but drops blank lines and carriage
 * returns.
 */
#include "settings/extra_options.h"

#include "engine/file_io.h"

namespace corvane {
namespace {

constexpr std::string_view kComputerKey = "computer";
constexpr std::string_view kStrong = "strong";
constexpr std::string_view kFixed = "fixed";

}  // namespace

ExtraOptions ParseExtraOptions(std::string_view text) {
  ExtraOptions options;
  // Each pass takes one line; the last line needs no trailing newline.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    // Only the exact key "computer" is known. A computer line whose value is neither "strong" nor
    // "fixed" is dropped, not kept, and among duplicates the last valid line wins.
    if (equals != std::string_view::npos && line.substr(0, equals) == kComputerKey) {
      const std::string_view value = line.substr(equals + 1);
      if (value == kStrong || value == kFixed) options.strongComputer = value == kStrong;
      continue;
    }
    options.otherLines.emplace_back(line);
  }
  return options;
}

std::string FormatExtraOptions(const ExtraOptions& options) {
  std::string text;
  text.append(kComputerKey).append("=").append(options.strongComputer ? kStrong : kFixed).append("\n");
  for (const std::string& line : options.otherLines) text.append(line).append("\n");
  return text;
}

ExtraOptions LoadExtraOptions(const GamePaths& paths) {
  const std::optional<std::string> text = ReadWholeFile(paths.InGame(kExtraOptionsFileName));
  return text ? ParseExtraOptions(*text) : ExtraOptions{};
}

bool SaveExtraOptions(const GamePaths& paths, const ExtraOptions& options) {
  return WriteFileAtomic(paths.InGame(kExtraOptionsFileName), FormatExtraOptions(options));
}

}  // namespace corvane
