/*
 * Works out, without drawing, how a laid card moves: the pixel path between two points, the steps
 * by speed, the pause schedule per step, and the window points where the flight starts and lands.
 * CardFlight feeds the same speed and step count to FlightSteps, FlightTimeline and PausesOf, so
 * the three describe one flight.
 */
#include "table/flight_path.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace corvane {

std::vector<Point> FlightPath(Point from, Point to) {
  std::vector<Point> path;
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  // Equal sides pick the x axis. From (0,0) to (4,2) the path is (1,1), (2,1), (3,2), (4,2), since
  // lround takes halves away from zero.
  const bool alongX = std::abs(dx) >= std::abs(dy);
  const int length = alongX ? std::abs(dx) : std::abs(dy);
  path.reserve(static_cast<std::size_t>(length));
  for (int i = 1; i <= length; ++i) {
    if (alongX) {
      const int x = from.x + (dx > 0 ? i : -i);
      const int y = static_cast<int>(std::lround(static_cast<double>(dy) * (x - from.x) / dx + from.y));
      path.push_back(Point{x, y});
    } else {
      const int y = from.y + (dy > 0 ? i : -i);
      const int x = static_cast<int>(std::lround(static_cast<double>(dx) * (y - from.y) / dy + from.x));
      path.push_back(Point{x, y});
    }
  }
  return path;
}

std::vector<Point> FlightSteps(Point from, Point to, int speed) {
  if (speed >= kFastestFlight) {
    // A flight to its own start has no steps.
    if (from == to) return {};
    return {to};
  }
  return FlightPath(from, to);
}

int FlightPauseAfter(int speed, int step) {
  switch (std::clamp(speed, kSlowestFlight, kFastestFlight)) {
    case 1: return 2;
    case 2: return 1;
    // Speed 3 pauses 1 ms after each even step, speed 4 after every third step, speeds 5 and 6
    // never.
    case 3: return step % 2 == 0 ? 1 : 0;
    case 4: return step % 3 == 0 ? 1 : 0;
    default: return 0;
  }
}

std::vector<int> FlightTimeline(int speed, int steps) {
  std::vector<int> timeline;
  timeline.reserve(static_cast<std::size_t>(std::max(steps, 0)));
  int due = 0;
  // Speed 3 over 4 steps gives [0, 0, 1, 1]; the pause after step 4 is left out here, while
  // PausesOf counts it for a total of 2 ms.
  for (int step = 1; step <= steps; ++step) {
    timeline.push_back(due);
    due += FlightPauseAfter(speed, step);
  }
  return timeline;
}

FlightPauses PausesOf(int speed, int steps) {
  FlightPauses pauses;
  for (int step = 1; step <= steps; ++step) {
    const int ms = FlightPauseAfter(speed, step);
    if (ms > 0) {
      ++pauses.count;
      pauses.totalMs += ms;
    }
  }
  return pauses;
}

FlightEnds FlightEndsFor(const Scale& scale, const CardMetrics& card, int seat, int place, int cardsBefore, int row,
                         int column) {
  FlightEnds ends;
  const Rect hand = Place(scale, HandArea(seat));
  if (seat == kLocalSeat) {
    const HandSpread spread = SpreadHand(cardsBefore, hand.left, hand.width, card.width);
    // A place outside the spread of cardsBefore cards starts at the hand's left edge; other seats
    // start centred in their hand area.
    const int at = place >= 1 && place <= spread.count ? spread.start[place] : hand.left;
    ends.start = Point{at, hand.top};
  } else {
    ends.start = Point{hand.left + hand.width / 2 - card.width / 2, hand.top};
  }
  const Rect table = Place(scale, TableArea());
  const Point cell = TableCell(row, column, scale.card);
  ends.target = Point{table.left + cell.x, table.top + cell.y};
  return ends;
}

}  // namespace corvane
