#include <gtest/gtest.h>

#include <cstdlib>

#include "table/flight_path.h"

namespace corvane {
namespace {

// Every step moves one pixel along the longer axis and never more than one on the other.
void ExpectUnitSteps(Point from, const std::vector<Point>& path, bool alongX) {
  Point previous = from;
  for (const Point& p : path) {
    const int major = alongX ? std::abs(p.x - previous.x) : std::abs(p.y - previous.y);
    const int minor = alongX ? std::abs(p.y - previous.y) : std::abs(p.x - previous.x);
    EXPECT_EQ(major, 1);
    EXPECT_LE(minor, 1);
    previous = p;
  }
}

TEST(FlightPath, StepsAlongTheLongerAxisAndEndsOnTheTarget) {
  struct Case {
    Point from, to;
    bool alongX;
    int steps;
  };
  const Case cases[] = {
      {{130, 10}, {175, 260}, false, 250},   // seat 1 down to the hearts: mostly vertical
      {{560, 10}, {511, 160}, false, 150},   // seat 2 to the spades' ace
      {{294, 395}, {343, 193}, false, 202},  // seat 3 up to the diamonds
      {{0, 0}, {300, 40}, true, 300},        // a long horizontal flight
      {{300, 50}, {0, 10}, true, 300},       // right to left
      {{10, 10}, {40, 40}, true, 30},        // a diagonal counts as horizontal
      {{5, 5}, {5, 5}, true, 0},             // nowhere to go
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
    const std::vector<Point> path = FlightPath(c.from, c.to);
    ASSERT_EQ(static_cast<int>(path.size()), c.steps);
    if (!path.empty()) {
      EXPECT_EQ(path.back(), c.to);
    }
    ExpectUnitSteps(c.from, path, c.alongX);
  }
}

TEST(FlightPath, TheOtherCoordinateIsRoundedOnTheLine) {
  // From (0, 0) to (4, 1): y = round(x / 4) gives 0, 1 (0.5 rounds up), 1, 1.
  const std::vector<Point> flat = FlightPath({0, 0}, {4, 1});
  const std::vector<Point> flatExpected = {{1, 0}, {2, 1}, {3, 1}, {4, 1}};
  EXPECT_EQ(flat, flatExpected);
  // Vertical-major from (10, 0) to (7, 6): x = round(-3 * y / 6 + 10).
  const std::vector<Point> steep = FlightPath({10, 0}, {7, 6});
  const std::vector<Point> steepExpected = {{10, 1}, {9, 2}, {9, 3}, {8, 4}, {8, 5}, {7, 6}};
  EXPECT_EQ(steep, steepExpected);
}

TEST(FlightPath, TheFastestSpeedJumpsInOneStep) {
  EXPECT_EQ(FlightSteps({0, 0}, {300, 120}, 6), (std::vector<Point>{{300, 120}}));
  EXPECT_EQ(FlightSteps({0, 0}, {300, 120}, 5).size(), 300u);
  EXPECT_TRUE(FlightSteps({7, 7}, {7, 7}, 6).empty());
}

TEST(FlightPauses, PausesOfAThreeHundredPixelFlightBySpeed) {
  struct Case {
    int speed;
    int count;
    int totalMs;
  };
  const Case cases[] = {
      {1, 300, 600},  // 2 ms after every step: at least 600 ms
      {2, 300, 300},  // 1 ms after every step
      {3, 150, 150},  // after every second step
      {4, 100, 100},  // after every third step
      {5, 0, 0},     {6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    const FlightPauses pauses = PausesOf(c.speed, 300);
    EXPECT_EQ(pauses.count, c.count);
    EXPECT_EQ(pauses.totalMs, c.totalMs);
  }
}

TEST(FlightPauses, TheTimelineAddsThePausesBeforeEachStep) {
  // Speed 4 pauses after steps 3 and 6: steps 1..3 at once, 4..6 after 1 ms, 7 after 2 ms.
  EXPECT_EQ(FlightTimeline(4, 7), (std::vector<int>{0, 0, 0, 1, 1, 1, 2}));
  EXPECT_EQ(FlightTimeline(1, 4), (std::vector<int>{0, 2, 4, 6}));
  EXPECT_EQ(FlightTimeline(5, 3), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(FlightTimeline(3, 0).empty());
  // Out-of-range speeds behave like the nearest valid one.
  EXPECT_EQ(PausesOf(0, 10).totalMs, PausesOf(1, 10).totalMs);
  EXPECT_EQ(PausesOf(9, 10).count, 0);
}

TEST(FlightEnds, StartAndTargetBySeat) {
  // The small window: design pixels, cards 71 wide. Hands: seat 1 at 20..310, seat 2 at
  // 450..740, seat 3 at 170..590 from y 395; the table area's top-left is (175, 160).
  const Scale scale{};
  const CardMetrics card{};
  struct Case {
    int seat, place, cardsBefore, row, column;
    Point start, target;
  };
  const Case cases[] = {
      // Face-down hands start at the middle of the hand area less half a card.
      {1, 4, 12, 1, 1, {20 + 145 - 35, 10}, {175, 160 + 100}},
      {2, 9, 9, 4, 9, {450 + 145 - 35, 10}, {175 + 8 * 42, 160}},
      // Seat 3 starts at the card's own place among the cards it held: twelve cards overlap
      // with a step of (420 - 74) / 11 = 31 pixels ...
      {3, 5, 12, 2, 3, {170 + 4 * 31, 395}, {175 + 2 * 42, 160 + 67}},
      // ... three cards sit side by side in the middle, 74 pixels apart.
      {3, 2, 3, 3, 5, {170 + 210 - 111 + 74, 395}, {175 + 4 * 42, 160 + 33}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seat);
    const FlightEnds ends = FlightEndsFor(scale, card, c.seat, c.place, c.cardsBefore, c.row, c.column);
    EXPECT_EQ(ends.start, c.start);
    EXPECT_EQ(ends.target, c.target);
  }
  // At double size every distance doubles around the design centres, the flight with them.
  const Scale large{2.0, 2.0, 2.0};
  const FlightEnds big = FlightEndsFor(large, CardMetrics{142, 192, 2}, 1, 1, 10, 1, 1);
  const Rect hand = Place(large, HandArea(1));
  EXPECT_EQ(big.start, (Point{hand.left + hand.width / 2 - 71, hand.top}));
  const Rect table = Place(large, TableArea());
  EXPECT_EQ(big.target, (Point{table.left, table.top + 200}));
}

}  // namespace
}  // namespace corvane
