// Cards written in UTF-8 in the tests ("9б", "Дч"), and small positions built from them.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/codepage.h"
#include "engine/hand_state.h"

namespace corvane::test {

// Converts to code page 1251 bytes and throws invalid_argument unless the conversion gives exactly
// two bytes.
inline CardCode Card(const std::string& utf8) {
  const auto bytes = Utf8ToCp1251(utf8);
  if (!bytes || bytes->size() != 2) throw std::invalid_argument("not a two-character code: " + utf8);
  return CardCode{(*bytes)[0], (*bytes)[1]};
}

// Gives "?" when the code has no UTF-8 form.
inline std::string Text(CardCode code) { return Cp1251ToUtf8(code.Bytes()).value_or("?"); }

// Fills places from 1. Place 0 and the places after the last card stay empty.
inline HandPlaces HandOf(std::initializer_list<const char*> cards) {
  HandPlaces hand;
  hand.fill(kEmptyCard);
  int place = 1;
  for (const char* c : cards) hand[place++] = Card(c);
  return hand;
}

inline TableGrid EmptyTable() {
  TableGrid table;
  for (auto& row : table) row.fill(kEmptyCard);
  return table;
}

// A card's suit picks its row and its rank picks the column.
inline TableGrid TableOf(std::initializer_list<const char*> cards) {
  TableGrid table = EmptyTable();
  for (const char* c : cards) {
    const CardCode code = Card(c);
    table[CardSuit(code)][CardRank(code)] = code;
  }
  return table;
}

// The range includes both ends, from and to, and empty places come out in their own text form.
inline std::vector<std::string> Texts(const HandPlaces& hand, int from, int to) {
  std::vector<std::string> out;
  for (int place = from; place <= to; ++place) out.push_back(Text(hand[place]));
  return out;
}

}  // namespace corvane::test
