// Where everything of the table goes: the design canvas of 760 x 500 scaled to the window.
// Plain geometry, no drawing.
#pragma once

#include <array>

#include "engine/hand_state.h"

namespace corvane {

constexpr int kDesignWidth = 760;
constexpr int kDesignHeight = 500;
constexpr int kCardPictureWidth = 69;
constexpr int kCardPictureHeight = 94;

// Window sizes of the settings.
enum class WindowSize { Small = 1, FullScreen = 2, Medium1 = 3, Medium2 = 4, Large = 5 };

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool Contains(int x, int y) const { return x >= left && x < right() && y >= top && y < bottom(); }
  bool operator==(const Rect&) const = default;
};

struct Scale {
  double x = 1.0;
  double y = 1.0;
  double card = 1.0;
};

// The client area of a window size; full screen takes the screen's client area.
struct ClientSize {
  int width = kDesignWidth;
  int height = kDesignHeight;
};
ClientSize ClientSizeOf(WindowSize size, ClientSize screen);
Scale ScaleFor(WindowSize size, ClientSize client);

// Card pitch, height and size class (1 normal pictures, 0 big pictures scaled, 2 big pictures).
struct CardMetrics {
  int width = 71;   // CardW
  int height = 96;  // CardH
  int sizeClass = 1;
};
CardMetrics CardMetricsFor(double cardScale, bool wideCards);

// Placement of a design rectangle: it keeps its design centre while its size follows the card scale.
int PlaceX(const Scale& scale, int designX, int designExtent);
int PlaceY(const Scale& scale, int designY, int designExtent);
int ScaleSize(const Scale& scale, int designSize);
Rect Place(const Scale& scale, const Rect& design);

// Design rectangles (left, top, width, height).
Rect HandArea(int seat);
Rect ScoreBoardArea(int seat);
Rect NamePlateArea(int seat);
Rect TableArea();
Rect CounterArea();
Rect ChatArea();

// Start positions of n cards spread over [left, left + width) with pitch cardWidth + 3.
struct HandSpread {
  std::array<int, 37> start{};  // start[i] for card i = 1..n
  int count = 0;
  int pitch = 0;
};
HandSpread SpreadHand(int count, int left, int width, int cardWidth);

// The hand place under a horizontal position: an overlapped card is hit on its visible strip,
// the last card over its full width; empty places never; 0 when no card is hit.
int CardAt(const HandSpread& spread, const HandPlaces& hand, int cardWidth, int x);

// Top-left of the cell of rank column c (1..9) in suit row r (1..4) inside the table area.
struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
Point TableCell(int row, int column, double cardScale);

// The laid cards whose cell (cardWidth x cardHeight) holds the point, relative to the table
// area: rows from spades down to hearts, columns from the six to the ace.
struct CardsAt {
  std::array<CardCode, 36> cards{};
  int count = 0;
};
CardsAt TableCardsAt(const TableGrid& table, double cardScale, int cardWidth, int cardHeight, int x, int y);

}  // namespace corvane
