/*
 * Drives one already dealt hand to its end without a user, then checks it. PlayDealtHand swaps the
 * engine's event sink for a LayWatcher for the length of the hand and starts play. At each step it
 * lets the seat on turn act, then reads from the watcher whether a card was laid. After the loop
 * it checks the cards and the end state, books the result, and checks the score changes and the
 * pot.
 */
#include "sim/simulation.h"

#include "engine/computer_player.h"
#include "engine/invariants.h"

namespace corvane {
namespace {

// Catches the flight of each laid card: the seat, the place it left and the card.
class LayWatcher : public EngineEvents {
 public:
  void FlyCard(int seat, int place, int row, int column) override {
    // The engine reports the card by row and column; MakeCard takes them column first.
    laid = SimMove{seat, false, MakeCard(column, row), place};
  }
  SimMove laid;
};

bool InPlay(const HandState& s) { return s.HandActive && s.Phase == kPhasePlay && s.Turn >= 1 && s.Turn <= kSeatCount; }

}  // namespace

SimHandResult PlayDealtHand(TurnEngine& engine, const MoveObserver& observer, SeatInput* localInput) {
  const HandState& state = engine.State();
  SimHandResult result;
  const Array1<int, kSeatCount> before = state.Score;
  LayWatcher watcher;
  EngineEvents* const previous = engine.Events();
  engine.SetEvents(&watcher);

  // The same button starts play here and books the result after the hand.
  if (!engine.PressButton7() || state.Phase != kPhasePlay) {
    result.fault = "play did not start";
  }
  // A hand has at most 36 cards and passes come between cards; anything longer is stuck.
  constexpr int kStepLimit = 10000;
  int steps = 0;
  while (result.fault.empty() && InPlay(state)) {
    if (++steps > kStepLimit) {
      result.fault = "the hand does not end";
      break;
    }
    const int seat = state.Turn;
    // Cleared at each step so a lay from an earlier step is not counted again.
    watcher.laid = SimMove{};
    if (seat == kLocalSeat && localInput) {
      localInput->TakeTurn(engine, seat);
      // If the local input emptied its hand and play is still going on, the hand is ended here.
      if (state.CardCount[seat] == 0 && InPlay(state)) engine.EndHand();
    } else if (seat == kLocalSeat) {
      const int place = ChooseCard(state.Hand[seat], state.Table, state.MoveNumber);
      if (place != 0) {
        engine.PlayerLay(place);
      } else {
        // Passing is done as a user would: the pass button is updated, then pressed.
        engine.UpdatePassButton();
        engine.PressButton7();
      }
    } else {
      engine.EngineTick();
    }
    SimMove move = watcher.laid;
    // No card flew. If the turn moved on, it was a pass; if not, the seat did nothing and the hand
    // stops with a fault.
    if (move.seat == 0) {
      if (state.Turn == seat) {
        result.fault = "seat " + std::to_string(seat) + " neither laid nor passed";
        break;
      }
      move = SimMove{seat, true, kEmptyCard, 0};
      ++result.passes;
    }
    if (observer) observer(move);
  }

  if (result.fault.empty()) result.fault = FindCardFault(state);
  if (result.fault.empty() && state.Turn != kTurnHandOver) result.fault = "the hand did not reach its end";
  if (result.fault.empty() && !engine.PressButton7()) result.fault = "the result could not be booked";
  // The score changes must sum to zero, the pot must be empty and a winner must be known. When
  // several of these fail, the last message stands.
  if (result.fault.empty()) {
    result.winner = engine.Winner();
    int sum = 0;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
      result.scoreChange[seat] = state.Score[seat] - before[seat];
      sum += result.scoreChange[seat];
    }
    if (sum != 0) result.fault = "the score changes sum to " + std::to_string(sum);
    if (state.Bank != 0) result.fault = "the pot is not empty after booking";
    if (result.winner == 0) result.fault = "no seat emptied its hand";
  }
  // The previous sink is restored on every return, faults included.
  engine.SetEvents(previous);
  return result;
}

}  // namespace corvane
