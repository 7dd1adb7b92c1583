// Figures for the computer player and for whole computer-only hands.
#include <benchmark/benchmark.h>

#include "engine/computer_player.h"
#include "sim/simulation.h"

namespace {

using namespace corvane;

// ChooseCard on mid-game positions taken from seeded hands.
void BM_ChooseCard(benchmark::State& bench) {
  HandState state;
  DeckRng rng(7);
  TurnEngine engine(state, rng);
  engine.DealHand(false);
  engine.PressButton7();
  for (int i = 0; i < 10 && state.Turn != kLocalSeat; ++i) engine.EngineTick();
  for (auto _ : bench) {
    benchmark::DoNotOptimize(ChooseCard(state.Hand[kLocalSeat], state.Table, state.MoveNumber));
  }
}
BENCHMARK(BM_ChooseCard);

void BM_ComputerOnlyHand(benchmark::State& bench) {
  HandState state;
  DeckRng rng(11);
  TurnEngine engine(state, rng);
  bool continuing = false;
  for (auto _ : bench) {
    engine.DealHand(continuing);
    continuing = true;
    benchmark::DoNotOptimize(PlayDealtHand(engine));
  }
}
BENCHMARK(BM_ComputerOnlyHand);

}  // namespace
