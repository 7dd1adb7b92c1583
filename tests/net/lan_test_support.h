// Wire bytes and decks written in UTF-8 in the tests.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/codepage.h"
#include "engine/deck_text.h"

namespace corvane::lan::test {

inline std::string Cp(std::string_view utf8) {
  auto bytes = Utf8ToCp1251(utf8);
  if (!bytes) throw std::invalid_argument("not code page 1251: " + std::string(utf8));
  return *bytes;
}

// A fixed deck in deal order; its rank digits, worked out by hand, are kSampleRanks.
inline constexpr std::string_view kSampleDeck =
    "Тп 1б 8к 9п 6к Дч 8б 7к Дп 6б 9б Кб 1ч Кп 8п Вч 9к Вб 1к Тч 6ч Вп Кк Кч 1п 7б 8ч 6п Дб 9ч 7п Тк Вк 7ч Дк Тб";
inline constexpr std::string_view kSampleRanks = "953417327148583646591688523174296279";

inline DeckCards SampleDeck() {
  auto deck = ParseDeckText(Cp(kSampleDeck));
  if (!deck) throw std::logic_error("sample deck");
  return *deck;
}

}  // namespace corvane::lan::test
