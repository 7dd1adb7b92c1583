// One line per event on standard error; the level chooses how much is written.
#pragma once

#include <string_view>

namespace corvane::service {

enum class LogLevel { Error = 0, Warning = 1, Info = 2, Debug = 3 };

void SetLogLevel(LogLevel level);
bool LogEnabled(LogLevel level);
void Log(LogLevel level, std::string_view text);

// "error", "warning", "info" or "debug"; false for anything else.
bool ParseLogLevel(std::string_view name, LogLevel& level);

}  // namespace corvane::service
