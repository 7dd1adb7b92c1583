/*
 * Decides which cards the table accepts: each row is one suit, built outward from its nine one
 * rank at a time. CanLay and HasLegalMove judge single cards through Accepts, OpenEnds lists what
 * every row takes next, and RowIsSoundRun checks a row's shape.
 */
#include "engine/rules.h"

#include "engine/deal.h"

namespace corvane {
namespace {

bool Laid(const TableGrid& table, int row, int column) { return table[row][column] != kEmptyCard; }

// Whether the table accepts the card of this row and column, its own cell not looked at.
bool Accepts(const TableGrid& table, int row, int column) {
  // The nine is accepted only into an empty nine cell; any other card needs its neighbour one step
  // nearer the nine already laid.
  if (column == kNineRank) return !Laid(table, row, kNineRank);
  const int towardsNine = column < kNineRank ? column + 1 : column - 1;
  return Laid(table, row, towardsNine);
}

}  // namespace

bool CanLay(CardCode code, const TableGrid& table, int moveNumber) {
  if (!IsCard(code)) return false;
  // On move 1 only the nine of diamonds may go down, whatever the table holds.
  if (moveNumber == 1) return code == kNineOfDiamonds;
  return Accepts(table, CardSuit(code), CardRank(code));
}

bool HasLegalMove(const HandState& state, int seat) {
  if (seat < 1 || seat > kSeatCount) return false;
  // Places past kHandCapacity are never read, even if CardCount says more.
  const int count = state.CardCount[seat] < kHandCapacity ? state.CardCount[seat] : kHandCapacity;
  for (int place = 1; place <= count; ++place) {
    const CardCode code = state.Hand[seat][place];
    if (IsCard(code) && Accepts(state.Table, CardSuit(code), CardRank(code))) return true;
  }
  return false;
}

OpenEndList OpenEnds(const TableGrid& table) {
  OpenEndList list;
  for (int row = 1; row <= kTableRows; ++row) {
    if (!Laid(table, row, kNineRank)) {
      list.cards[list.count++] = MakeCard(kNineRank, row);
      continue;
    }
    // The run grows outwards from the nine; the first free cell on each side is open.
    int below = kNineRank - 1;
    while (below >= 1 && Laid(table, row, below)) --below;
    int above = kNineRank + 1;
    while (above <= kTableColumns && Laid(table, row, above)) ++above;
    if (below >= 1) list.cards[list.count++] = MakeCard(below, row);
    if (above <= kTableColumns) list.cards[list.count++] = MakeCard(above, row);
  }
  return list;
}

bool RowIsSoundRun(const TableGrid& table, int row) {
  int first = 0;
  int last = -1;
  for (int column = 1; column <= kTableColumns; ++column) {
    const CardCode code = table[row][column];
    if (code == kEmptyCard) continue;
    if (code != MakeCard(column, row)) return false;
    if (first == 0) first = column;
    // Any gap between laid cells breaks the run.
    if (last != -1 && column != last + 1) return false;
    last = column;
  }
  // A non-empty run must include the nine's column; first stays 0 only for an empty row.
  return first == 0 || (first <= kNineRank && last >= kNineRank);
}

}  // namespace corvane
