/*
 * Checks the series bookkeeping helpers: the running rating after a hand, loading a player record
 * into the hand state, comma formatting of ratings, the counter strings built for each account
 * state, and the locale-independent text and number helpers. Each test either runs a table of
 * cases or sets a HandState field by field and compares exact results.
 */
#include <gtest/gtest.h>

#include "engine/fixed_text.h"
#include "engine/game_series.h"

namespace corvane {
namespace {

TEST(RatingNow, AverageScorePerHandHeldWithinBounds) {
  struct Case {
    int konCount, startKon;
    double oldRating;
    int score;
    double expected;
  };
  // The cases fit (startKon × oldRating + score) / konCount, clamped to ±99.99 and kept to six
  // decimals. For example, (60 × 1.5 − 20) / 70 = 1.0 and (30 × 2.0 + 2) / 31 = 2.0, while 120
  // over one hand is clamped to 99.99. With zero hands the old rating is returned unchanged.
  const Case cases[] = {
      {70, 60, 1.5, -20, 1.0},   {1, 0, 0.0, 120, 99.99},
      {1, 0, 0.0, -120, -99.99}, {3, 0, 0.0, 1, 0.333333},  // six decimals
      {3, 0, 0.0, 2, 0.666667},  {0, 0, 4.25, 10, 4.25},    // no hands: nothing to average
      {31, 30, 2.0, 2, 2.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(RatingNow(c.konCount, c.startKon, c.oldRating, c.score), c.expected)
        << c.konCount << " " << c.startKon << " " << c.oldRating << " " << c.score;
  }
}

TEST(LoadPlayer, TakesTheRecordOrStartsFromZero) {
  HandState state;
  state.Score[3] = 9;
  const PlayerRecord record{"Ann", 1.25, 47, 12, "abc"};
  // A record sets KonCount and StartKon to its hand count (47), and StartScore and TotalScore to
  // its score (12). The 9 preset in Score[3] does not reach TotalScore. Passing nullptr resets
  // these fields to zero.
  LoadPlayer(state, &record);
  EXPECT_EQ(state.KonCount, 47);
  EXPECT_EQ(state.StartKon, 47);
  EXPECT_EQ(state.StartScore, 12);
  EXPECT_DOUBLE_EQ(state.Rating, 1.25);
  EXPECT_EQ(state.TotalScore, 12);
  LoadPlayer(state, nullptr);
  EXPECT_EQ(state.KonCount, 0);
  EXPECT_EQ(state.StartScore, 0);
  EXPECT_DOUBLE_EQ(state.Rating, 0.0);
}

TEST(RatingText, TwoDecimalsWithACommaAndLeadingZeros) {
  // Results are rounded to two places, so 12.345678 gives 12,35 and 0.004 gives 0,00. The minus
  // sign is kept on small negatives such as -0.05.
  const std::pair<double, const char*> cases[] = {
      {0.0, "0,00"},   {0.05, "0,05"},   {-0.05, "-0,05"}, {0.5, "0,50"},        {8.22, "8,22"},
      {-1.5, "-1,50"}, {99.99, "99,99"}, {0.004, "0,00"},  {12.345678, "12,35"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(RatingText(value), text) << value;
}

TEST(MakeCount, FiguresByKindOfGame) {
  HandState state;
  state.KonCount = 60;
  state.StartKon = 50;
  state.SessionKon = 10;
  state.StartScore = 7;
  state.Score[3] = -12;
  state.Rating = 1.5;

  // The local count shows the hand within a cycle, and a multiple of 30 reads 30 rather than 0.
  // ScoAll is StartScore plus Score[3], 7 − 12 = −5. ReiCur is (50 × 1.5 − 12) / 60 = 1.05, padded
  // to six characters like ReiBeg.
  const TCount local = MakeCount(state, AccountState::SignedOut, false, {});
  EXPECT_EQ(local.Count_KonAll, "60");
  EXPECT_EQ(local.Count_KonCur, "30");  // the 30th hand of a cycle reads 30, not 0
  EXPECT_EQ(local.Count_ScoBeg, "7");
  EXPECT_EQ(local.Count_ScoCur, "-12");
  EXPECT_EQ(local.Count_ScoAll, "-5");  // below the initial score
  EXPECT_EQ(local.Count_ReiBeg, "  1,50");
  EXPECT_EQ(local.Count_ReiCur, "  1,05");  // (50 x 1,5 - 12) / 60

  // In a rated series the given rating 3.6 is shown rounded as "4", and the current rating is
  // shown as unknown, "?".
  const TCount series = MakeCount(state, AccountState::RatedSeries, false, {2, 3.6, 0});
  EXPECT_EQ(series.Count_KonCur, "12");
  EXPECT_EQ(series.Count_ReiBeg, "4");
  EXPECT_EQ(series.Count_ReiCur, "?");

  // In a tournament the hand count reads "-". ScoBeg comes from the given 300, and ScoAll adds
  // Score[3] to it: 300 − 12 = 288.
  const TCount tournament = MakeCount(state, AccountState::SignedIn, true, {0, 7.2, 300});
  EXPECT_EQ(tournament.Count_KonCur, "-");
  EXPECT_EQ(tournament.Count_ReiCur, "?");
  EXPECT_EQ(tournament.Count_ScoBeg, "300");
  EXPECT_EQ(tournament.Count_ScoAll, "288");
  EXPECT_EQ(tournament.Count_ReiBeg, "7");
}

TEST(FixedText, FieldsAndNumbersIgnoreTheLocale) {
  // IntField clamps to what fits the width, giving 999999, or -99999 for negatives. PadLeft cuts
  // longer text to the width.
  EXPECT_EQ(IntField(-20, 6), "   -20");
  EXPECT_EQ(IntField(1234567, 6), "999999");
  EXPECT_EQ(IntField(-1234567, 6), "-99999");
  EXPECT_EQ(PadLeft("12345678901", 10), "1234567890");
  // ParseInt trims outer spaces but refuses inner spaces and empty text. ParseDecimal takes a
  // comma, refuses a second comma and "nan", and DecimalComma prints a value that rounds to zero
  // without its sign.
  EXPECT_EQ(ParseInt("  -42 "), -42);
  EXPECT_FALSE(ParseInt("4 2"));
  EXPECT_FALSE(ParseInt(""));
  EXPECT_EQ(ParseDecimal(" -0,250000"), -0.25);
  EXPECT_FALSE(ParseDecimal("1,2,3"));
  EXPECT_FALSE(ParseDecimal("nan"));
  EXPECT_EQ(DecimalComma(-0.0000001, 6), "0,000000");
  // A trailing CRLF does not add an empty last line, and a missing one still yields the last line.
  EXPECT_EQ(SplitCrLf("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(SplitCrLf("a\r\nb"), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace corvane
