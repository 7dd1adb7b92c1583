// Computer-only hands: every seat, the player's included, is played by a computer player.
#pragma once

#include <functional>
#include <string>

#include "engine/turn_engine.h"

namespace corvane {

struct SimMove {
  int seat = 0;
  bool pass = false;
  CardCode card = kEmptyCard;  // the card laid
  int place = 0;               // its hand place
};

struct SimHandResult {
  Array1<int, kSeatCount> scoreChange{};
  int passes = 0;  // antes not counted
  int winner = 0;
  std::string fault;  // empty when every check held
};

using MoveObserver = std::function<void(const SimMove&)>;

// Plays the hand the engine has just dealt (Button7 reads "To Begin") to its booked result
// and checks the cards, the rows and that the score changes sum to 0. Seat 3 is played by
// ChooseCard through the player's commands, or by `localInput` when given; seats 1 and 2 by
// the engine's seat inputs.
SimHandResult PlayDealtHand(TurnEngine& engine, const MoveObserver& observer = nullptr,
                            SeatInput* localInput = nullptr);

}  // namespace corvane
