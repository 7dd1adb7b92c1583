/*
 * Checks the two-byte card codes against a table of ranks, suits, deck numbers and picture names,
 * then their code page 1251 bytes, the parser's refusal of anything that is not a card, and the
 * whole-deck text that is built from them. Each test goes from a card's UTF-8 text, through
 * test::Card, to its code and back.
 */
#include <gtest/gtest.h>

#include "engine/card.h"
#include "engine/deck_text.h"
#include "test_cards.h"

namespace corvane {
namespace {

using test::Card;

// One card in every form the tests compare. In every row of the table, the deck number is (rank −
// 1) × 4 + suit; for example, "9б" with rank 4 and suit 2 gives 3 × 4 + 2 = 14.
struct CardCase {
  const char* utf8;
  int rank;
  int suit;
  int number;
  const char* picture;
};

TEST(CardCode, RankSuitNumberAndPictureName) {
  const CardCase cases[] = {
      {"6ч", 1, 1, 1, "Ch06"},  {"6б", 1, 2, 2, "Bu06"},  {"6п", 1, 4, 4, "Pi06"},  {"7ч", 2, 1, 5, "Ch07"},
      {"9б", 4, 2, 14, "Bu09"}, {"1п", 5, 4, 20, "Pi10"}, {"Вк", 6, 3, 23, "Kr2J"}, {"Дч", 7, 1, 25, "Ch3Q"},
      {"Кб", 8, 2, 30, "Bu4K"}, {"Тп", 9, 4, 36, "Pi5A"},
  };
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.utf8);
    const CardCode code = Card(c.utf8);
    EXPECT_EQ(CardRank(code), c.rank);
    EXPECT_EQ(CardSuit(code), c.suit);
    EXPECT_EQ(CardNumber(code), c.number);
    // CardFromNumber must invert CardNumber, so the deck number alone is enough to name a card.
    EXPECT_EQ(CardFromNumber(c.number), code);
    EXPECT_EQ(CardPictureName(code), c.picture);
  }
}

TEST(CardCode, BytesAreCodePage1251RankThenSuit) {
  EXPECT_EQ(Card("9б").Bytes(), std::string("9\xE1"));
  EXPECT_EQ(Card("Тп").Bytes(), std::string("\xD2\xEF"));
  // The ten is the single character "1": every code is two bytes.
  EXPECT_EQ(Card("1ч").Bytes(), std::string("1\xF7"));
  // Running over every deck number shows that no code is one or three bytes long.
  for (int n = 1; n <= kDeckSize; ++n) EXPECT_EQ(CardFromNumber(n).Bytes().size(), 2u);
}

TEST(CardCode, ParsingRefusesWhatIsNotACard) {
  CardCode out = Card("7ч");
  // "##" is the empty code: it parses, and it sets out to kEmptyCard.
  EXPECT_TRUE(ParseCardCode("##", out));
  EXPECT_EQ(out, kEmptyCard);
  for (const char* bad : {"", "9", "9\xE1\xE1", "10", "9x", "A\xE1",
                          "\xE1"
                          "9",
                          "#\xE1"}) {
    // Out is reset before each bad input, so the next check shows that a refused parse leaves its
    // target untouched.
    out = Card("7ч");
    EXPECT_FALSE(ParseCardCode(bad, out)) << bad;
    EXPECT_EQ(out, Card("7ч"));
  }
  EXPECT_EQ(CardRank(kEmptyCard), 0);
  EXPECT_EQ(CardSuit(kEmptyCard), 0);
  // A valid rank byte with a suit byte that is not a suit still gives deck number 0, the same as
  // the empty card.
  EXPECT_EQ(CardNumber(CardCode{'9', 'x'}), 0);
  EXPECT_EQ(CardPictureName(kEmptyCard), "");
}

TEST(DeckText, ParsesUtf8DeckWithAnySeparatorsAndRefusesBadDecks) {
  DeckCards deck{};
  for (int n = 1; n <= kDeckSize; ++n) deck[n - 1] = CardFromNumber(n);
  const std::string text = FormatDeckText(deck);
  ASSERT_EQ(ParseDeckText(text), deck);

  std::string packed;  // no separators at all
  for (CardCode code : deck) packed += code.Bytes();
  EXPECT_EQ(ParseDeckText(packed), deck);
  EXPECT_EQ(ParseDeckText(" " + text + "\r\n"), deck);

  std::string duplicate = packed;
  // The two bytes overwritten keep the count at 36 codes but repeat one, so the count alone cannot
  // pass the deck.
  duplicate.replace(0, 2, deck[1].Bytes());  // the second card twice, the first missing
  EXPECT_FALSE(ParseDeckText(duplicate));
  EXPECT_FALSE(ParseDeckText(packed.substr(2)));          // 35 cards
  EXPECT_FALSE(ParseDeckText(packed + deck[0].Bytes()));  // 37 cards
  // 72 '#' bytes are 36 empty codes, so the count is right, yet the deck is still refused.
  EXPECT_FALSE(ParseDeckText(std::string(72, '#')));      // empty codes are not cards
}

TEST(Codepage, RoundTripsCyrillicAndRefusesForeignText) {
  EXPECT_EQ(Cp1251ToUtf8("9\xE1"), "9б");
  EXPECT_EQ(Utf8ToCp1251("Дч"), std::string("\xC4\xF7"));
  EXPECT_FALSE(Utf8ToCp1251("日"));
  EXPECT_FALSE(Utf8ToCp1251("\xC4"));  // cut UTF-8 sequence
}

}  // namespace
}  // namespace corvane
