// Who sits where in a local-network game, who forwards what to whom, and what a received
// message does to the game. Pure functions: the host and joiner roles carry out the answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_events.h"
#include "engine/hand_state.h"
#include "net/lan_message.h"

namespace corvane::lan {

// Network seats: 1 the host, 2 the first joiner, 3 the second joiner (or the host's computer
// player while only one has joined). Every program shows its own player at seat 3.

// The network seat shown at `seat` on the program at `ownNetworkSeat`; 0 when either is not 1..3.
constexpr int NetworkSeatAt(int ownNetworkSeat, int seat) {
  if (ownNetworkSeat < 1 || ownNetworkSeat > 3 || seat < 1 || seat > kSeatCount) return 0;
  return (ownNetworkSeat + seat - 1) % 3 + 1;
}

// The seat at which the program at `ownNetworkSeat` shows `networkSeat`; 0 when either is not 1..3.
constexpr int SeatOfNetworkSeat(int ownNetworkSeat, int networkSeat) {
  if (ownNetworkSeat < 1 || ownNetworkSeat > 3 || networkSeat < 1 || networkSeat > 3) return 0;
  return (networkSeat - ownNetworkSeat + 5) % 3 + 1;
}

// A deal message's deck (the host's seat order) in the seat order of the program at
// `ownNetworkSeat`, ready for TurnEngine::DealGivenDeck.
DeckCards DeckForSeats(const DeckCards& hostOrder, int ownNetworkSeat);

// The network state of the program.
struct LanState {
  int role = 0;          // 0 no network game, 1 host, 2 or 3 joiner at that network seat
  int phase = 0;         // 0 idle, 1 waiting, 2 seated (joiner), 3 game running (host)
  int joinerCount = -1;  // host: last seated joiner, -1 none, 0 one, 1 two; joiner: 1 when three play
  // Network seats 2 and 3 (bits 2 and 3) whose player left a running game and which the host's
  // computer player plays on, as the host chose.
  int hostPlays = 0;
  bool operator==(const LanState&) const = default;
};

constexpr bool HostPlays(const LanState& lan, int networkSeat) {
  return networkSeat >= 2 && networkSeat <= 3 && (lan.hostPlays >> networkSeat & 1) != 0;
}

constexpr int OwnNetworkSeat(const LanState& lan) { return lan.role >= 1 && lan.role <= 3 ? lan.role : 0; }
constexpr bool ThreePeople(const LanState& lan) { return lan.joinerCount >= 1; }

// Colour of a chat line by its author's network seat, as 0xRRGGBB: maroon, navy, green, olive.
constexpr std::uint32_t ChatColour(int networkSeat) {
  switch (networkSeat) {
    case 1: return 0x800000;
    case 2: return 0x000080;
    case 3: return 0x008000;
    default: return 0x808000;
  }
}

// The send-to-peers operation: the network seats a message that comes from network seat
// `origin` goes to. The host sends to every seated joiner but the origin; a joiner sends to
// the host. An origin that is not 1..3 goes nowhere.
std::vector<int> PeersToSend(const LanState& lan, int origin);

struct Outgoing {
  int networkSeat = 0;  // the host: 1; on the host, the joiner's connection
  std::string bytes;
  bool operator==(const Outgoing&) const = default;
};

struct Sending {
  std::vector<Outgoing> send;
  LanState lan;  // the network state afterwards
};

// What an engine event of this program sends (TurnEngine's SendNetworkEvent): move and pass
// carry this program's network seat, which is the host's also for its computer player. A
// joiner sends no deal, start or result. The host's first deal starts the game (phase 3).
Sending SendEvent(const LanState& lan, const HandState& state, NetEvent event, int place);

// A chat line of this program's player; nothing when it holds nothing to send. The line is
// shown here as WireTextToUtf8(WireChatText(line)), exactly as the peers show it.
Sending SendChat(const LanState& lan, std::string_view utf8Line);

// The host's "abort" when the joiner at `droppedNetworkSeat` has left a running game: to the
// joiner still there, if any.
Sending SendAbort(const LanState& lan, int droppedNetworkSeat);

// The host goes on without the player who left network seat `networkSeat` (computer true), or
// gives the seat back to him (false): the state with the seat marked, and the notice to the
// joiners still there.
Sending SendStandIn(const LanState& lan, int networkSeat, bool computer);

// The host seats a player who came back to `networkSeat` at the deal it is about to send: the
// seat grant and the game so far for him (before the deal), and the seat given back.
Sending SendRejoin(const LanState& lan, const HandState& state, int networkSeat);

enum class Action {
  Ignore,            // the message does nothing here
  Violation,         // the sender broke the protocol; treat it as its connection closing
  SeatJoiner,        // host: the handshake's connection now holds `networkSeat`; record that
                     // before sending, since the seat grant goes to that seat
  TakeSeat,          // joiner: seated at `networkSeat`
  LearnThirdPlayer,  // joiner at network seat 2: a third person plays
  Deal,              // TurnEngine::DealGivenDeck(deck, !newGame)
  StartPlay,         // TurnEngine::StartPlay with notify off
  LayCard,           // TurnEngine::LayCard(seat, place) with notify off, then EndHand when a hand is empty
  PassTurn,          // TurnEngine::PassTurn(seat) with notify off and advance on
  BookResult,        // TurnEngine::BookResult with notify off
  ShowChat,          // play WToMenK and show `chat` in the colour of `networkSeat`
  Interrupted,       // the host ended the game: show the interrupted message, leave the table
  Rejoin,            // host: a player who left asks for his seat `networkSeat` back (given at the next deal)
  StandIn,           // joiner: the host's computer plays a seat, or its player is back (`lan` has it)
  Resume,            // joiner who came back: TurnEngine::ResumeGame(scores, handsDealt)
};

// What one received message does. `send` goes out first (relays and answers), then `action`.
struct Reaction {
  Action action = Action::Ignore;
  std::vector<Outgoing> send;
  LanState lan;                                 // the network state afterwards
  int seat = 0;                                 // LayCard, PassTurn
  int place = 0;                                // LayCard
  int networkSeat = 0;                          // SeatJoiner, TakeSeat: the seat taken; ShowChat: the author
  Array1<std::string, kSeatCount> seatNames{};  // SeatJoiner, TakeSeat, LearnThirdPlayer: the new SeatName
  DeckCards deck{};                             // Deal: in this program's seat order
  bool newGame = false;                         // Deal: the first hand of a game
  std::string chat;                             // ShowChat, in UTF-8
  std::string_view reason;                      // Violation, for the record
  Array1<int, kSeatCount> scores{};             // Resume: by seat
  int handsDealt = 0;                           // Resume
};

// The receive dispatch. `from` is the network seat of the connection the message arrived on:
// on the host 2 or 3 for a seated joiner and 0 for a connection not seated yet; on a joiner 1.
// Nothing on the wire is trusted: the sender's seat comes from its connection, a move or pass
// must be that seat's turn and allowed by the rules, and the host forwards only moves, passes
// and chat, each to the other joiner alone.
Reaction Dispatch(const LanState& lan, const HandState& state, int from, const Message& message);

}  // namespace corvane::lan
