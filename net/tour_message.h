// The messages between the game and the tournament game server. Plain C++, no Qt.
//
// Everything the game sends is 20 bytes: the text, "#" up to 20, and the sender's game place
// digit as the 20th byte. The server relays the other players' messages as they were sent and
// adds its own: the deal (109 bytes, laid out as a local-network deal), the abort of a player
// who left ("a..." with that player's place as the 6th byte) and a player's time-out.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/deal.h"

namespace corvane::tour {

inline constexpr std::size_t kMessageLength = 20;
inline constexpr std::size_t kDealLength = 109;
inline constexpr std::size_t kChatTextBytes = 15;

// What this program sends; `gamePlace` is its place at the table (1..3, held at those bounds).
std::string ConnectMessage(int gamePlace);                                         // "connect" + place
std::string StartMessage(int gamePlace);                                           // "hbegin"
std::string MoveMessage(int handPlace, int gamePlace);                             // "hhod" + two digits
std::string PassMessage(int gamePlace);                                            // "hpass0"
std::string ResultMessage(int gamePlace);                                          // "hitogs" (table place 1)
std::string TotalsMessage(const std::array<long long, 3>& totals, int gamePlace);  // "o" + 3 x 5 columns
std::string TimeOutMessage(int gamePlace);                                         // "TOut"
std::string GiveUpMessage(int gamePlace);                                          // "disA"
// "s" + the line in code page 1251, cut to 15 bytes. Readers end the line at its first "#".
std::string ChatMessage(std::string_view cp1251Line, int gamePlace);

// What arrives. `place` is the table place the message speaks for.
struct Deal {
  DeckCards deck{};  // cards 12g - 11 .. 12g belong to table place g
  bool operator==(const Deal&) const = default;
};
struct Start {
  int place = 1;
  bool operator==(const Start&) const = default;
};
struct Move {
  int handPlace = 1;
  int place = 1;
  bool operator==(const Move&) const = default;
};
struct Pass {
  int place = 1;
  bool operator==(const Pass&) const = default;
};
struct Result {
  int place = 1;
  bool operator==(const Result&) const = default;
};
struct Totals {  // table place 1's totals after its booking: for the record only
  int place = 1;
  bool operator==(const Totals&) const = default;
};
struct TimeOut {
  int place = 1;
  bool operator==(const TimeOut&) const = default;
};
struct Left {
  int place = 1;
  bool operator==(const Left&) const = default;
};
struct Chat {
  int place = 1;
  std::string text;  // code page 1251, up to the first "#"
  bool operator==(const Chat&) const = default;
};

using Received = std::variant<Deal, Start, Move, Pass, Result, Totals, TimeOut, Left, Chat>;

enum class ParseStatus { Complete, Incomplete, Bad };

struct ParseResult {
  ParseStatus status = ParseStatus::Incomplete;
  Received message{};
  std::size_t length = 0;
};

// Reads the message at the start of `bytes`. A message whose first byte is unknown, whose place
// digit is not 1..3, whose move names no hand place or whose deal is not the 36 different cards
// is Bad: the server's stream cannot be trusted after it. Never throws.
ParseResult ParseMessage(std::string_view bytes);

// Cuts the connection's stream, in chunks of any size, into messages: a message split over two
// reads is put together, several in one read are all read. After bad bytes it answers nothing
// more and Broken() is set.
class Splitter {
 public:
  std::vector<Received> Feed(std::string_view chunk);
  bool Broken() const { return broken_; }
  std::size_t Pending() const { return pending_.size(); }

 private:
  std::string pending_;
  bool broken_ = false;
};

}  // namespace corvane::tour
