/*
 * Tests the laying rules on the nine-based table: which card may be laid on a given move, which
 * codes are refused, the open ends in row order, whether a seat has any legal move, and whether a
 * row is a sound run. Positions are built from UTF-8 card codes, with each card placed at
 * [suit][rank] of the grid.
 */
#include <gtest/gtest.h>

#include "engine/rules.h"
#include "test_cards.h"

namespace corvane {
namespace {

using test::Card;
using test::TableOf;

// One case gives the cards already laid, the move number, the card tried and the expected answer.
struct LayCase {
  std::vector<const char*> table;
  int moveNumber;
  const char* card;
  bool allowed;
};

TEST(CanLay, FollowsTheNineAndItsNeighbourTowardsTheNine) {
  const std::vector<const char*> nineOfDiamonds = {"9б"};
  const std::vector<const char*> sevenToKing = {"7к", "8к", "9к", "1к", "Вк", "Дк", "Кк"};
  // Move 1 accepts only 9б. After that, any nine may open its row, and another card must be next
  // to an end of its suit's run. So 7б and Вб are refused while only 9б of diamonds is down, and
  // 6ч is refused because hearts are not open.
  const LayCase cases[] = {
      {{}, 1, "9б", true},
      {{}, 1, "9ч", false},
      {nineOfDiamonds, 1, "8б", false},  // move 1 allows the nine of diamonds alone
      {nineOfDiamonds, 2, "9ч", true},
      {nineOfDiamonds, 2, "9к", true},
      {nineOfDiamonds, 2, "9п", true},
      {nineOfDiamonds, 2, "8б", true},
      {nineOfDiamonds, 2, "1б", true},
      {nineOfDiamonds, 2, "7б", false},
      {nineOfDiamonds, 2, "Вб", false},
      {nineOfDiamonds, 2, "8ч", false},
      {sevenToKing, 9, "6к", true},
      {sevenToKing, 9, "Тк", true},
      {sevenToKing, 9, "9ч", true},
      {sevenToKing, 9, "6ч", false},
  };
  for (const LayCase& c : cases) {
    SCOPED_TRACE(std::string(c.card) + " at move " + std::to_string(c.moveNumber));
    TableGrid table = test::EmptyTable();
    // Each card goes into the cell named by its own suit and rank, the same way TableOf places
    // cards.
    for (const char* laid : c.table) table[CardSuit(Card(laid))][CardRank(Card(laid))] = Card(laid);
    EXPECT_EQ(CanLay(Card(c.card), table, c.moveNumber), c.allowed);
  }
}

TEST(CanLay, RefusesCodesThatAreNotCards) {
  const TableGrid table = TableOf({"9б"});
  EXPECT_FALSE(CanLay(kEmptyCard, table, 2));
  EXPECT_FALSE(CanLay(CardCode{'9', 'x'}, table, 2));
  EXPECT_FALSE(CanLay(CardCode{'\0', '\0'}, table, 2));
}

TEST(OpenEnds, ListsNinesOfEmptyRowsThenLowerAndUpperEnds) {
  struct Case {
    std::vector<const char*> table;
    std::vector<std::string> open;
  };
  // Suits are listed row by row. An empty row gives its nine, and an opened row gives its lower
  // end, then its upper end. In the last case the spade row runs 6п to Тп, so it has no open end
  // and nothing from it is listed.
  const Case cases[] = {
      {{}, {"9ч", "9б", "9к", "9п"}},
      {{"9б"}, {"9ч", "8б", "1б", "9к", "9п"}},
      {{"7к", "8к", "9к", "1к", "Вк", "Дк", "Кк"}, {"9ч", "9б", "6к", "Тк", "9п"}},
      {{"6п", "7п", "8п", "9п", "1п", "Вп", "Дп", "Кп", "Тп", "9ч", "8ч"}, {"7ч", "1ч", "9б", "9к"}},
  };
  for (const Case& c : cases) {
    TableGrid table = test::EmptyTable();
    for (const char* laid : c.table) table[CardSuit(Card(laid))][CardRank(Card(laid))] = Card(laid);
    std::vector<std::string> open;
    for (CardCode code : OpenEnds(table)) open.push_back(test::Text(code));
    EXPECT_EQ(open, c.open);
  }
}

TEST(HasLegalMove, SeatWithOnlyCardsOfUnopenedSuitsMustPass) {
  HandState state;
  state.Table = TableOf({"9б", "8б"});
  state.MoveNumber = 3;
  state.Hand[1] = test::HandOf({"6ч", "Тч", "7к", "Кк"});  // no nine, hearts and clubs not open
  state.CardCount[1] = 4;
  // None of these four cards is a nine, and hearts and clubs are unopened, so the seat must pass.
  // Adding 7б at place 5 gives a card next to 8б.
  EXPECT_FALSE(HasLegalMove(state, 1));
  state.Hand[1][5] = Card("7б");
  state.CardCount[1] = 5;
  EXPECT_TRUE(HasLegalMove(state, 1));
  // Only places 1..CardCount count.
  state.CardCount[1] = 4;
  // Lowering CardCount hides place 5 even though 7б is still stored there. Seats 0 and 4 are
  // outside the seat range and give false.
  EXPECT_FALSE(HasLegalMove(state, 1));
  EXPECT_FALSE(HasLegalMove(state, 0));
  EXPECT_FALSE(HasLegalMove(state, 4));
}

TEST(RowIsSoundRun, AcceptsRunsThroughTheNineOnly) {
  // An empty row counts as sound. A row with cards needs its nine and an unbroken run through it,
  // and a card of another suit in the row's cell fails.
  EXPECT_TRUE(RowIsSoundRun(TableOf({}), 1));
  EXPECT_TRUE(RowIsSoundRun(TableOf({"8ч", "9ч", "1ч"}), 1));
  EXPECT_FALSE(RowIsSoundRun(TableOf({"8ч", "1ч"}), 1));  // no nine
  EXPECT_FALSE(RowIsSoundRun(TableOf({"7ч", "9ч"}), 1));  // broken run
  TableGrid wrongCell = TableOf({"9ч"});
  wrongCell[1][5] = Card("1б");
  EXPECT_FALSE(RowIsSoundRun(wrongCell, 1));
}

}  // namespace
}  // namespace corvane
