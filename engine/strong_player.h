// A stronger computer player, chosen in the options instead of the fixed ChooseCard.
//
// It searches: for every card it may lay it deals the unseen cards to the other two seats many
// times at random, in ways consistent with what it has seen (cards laid, and the passes: a seat
// that passed held no card the table then accepted), plays each deal out to the end of the
// hand with ChooseCard at every seat, and lays the card with the best average result.
#pragma once

#include <array>
#include <cstdint>

#include "engine/hand_state.h"
#include "engine/seat_input.h"

namespace corvane {

// Cards as bits: card number n (1..36) at bit n-1.
using DeckMask = std::uint64_t;

// A card another seat laid, with the table it was laid on. When both other seats laid a card
// between two turns of this seat, the table cannot tell who laid which: `other` is then the
// second card and `seat` the first of the two movers.
struct SeenLay {
  int seat = 0;
  DeckMask card = 0;
  DeckMask other = 0;
  DeckMask tableBefore = 0;
};

// What one seat has learnt about the others in the running hand: the cards each one cannot
// hold, and the cards they laid. Built only from what the seat sees: the table, the pot
// payments and the move order.
struct SeatKnowledge {
  Array1<DeckMask, kSeatCount> cannotHold{};
  std::array<SeenLay, kDeckSize> lays{};
  int layCount = 0;

  // Where the seat's view stood after its own last move, to read what happened since.
  int konCount = -1;
  DeckMask laid = 0;
  Array1<int, kSeatCount> paidIn{};
};

// Brings `knowledge` of `seat` up to date at the start of the seat's turn. It reads the table,
// PaidIn and KonCount only. Missing the start of a hand (or anything it cannot
// explain) leaves it knowing nothing beyond the table, which is safe, only weaker.
void ObserveBeforeMove(SeatKnowledge& knowledge, const HandState& state, int seat);
// Records the view right after the seat's own move.
void ObserveAfterMove(SeatKnowledge& knowledge, const HandState& state, int seat);

struct StrongSettings {
  int deals = 150;          // random deals of the unseen cards per decision
  int playoutBudget = 600;  // most playouts per decision: fewer deals when there are many candidates
  // Tries per deal to find one where the others' laid cards are what ChooseCard would have
  // laid from the hands dealt; the try that explains most of them is kept.
  int triesPerDeal = 12;
};

// The place (1..18) of the card `seat` lays, or 0 to pass. Reads from `state` only the seat's
// own hand, the table, MoveNumber, CardCount and Bank: never the other seats' cards.
// The same inputs and seed give the same choice. Allocation-free.
int ChooseCardStrong(const HandState& state, int seat, const SeatKnowledge& knowledge, std::uint64_t seed,
                     const StrongSettings& settings = {});

// The value of a hand's end for `seat` under ChooseCard at every seat, from a position with
// every hand known: what the seat's score changes by from now on. Exposed for tests.
int PlayOutWithKnownHands(const HandState& state, int seat);

// The strong player as a seat input. Keeps per-seat knowledge across the seat's turns, so one
// instance serves any seats it is installed at.
class StrongComputerSeat : public SeatInput {
 public:
  explicit StrongComputerSeat(std::uint64_t seed = 0x5EEDC0FFEEULL, StrongSettings settings = {})
      : seed_(seed), settings_(settings) {}

  void TakeTurn(TurnEngine& engine, int seat) override;
  // The choice alone, with the knowledge brought up to date; the caller must then make that
  // move and call AfterMove.
  int Choose(const HandState& state, int seat);
  void AfterMove(const HandState& state, int seat);

 private:
  std::uint64_t seed_;
  StrongSettings settings_;
  std::uint64_t decisions_ = 0;
  Array1<SeatKnowledge, kSeatCount> knowledge_{};
};

}  // namespace corvane
