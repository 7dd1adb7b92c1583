// Card codes: two bytes in code page 1251, rank character then suit character.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

constexpr int kRanks = 9;  // six .. ace
constexpr int kSuits = 4;  // hearts, diamonds, clubs, spades
constexpr int kDeckSize = 36;
constexpr int kNineRank = 4;  // rank number of the nine: every row opens with it

// Rank and suit characters, indexed by rank number 1..9 and suit number 1..4 (index 0 unused).
inline constexpr std::array<char, kRanks + 1> kRankChar = {'\0', '6',    '7',    '8',    '9',
                                                           '1',  '\xC2', '\xC4', '\xCA', '\xD2'};
inline constexpr std::array<char, kSuits + 1> kSuitChar = {'\0', '\xF7', '\xE1', '\xEA', '\xEF'};

// Picture and voice names: suit prefix + rank code ("Bu09" is the nine of diamonds).
inline constexpr std::array<std::string_view, kRanks + 1> kRankPictureCode = {"",   "06", "07", "08", "09",
                                                                              "10", "2J", "3Q", "4K", "5A"};
inline constexpr std::array<std::string_view, kSuits + 1> kSuitPicturePrefix = {"", "Ch", "Bu", "Kr", "Pi"};

// One card as it is held everywhere: a hand place, a table cell, a deck position, a wire field.
struct CardCode {
  char rank = '#';
  char suit = '#';

  // One 16-bit compare: codes are compared on every search of a hand.
  constexpr bool operator==(const CardCode& other) const {
    return std::bit_cast<std::uint16_t>(*this) == std::bit_cast<std::uint16_t>(other);
  }

  // The two code page 1251 bytes.
  std::string Bytes() const { return std::string{rank, suit}; }
};

inline constexpr CardCode kEmptyCard{'#', '#'};
constexpr int kEmptyRank = 99;  // rank number and mark of an empty hand place

namespace detail {
template <std::size_t N>
constexpr std::array<std::uint8_t, 256> ByteToNumber(const std::array<char, N>& chars) {
  std::array<std::uint8_t, 256> table{};
  for (std::size_t i = 1; i < N; ++i) table[static_cast<unsigned char>(chars[i])] = static_cast<std::uint8_t>(i);
  return table;
}
inline constexpr auto kRankOfByte = ByteToNumber(kRankChar);
inline constexpr auto kSuitOfByte = ByteToNumber(kSuitChar);
}  // namespace detail

// Rank number 1..9 of a code, 0 when the code is not a card.
constexpr int CardRank(CardCode code) { return detail::kRankOfByte[static_cast<unsigned char>(code.rank)]; }

// Suit number 1..4 of a code, 0 when the code is not a card.
constexpr int CardSuit(CardCode code) { return detail::kSuitOfByte[static_cast<unsigned char>(code.suit)]; }

constexpr bool IsCard(CardCode code) { return CardRank(code) != 0 && CardSuit(code) != 0; }

constexpr CardCode MakeCard(int rank, int suit) { return CardCode{kRankChar[rank], kSuitChar[suit]}; }

// Card numbers 1..36: six of hearts, six of diamonds, six of clubs, six of spades, seven of hearts, ...
constexpr CardCode CardFromNumber(int number) { return MakeCard((number - 1) / 4 + 1, (number - 1) % 4 + 1); }
constexpr int CardNumber(CardCode code) { return IsCard(code) ? (CardRank(code) - 1) * 4 + CardSuit(code) : 0; }

// Parses exactly two code page 1251 bytes; anything that is neither a card nor "##" yields nothing.
bool ParseCardCode(std::string_view bytes, CardCode& out);

// "Bu09" for the nine of diamonds; empty for a code that is not a card.
std::string CardPictureName(CardCode code);

// The code in UTF-8 for text output ("9б"); "##" for the empty card.
std::string CardToUtf8(CardCode code);

}  // namespace corvane
