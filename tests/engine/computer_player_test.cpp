/*
 * Tests ChooseCard, the computer's move. Of the open ends it holds, it takes the one whose class,
 * set by its own-suit cards beyond it, comes first. Within a class it follows the order OpenEnds
 * gives, and it passes when it holds no open end. Fixed positions and a class table pin the rule.
 * A long-form ReferenceChoice is then compared over hundreds of dealt hands, and a last test
 * checks that every choice is legal and every pass forced.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/computer_player.h"
#include "engine/deal.h"
#include "engine/rules.h"
#include "engine/turn_engine.h"
#include "test_cards.h"

namespace corvane {
namespace {

using test::Card;
using test::HandOf;
using test::TableOf;

// A position: the table cards are placed at [suit][rank], and the hand fills places from 1.
struct ChoiceCase {
  const char* name;
  std::vector<const char*> table;
  std::vector<const char*> hand;
  int moveNumber;
  const char* expected;  // nullptr: pass
};

// Returns the chosen card's text, or "pass" when ChooseCard gives place 0.
std::string Chosen(const ChoiceCase& c) {
  HandPlaces hand;
  hand.fill(kEmptyCard);
  int place = 1;
  for (const char* card : c.hand) hand[place++] = Card(card);
  TableGrid table = test::EmptyTable();
  for (const char* laid : c.table) table[CardSuit(Card(laid))][CardRank(Card(laid))] = Card(laid);
  const int chosen = ChooseCard(hand, table, c.moveNumber);
  return chosen == 0 ? "pass" : test::Text(hand[chosen]);
}

TEST(ChooseCard, PrefersBridgeThenRunThenFewestCardsGivenAway) {
  const ChoiceCase cases[] = {
      {"first move lays the nine of diamonds", {}, {"6ч", "Тп", "9ч", "9б", "8б"}, 1, "9б"},
      {"run beats deep", {"9б"}, {"1б", "8б", "7б", "6б"}, 2, "8б"},
      {"bridge beats run", {"9б"}, {"8б", "6б", "Дб"}, 2, "8б"},
      {"two bare nines: hearts first", {"9б"}, {"9к", "9ч"}, 2, "9ч"},
      {"nine with runs below and above is a run move", {"9б"}, {"Тч", "1п", "8п", "9п"}, 2, "9п"},
      {"single (seven) beats double (eight)", {"9б", "8б", "9к"}, {"7б", "8к", "Тч"}, 4, "7б"},
      {"double beats deep", {"9б", "9к"}, {"1к", "8б", "Кч"}, 3, "8б"},
      {"an ace is a run move", {"9ч", "1ч", "Вч", "Дч", "Кч"}, {"Тч", "8ч"}, 6, "Тч"},
      {"nine with run one side bare the other is double", {}, {"9ч", "8ч", "1к"}, 2, "9ч"},
      {"nothing accepted: pass", {"9б"}, {"6ч", "Тп", "7б"}, 2, nullptr},
      {"empty hand: pass", {"9б"}, {}, 2, nullptr},
      {"first move without the nine of diamonds: pass", {}, {"9ч"}, 1, nullptr},
  };
  for (const ChoiceCase& c : cases) {
    EXPECT_EQ(Chosen(c), c.expected ? c.expected : "pass") << c.name;
  }
}

struct ClassCase {
  const char* card;
  std::vector<const char*> hand;
  MoveClass expected;
};

// A class depends only on the same-suit cards beyond the card. For example, 8ч with 6ч but not 7ч
// leaves a gap, which is a bridge, while 8ч with 7ч is a run.
TEST(ClassifyMove, BeyondCardPatterns) {
  const ClassCase cases[] = {
      {"6ч", {"6ч"}, MoveClass::RunMoves},
      {"Тч", {"Тч"}, MoveClass::RunMoves},
      {"7ч", {"7ч"}, MoveClass::SingleMoves},
      {"7ч", {"7ч", "6ч"}, MoveClass::RunMoves},
      {"Кч", {"Кч"}, MoveClass::SingleMoves},
      {"8ч", {"8ч", "6ч"}, MoveClass::BridgeMoves},
      {"8ч", {"8ч", "7ч"}, MoveClass::RunMoves},
      {"Дч", {"Дч"}, MoveClass::DoubleMoves},
      {"Вч", {"Вч"}, MoveClass::DeepMoves},
      {"1ч", {"1ч"}, MoveClass::DeepMoves},
      {"1ч", {"1ч", "Вч", "Дч"}, MoveClass::RunMoves},
      {"1ч", {"1ч", "Вч", "Тч"}, MoveClass::BridgeMoves},
      {"9ч", {"9ч"}, MoveClass::DeepMoves},
      {"9ч", {"9ч", "7ч"}, MoveClass::BridgeMoves},
      {"9ч", {"9ч", "Вч"}, MoveClass::BridgeMoves},
      {"9ч", {"9ч", "8ч", "7ч", "6ч", "1ч"}, MoveClass::RunMoves},
      {"9ч", {"9ч", "1ч"}, MoveClass::DoubleMoves},
      {"9ч", {"9ч", "8ч", "1б"}, MoveClass::DoubleMoves},  // another suit does not count
  };
  for (const ClassCase& c : cases) {
    HandPlaces hand;
    hand.fill(kEmptyCard);
    int place = 1;
    for (const char* card : c.hand) hand[place++] = Card(card);
    EXPECT_EQ(ClassifyMove(Card(c.card), hand), c.expected) << c.card;
  }
}

// The choice written the long way: the open ends in order, the beyond cards as lists, the
// five classes as lists. The engine's version must agree on every position.
int ReferenceChoice(const HandPlaces& hand, const TableGrid& table, int moveNumber) {
  // Move one gives the place of the nine of diamonds, or 0 when the hand lacks it.
  if (moveNumber == 1) return FindCard(kNineOfDiamonds, hand);
  std::array<std::vector<CardCode>, 5> classes;
  // Walks the ranks nearest first. It gives 'g' when a held card lies past a missing one, and 'r'
  // when the held cards run unbroken from the card or the list is empty. Otherwise nothing is
  // held, which gives 'b'.
  auto pattern = [&](int suit, std::vector<int> ranks) {
    int held = 0;
    bool missingSeen = false;
    bool gap = false;
    for (int rank : ranks) {
      if (HasCard(MakeCard(rank, suit), hand)) {
        ++held;
        if (missingSeen) gap = true;
      } else {
        missingSeen = true;
      }
    }
    if (gap) return 'g';
    if (ranks.empty() || held > 0) return 'r';
    return 'b';
  };
  for (CardCode code : OpenEnds(table)) {
    if (!HasCard(code, hand)) continue;
    const int rank = CardRank(code);
    const int suit = CardSuit(code);
    int cls;
    if (rank == kNineRank) {
      // A nine looks both ways: ranks 3 down to 1 below it, and 5 up to 9 above it.
      const char below = pattern(suit, {3, 2, 1});
      const char above = pattern(suit, {5, 6, 7, 8, 9});
      // A gap on either side gives class 0 and runs on both sides give 1. Bare on both sides gives
      // 4, and a mix gives 3. For example, 9ч with 1ч is bare below and a run above, so it is
      // class 3.
      if (below == 'g' || above == 'g')
        cls = 0;
      else if (below == 'r' && above == 'r')
        cls = 1;
      else if (below == 'b' && above == 'b')
        cls = 4;
      else
        cls = 3;
    } else {
      std::vector<int> beyond;
      // Below the nine the beyond ranks run down to 1, above it up to kRanks, nearest first; a six
      // or an ace has none, which makes it a run.
      if (rank < kNineRank) {
        for (int r = rank - 1; r >= 1; --r) beyond.push_back(r);
      } else {
        for (int r = rank + 1; r <= kRanks; ++r) beyond.push_back(r);
      }
      const char p = pattern(suit, beyond);
      if (p == 'g')
        cls = 0;
      else if (p == 'r')
        cls = 1;
      else
        cls = beyond.size() == 1 ? 2 : beyond.size() == 2 ? 3 : 4;
    }
    classes[cls].push_back(code);
  }
  // The lowest non-empty class wins, and within it the first open end found.
  for (const auto& list : classes) {
    if (!list.empty()) return FindCard(list.front(), hand);
  }
  return 0;
}

TEST(ChooseCard, AgreesWithTheLongFormOnPlayedPositions) {
  HandState state;
  DeckRng rng(77);
  TurnEngine engine(state, rng);
  int positions = 0;
  for (int hand = 0; hand < 400; ++hand) {
    engine.DealHand(hand != 0);
    engine.PressButton7();
    while (state.Turn >= 1 && state.Turn <= kSeatCount) {
      for (int seat = 1; seat <= kSeatCount; ++seat) {
        // At every position each seat's choice is compared, not only the seat to move, which
        // multiplies the positions checked.
        ASSERT_EQ(ChooseCard(state.Hand[seat], state.Table, state.MoveNumber),
                  ReferenceChoice(state.Hand[seat], state.Table, state.MoveNumber));
        ++positions;
      }
      // The local seat moves through PlayerLay or PassTurn, and the others through EngineTick, so
      // both paths of play are covered.
      if (state.Turn == kLocalSeat) {
        const int place = ChooseCard(state.Hand[3], state.Table, state.MoveNumber);
        if (place)
          engine.PlayerLay(place);
        else
          engine.PassTurn(3, true, true);
      } else {
        engine.EngineTick();
      }
    }
  }
  EXPECT_GT(positions, 40000);
}

TEST(ChooseCard, ResultIsALegalCardOrAPassOnlyWithoutOne) {
  HandState state;
  DeckRng rng(8);
  TurnEngine engine(state, rng);
  for (int hand = 0; hand < 200; ++hand) {
    engine.DealHand(hand != 0);
    engine.PressButton7();
    while (state.Turn >= 1 && state.Turn <= kSeatCount) {
      const int seat = state.Turn;
      const int place = ChooseCard(state.Hand[seat], state.Table, state.MoveNumber);
      // A pass is accepted only when the seat has no legal move.
      if (place == 0) {
        ASSERT_FALSE(HasLegalMove(state, seat));
        engine.PassTurn(seat, true, true);
      } else {
        ASSERT_TRUE(CanLay(state, state.Hand[seat][place]));
        ASSERT_TRUE(engine.LayCard(seat, place, true));
        // A seat that lays its last card ends the hand here, and the loop runs until Turn leaves 1
        // to kSeatCount.
        if (state.CardCount[seat] == 0) engine.EndHand();
      }
    }
  }
}

}  // namespace
}  // namespace corvane
