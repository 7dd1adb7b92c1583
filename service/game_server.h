// The tournament game server: ten tables, each listening on base port + table number. It
// deals one hand to a full table, relays the players' 20-character messages, keeps its own
// copy of the hand with the engine, and books the result.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "service/database.h"

namespace corvane::service {

struct GameSettings {
  boost::asio::ip::address address;
  int basePort = 0;
  std::chrono::milliseconds turnTimeout{35000};   // longer than the game's own 26-second clock
  std::chrono::milliseconds finishLinger{20000};  // a finished table waits this long for its last messages
};

constexpr std::size_t kMessageLength = 20;
constexpr int kLeavePenalty = 12;  // a player who leaves or runs out of time pays one point per dealt card

// A message as it goes on the wire: padded with "#" to 20 characters, character 20 the place digit.
std::string GameMessage(std::string_view text, int place);

class GameTable;

class GameServer {
 public:
  // Binds the ten ports; throws boost::system::system_error when one cannot be bound.
  GameServer(boost::asio::io_context& io, Database& db, GameSettings settings);
  ~GameServer();
  void Stop();

 private:
  std::array<std::shared_ptr<GameTable>, kTournamentTables> tables_;
};

}  // namespace corvane::service
