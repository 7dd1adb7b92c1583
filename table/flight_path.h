// The flight of a laid card from its hand place to its table cell: the pixel path, the
// pauses by flight speed, and the start and target points. Plain geometry, no drawing.
#pragma once

#include <vector>

#include "table/table_layout.h"

namespace corvane {

constexpr int kSlowestFlight = 1;
constexpr int kFastestFlight = 6;  // the card jumps to its cell

// The positions after the start, one per step: one pixel along the longer axis, the other
// coordinate rounded on the straight line. The last position is the target; none when the
// start is the target.
std::vector<Point> FlightPath(Point from, Point to);

// At the fastest speed the flight is a single step to the target.
std::vector<Point> FlightSteps(Point from, Point to, int speed);

// The pause in milliseconds after step `step` (1-based) at a flight speed 1..6.
int FlightPauseAfter(int speed, int step);

// Milliseconds from the start until step `step` is due: the sum of the pauses before it.
// timeline[0] is 0 (the first step is drawn at once); timeline[i] is when step i + 1 is drawn.
std::vector<int> FlightTimeline(int speed, int steps);

// Count and sum of the pauses of a flight of `steps` steps.
struct FlightPauses {
  int count = 0;
  int totalMs = 0;
};
FlightPauses PausesOf(int speed, int steps);

// Where the card starts and lands, in window pixels (top-left corner of the card).
// cardsBefore is the seat's card count before the card left its hand.
struct FlightEnds {
  Point start;
  Point target;
};
FlightEnds FlightEndsFor(const Scale& scale, const CardMetrics& card, int seat, int place, int cardsBefore, int row,
                         int column);

}  // namespace corvane
