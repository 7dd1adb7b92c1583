#include <gtest/gtest.h>

#include "table/hidden_switch.h"
#include "table/table_layout.h"

namespace corvane {
namespace {

TEST(TableLayout, ScaleFactorsByWindowSize) {
  struct Case {
    WindowSize size;
    ClientSize screen;
    int width, height;
    double x, y, card;
  };
  const Case cases[] = {
      {WindowSize::Small, {}, 760, 500, 1.0, 1.0, 1.0},
      {WindowSize::Medium1, {}, 990, 650, 1.3, 1.3, 1.3},
      {WindowSize::Medium2, {}, 1290, 850, 1.7, 1.7, 1.7},
      {WindowSize::Large, {}, 1520, 1000, 2.0, 2.0, 2.0},
      {WindowSize::FullScreen, {1920, 1050}, 1920, 1050, 1920.0 / 760, 2.1, 2.1},
  };
  for (const Case& c : cases) {
    const ClientSize client = ClientSizeOf(c.size, c.screen);
    EXPECT_EQ(client.width, c.width);
    EXPECT_EQ(client.height, c.height);
    const Scale scale = ScaleFor(c.size, client);
    EXPECT_DOUBLE_EQ(scale.x, c.x);
    EXPECT_DOUBLE_EQ(scale.y, c.y);
    EXPECT_DOUBLE_EQ(scale.card, c.card);
  }
}

TEST(TableLayout, PlacementKeepsTheDesignCentre) {
  // Card scale 2 at position scale 1: the element doubles and keeps its centre.
  const Scale scale{1.0, 1.0, 2.0};
  const Rect placed = Place(scale, TableArea());
  EXPECT_EQ(placed, (Rect{175 - 205, 160 - 100, 820, 400}));
  EXPECT_DOUBLE_EQ(placed.left + placed.width / 2.0, 175 + 410 / 2.0);
  EXPECT_DOUBLE_EQ(placed.top + placed.height / 2.0, 160 + 200 / 2.0);
  // Equal scales just multiply.
  EXPECT_EQ(Place(Scale{2.0, 2.0, 2.0}, HandArea(3)), (Rect{340, 790, 840, 192}));
  // The menu pictures of the main menu: x = round(ScaleX x 7) + round((ScaleX - 1) x 80).
  const Scale medium{1.3, 1.3, 1.0};
  EXPECT_EQ(PlaceX(medium, 7, 160), 9 + 24);
  EXPECT_EQ(PlaceY(medium, 290, 200), 377 + 30);
}

TEST(TableLayout, CardMetricsBySizeClass) {
  struct Case {
    double scale;
    bool wide;
    CardMetrics expected;
  };
  const Case cases[] = {
      {1.0, true, {71, 96, 1}},    {1.0, false, {71, 96, 1}},  {1.3, true, {92, 125, 0}},   {1.3, false, {79, 125, 0}},
      {1.7, false, {104, 163, 0}}, {2.0, true, {146, 198, 2}}, {2.1, false, {126, 198, 2}},
  };
  for (const Case& c : cases) {
    const CardMetrics m = CardMetricsFor(c.scale, c.wide);
    EXPECT_EQ(m.width, c.expected.width) << c.scale << c.wide;
    EXPECT_EQ(m.height, c.expected.height) << c.scale << c.wide;
    EXPECT_EQ(m.sizeClass, c.expected.sizeClass) << c.scale << c.wide;
  }
}

TEST(TableLayout, HandsSpreadSideBySideOrOverlapEvenly) {
  // Twelve cards in seat 1's 290-pixel area overlap with a step of trunc((290 - 74) / 11) = 19.
  const HandSpread twelve = SpreadHand(12, 20, 290, 71);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(twelve.start[i], 20 + (i - 1) * 19);
  EXPECT_LE(twelve.start[12] + 74, 20 + 290);
  // Three cards in the player's 420-pixel area lie side by side, centred.
  const HandSpread three = SpreadHand(3, 170, 420, 71);
  EXPECT_EQ(three.start[1], 269);
  EXPECT_EQ(three.start[2], 343);
  EXPECT_EQ(three.start[3], 417);
  EXPECT_EQ(SpreadHand(0, 170, 420, 71).count, 0);
  EXPECT_EQ(SpreadHand(1, 0, 50, 71).start[1], 0);  // a card wider than its area
}

TEST(TableLayout, CardAtHitsVisibleStripsAndTheWholeLastCard) {
  const HandSpread spread = SpreadHand(12, 20, 290, 71);
  HandPlaces hand;
  hand.fill(kEmptyCard);
  for (int place = 1; place <= 12; ++place) hand[place] = CardFromNumber(place);
  struct Case {
    int x;
    int place;
  };
  const Case cases[] = {
      {19, 0},
      {20, 1},
      {38, 1},
      {20 + 4 * 19 + 5, 5},
      {20 + 11 * 19, 12},
      {20 + 11 * 19 + 70, 12},
      {20 + 11 * 19 + 71, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CardAt(spread, hand, 71, c.x), c.place) << c.x;
  hand[5] = kEmptyCard;  // an empty place is never hit
  EXPECT_EQ(CardAt(spread, hand, 71, 20 + 4 * 19 + 5), 0);
}

TEST(TableLayout, TableCellsStackSpadesOnTopHeartsBelow) {
  EXPECT_EQ(TableCell(4, 1, 1.0), (Point{0, 0}));
  EXPECT_EQ(TableCell(3, 1, 1.0), (Point{0, 33}));
  EXPECT_EQ(TableCell(2, 9, 1.0), (Point{336, 67}));
  EXPECT_EQ(TableCell(1, 9, 1.0), (Point{336, 100}));
  EXPECT_EQ(TableCell(1, 2, 2.0), (Point{84, 200}));
  // The whole grid of 36 cards fits the table area.
  const CardMetrics card = CardMetricsFor(1.0, true);
  EXPECT_LE(TableCell(1, 9, 1.0).x + kCardPictureWidth, TableArea().width);
  EXPECT_LE(TableCell(1, 9, 1.0).y + card.height, TableArea().height);
  EXPECT_EQ(TableCell(0, 1, 1.0), (Point{}));
}

TEST(TableLayout, TableCardsUnderAPointUpperRowFirst) {
  TableGrid table;
  for (auto& row : table) row.fill(kEmptyCard);
  table[4][4] = MakeCard(4, 4);  // nine of spades, top row
  table[3][4] = MakeCard(4, 3);  // nine of clubs, 33 pixels lower
  table[3][5] = MakeCard(5, 3);  // ten of clubs, 42 pixels right
  // Where the spades and clubs rows overlap, both nines; the ten only further right.
  const CardsAt both = TableCardsAt(table, 1.0, 71, 96, 126 + 10, 50);
  ASSERT_EQ(both.count, 2);
  EXPECT_EQ(both.cards[0], MakeCard(4, 4));
  EXPECT_EQ(both.cards[1], MakeCard(4, 3));
  const CardsAt three = TableCardsAt(table, 1.0, 71, 96, 168 + 5, 50);
  EXPECT_EQ(three.count, 3);
  EXPECT_EQ(TableCardsAt(table, 1.0, 71, 96, 5, 5).count, 0);
}

TEST(HiddenSwitch, FlipsOnTheFiveDigitsAndALetterSpoilsItUntilReset) {
  HiddenSwitch hidden;
  int flips = 0;
  for (char c : std::string("58613")) flips += hidden.Type(c);
  EXPECT_EQ(flips, 1);
  EXPECT_TRUE(hidden.Buffer().empty());
  for (char c : std::string("58613")) flips += hidden.Type(c);
  EXPECT_EQ(flips, 2);  // typed again: the hands are hidden again
  for (char c : std::string("x58613")) flips += hidden.Type(c);
  EXPECT_EQ(flips, 2);
  hidden.Reset();  // the focus left the button
  for (char c : std::string("058613")) flips += hidden.Type(c);
  EXPECT_EQ(flips, 3);  // "058613" reads as the same number
}

}  // namespace
}  // namespace corvane
