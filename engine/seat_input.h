// What moves a seat when its turn comes: the computer player, the local player, a network
// peer or the tournament server. Every input moves through the same engine calls.
#pragma once

namespace corvane {

class TurnEngine;

class SeatInput {
 public:
  virtual ~SeatInput() = default;
  // The engine tick found `seat` to move. An input that decides at once lays or passes now
  // through TurnEngine::LayCard / PassTurn with notify on; one that waits for a person or a
  // message returns without moving and moves later through the same calls.
  virtual void TakeTurn(TurnEngine& engine, int seat) = 0;
};

// The computer player of a seat: the fixed choice of ChooseCard, or a pass.
class ComputerSeat : public SeatInput {
 public:
  void TakeTurn(TurnEngine& engine, int seat) override;
};

}  // namespace corvane
