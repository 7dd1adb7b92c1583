/*
 * Moves a deck between text and DeckCards. Parsing drops separators, then reads two-byte codes and
 * rejects any unknown or repeated card. Formatting joins the codes with single spaces, and DeckOf
 * copies the state's 1-based deck into the 0-based array.
 */
#include "engine/deck_text.h"

#include <array>

namespace corvane {

std::optional<DeckCards> ParseDeckText(std::string_view cp1251) {
  std::string bytes;
  for (char c : cp1251) {
    if (c != ' ' && c != '\t' && c != ',' && c != '\r' && c != '\n') bytes += c;
  }
  // Separators are gone at this point, so exactly two bytes per card must remain.
  if (bytes.size() != 2 * kDeckSize) return std::nullopt;
  DeckCards deck{};
  std::array<bool, kDeckSize + 1> seen{};
  for (int i = 0; i < kDeckSize; ++i) {
    const CardCode code{bytes[2 * i], bytes[2 * i + 1]};
    const int number = CardNumber(code);
    if (number == 0 || seen[number]) return std::nullopt;
    seen[number] = true;
    deck[i] = code;
  }
  return deck;
}

std::string FormatDeckText(const DeckCards& deck) {
  std::string text;
  for (CardCode code : deck) {
    if (!text.empty()) text += ' ';
    text += code.Bytes();
  }
  return text;
}

DeckCards DeckOf(const HandState& state) {
  DeckCards deck{};
  for (int p = 1; p <= kDeckSize; ++p) deck[p - 1] = state.DeckCode[p];
  return deck;
}

}  // namespace corvane
