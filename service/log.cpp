/*
 * Writes timestamped log lines to standard error, filtered by one process-wide level that
 * SetLogLevel changes and LogEnabled reads. Each line is built in full before the mutex is taken,
 * so only the write is serialised and lines from concurrent callers never mix.
 */
#include "service/log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace corvane::service {
namespace {
std::atomic<int> gLevel{static_cast<int>(LogLevel::Info)};
std::mutex gMutex;
}  // namespace

void SetLogLevel(LogLevel level) { gLevel = static_cast<int>(level); }
// Lower values are more severe, so with the level at Info (2), Error, Warning and Info pass and
// Debug (3) is dropped; Error (0) passes at every level.
bool LogEnabled(LogLevel level) { return static_cast<int>(level) <= gLevel; }

void Log(LogLevel level, std::string_view text) {
  if (!LogEnabled(level)) return;
  static constexpr const char* kNames[] = {"error", "warning", "info", "debug"};
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
  // kNames follows the enum's order, so the level's value indexes it directly.
  std::string line = std::string(stamp) + " " + kNames[static_cast<int>(level)] + " ";
  line.append(text);
  line += '\n';
  std::lock_guard lock(gMutex);
  std::fputs(line.c_str(), stderr);
}

bool ParseLogLevel(std::string_view name, LogLevel& level) {
  if (name == "error")
    level = LogLevel::Error;
  else if (name == "warning")
    level = LogLevel::Warning;
  else if (name == "info")
    level = LogLevel::Info;
  else if (name == "debug")
    level = LogLevel::Debug;
  else
    return false;
  return true;
}

}  // namespace corvane::service
