// The messages of a local-network game and their byte form. Plain C++, no Qt.
//
// The wire has no length prefix and no terminator. Every message but the chat line has a
// length that its first bytes determine; names are six bytes. A chat line carries no length:
// it takes the rest of what has arrived, up to 15 text bytes, as the peers write it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/deal.h"

namespace corvane::lan {

inline constexpr int kGameNumber = 45;
inline constexpr int kProtocolNumber = 25;
inline constexpr int kDefaultPort = 25666;
inline constexpr std::size_t kNameBytes = 6;         // every name on the wire
inline constexpr std::size_t kChatTextBytes = 15;    // what the table's chat input takes
inline constexpr std::size_t kLongestMessage = 109;  // the deal
inline constexpr std::string_view kComputerName = "PC    ";

// Names and chat texts in this file are code page 1251 bytes, as they travel. A text byte is
// any character of the code page: control bytes and 0x98 (no character) are refused.
constexpr bool IsWireTextByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x20 && b != 0x7F && b != 0x98;
}

// "zel" + game number (2 digits) + protocol (2 digits) + "connect1" + name. Game number and
// protocol are carried as received so that the host can leave a foreign handshake unanswered.
struct Handshake {
  int gameNumber = kGameNumber;    // 0..99
  int protocol = kProtocolNumber;  // 0..99
  std::string name;                // 6 bytes
  bool operator==(const Handshake&) const = default;
};

// "connect2+" + the joiner's network seat + the names of network seats 1, 2 and 3.
struct SeatGrant {
  int networkSeat = 2;               // 2 or 3
  std::array<std::string, 3> names;  // network seats 1, 2, 3; "PC    " for the host's computer
  bool operator==(const SeatGrant&) const = default;
};

// "connect3+" + the names of network seats 1, 2 and 3: network seat 2 learns its new opponent.
struct ThirdPlayerNotice {
  std::array<std::string, 3> names;
  bool operator==(const ThirdPlayerNotice&) const = default;
};

// "b" + 36 card codes + 36 rank digits, in the host's deal order: cards 1..12 belong to network
// seat 2, 13..24 to network seat 3, 25..36 to the host.
struct DealMessage {
  DeckCards deck{};
  bool operator==(const DealMessage&) const = default;
};

struct StartMessage {  // "hbegin1"
  bool operator==(const StartMessage&) const = default;
};

// "hhod" + hand place (2 digits) + the mover's network seat.
struct MoveMessage {
  int place = 1;   // 1..12
  int origin = 1;  // network seat 1..3
  bool operator==(const MoveMessage&) const = default;
};

struct PassMessage {  // "hpass0" + the mover's network seat
  int origin = 1;
  bool operator==(const PassMessage&) const = default;
};

struct ResultMessage {  // "hitogs1"
  bool operator==(const ResultMessage&) const = default;
};

// "s" + the author's network seat + the text, unpadded.
struct ChatMessage {
  int origin = 1;
  std::string text;  // 1 to 15 bytes, as it travelled
  bool operator==(const ChatMessage&) const = default;
};

struct AbortMessage {  // "abort"
  bool operator==(const AbortMessage&) const = default;
};

// Keeping a seat whose player left: these two travel only when the host chose to go on with
// its computer player in that seat. The catalogue above is unchanged by them.

// "kseat" + network seat (2 or 3) + "1" when the host's computer player now plays that seat
// for the player who left, "0" when its player has come back (from the next deal on).
struct StandInMessage {
  int networkSeat = 2;
  bool computer = true;
  bool operator==(const StandInMessage&) const = default;
};

// "rgame" + hands dealt so far in the game (3 digits) + the scores of network seats 1, 2 and 3
// (a sign and 4 digits each) + for network seats 2 and 3 "1" when the host's computer plays it.
// The host sends it to a player who came back, right after the seat grant and before the deal
// that gives him his seat again.
struct ResumeMessage {
  int handsDealt = 0;               // 0..999
  std::array<int, 3> scores{};      // network seats 1..3, held within ±9999
  std::array<bool, 2> hostPlays{};  // network seats 2 and 3
  bool operator==(const ResumeMessage&) const = default;
};

using Message = std::variant<Handshake, SeatGrant, ThirdPlayerNotice, DealMessage, StartMessage, MoveMessage,
                             PassMessage, ResultMessage, ChatMessage, AbortMessage, StandInMessage, ResumeMessage>;

// The exact bytes of a message. Fields that do not fit their room are cut or padded (names,
// chat text), held at their bounds (numbers) or, for bytes that are no character, replaced by
// "?", so the result always parses back; only a deal of a deck that is not the 36 different
// cards gives bytes that a reader refuses.
std::string Encode(const Message& message);

enum class ParseStatus {
  Complete,    // a message starts the bytes; `length` bytes belong to it
  Incomplete,  // the bytes are the beginning of a message: wait for more
  Bad,         // the bytes cannot begin any message
};

struct ParseResult {
  ParseStatus status = ParseStatus::Incomplete;
  Message message{};
  std::size_t length = 0;
};

// Reads the message at the start of `bytes`, which are all that has arrived so far; what
// follows the message is left alone. A chat line takes the text bytes that follow "s" and the
// seat digit, up to 15, and waits only while not one of them is there. Never throws;
// Incomplete is only answered while fewer than the message's length bytes are there, so a
// reader never holds more than kLongestMessage - 1 bytes of an unfinished message.
ParseResult ParseMessage(std::string_view bytes);

// Cuts a connection's byte stream, arriving in chunks of any size, into messages. Every
// message is reassembled across chunks from its known length; a chat line, which has none,
// ends with the chunk it arrived in (or after 15 text bytes).
class MessageSplitter {
 public:
  // The messages completed by this chunk (one read of the connection), in order. After bad bytes the stream cannot be
  // trusted to find its next message again: the splitter answers nothing more, and Broken()
  // tells the owner to close the connection.
  std::vector<Message> Feed(std::string_view chunk);
  bool Broken() const { return broken_; }
  // Bytes of an unfinished message waiting for the rest.
  std::size_t Pending() const { return pending_.size(); }

 private:
  std::string pending_;
  bool broken_ = false;
};

}  // namespace corvane::lan
