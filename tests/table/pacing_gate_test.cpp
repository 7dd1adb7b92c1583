#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include <vector>

#include "table/pacing_gate.h"

namespace corvane {
namespace {

TEST(PacingGate, HeldStepsRunAfterTheHoldInTheirOrder) {
  PacingGate gate;
  std::vector<int> ran;
  gate.Submit([&] { ran.push_back(1); });
  EXPECT_EQ(ran, std::vector<int>{1});  // nothing held: at once
  gate.Hold(60);
  gate.Submit([&] { ran.push_back(2); });
  gate.Submit([&] { ran.push_back(3); });
  EXPECT_EQ(ran, std::vector<int>{1});
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() == 3; }, 2000));
  EXPECT_GE(clock.elapsed(), 50);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(PacingGate, AStepThatHoldsAgainDelaysTheRest) {
  PacingGate gate;
  std::vector<int> ran;
  gate.Hold(20);
  gate.Submit([&] {
    ran.push_back(1);
    gate.Hold(40);  // a card laid with a waiting sound
  });
  gate.Submit([&] { ran.push_back(2); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ran.empty(); }, 2000));
  EXPECT_EQ(ran, std::vector<int>{1});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() == 2; }, 2000));
}

TEST(PacingGate, TicksCollapseWhileHeldAndClearDropsEverything) {
  PacingGate gate;
  int ticks = 0;
  gate.Hold(30);
  for (int i = 0; i < 5; ++i) gate.SubmitTick([&] { ++ticks; });
  EXPECT_EQ(gate.Pending(), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, 2000));
  gate.Hold(1000);
  gate.Submit([&] { ticks = 100; });
  gate.Clear();
  EXPECT_FALSE(gate.Held());
  QTest::qWait(20);
  EXPECT_EQ(ticks, 1);
}

TEST(PacingGate, SuccessiveHoldsAddUp) {
  PacingGate gate;
  bool ran = false;
  gate.Hold(40);
  gate.Hold(40);  // three antes, one sound after another
  gate.Submit([&] { ran = true; });
  QTest::qWait(50);
  EXPECT_FALSE(ran);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }, 2000));
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(PacingGate, ABlockHoldsUntilUnblockedWhateverTheTime) {
  PacingGate gate;
  std::vector<int> ran;
  gate.Block();  // a card in the air
  gate.Submit([&] { ran.push_back(1); });
  gate.Hold(10);  // its sound
  QTest::qWait(60);
  EXPECT_TRUE(gate.Held());
  EXPECT_TRUE(ran.empty());
  gate.Unblock();  // the card lands after the sound's hold is over: the step runs at once
  EXPECT_EQ(ran, std::vector<int>{1});

  gate.Block();
  gate.Hold(50);
  gate.Submit([&] { ran.push_back(2); });
  gate.Unblock();  // landed, but the hold still runs
  EXPECT_TRUE(gate.Held());
  EXPECT_EQ(ran, std::vector<int>{1});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() == 2; }, 2000));

  gate.Block();
  gate.Submit([&] { ran.push_back(3); });
  gate.Clear();  // the game was left: nothing held, nothing queued
  EXPECT_FALSE(gate.Held());
  gate.Submit([&] { ran.push_back(4); });
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 4}));
}

}  // namespace
}  // namespace corvane
