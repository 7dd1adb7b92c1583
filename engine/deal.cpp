/*
 * Fills the deck, deals it to the seats and keeps each seat's hand compact and sorted. Each deck
 * position and hand place holds a code, its rank number and a mark in parallel arrays, and every
 * function here moves the three together. Shuffle or SetDeck fill positions 1..36, DistributeDeck
 * copies consecutive blocks into hands, and SortHand and RemoveFromHand keep a hand's cards packed
 * from place 1.
 */
#include "engine/deal.h"

namespace corvane {
namespace {

void SetDeckPosition(HandState& state, int position, CardCode code) {
  state.DeckCode[position] = code;
  state.DeckRank[position] = static_cast<std::uint8_t>(CardRank(code));
  // Every freshly filled deck position starts with mark 0.
  state.DeckMark[position] = 0;
}

// Position of a suit in the holding order hearts, clubs, diamonds, spades.
constexpr std::array<int, kSuits + 1> kSuitSortPosition = {0, 0, 2, 1, 3};

// Holding order first, then rank: the seven of clubs gives 1 × 9 + 2 = 11, ahead of the six of
// diamonds at 2 × 9 + 1 = 19.
int SortKey(CardCode code) { return kSuitSortPosition[CardSuit(code)] * kRanks + CardRank(code); }

}  // namespace

void Shuffle(HandState& state, DeckRng& rng) {
  std::array<int, kDeckSize> numbers{};
  for (int i = 0; i < kDeckSize; ++i) numbers[i] = i + 1;
  for (int i = kDeckSize - 1; i > 0; --i) {
    // Fisher–Yates from the last position down, taking exactly 35 draws in a fixed order.
    std::swap(numbers[i], numbers[rng.Below(static_cast<std::uint32_t>(i + 1))]);
  }
  for (int p = 1; p <= kDeckSize; ++p) SetDeckPosition(state, p, CardFromNumber(numbers[p - 1]));
}

bool SetDeck(HandState& state, const DeckCards& deck) {
  std::array<bool, kDeckSize + 1> seen{};
  // Every code is checked before any is written, so a rejected deck leaves the state unchanged.
  for (CardCode code : deck) {
    const int number = CardNumber(code);
    if (number == 0 || seen[number]) return false;
    seen[number] = true;
  }
  for (int p = 1; p <= kDeckSize; ++p) SetDeckPosition(state, p, deck[p - 1]);
  return true;
}

void ClearHands(HandState& state) {
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    for (int place = 1; place <= kHandCapacity; ++place) {
      state.Hand[seat][place] = kEmptyCard;
      // All kHandCapacity places are cleared, with rank and mark both set to kEmptyRank.
      state.HandRank[seat][place] = kEmptyRank;
      state.HandMark[seat][place] = kEmptyRank;
    }
    state.CardCount[seat] = 0;
  }
}

void DistributeDeck(HandState& state) {
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    for (int place = 1; place <= kHandMax; ++place) {
      // Seat s takes the block of kHandMax positions starting at (s - 1) × kHandMax + 1.
      const int position = (seat - 1) * kHandMax + place;
      state.Hand[seat][place] = state.DeckCode[position];
      state.HandRank[seat][place] = state.DeckRank[position];
      state.HandMark[seat][place] = state.DeckMark[position];
    }
    state.CardCount[seat] = kHandMax;
  }
}

void SortHand(HandState& state, int seat) {
  if (seat < 1 || seat > kSeatCount) return;
  HandPlaces& hand = state.Hand[seat];
  auto& rank = state.HandRank[seat];
  auto& mark = state.HandMark[seat];
  // Compact the cards to the front (stray bytes drop out) and note whether they are in order:
  // after a card is laid from a sorted hand they always are.
  int count = 0;
  int lastKey = -1;
  bool ordered = true;
  for (int place = 1; place <= kHandMax; ++place) {
    const CardCode code = hand[place];
    if (!IsCard(code)) continue;
    ++count;
    const int key = SortKey(code);
    ordered = ordered && key >= lastKey;
    lastKey = key;
    // The write place `count` never passes the place being read, so no unread card is overwritten.
    hand[count] = code;
    rank[count] = static_cast<std::uint8_t>(CardRank(code));
    mark[count] = mark[place];
  }
  for (int place = count + 1; place <= kHandMax; ++place) {
    hand[place] = kEmptyCard;
    rank[place] = kEmptyRank;
    mark[place] = kEmptyRank;
  }
  if (!ordered) {
    // Insertion keeps equal keys in place order, as a scan suit by suit, rank by rank would.
    for (int i = 2; i <= count; ++i) {
      const CardCode code = hand[i];
      const std::uint8_t cardRank = rank[i];
      const std::uint8_t cardMark = mark[i];
      const int key = SortKey(code);
      int j = i;
      while (j > 1 && SortKey(hand[j - 1]) > key) {
        hand[j] = hand[j - 1];
        rank[j] = rank[j - 1];
        mark[j] = mark[j - 1];
        --j;
      }
      hand[j] = code;
      rank[j] = cardRank;
      mark[j] = cardMark;
    }
  }
  // CardCount becomes the number of real cards found; anything that was not a card is dropped.
  state.CardCount[seat] = count;
}

void RemoveFromHand(HandState& state, int seat, int place) {
  HandPlaces& hand = state.Hand[seat];
  auto& rank = state.HandRank[seat];
  auto& mark = state.HandMark[seat];
  if (seat < 1 || seat > kSeatCount || place < 1 || place > state.CardCount[seat]) return;
  int last = place;
  // Later cards move up one place, so a sorted hand stays sorted and the freed last place is
  // cleared.
  for (int next = place + 1; next <= state.CardCount[seat]; ++next, ++last) {
    hand[last] = hand[next];
    rank[last] = rank[next];
    mark[last] = mark[next];
  }
  hand[last] = kEmptyCard;
  rank[last] = kEmptyRank;
  mark[last] = kEmptyRank;
  --state.CardCount[seat];
}

int FindCard(CardCode code, const HandPlaces& hand) {
  // Searched from the top place down, so with a duplicate the higher place is returned; 0 when
  // absent.
  for (int place = kSearchPlaces; place >= 1; --place) {
    if (hand[place] == code) return place;
  }
  return 0;
}

bool HasCard(CardCode code, const HandPlaces& hand) { return FindCard(code, hand) != 0; }

int SeatWithNineOfDiamonds(const HandState& state) {
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    for (int place = 1; place <= kHandMax; ++place) {
      if (state.Hand[seat][place] == kNineOfDiamonds) return seat;
    }
  }
  // 0 when no seat holds it, as after ClearHands.
  return 0;
}

}  // namespace corvane
