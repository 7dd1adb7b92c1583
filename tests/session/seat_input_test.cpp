// Seats are driven by interchangeable inputs: the engine tick asks the input of the seat to
// move, and an input that waits (a person, a network peer) holds the turn until it moves.
#include <gtest/gtest.h>

#include <vector>

#include "engine/computer_player.h"
#include "engine/turn_engine.h"

namespace corvane {
namespace {

// Moves like the computer player, but only when released: as a peer whose message arrives late.
class HeldSeat : public SeatInput {
 public:
  void TakeTurn(TurnEngine& engine, int seat) override {
    asked.push_back(seat);
    if (released) computer.TakeTurn(engine, seat);
  }
  bool released = false;
  std::vector<int> asked;
  ComputerSeat computer;
};

struct Recorder : EngineEvents {
  void SendNetworkEvent(NetEvent event, int place) override { sent.push_back({event, place}); }
  std::vector<std::pair<NetEvent, int>> sent;
};

TEST(SeatInputs, TheTickAsksTheSeatToMoveAndAWaitingSeatHoldsTheTurn) {
  HandState state;
  DeckRng rng(11);
  TurnEngine engine(state, rng);
  HeldSeat west, east;
  engine.SetSeatInput(1, &west);
  engine.SetSeatInput(2, &east);
  ASSERT_TRUE(engine.DealHand(false));
  ASSERT_TRUE(engine.StartPlay(false));
  // Play until a held seat is to move.
  for (int i = 0; i < 40 && engine.PlayerToMove(); ++i) {
    for (int p = 1; p <= state.CardCount[kLocalSeat]; ++p) {
      if (engine.PlayerMayLay(p)) {
        engine.PlayerLay(p);
        break;
      }
    }
    if (engine.PlayerToMove()) {
      ASSERT_TRUE(engine.PassTurn(kLocalSeat, true, true));
    }
  }
  ASSERT_NE(state.Turn, kLocalSeat);
  const int held = state.Turn;
  const HandState before = state;
  for (int i = 0; i < 5; ++i) engine.EngineTick();
  EXPECT_EQ(state, before) << "a waiting seat must not be passed for";
  HeldSeat& input = held == 1 ? west : east;
  EXPECT_EQ(input.asked, std::vector<int>(5, held));
  EXPECT_TRUE((held == 1 ? east : west).asked.empty());

  input.released = true;
  engine.EngineTick();
  EXPECT_NE(state.Turn, held);
  EXPECT_NE(state, before);
}

TEST(SeatInputs, ThePlayersSeatNeverMovesOnTheTick) {
  HandState state;
  DeckRng rng(5);
  TurnEngine engine(state, rng);
  ASSERT_TRUE(engine.DealHand(false));
  ASSERT_TRUE(engine.StartPlay(false));
  for (int i = 0; i < 60 && !engine.PlayerToMove(); ++i) engine.EngineTick();
  ASSERT_TRUE(engine.PlayerToMove());
  const int cards = state.CardCount[kLocalSeat];
  for (int i = 0; i < 10; ++i) engine.EngineTick();
  EXPECT_TRUE(engine.PlayerToMove());
  EXPECT_EQ(state.CardCount[kLocalSeat], cards);
}

TEST(SeatInputs, AComputerSeatMovesWithTheNotifyFlagSoPeersHearOfIt) {
  HandState state;
  DeckRng rng(3);
  Recorder events;
  TurnEngine engine(state, rng, &events);
  engine.Setup().mode = GameMode::NetworkHost;
  engine.Setup().connectedClients = 1;  // the host's computer player stands in at seat 2
  ASSERT_TRUE(engine.DealHand(false));
  ASSERT_TRUE(engine.StartPlay(false));
  events.sent.clear();
  for (int i = 0; i < 60 && state.Turn != 2; ++i) {
    if (engine.PlayerToMove()) {
      if (!engine.PassTurn(kLocalSeat, false, true)) {
        for (int p = 1; p <= state.CardCount[kLocalSeat]; ++p) {
          if (engine.PlayerMayLay(p)) {
            engine.LayCard(kLocalSeat, p, false);
            break;
          }
        }
      }
    } else if (state.Turn == 1) {
      ComputerSeat().TakeTurn(engine, 1);
      events.sent.clear();
    }
  }
  ASSERT_EQ(state.Turn, 2);
  engine.EngineTick();
  ASSERT_EQ(events.sent.size(), 1u);
  EXPECT_TRUE(events.sent[0].first == NetEvent::Move || events.sent[0].first == NetEvent::Pass);
}

}  // namespace
}  // namespace corvane
