/*
 * Checks the card bookkeeping of a hand by counting each card found in the seats' hands and on the
 * table, then requiring every deck number exactly once.
 */
#include "engine/invariants.h"

#include <array>

#include "engine/rules.h"

namespace corvane {

std::string FindCardFault(const HandState& state) {
  std::array<int, kDeckSize + 1> seen{};
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    int held = 0;
    for (int place = 1; place <= kHandCapacity; ++place) {
      const CardCode code = state.Hand[seat][place];
      if (code == kEmptyCard) continue;
      const int number = CardNumber(code);
      // A CardNumber of 0 marks a code that names no card.
      if (number == 0) return "seat " + std::to_string(seat) + " holds a code that is not a card";
      ++seen[number];
      ++held;
    }
    if (held != state.CardCount[seat]) return "seat " + std::to_string(seat) + " CardCount does not match its hand";
  }
  for (int row = 1; row <= kTableRows; ++row) {
    for (int column = 1; column <= kTableColumns; ++column) {
      const CardCode code = state.Table[row][column];
      if (code == kEmptyCard) continue;
      // A cell may hold only its own card, so the CardNumber below is always a real card.
      if (code != MakeCard(column, row)) return "a table cell holds a card of another cell";
      ++seen[CardNumber(code)];
    }
    if (!RowIsSoundRun(state.Table, row)) return "row " + std::to_string(row) + " is not one run through its nine";
  }
  // Runs after every place and cell is counted, so a duplicate or missing card shows up here.
  for (int number = 1; number <= kDeckSize; ++number) {
    if (seen[number] != 1) {
      return "card number " + std::to_string(number) + " is present " + std::to_string(seen[number]) + " times";
    }
  }
  return {};
}

}  // namespace corvane
