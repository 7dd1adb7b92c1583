// The service directory document: current addresses of the records, statistics and account
// services and the pause switches of the world tables and the chat. Plain C++.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace corvane {

inline constexpr const char* kDefaultDirectoryAddress = "http://127.0.0.1:25680/paths.txt";

// The value after a key and its one separator character, up to the next "#" (or the end);
// nothing when the key is absent.
std::optional<std::string> DirectoryValue(std::string_view document, std::string_view key);

// Refreshes the addresses and switches from the document (UTF-8); a failed fetch (nothing)
// keeps the stored addresses and opens the world tables and the chat. The account address
// starts from its default either way.
void ApplyServiceDirectory(const std::optional<std::string>& document, Settings& settings);

}  // namespace corvane
