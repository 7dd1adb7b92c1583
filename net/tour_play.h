// Who sits where in a tournament game and what a message from the game server does to it.
// Pure functions: the connection to the server carries out the answers.
#pragma once

#include <string>
#include <vector>

#include "engine/engine_events.h"
#include "engine/hand_state.h"
#include "net/tour_message.h"

namespace corvane::tour {

// Seat p of the program at game place g shows table place ((g + p - 1) mod 3) + 1: seat 3 is
// always the own player. Both are 0 when an argument is out of range.
constexpr int TablePlaceAt(int gamePlace, int seat) {
  if (gamePlace < 1 || gamePlace > 3 || seat < 1 || seat > kSeatCount) return 0;
  return (gamePlace + seat - 1) % 3 + 1;
}
constexpr int SeatOfTablePlace(int gamePlace, int place) {
  if (gamePlace < 1 || gamePlace > 3 || place < 1 || place > 3) return 0;
  return (place - gamePlace + 5) % 3 + 1;
}

// The server's deck (group g for table place g) in this program's seat order, ready for
// TurnEngine::DealGivenDeck.
DeckCards DeckForSeats(const DeckCards& serverOrder, int gamePlace);

// What an engine event of this program sends to the server: the start, its own moves and
// passes, and for table place 1 the booked result followed by the three totals.
std::vector<std::string> SendEvent(const HandState& state, int gamePlace, NetEvent event, int place);

enum class Action {
  Ignore,      // nothing to do here (the totals, a message that came too late to matter)
  Violation,   // the server's stream makes no sense: the game ends as with a lost connection
  Deal,        // TurnEngine::DealGivenDeck(deck, !newGame)
  StartPlay,   // TurnEngine::StartPlay with notify off
  LayCard,     // TurnEngine::LayCard(seat, place) with notify off, then EndHand when a hand is empty
  PassTurn,    // TurnEngine::PassTurn(seat) with notify off and advance on
  BookResult,  // TurnEngine::BookResult with notify off
  ShowChat,    // play WToMenK and show `chat` by `place`
  PlayerLeft,  // "Player <name> interrupted the game!" / "You won!"
  TimeUp,      // "Player <name> time is up!" / "You won!"
};

struct Reaction {
  Action action = Action::Ignore;
  int seat = 0;       // LayCard, PassTurn; PlayerLeft and TimeUp: the seat of that player
  int handPlace = 0;  // LayCard
  int place = 0;      // ShowChat, PlayerLeft, TimeUp: the table place it speaks for
  DeckCards deck{};   // Deal: in this program's seat order
  bool newGame = false;
  std::string chat;  // ShowChat, in UTF-8
  const char* reason = "";
};

// The receive dispatch of the program at `gamePlace`. Nothing from the server is trusted:
// a move or pass must come from the place whose turn it is (never this program's own), the
// card must be one the table takes, and a pass is refused while that seat holds a card to lay.
Reaction Dispatch(const HandState& state, int gamePlace, bool finished, const Received& message);

}  // namespace corvane::tour
