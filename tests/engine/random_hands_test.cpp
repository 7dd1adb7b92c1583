#include <gtest/gtest.h>

#include "engine/invariants.h"
#include "engine/rules.h"
#include "sim/simulation.h"

namespace corvane {
namespace {

bool HandIsSorted(HandState state, int seat) {
  const HandState before = state;
  SortHand(state, seat);
  return state.Hand[seat] == before.Hand[seat] && state.CardCount[seat] == before.CardCount[seat];
}

// Ten thousand seeded hands, dealt as the player would (Next game, or a new game after a
// cycle), with the cards, the rows and the hand order checked after every move.
TEST(RandomHands, TenThousandSeededHandsKeepEveryInvariant) {
  HandState state;
  DeckRng rng(20261212);
  TurnEngine engine(state, rng);
  int moves = 0;
  ASSERT_TRUE(engine.DealHand(false));
  for (int hand = 0; hand < 10000; ++hand) {
    const Array1<int, kSeatCount> before = state.Score;
    const SimHandResult result = PlayDealtHand(engine, [&](const SimMove& move) {
      ++moves;
      const std::string fault = FindCardFault(state);
      ASSERT_TRUE(fault.empty()) << "hand " << hand << ": " << fault;
      ASSERT_TRUE(HandIsSorted(state, move.seat));
      ASSERT_GE(state.Bank, 6);
    });
    ASSERT_TRUE(result.fault.empty()) << "hand " << hand << ": " << result.fault;
    int sum = 0;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
      ASSERT_EQ(state.Score[seat] - before[seat], result.scoreChange[seat]);
      sum += result.scoreChange[seat];
    }
    ASSERT_EQ(sum, 0);
    // The winner gains at least the ante of the others; losers pay at least their ante.
    ASSERT_GE(result.scoreChange[result.winner], 4);
    if (engine.Button7().enabled) {
      ASSERT_TRUE(engine.PressButton7());  // "Next game"
    } else {
      ASSERT_EQ(state.KonCount % kCycleLength, 0);
      ASSERT_TRUE(engine.PressButton8());
      ASSERT_TRUE(engine.DealHand(false));
    }
  }
  EXPECT_GE(moves, 10000 * kHandMax);  // the winner alone lays twelve cards a hand
}

}  // namespace
}  // namespace corvane
