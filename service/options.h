// The command line of corvane-service.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "service/log.h"

namespace corvane::service {

inline constexpr unsigned short kDefaultPort = 25680;
inline constexpr int kDefaultTournamentBasePort = 25690;

struct Options {
  std::string address = "127.0.0.1";
  unsigned short port = kDefaultPort;
  std::string database;                                 // empty: sqlite:<data folder>/corvane-service.db
  int tournamentBasePort = kDefaultTournamentBasePort;  // 0: no game server
  std::string tournamentAddress;  // the address the table list names; empty: the one the caller reached
  std::string dataFolder = "corvane-service-data";
  std::string packsFolder;
  LogLevel logLevel = LogLevel::Info;
  int threads = 2;
  int maxConnections = 256;
  std::size_t maxBodyBytes = 16 * 1024;
  int timeoutMs = 10000;
  double registrationsPerMinute = 10;
  double passwordChecksPerMinute = 60;
  int turnSeconds = 35;
  int answerCacheMs = 1000;
  bool help = false;
};

// Parses the arguments after the program name; on a mistake gives nothing and the reason.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

std::string HelpText();

}  // namespace corvane::service
