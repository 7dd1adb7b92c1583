/*
 * Holds the table's geometry: the client size and scale factors for each window size setting, card
 * dimensions for a scale, the design-space areas of hands, boards, name plates, table, counter and
 * chat, and the arithmetic that maps design rectangles to window pixels. It also spreads a hand
 * across its area and finds the hand or table cards under a point. Design coordinates are those of
 * the small window, where every factor is 1.0.
 */
#include "table/table_layout.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

int Round(double value) { return static_cast<int>(std::lround(value)); }

Rect FromCorners(int left, int top, int right, int bottom) { return Rect{left, top, right - left, bottom - top}; }

}  // namespace

ClientSize ClientSizeOf(WindowSize size, ClientSize screen) {
  switch (size) {
    case WindowSize::Small: return {760, 500};
    case WindowSize::Medium1: return {990, 650};
    case WindowSize::Medium2: return {1290, 850};
    case WindowSize::Large: return {1520, 1000};
    case WindowSize::FullScreen: return screen;
  }
  // A value outside the enum falls back to the small size.
  return {760, 500};
}

Scale ScaleFor(WindowSize size, ClientSize client) {
  switch (size) {
    case WindowSize::Small: return {1.0, 1.0, 1.0};
    case WindowSize::Medium1: return {1.3, 1.3, 1.3};
    case WindowSize::Medium2: return {1.7, 1.7, 1.7};
    case WindowSize::Large: return {2.0, 2.0, 2.0};
    case WindowSize::FullScreen: {
      const double x = client.width > 0 ? double(client.width) / kDesignWidth : 1.0;
      const double y = client.height > 0 ? double(client.height) / kDesignHeight : 1.0;
      // Full screen scales each axis on its own to fill the client, while cards take the smaller
      // factor so they keep their shape.
      return {x, y, std::min(x, y)};
    }
  }
  return {};
}

CardMetrics CardMetricsFor(double cardScale, bool wideCards) {
  // Below 1.3 cards keep their design size of 71 by 96 and from 2.0 up they take a fixed large
  // size; between, they scale, narrower unless wideCards is set: at 1.7 and not wide, 61 * 1.7
  // rounds to 104 and 96 * 1.7 to 163.
  if (cardScale < 1.3) return {71, 96, 1};
  if (cardScale < 2.0) return {Round((wideCards ? 71 : 61) * cardScale), Round(96 * cardScale), 0};
  return {wideCards ? 146 : 126, 198, 2};
}

int PlaceX(const Scale& scale, int designX, int designExtent) {
  // The axis factor moves the position, and the second term adds half the gap between the
  // axis-scaled and card-scaled extent, keeping a card-scaled item centred in its area; with
  // scale.x 2, card 1.5, x 100 and extent 40, this gives 200 + 10 = 210.
  return Round(scale.x * designX) + Round((scale.x - scale.card) * designExtent / 2.0);
}

int PlaceY(const Scale& scale, int designY, int designExtent) {
  return Round(scale.y * designY) + Round((scale.y - scale.card) * designExtent / 2.0);
}

int ScaleSize(const Scale& scale, int designSize) { return Round(designSize * scale.card); }

Rect Place(const Scale& scale, const Rect& design) {
  return Rect{PlaceX(scale, design.left, design.width), PlaceY(scale, design.top, design.height),
              ScaleSize(scale, design.width), ScaleSize(scale, design.height)};
}

Rect HandArea(int seat) {
  switch (seat) {
    case 1: return FromCorners(20, 10, 310, 106);
    case 2: return FromCorners(450, 10, 740, 106);
    default: return FromCorners(170, 395, 590, 491);
  }
}

Rect ScoreBoardArea(int seat) {
  switch (seat) {
    case 1: return FromCorners(13, 140, 168, 235);
    case 2: return FromCorners(593, 140, 748, 235);
    default: return FromCorners(13, 280, 168, 375);
  }
}

Rect NamePlateArea(int seat) {
  switch (seat) {
    case 1: return FromCorners(85, 115, 245, 135);
    case 2: return FromCorners(515, 115, 675, 135);
    default: return FromCorners(300, 370, 460, 390);
  }
}

Rect TableArea() { return {175, 160, 410, 200}; }
Rect CounterArea() { return {320, 5, 120, 150}; }
Rect ChatArea() { return {605, 373, 130, 90}; }

HandSpread SpreadHand(int count, int left, int width, int cardWidth) {
  HandSpread spread;
  spread.count = std::clamp(count, 0, 36);
  spread.pitch = cardWidth + 3;
  const int n = spread.count;
  const int s = spread.pitch;
  if (n == 1 && s > width) {
    spread.start[1] = left;  // one card wider than its area: it starts at the left edge
  } else if (n * s <= width) {
    // When every card fits at its pitch, the row is centred in the area: with 3 cards, pitch 74,
    // left 170 and width 420, the starts are 269, 343 and 417.
    for (int i = 1; i <= n; ++i) spread.start[i] = Round(left + width / 2.0 - s * n / 2.0 + (i - 1) * s);
  } else {
    // Otherwise the cards overlap with an equal step that leaves the last card's pitch flush with
    // the right edge: width 420, pitch 74 and 10 cards give a step of 346 / 9 = 38.
    const int step = (width - s) / (n - 1);  // n >= 2 here
    for (int i = 1; i <= n; ++i) spread.start[i] = left + (i - 1) * step;
  }
  return spread;
}

int CardAt(const HandSpread& spread, const HandPlaces& hand, int cardWidth, int x) {
  int hit = 0;
  for (int place = 1; place <= spread.count && place <= kHandCapacity; ++place) {
    if (hand[place] == kEmptyCard) continue;
    const int start = spread.start[place];
    // A card's hit span ends where the next card starts, so overlapping spans never both match;
    // the last card gets its full width.
    const int end = place < spread.count ? spread.start[place + 1] : start + cardWidth;
    if (x >= start && x < end) hit = place;
  }
  return hit;
}

Point TableCell(int row, int column, double cardScale) {
  static constexpr std::array<int, 5> kRowTop = {0, 100, 67, 33, 0};  // hearts lowest, spades on top
  if (row < 1 || row > 4 || column < 1 || column > 9) return {};
  // Columns are 42 design pixels apart and each row has its own top offset, both scaled by the
  // card factor; row 1, column 3 at scale 1 gives (84, 100). Cells out of range give the origin.
  return {Round(42 * (column - 1) * cardScale), Round(kRowTop[row] * cardScale)};
}

CardsAt TableCardsAt(const TableGrid& table, double cardScale, int cardWidth, int cardHeight, int x, int y) {
  CardsAt hits;
  // Every card whose cell covers the point is collected, rows from the highest index down, since
  // neighbouring cells overlap whenever a card is wider than the column spacing.
  for (int row = kTableRows; row >= 1; --row) {
    for (int column = 1; column <= kTableColumns; ++column) {
      if (table[row][column] == kEmptyCard) continue;
      const Point cell = TableCell(row, column, cardScale);
      if (x >= cell.x && x < cell.x + cardWidth && y >= cell.y && y < cell.y + cardHeight) {
        hits.cards[hits.count++] = table[row][column];
      }
    }
  }
  return hits;
}

}  // namespace corvane
