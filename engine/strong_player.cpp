#include "engine/strong_player.h"

#include <array>
#include <bit>

#include "engine/computer_player.h"
#include "engine/deal.h"
#include "engine/turn_engine.h"

namespace corvane {
namespace {

// Suit s holds bits 9(s-1) .. 9(s-1)+8, rank r at bit r-1 of its suit: a row is one 9-bit field.
constexpr int kSuitBits = kRanks;
constexpr std::uint32_t kAllRanks = 0x1FF;
constexpr int kNineBit = kNineRank - 1;
constexpr DeckMask kFullDeck = (DeckMask{1} << kDeckSize) - 1;

constexpr DeckMask Bit(int rank, int suit) { return DeckMask{1} << ((suit - 1) * kSuitBits + (rank - 1)); }
constexpr std::uint32_t RowOf(DeckMask mask, int suit) {
  return static_cast<std::uint32_t>(mask >> ((suit - 1) * kSuitBits)) & kAllRanks;
}

DeckMask MaskOf(CardCode code) { return IsCard(code) ? Bit(CardRank(code), CardSuit(code)) : 0; }

DeckMask HeldCards(const HandPlaces& hand) {
  DeckMask mask = 0;
  for (int place = 1; place <= kSearchPlaces; ++place) mask |= MaskOf(hand[place]);
  return mask;
}

DeckMask LaidCards(const TableGrid& table) {
  DeckMask mask = 0;
  for (int row = 1; row <= kTableRows; ++row) {
    for (int column = 1; column <= kTableColumns; ++column) {
      if (table[row][column] != kEmptyCard) mask |= Bit(column, row);
    }
  }
  return mask;
}

// Tables over one row's 9-bit field, built once: the open ends of a laid row, and the
// preference class of ChooseCard for a card of a rank given the seat's cards of its suit.
struct RowTables {
  std::array<std::uint32_t, 512> open{};
  std::array<std::array<std::uint8_t, 512>, kRanks + 1> moveClass{};
};

RowTables MakeRowTables() {
  RowTables t;
  for (std::uint32_t laid = 0; laid < 512; ++laid) {
    if (!(laid & (1U << kNineBit))) {
      t.open[laid] = 1U << kNineBit;
      continue;
    }
    const int low = std::countr_zero(laid);
    const int high = 31 - std::countl_zero(laid);
    std::uint32_t open = 0;
    if (low > 0) open |= 1U << (low - 1);
    if (high < kRanks - 1) open |= 1U << (high + 1);
    t.open[laid] = open;
  }
  // The class comes from the fixed player itself, so playouts follow it exactly.
  for (int rank = 1; rank <= kRanks; ++rank) {
    for (std::uint32_t held = 0; held < 512; ++held) {
      HandPlaces hand;
      hand.fill(kEmptyCard);
      int place = 1;
      for (int r = 1; r <= kRanks; ++r) {
        if (held & (1U << (r - 1))) hand[place++] = MakeCard(r, 1);
      }
      t.moveClass[rank][held] = static_cast<std::uint8_t>(ClassifyMove(MakeCard(rank, 1), hand));
    }
  }
  return t;
}

const RowTables& Tables() {
  static const RowTables tables = MakeRowTables();
  return tables;
}

DeckMask OpenMask(DeckMask laid, const RowTables& t) {
  DeckMask open = 0;
  for (int suit = 1; suit <= kSuits; ++suit) {
    open |= DeckMask{t.open[RowOf(laid, suit)]} << ((suit - 1) * kSuitBits);
  }
  return open;
}

// ChooseCard on masks (after the first move): the first card of the best class, walking the
// open ends per suit, the lower end before the upper. 0 when nothing may be laid.
DeckMask FixedChoice(DeckMask held, DeckMask laid, const RowTables& t) {
  DeckMask best = 0;
  int bestClass = 99;
  for (int suit = 1; suit <= kSuits; ++suit) {
    std::uint32_t open = t.open[RowOf(laid, suit)] & RowOf(held, suit);
    const std::uint32_t heldRow = RowOf(held, suit);
    while (open) {
      const int bit = std::countr_zero(open);
      open &= open - 1;
      const int cls = t.moveClass[bit + 1][heldRow];
      if (cls < bestClass) {
        bestClass = cls;
        best = Bit(bit + 1, suit);
      }
    }
  }
  return best;
}

// One hand reduced to what a playout needs.
struct Position {
  Array1<DeckMask, kSeatCount> hand{};
  DeckMask laid = 0;
  int turn = 1;
  int bank = 0;
};

// Plays to the end of the hand with ChooseCard at every seat; returns what `seat` gains from
// here on: minus its passes, minus its cards left if it loses, plus the pot if it wins.
int PlayOut(Position p, int seat, const RowTables& t) {
  int value = 0;
  constexpr int kPass = 2;
  // Every pass is followed within three moves by a card or the hand is stuck; 36 cards bound it.
  for (int step = 0; step < 4 * kDeckSize; ++step) {
    const int mover = p.turn;
    const DeckMask card = FixedChoice(p.hand[mover], p.laid, t);
    if (card == 0) {
      p.bank += kPass;
      if (mover == seat) value -= kPass;
    } else {
      p.hand[mover] &= ~card;
      p.laid |= card;
      if (p.hand[mover] == 0) {
        int left = 0;
        for (int s = 1; s <= kSeatCount; ++s) left += std::popcount(p.hand[s]);
        if (mover == seat) return value + p.bank + left;
        return value - std::popcount(p.hand[seat]);
      }
    }
    p.turn = NextSeat(mover);
  }
  return value;
}

// A small, fast generator: deterministic for its seed on every platform.
struct SplitMix {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  std::uint32_t Below(std::uint32_t bound) { return static_cast<std::uint32_t>((Next() >> 32) * bound >> 32); }
};

// How many of the seen lays ChooseCard would not have made from these hands; stops counting
// above `limit`. Walks back from now, giving each seat back the cards it laid.
int Mismatches(const SeatKnowledge& k, Array1<DeckMask, kSeatCount> hand, int limit, const RowTables& t) {
  int misses = 0;
  for (int i = k.layCount - 1; i >= 0 && misses <= limit; --i) {
    const SeenLay& lay = k.lays[i];
    if (lay.other == 0) {
      hand[lay.seat] |= lay.card;
      misses += FixedChoice(hand[lay.seat], lay.tableBefore, t) != lay.card;
      continue;
    }
    // Either order of the pair, if the table allows it; the one that explains more counts.
    const int first = lay.seat;
    const int second = NextSeat(first);
    auto cost = [&](DeckMask x, DeckMask y) {
      const DeckMask open = OpenMask(lay.tableBefore, t);
      if (!(open & x) || !(OpenMask(lay.tableBefore | x, t) & y)) return 3;
      return int(FixedChoice(hand[first] | x, lay.tableBefore, t) != x) +
             int(FixedChoice(hand[second] | y, lay.tableBefore | x, t) != y);
    };
    const int straight = cost(lay.card, lay.other);
    const int swapped = cost(lay.other, lay.card);
    const bool keep = straight <= swapped;
    hand[first] |= keep ? lay.card : lay.other;
    hand[second] |= keep ? lay.other : lay.card;
    misses += keep ? straight : swapped;
  }
  return misses;
}

int LastPasses(int paidIn) { return paidIn < 0 ? -paidIn / 2 : 0; }

}  // namespace

void ObserveBeforeMove(SeatKnowledge& k, const HandState& state, int seat) {
  const DeckMask laidNow = LaidCards(state.Table);
  const int first = NextSeat(seat);
  const int second = NextSeat(first);
  std::array<int, 2> movers{first, second};
  int moverCount = 2;
  DeckMask table = k.laid;
  Array1<int, kSeatCount> paidBefore = k.paidIn;

  const bool continues = k.konCount == state.KonCount && (k.laid & ~laidNow) == 0;
  if (!continues) {
    // A new hand: replay it from the ante if only the one or two seats before this one moved.
    k.cannotHold = {};
    k.layCount = 0;
    table = 0;
    constexpr int kAnte = -2;
    paidBefore = {kAnte, kAnte, kAnte, kAnte};
    int moves = std::popcount(laidNow);
    for (int s = 1; s <= kSeatCount; ++s) moves += LastPasses(state.PaidIn[s] - kAnte);
    if (moves > 2) {
      k.konCount = -1;  // joined a hand under way: nothing to learn
      return;
    }
    moverCount = moves;
    if (moves == 1) movers[0] = second;
  }
  const DeckMask newCards = laidNow & ~table;
  int passes = 0;
  for (int i = 0; i < moverCount; ++i) passes += LastPasses(state.PaidIn[movers[i]] - paidBefore[movers[i]]);
  if (std::popcount(newCards) + passes != moverCount) {
    k.cannotHold = {};  // something happened that this view cannot explain
    k.layCount = 0;
    return;
  }
  const RowTables& t = Tables();
  if (std::popcount(newCards) == 2) {
    constexpr DeckMask kNineOfDiamondsBit = Bit(kNineRank, 2);
    if (table == 0) {
      // The hand's first two moves: the nine of diamonds first, it is forced.
      k.lays[k.layCount++] = SeenLay{movers[1], newCards & ~kNineOfDiamondsBit, 0, kNineOfDiamondsBit};
      return;
    }
    // Both laid, in an order the table does not show: kept as a pair.
    const DeckMask low = newCards & (~newCards + 1);
    k.lays[k.layCount++] = SeenLay{movers[0], low, newCards & ~low, table};
    return;
  }
  for (int i = 0; i < moverCount; ++i) {
    const int mover = movers[i];
    if (state.PaidIn[mover] != paidBefore[mover]) {
      k.cannotHold[mover] |= OpenMask(table, t);
    } else if (newCards != 0) {
      // The only card laid since: the one the other mover's pass saw. The nine of diamonds on
      // the first move is forced and tells nothing.
      if (table != 0 && k.layCount < kDeckSize) k.lays[k.layCount++] = SeenLay{mover, newCards, 0, table};
      table |= newCards;
    }
  }
}

void ObserveAfterMove(SeatKnowledge& k, const HandState& state, int /*seat*/) {
  k.konCount = state.KonCount;
  k.laid = LaidCards(state.Table);
  k.paidIn = state.PaidIn;
}

int PlayOutWithKnownHands(const HandState& state, int seat) {
  Position p;
  for (int s = 1; s <= kSeatCount; ++s) p.hand[s] = HeldCards(state.Hand[s]);
  p.laid = LaidCards(state.Table);
  p.turn = state.Turn;
  p.bank = state.Bank;
  return PlayOut(p, seat, Tables());
}

int ChooseCardStrong(const HandState& state, int seat, const SeatKnowledge& knowledge, std::uint64_t seed,
                     const StrongSettings& settings) {
  const HandPlaces& hand = state.Hand[seat];
  const int fixed = ChooseCard(hand, state.Table, state.MoveNumber);
  if (state.MoveNumber == 1 || fixed == 0) return fixed;
  const RowTables& t = Tables();
  const DeckMask mine = HeldCards(hand);
  const DeckMask laid = LaidCards(state.Table);
  DeckMask playable = mine & OpenMask(laid, t);
  if (std::popcount(playable) <= 1) return fixed;

  const int a = NextSeat(seat);
  const int b = NextSeat(a);
  const DeckMask unseen = kFullDeck & ~laid & ~mine;
  const int countA = state.CardCount[a];
  const int countB = state.CardCount[b];
  if (countA < 0 || countB < 0 || std::popcount(unseen) != countA + countB) return fixed;

  // The cards one seat cannot hold are the other's; the rest are dealt at random.
  DeckMask toB = unseen & knowledge.cannotHold[a];
  DeckMask toA = unseen & knowledge.cannotHold[b] & ~toB;
  if (std::popcount(toA) > countA || std::popcount(toB) > countB) toA = toB = 0;
  const DeckMask freeCards = unseen & ~toA & ~toB;
  std::array<DeckMask, kDeckSize> freeBits{};
  int freeCount = 0;
  for (DeckMask m = freeCards; m; m &= m - 1) freeBits[freeCount++] = m & (~m + 1);
  const int moreForA = countA - std::popcount(toA);

  // The fixed choice first, so that it wins ties.
  std::array<DeckMask, 8> candidates{};
  int candidateCount = 0;
  const DeckMask fixedCard = MaskOf(hand[fixed]);
  candidates[candidateCount++] = fixedCard;
  for (DeckMask m = playable & ~fixedCard; m && candidateCount < 8; m &= m - 1) {
    candidates[candidateCount++] = m & (~m + 1);
  }
  int deals = settings.deals;
  if (deals * candidateCount > settings.playoutBudget) deals = settings.playoutBudget / candidateCount;
  if (deals < 1) deals = 1;

  SplitMix rng{seed};
  std::array<long long, 8> totals{};
  const int tries = knowledge.layCount > 0 && settings.triesPerDeal > 1 ? settings.triesPerDeal : 1;
  for (int deal = 0; deal < deals; ++deal) {
    Position p;
    int fewest = kDeckSize + 1;
    for (int attempt = 0; attempt < tries && fewest > 0; ++attempt) {
      Array1<DeckMask, kSeatCount> hands{};
      hands[seat] = mine;
      hands[a] = toA;
      hands[b] = toB;
      for (int i = 0; i < freeCount; ++i) {
        const int j = i + static_cast<int>(rng.Below(static_cast<std::uint32_t>(freeCount - i)));
        std::swap(freeBits[i], freeBits[j]);
        (i < moreForA ? hands[a] : hands[b]) |= freeBits[i];
      }
      const int misses = tries > 1 ? Mismatches(knowledge, hands, fewest - 1, t) : 0;
      if (misses < fewest) {
        fewest = misses;
        p.hand = hands;
      }
    }
    p.laid = laid;
    p.bank = state.Bank;
    for (int c = 0; c < candidateCount; ++c) {
      Position q = p;
      q.hand[seat] &= ~candidates[c];
      q.laid |= candidates[c];
      q.turn = a;
      // Two cards or more are held (two are playable), so this card never ends the hand.
      totals[c] += PlayOut(q, seat, t);
    }
  }
  int best = 0;
  for (int c = 1; c < candidateCount; ++c) {
    if (totals[c] > totals[best]) best = c;
  }
  const int suit = std::countr_zero(candidates[best]) / kSuitBits + 1;
  const int rank = std::countr_zero(candidates[best]) % kSuitBits + 1;
  return FindCard(MakeCard(rank, suit), hand);
}

int StrongComputerSeat::Choose(const HandState& state, int seat) {
  if (seat < 1 || seat > kSeatCount) return 0;
  SeatKnowledge& k = knowledge_[seat];
  ObserveBeforeMove(k, state, seat);
  // One stream of seeds per instance: the n-th decision always searches the same deals.
  SplitMix mix{seed_ + ++decisions_ * 0xD1B54A32D192ED03ULL};
  return ChooseCardStrong(state, seat, k, mix.Next(), settings_);
}

void StrongComputerSeat::AfterMove(const HandState& state, int seat) {
  if (seat >= 1 && seat <= kSeatCount) ObserveAfterMove(knowledge_[seat], state, seat);
}

void StrongComputerSeat::TakeTurn(TurnEngine& engine, int seat) {
  const int place = Choose(engine.State(), seat);
  if (place != 0) {
    engine.LayCard(seat, place, true);
  } else {
    engine.PassTurn(seat, true, true);
  }
  AfterMove(engine.State(), seat);
}

}  // namespace corvane
