// Which card may be laid, and what the table accepts next.
#pragma once

#include <array>

#include "engine/hand_state.h"

namespace corvane {

// At most one card below and one above the run of each of the four rows.
struct OpenEndList {
  std::array<CardCode, 8> cards{};
  int count = 0;

  const CardCode* begin() const { return cards.data(); }
  const CardCode* end() const { return cards.data() + count; }
};

// Whether the card may go on the table now. On the first move only the nine of diamonds may.
bool CanLay(CardCode code, const TableGrid& table, int moveNumber);
inline bool CanLay(const HandState& state, CardCode code) { return CanLay(code, state.Table, state.MoveNumber); }

// Whether the seat holds any card the table accepts (the first-move rule is not applied).
bool HasLegalMove(const HandState& state, int seat);

// The cards the table accepts next: per suit hearts, diamonds, clubs, spades, the nine while the
// row is empty, else the card below the run and then the card above it.
OpenEndList OpenEnds(const TableGrid& table);

// Columns of a row's laid run; false when the row is not one unbroken run through its nine
// (an empty row counts as sound with first > last).
bool RowIsSoundRun(const TableGrid& table, int row);

}  // namespace corvane
