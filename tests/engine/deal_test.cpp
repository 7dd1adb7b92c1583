/*
 * Tests the deal. Shuffle must give each card once, the same deck for the same seed, and every
 * card equally often at every position. SortHand and RemoveFromHand keep codes, ranks and marks
 * together, in suit order, with empty places at the end. FindCard searches the places, and
 * DealHand gives kHandMax cards to each seat and the first turn to the holder of the nine of
 * diamonds.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/deal.h"
#include "engine/deck_text.h"
#include "engine/turn_engine.h"
#include "test_cards.h"

namespace corvane {
namespace {

using test::Card;
using test::Texts;

TEST(Shuffle, GivesEachCardOnceWithRankAndMarkZero) {
  HandState state;
  DeckRng rng(1);
  for (int round = 0; round < 200; ++round) {
    Shuffle(state, rng);
    // Seen counts by deck number, 1 to kDeckSize; index 0 would catch an empty code.
    std::array<int, kDeckSize + 1> seen{};
    for (int p = 1; p <= kDeckSize; ++p) {
      ++seen[CardNumber(state.DeckCode[p])];
      // DeckRank must mirror each card's rank, and every DeckMark starts at 0.
      EXPECT_EQ(state.DeckRank[p], CardRank(state.DeckCode[p]));
      EXPECT_EQ(state.DeckMark[p], 0);
    }
    for (int n = 1; n <= kDeckSize; ++n) ASSERT_EQ(seen[n], 1) << "card " << n << " round " << round;
  }
}

// A change of the generator, the shuffle or the seeding shows here at once.
TEST(Shuffle, SeededDeckIsStable) {
  HandState state;
  DeckRng rng(20261212);
  Shuffle(state, rng);
  // The whole deck is compared as UTF-8 text; value() also requires the conversion from code page
  // 1251 to succeed.
  EXPECT_EQ(
      Cp1251ToUtf8(FormatDeckText(DeckOf(state))).value(),
      "Тп 1б 8к 9п 6к Дч 8б 7к Дп 6б 9б Кб 1ч Кп 8п Вч 9к Вб 1к Тч 6ч Вп Кк Кч 1п 7б 8ч 6п Дб 9ч 7п Тк Вк 7ч Дк Тб");
}

// Every card must be equally likely at every position; a biased shuffle (for example swapping
// each position with any position) skews these counts far beyond the bounds.
TEST(Shuffle, PositionsAreUniform) {
  HandState state;
  DeckRng rng(99);
  constexpr int kRounds = 36000;
  // Count is indexed [position][deck number], with index 0 unused.
  std::array<std::array<int, kDeckSize + 1>, kDeckSize + 1> count{};
  for (int round = 0; round < kRounds; ++round) {
    Shuffle(state, rng);
    for (int p = 1; p <= kDeckSize; ++p) ++count[p][CardNumber(state.DeckCode[p])];
  }
  // Expected 1000 per cell, standard deviation about 31; 6 sigma either way.
  for (int p = 1; p <= kDeckSize; ++p) {
    for (int n = 1; n <= kDeckSize; ++n) {
      ASSERT_GT(count[p][n], 810) << "position " << p << " card " << n;
      ASSERT_LT(count[p][n], 1190) << "position " << p << " card " << n;
    }
  }
}

TEST(SortHand, OrdersHeartsClubsDiamondsSpadesAscendingAndCompacts) {
  HandState state;
  ClearHands(state);
  const char* cards[] = {"Тп", "6ч", "9б", "Вк", "7ч"};
  // The places have gaps between them, so sorting must also pack the cards from place 1.
  const int places[] = {1, 3, 4, 8, 12};  // with gaps between them
  for (int i = 0; i < 5; ++i) {
    state.Hand[2][places[i]] = Card(cards[i]);
    state.HandRank[2][places[i]] = static_cast<std::uint8_t>(CardRank(Card(cards[i])));
    // Marks 10 to 14 tag each card, so the test can follow where each one went: 6ч had mark 11 and
    // lands at place 1, Тп had 10 and lands at place 5.
    state.HandMark[2][places[i]] = static_cast<std::uint8_t>(10 + i);
  }
  SortHand(state, 2);
  EXPECT_EQ(Texts(state.Hand[2], 1, 6), (std::vector<std::string>{"6ч", "7ч", "Вк", "9б", "Тп", "##"}));
  EXPECT_EQ(state.CardCount[2], 5);
  // Marks travel with their cards; empty places carry rank and mark 99.
  EXPECT_EQ(state.HandMark[2][1], 11);
  EXPECT_EQ(state.HandMark[2][5], 10);
  // Place 4 now holds 9б, whose rank is kNineRank.
  EXPECT_EQ(state.HandRank[2][4], kNineRank);
  for (int place = 6; place <= kHandMax; ++place) {
    EXPECT_EQ(state.HandRank[2][place], kEmptyRank);
    EXPECT_EQ(state.HandMark[2][place], kEmptyRank);
  }
}

TEST(SortHand, DropsBytesThatAreNotCards) {
  HandState state;
  ClearHands(state);
  // The bytes that are not a card are dropped, and Кп moves up to place 1.
  state.Hand[1][1] = CardCode{'x', 'y'};
  state.Hand[1][2] = Card("Кп");
  SortHand(state, 1);
  EXPECT_EQ(state.Hand[1][1], Card("Кп"));
  EXPECT_EQ(state.Hand[1][2], kEmptyCard);
  EXPECT_EQ(state.CardCount[1], 1);
}

TEST(RemoveFromHand, ClosesTheGapLikeSortingWould) {
  HandState state;
  DeckRng rng(5);
  Shuffle(state, rng);
  ClearHands(state);
  // After ClearHands, DistributeDeck deals the shuffled deck into the hands; only seat 1 is
  // sorted.
  DistributeDeck(state);
  SortHand(state, 1);
  // Places are removed in mixed order, from a hand that shrinks each round. Each result is
  // compared with blanking that place in a copy and sorting it.
  for (int place : {12, 1, 5, 3}) {
    HandState sorted = state;
    sorted.Hand[1][place] = kEmptyCard;
    SortHand(sorted, 1);
    RemoveFromHand(state, 1, place);
    ASSERT_EQ(state.Hand[1], sorted.Hand[1]) << "place " << place;
    ASSERT_EQ(state.HandRank[1], sorted.HandRank[1]);
    ASSERT_EQ(state.CardCount[1], sorted.CardCount[1]);
  }
}

TEST(FindCard, SearchesPlacesOneToEighteenLastPlaceWins) {
  HandPlaces hand;
  hand.fill(kEmptyCard);
  hand[2] = Card("9б");
  hand[17] = Card("9б");
  // Place 19 lies past the searched places, so Тп is not found.
  hand[19] = Card("Тп");  // beyond the searched places
  // With two copies, the later place, 17, is returned.
  EXPECT_EQ(FindCard(Card("9б"), hand), 17);
  EXPECT_TRUE(HasCard(Card("9б"), hand));
  EXPECT_EQ(FindCard(Card("Тп"), hand), 0);
  EXPECT_FALSE(HasCard(Card("Тп"), hand));
  EXPECT_EQ(FindCard(Card("6ч"), hand), 0);
}

TEST(DealHand, EachSeatGetsTwelveAndTheNineOfDiamondsHolderStarts) {
  HandState state;
  DeckRng rng(3);
  TurnEngine engine(state, rng);
  for (int round = 0; round < 50; ++round) {
    ASSERT_TRUE(engine.DealHand(round != 0));
    std::array<int, kDeckSize + 1> seen{};
    for (int seat = 1; seat <= kSeatCount; ++seat) {
      EXPECT_EQ(state.CardCount[seat], kHandMax);
      for (int place = 1; place <= kHandMax; ++place) ++seen[CardNumber(state.Hand[seat][place])];
      // The place after the last dealt one must stay empty.
      EXPECT_EQ(state.Hand[seat][kHandMax + 1], kEmptyCard);
    }
    for (int n = 1; n <= kDeckSize; ++n) ASSERT_EQ(seen[n], 1);
    EXPECT_TRUE(HasCard(kNineOfDiamonds, state.Hand[state.Turn]));
    EXPECT_EQ(state.MoveNumber, 1);
    EXPECT_EQ(state.Phase, kPhaseDealt);
  }
}

TEST(DealHand, NineOfDiamondsAtPositionThirtyGivesSeatThree) {
  DeckCards deck{};
  int next = 0;
  for (int n = 1; n <= kDeckSize; ++n) {
    if (CardFromNumber(n) != kNineOfDiamonds) deck[next++] = CardFromNumber(n);
  }
  // Positions 1..29 then the nine of diamonds at 30.
  for (int i = kDeckSize - 1; i > 29; --i) deck[i] = deck[i - 1];
  deck[29] = kNineOfDiamonds;
  HandState state;
  DeckRng rng(0);
  TurnEngine engine(state, rng);
  ASSERT_TRUE(engine.DealGivenDeck(deck, false));
  // With the nine of diamonds at position 30, the deal puts it in seat 3's hand, and that seat
  // starts.
  EXPECT_EQ(state.Turn, 3);
  EXPECT_EQ(state.DeckCode[30], kNineOfDiamonds);
}

}  // namespace
}  // namespace corvane
