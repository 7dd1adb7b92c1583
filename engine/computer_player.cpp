#include "engine/computer_player.h"

#include <array>
#include <bit>
#include <cstdint>

#include "engine/deal.h"

namespace corvane {
namespace {

// Cards as bits: suit s occupies bits 9(s-1) .. 9(s-1)+8, rank r bit r-1 of its suit's nine.
// Working on masks keeps the choice free of allocation and nearly free of branches.
using CardMask = std::uint64_t;
using SuitMask = std::uint32_t;  // 9 bits, bit r-1 for rank r
constexpr SuitMask kAllRanks = 0x1FF;
constexpr int kNineBit = kNineRank - 1;

constexpr CardMask Bit(int rank, int suit) { return CardMask{1} << ((suit - 1) * kRanks + (rank - 1)); }
constexpr SuitMask OfSuit(CardMask mask, int suit) {
  return static_cast<SuitMask>(mask >> ((suit - 1) * kRanks)) & kAllRanks;
}

// All cards of one rank, and all cards of one suit, by character byte: their AND is the bit of
// the card a code names, or 0 when it names none.
struct ByteMasks {
  std::array<CardMask, 256> rank{};
  std::array<CardMask, 256> suit{};
};
constexpr ByteMasks MakeByteMasks() {
  ByteMasks masks;
  for (int rank = 1; rank <= kRanks; ++rank) {
    for (int suit = 1; suit <= kSuits; ++suit) {
      masks.rank[static_cast<unsigned char>(kRankChar[rank])] |= Bit(rank, suit);
      masks.suit[static_cast<unsigned char>(kSuitChar[suit])] |= Bit(rank, suit);
    }
  }
  return masks;
}
constexpr ByteMasks kByteMasks = MakeByteMasks();

CardMask MaskOf(CardCode code) {
  return kByteMasks.rank[static_cast<unsigned char>(code.rank)] &
         kByteMasks.suit[static_cast<unsigned char>(code.suit)];
}

CardMask HeldCards(const HandPlaces& hand) {
  CardMask mask = 0;
  for (int place = 1; place <= kSearchPlaces; ++place) mask |= MaskOf(hand[place]);
  return mask;
}

// A cell is either free or holds its own card, so only "free or not" is read.
CardMask LaidCards(const TableGrid& table) {
  CardMask mask = 0;
  for (int row = 1; row <= kTableRows; ++row) {
    for (int column = 1; column <= kTableColumns; ++column) {
      mask |= static_cast<CardMask>(table[row][column] != kEmptyCard) << ((row - 1) * kRanks + (column - 1));
    }
  }
  return mask;
}

enum class Holding { Run, Gap, Bare };

// Beyond cards below a card of bit b: bits b-1 down to 0, nearest first.
Holding PatternBelow(SuitMask held, int b) {
  const SuitMask beyond = (SuitMask{1} << b) - 1;
  const SuitMask mine = held & beyond;
  if (beyond == 0) return Holding::Run;
  if (mine == 0) return Holding::Bare;
  // A run holds every bit from b-1 down to its lowest held bit.
  return mine == (beyond & ~((SuitMask{1} << std::countr_zero(mine)) - 1)) ? Holding::Run : Holding::Gap;
}

// Beyond cards above a card of bit b: bits b+1 up to 8, nearest first.
Holding PatternAbove(SuitMask held, int b) {
  const SuitMask mine = (held >> (b + 1)) & (kAllRanks >> (b + 1));
  if (b == kRanks - 1) return Holding::Run;
  if (mine == 0) return Holding::Bare;
  return (mine & (mine + 1)) == 0 ? Holding::Run : Holding::Gap;
}

MoveClass Classify(int rank, SuitMask held) {
  const int b = rank - 1;
  if (b == kNineBit) {
    const Holding below = PatternBelow(held, b);
    const Holding above = PatternAbove(held, b);
    if (below == Holding::Gap || above == Holding::Gap) return MoveClass::BridgeMoves;
    if (below == Holding::Run && above == Holding::Run) return MoveClass::RunMoves;
    if (below == Holding::Bare && above == Holding::Bare) return MoveClass::DeepMoves;
    return MoveClass::DoubleMoves;
  }
  const Holding pattern = b < kNineBit ? PatternBelow(held, b) : PatternAbove(held, b);
  if (pattern == Holding::Gap) return MoveClass::BridgeMoves;
  if (pattern == Holding::Run) return MoveClass::RunMoves;
  const int beyondCount = b < kNineBit ? b : kRanks - 1 - b;
  if (beyondCount == 1) return MoveClass::SingleMoves;
  if (beyondCount == 2) return MoveClass::DoubleMoves;
  return MoveClass::DeepMoves;
}

}  // namespace

MoveClass ClassifyMove(CardCode code, const HandPlaces& hand) {
  return Classify(CardRank(code), OfSuit(HeldCards(hand), CardSuit(code)));
}

int ChooseCard(const HandPlaces& hand, const TableGrid& table, int moveNumber) {
  if (moveNumber == 1) return FindCard(kNineOfDiamonds, hand);
  const CardMask held = HeldCards(hand);
  const CardMask laid = LaidCards(table);
  // Walk the table's open ends in their listing order (suits hearts to spades, the lower end
  // before the upper) and keep the first card of each class; the best class wins.
  constexpr int kClassCount = 5;
  std::array<int, kClassCount + 1> firstRank{};
  std::array<int, kClassCount + 1> firstSuit{};
  for (int suit = 1; suit <= kSuits; ++suit) {
    const SuitMask heldInSuit = OfSuit(held, suit);
    const SuitMask laidInSuit = OfSuit(laid, suit);
    std::array<int, 2> openRanks{0, 0};
    if (!(laidInSuit & (SuitMask{1} << kNineBit))) {
      openRanks[0] = kNineRank;
    } else {
      const int low = std::countr_zero(laidInSuit);
      const int high = 31 - std::countl_zero(laidInSuit);
      if (low > 0) openRanks[0] = low;  // rank number of bit low-1
      if (high < kRanks - 1) openRanks[1] = high + 2;
    }
    for (int rank : openRanks) {
      if (rank == 0 || !(heldInSuit & (SuitMask{1} << (rank - 1)))) continue;
      const int cls = static_cast<int>(Classify(rank, heldInSuit));
      if (firstRank[cls] == 0) {
        firstRank[cls] = rank;
        firstSuit[cls] = suit;
      }
    }
  }
  for (int cls = 0; cls < kClassCount; ++cls) {
    if (firstRank[cls] != 0) return FindCard(MakeCard(firstRank[cls], firstSuit[cls]), hand);
  }
  return 0;
}

}  // namespace corvane
