// The person at seat 3: moves come from clicks and the "Pass" button, never from the tick.
#pragma once

#include "engine/seat_input.h"
#include "engine/turn_engine.h"

namespace corvane {

class LocalPlayerSeat : public SeatInput {
 public:
  // The player waits for no tick: the turn stays open until a click or "Pass".
  void TakeTurn(TurnEngine&, int) override {}

  // A click on the card at a hand place.
  ClickResult Lay(TurnEngine& engine, int place) { return engine.PlayerLay(place); }
};

// A person at another program of a network game: the tick never moves the seat; the moves
// arrive as messages and go through TurnEngine::LayCard / PassTurn with notify off.
class PeerSeat : public SeatInput {
 public:
  void TakeTurn(TurnEngine&, int) override {}
};

}  // namespace corvane
