/*
 * Tests the strong computer player against the rules and the engine. Its choices must be legal,
 * and it may pass only when nothing is accepted. PlayOutWithKnownHands must book what the engine
 * books. The knowledge a seat gathers must never rule out a card the other seat really holds, and
 * the choice must not depend on how the hidden cards are split. Games must repeat exactly for the
 * same seed. Positions come from hand-built whole deals or from StrongMatch, which drives a
 * TurnEngine with seat 1 played by the strong player and seats 2 and 3 by the fixed player.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/computer_player.h"
#include "engine/deal.h"
#include "engine/rules.h"
#include "engine/strong_player.h"
#include "engine/turn_engine.h"
#include "test_cards.h"

namespace corvane {
namespace {

using test::Card;

// Small searches keep the tests quick under the sanitizers; the rules they check do not
// depend on the size.
constexpr StrongSettings kQuick{16, 64, 4};

// Sets one bit per card: (suit − 1) × kRanks + (rank − 1). Suit 1 rank 1 is bit 0, and suit 2 rank
// 3 is bit kRanks + 2.
DeckMask MaskOfCard(CardCode code) { return DeckMask{1} << ((CardSuit(code) - 1) * kRanks + (CardRank(code) - 1)); }

// Scans places 1..kSearchPlaces, skipping any that hold no card, whatever CardCount says.
DeckMask MaskOfHand(const HandPlaces& hand) {
  DeckMask mask = 0;
  for (int place = 1; place <= kSearchPlaces; ++place) {
    if (IsCard(hand[place])) mask |= MaskOfCard(hand[place]);
  }
  return mask;
}

// Clears all three per-place arrays of the seat, fills places from 1 with each card, its rank and
// a zero mark, then sorts. CardCount is not written here.
void SetHand(HandState& state, int seat, const std::vector<CardCode>& cards) {
  state.Hand[seat].fill(kEmptyCard);
  state.HandRank[seat].fill(kEmptyRank);
  state.HandMark[seat].fill(kEmptyRank);
  int place = 1;
  for (CardCode code : cards) {
    state.Hand[seat][place] = code;
    state.HandRank[seat][place] = static_cast<std::uint8_t>(CardRank(code));
    state.HandMark[seat][place] = 0;
    ++place;
  }
  SortHand(state, seat);
}

// The seats that move on a tick, and seat 3 through the player's commands, each by `choose`;
// `after` is told of every move.
void PlayHand(TurnEngine& engine, const std::function<int(const HandState&, int)>& choose,
              const std::function<void(int seat)>& after = nullptr) {
  // This is a reference to the engine's state, so every loop test sees the effect of the previous
  // move.
  HandState const& state = engine.State();
  // The loop stops once the phase leaves play, the hand goes inactive, or Turn leaves
  // 1..kSeatCount, as it does after EndHand.
  while (state.HandActive && state.Phase == kPhasePlay && state.Turn >= 1 && state.Turn <= kSeatCount) {
    const int seat = state.Turn;
    const int place = choose(state, seat);
    // A choice of 0 means pass, and it is checked against HasLegalMove first. A failed ASSERT here
    // returns from PlayHand only.
    if (place == 0) {
      ASSERT_FALSE(HasLegalMove(state, seat)) << "passed with a card to lay";
      ASSERT_TRUE(engine.PassTurn(seat, true, true));
    } else {
      ASSERT_TRUE(CanLay(state, state.Hand[seat][place])) << "chose a card the table refuses";
      ASSERT_TRUE(engine.LayCard(seat, place, true));
      // The lay does not end the hand by itself here, so EndHand is called as soon as the mover's
      // hand is empty.
      if (state.CardCount[seat] == 0) engine.EndHand();
    }
    if (after) after(seat);
  }
}

struct PositionCase {
  const char* name;
  std::vector<const char*> table;
  std::vector<const char*> hand;
  int moveNumber;
  std::vector<const char*> allowed;  // empty: pass
};

TEST(ChooseCardStrong, PicksALegalCardAndPassesOnlyWhenNothingIsAccepted) {
  // Each position is tried with three seeds. The chosen card must be one of the allowed ones, and
  // with nothing allowed the result must be 0.
  const PositionCase cases[] = {
      {"first move lays the nine of diamonds", {}, {"6ч", "Тп", "9ч", "9б", "8б"}, 1, {"9б"}},
      {"nothing accepted: pass", {"9б"}, {"6ч", "Тп", "7б"}, 2, {}},
      {"one card accepted: that card", {"9б"}, {"8б", "6ч", "Тп"}, 2, {"8б"}},
      {"several accepted: one of them", {"9б", "8б", "9к"}, {"7б", "8к", "Тч", "1к", "6п"}, 4, {"7б", "8к", "1к"}},
      {"nines and ends", {"9б", "1б", "8б"}, {"9ч", "9п", "Вб", "7б", "6к"}, 4, {"9ч", "9п", "Вб", "7б"}},
  };
  for (const PositionCase& c : cases) {
    HandState state;
    state.Table = test::TableOf({});
    DeckMask taken = 0;
    for (const char* laid : c.table) {
      const CardCode code = Card(laid);
      state.Table[CardSuit(code)][CardRank(code)] = code;
      taken |= MaskOfCard(code);
    }
    std::vector<CardCode> mine;
    for (const char* card : c.hand) {
      mine.push_back(Card(card));
      taken |= MaskOfCard(Card(card));
    }
    // The rest go to the other two seats in turn, so the position is a whole deal.
    std::vector<CardCode> others[2];
    // Every deck card not on the table or in seat 1's hand goes alternately to seats 2 and 3. This
    // keeps the search working on a complete deal.
    for (int number = 1, i = 0; number <= kDeckSize; ++number) {
      const CardCode code = CardFromNumber(number);
      if (!(taken & MaskOfCard(code))) others[i++ % 2].push_back(code);
    }
    SetHand(state, 1, mine);
    SetHand(state, 2, others[0]);
    SetHand(state, 3, others[1]);
    state.MoveNumber = c.moveNumber;
    state.Turn = 1;
    state.Phase = kPhasePlay;
    state.HandActive = true;
    for (std::uint64_t seed : {1ULL, 2ULL, 99ULL}) {
      const int place = ChooseCardStrong(state, 1, SeatKnowledge{}, seed, kQuick);
      if (c.allowed.empty()) {
        EXPECT_EQ(place, 0) << c.name;
        continue;
      }
      ASSERT_GE(place, 1) << c.name;
      const std::string chosen = test::Text(state.Hand[1][place]);
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), chosen), c.allowed.end()) << c.name << ": " << chosen;
    }
  }
}

// What the engine books for `seat` when every seat plays ChooseCard from this position on.
int EngineResultFrom(const HandState& position, int seat) {
  // Works on a copy, so the caller's position is untouched. BookResult moves the hand's outcome
  // into Score, so the difference is what the seat won or lost from this position.
  HandState state = position;
  DeckRng rng(0);
  TurnEngine engine(state, rng);
  const int before = state.Score[seat];
  PlayHand(engine, [](const HandState& s, int mover) { return ChooseCard(s.Hand[mover], s.Table, s.MoveNumber); });
  engine.BookResult(false);
  return state.Score[seat] - before;
}

TEST(PlayOutWithKnownHands, BooksWhatTheEngineBooksFromEveryPosition) {
  HandState state;
  DeckRng rng(41);
  TurnEngine engine(state, rng);
  int positions = 0;
  // The first hand starts a new game and later ones continue it. PressButton7 starts play after
  // each deal.
  for (int hand = 0; hand < 40; ++hand) {
    engine.DealHand(hand != 0);
    engine.PressButton7();
    PlayHand(engine, [&](const HandState& s, int seat) {
      // Move 1 is skipped. Every later position is checked for all three seats before the mover's
      // own card is chosen.
      if (s.MoveNumber > 1) {
        for (int who = 1; who <= kSeatCount; ++who) {
          EXPECT_EQ(PlayOutWithKnownHands(s, who), EngineResultFrom(s, who))
              << "hand " << hand << " move " << s.MoveNumber;
        }
        ++positions;
      }
      return ChooseCard(s.Hand[seat], s.Table, s.MoveNumber);
    });
  }
  EXPECT_GT(positions, 1000);
}

// Plays seeded hands with the strong player at seat 1 and the fixed one elsewhere, keeping
// alongside the seat's knowledge as the player itself builds it.
struct StrongMatch {
  // Members are built in declaration order, state then rng then engine, so the engine gets
  // references to objects that already exist.
  explicit StrongMatch(std::uint64_t dealSeed) : rng(dealSeed), engine(state, rng) {}

  // `visit` sees every position seat 1 is to move in, with the knowledge of that moment.
  void Play(int hands, const std::function<void(const HandState&, const SeatKnowledge&)>& visit) {
    for (int hand = 0; hand < hands; ++hand) {
      engine.DealHand(hand != 0);
      engine.PressButton7();
      PlayHand(
          engine,
          [&](const HandState& s, int seat) {
            // Seats 2 and 3 play the fixed ChooseCard. Seat 1 first updates its knowledge from
            // what happened since its last move, lets `visit` inspect the position, then asks the
            // strong seat.
            if (seat != 1) return ChooseCard(s.Hand[seat], s.Table, s.MoveNumber);
            ObserveBeforeMove(knowledge, s, seat);
            if (visit) visit(s, knowledge);
            return strong.Choose(s, seat);
          },
          [&](int seat) {
            if (seat == 1) {
              // `state` is the member the engine plays on, so both the knowledge and the strong
              // seat see the position just after seat 1's lay or pass.
              ObserveAfterMove(knowledge, state, seat);
              strong.AfterMove(state, seat);
            }
          });
    }
  }

  HandState state;
  DeckRng rng;
  TurnEngine engine;
  // The strong seat gets its own seed, 7, separate from the deal seed, and the quick search
  // settings.
  StrongComputerSeat strong{7, kQuick};
  SeatKnowledge knowledge;
};

TEST(SeatKnowledge, NeverRulesOutACardTheSeatHoldsAndRecordsTheCardsItLaid) {
  StrongMatch match(5);
  int ruledOut = 0;
  int seenLays = 0;
  match.Play(60, [&](const HandState& s, const SeatKnowledge& k) {
    for (int other : {2, 3}) {
      // A card a seat actually holds must never appear in its cannotHold mask. ruledOut counts
      // positions where some card was ruled out, to show the passes were read at all.
      EXPECT_EQ(k.cannotHold[other] & MaskOfHand(s.Hand[other]), 0U) << "seat " << other;
      ruledOut += k.cannotHold[other] != 0;
    }
    for (int i = 0; i < k.layCount; ++i) {
      const SeenLay& lay = k.lays[i];
      // A recorded card is on the table and was not there before it was laid.
      DeckMask onTable = 0;
      for (int row = 1; row <= kTableRows; ++row) {
        for (int column = 1; column <= kTableColumns; ++column) {
          if (IsCard(s.Table[row][column])) onTable |= MaskOfCard(s.Table[row][column]);
        }
      }
      // Each recorded lay, its main card and the other mask, must be on the table now and absent
      // from the table as it stood before that lay. Seat 1's own lays are never recorded.
      EXPECT_EQ((lay.card | lay.other) & ~onTable, 0U);
      EXPECT_EQ((lay.card | lay.other) & lay.tableBefore, 0U);
      EXPECT_NE(lay.seat, 1);
      ++seenLays;
    }
  });
  EXPECT_GT(ruledOut, 0) << "passes were never read";
  EXPECT_GT(seenLays, 0);
}

TEST(ChooseCardStrong, SameChoiceWhateverTheOtherSeatsHold) {
  StrongMatch match(12);
  DeckRng redeal(3);
  int searched = 0;
  match.Play(30, [&](const HandState& s, const SeatKnowledge& k) {
    // The same table, hand, counts and knowledge, the other seats' cards dealt anew.
    HandState other = s;
    // The cards of seats 2 and 3 are pooled, shuffled with a Fisher–Yates pass driven by redeal,
    // and split back with the original counts.
    std::vector<CardCode> hidden;
    for (int seat : {2, 3}) {
      for (int place = 1; place <= s.CardCount[seat]; ++place) hidden.push_back(s.Hand[seat][place]);
    }
    for (std::size_t i = hidden.size(); i > 1; --i)
      std::swap(hidden[i - 1], hidden[redeal.Below(static_cast<std::uint32_t>(i))]);
    SetHand(other, 2, {hidden.begin(), hidden.begin() + s.CardCount[2]});
    SetHand(other, 3, {hidden.begin() + s.CardCount[2], hidden.end()});
    // `other` is a copy of `s`, and SetHand leaves CardCount alone, so this checks that the new
    // split kept the counts.
    ASSERT_EQ(other.CardCount, s.CardCount);
    for (std::uint64_t seed : {11ULL, 12ULL}) {
      // Seat 1's hand is the same in both positions, so the chosen cards are compared as text for
      // each seed.
      EXPECT_EQ(test::Text(s.Hand[1][ChooseCardStrong(s, 1, k, seed, kQuick)]),
                test::Text(other.Hand[1][ChooseCardStrong(other, 1, k, seed, kQuick)]));
    }
    // The seat input too, which first reads what happened since its last move.
    StrongComputerSeat seatHere = match.strong;
    StrongComputerSeat seatThere = match.strong;
    EXPECT_EQ(test::Text(s.Hand[1][seatHere.Choose(s, 1)]), test::Text(other.Hand[1][seatThere.Choose(other, 1)]));
    int legal = 0;
    // Counts seat 1's layable cards. Only positions with more than one legal card test the search,
    // and more than 30 of them are required.
    for (int place = 1; place <= s.CardCount[1]; ++place) legal += CanLay(s, s.Hand[1][place]);
    searched += legal > 1;
  });
  EXPECT_GT(searched, 30) << "too few positions with a real choice";
}

TEST(StrongComputerSeat, SameSeedSameGameAndTheSeedMatters) {
  // Plays 25 hands from deal seed 21. One StrongComputerSeat object is the input of seats 1 and 2,
  // and seat 3 plays ChooseCard through PlayerLay or PassTurn. After each step the trace records
  // MoveNumber × 100 + Bank, and after each hand Score[1] × 1000 + Score[2].
  auto movesOf = [](std::uint64_t seed) {
    HandState state;
    DeckRng rng(21);
    TurnEngine engine(state, rng);
    StrongComputerSeat strong(seed, kQuick);
    engine.SetSeatInput(1, &strong);
    engine.SetSeatInput(2, &strong);
    std::vector<int> moves;
    for (int hand = 0; hand < 25; ++hand) {
      engine.DealHand(hand != 0);
      engine.PressButton7();
      while (state.Phase == kPhasePlay && state.Turn >= 1 && state.Turn <= kSeatCount) {
        if (state.Turn == kLocalSeat) {
          const int place = ChooseCard(state.Hand[3], state.Table, state.MoveNumber);
          if (place)
            engine.PlayerLay(place);
          else
            engine.PassTurn(3, true, true);
        } else {
          // On the other seats' turns the engine asks their registered input during the tick.
          engine.EngineTick();
        }
        moves.push_back(state.MoveNumber * 100 + state.Bank);
      }
      moves.push_back(state.Score[1] * 1000 + state.Score[2]);
    }
    return moves;
  };
  const std::vector<int> first = movesOf(4);
  // The deal seed stays 21 throughout, so any difference between the runs comes from the strong
  // player's seed.
  EXPECT_EQ(first, movesOf(4));
  EXPECT_NE(first, movesOf(5));
}

}  // namespace
}  // namespace corvane
