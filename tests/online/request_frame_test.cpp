// The request frame: both body forms, the five readings, ratings both ways, and what the
// catalogue's readers leave when an answer lacks a word.
#include <gtest/gtest.h>

#include <cmath>

#include "online/rated_rules.h"
#include "online/request_frame.h"
#include "online/service_calls.h"

namespace corvane {
namespace {

// Plain values become code page 1251 bytes, and only the form's separators & = % + are
// percent-escaped; an empty value still gives "key=".
TEST(RequestFrameTest, PlainBodyIsCodePage1251WithItsSeparatorsEscapedInValues) {
  struct Case {
    RequestFields fields;
    std::string body;
  } cases[] = {
      {{{"nick", "Ivan"}, {"city", "Kazan"}}, "nick=Ivan&city=Kazan"},
      {{{"nick", "Иван"}}, "nick=\xC8\xE2\xE0\xED"},
      // A profile text with the form's own separators cannot write into other fields.
      {{{"about", "a&pw=x"}, {"vk", "50%+1"}}, "about=a%26pw%3Dx&vk=50%25%2B1"},
      // Outside code page 1251: "?".
      {{{"about", "日本"}}, "about=??"},
      {{{"about", ""}}, "about="},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildBody(c.fields, BodyForm::Plain), c.body) << c.body;
}

TEST(RequestFrameTest, EncodedBodyIsTheHtmlFormEncodingOfUtf8) {
  EXPECT_EQ(BuildBody({{"nick", "Ab *-._"}, {"pw", "a&b=c+%"}}, BodyForm::Encoded), "nick=Ab+*-._&pw=a%26b%3Dc%2B%25");
  // Two escapes per Cyrillic letter.
  EXPECT_EQ(BuildBody({{"nick", "Ян"}}, BodyForm::Encoded), "nick=%D0%AF%D0%BD");
}

TEST(RequestFrameTest, CyrillicNickIsCodePage1251InSubmitRecordAndUtf8InReadUser) {
  RecordSubmission row;
  row.nick = "Ян";
  row.city = "Kazan";
  row.country = "1-001";
  row.score = 17;
  const ServiceCall submit = SubmitRecordCall(row);
  // Fields the test leaves unset still go into the body with their default values, in a fixed
  // order.
  EXPECT_EQ(submit.body, "gid=45&nick=\xDF\xED&city=Kazan&country=1-001&score=17&R7=M&R8=5.7f&R9=#&R10=#*");
  EXPECT_EQ(submit.url, ServiceUrl::Records);
  // The same nick goes here as escaped UTF-8, in the encoded form.
  EXPECT_EQ(ReadUserCall("Ян", "pass").body, "nick=%D0%AF%D0%BD&pw=pass&label0=0");
}

TEST(RequestFrameTest, MarkersAreFoundAnywhereAndIsWinsOverOk) {
  struct Case {
    std::string_view answer;
    int code;
  } cases[] = {{"ok", 0}, {"<b>is</b>", 1}, {"ok is", 1}, {"is ok", 1}, {"OK", 2}, {"", 2}, {"o k", 2}};
  // Code 1 wins whenever "is" appears anywhere, 0 needs "ok" without it, and the match is
  // case-sensitive, so "OK" falls to 2, as does a missing answer.
  for (const Case& c : cases) EXPECT_EQ(RegisterUserResult(c.answer), c.code) << c.answer;
  EXPECT_EQ(RegisterUserResult(std::nullopt), 2);
}

TEST(RequestFrameTest, ReadUserFillsWhatTheAnswerHoldsAndDefaultsTheRest) {
  TZelUser user;
  user.EMail = "old@mail";
  user.DateR = "01.01.2020";
  // Words after "$" fill City, Country1, Country2, Sex and EMail in that order; DateR is absent
  // here, so it is reset rather than kept from before.
  ASSERT_TRUE(ReadUserAnswer("$Moscow Russia 1-001 M #$", user));
  EXPECT_EQ(user.City, "Moscow");
  EXPECT_EQ(user.Country1, "Russia");
  EXPECT_EQ(user.Country2, "1-001");
  EXPECT_EQ(user.Sex, 'M');
  EXPECT_EQ(user.EMail, "#");
  EXPECT_EQ(user.DateR, "00.00.0000");
  EXPECT_EQ(user.R04, 0);

  ASSERT_TRUE(ReadUserAnswer("$Kazan Russia 1-001 W a@b 12.12.2026 xxx xxx xxx 35 0 0", user));
  EXPECT_EQ(user.R04, 35);  // no closing "$": the payload runs to the end and keeps its last character
  EXPECT_EQ(user.R06, 0);
  EXPECT_EQ(user.Sex, 'W');
}

TEST(RequestFrameTest, NoAnywhereRefusesUserZelsAndInfo) {
  TZelUser user;
  // A lowercase "no" anywhere refuses the answer, even inside "Nowhere_Snow" or after an ok.
  for (std::string_view answer : {"no", "$Nowhere_Snow Russia 1-001 M$", "$ok$no"}) {
    EXPECT_FALSE(ReadUserAnswer(answer, user)) << answer;
    EXPECT_FALSE(ReadZelsAnswer(answer)) << answer;
    EXPECT_FALSE(ReadInfoAnswer(answer)) << answer;
  }
  // A page without a payload is no account.
  for (std::string_view answer : {"", "<html>Welcome</html>", "$$", "abc$"}) EXPECT_FALSE(ReadUserAnswer(answer, user));
  // The service breaks a stored "no" with a soft hyphen (0xAD in code page 1251); it is taken out.
  ASSERT_TRUE(ReadUserAnswer("$Kn\xADovo Russia 1-001 M$", user));
  // The raw answer with the soft hyphen passes, so the "no" check runs before the hyphen is taken
  // out; otherwise "Knovo" would be refused.
  EXPECT_EQ(user.City, "Knovo");
  EXPECT_EQ(ReadZelsAnswer("$35$"), 35);
  EXPECT_FALSE(ReadZelsAnswer("$3x5$"));
  EXPECT_FALSE(ReadZelsAnswer(std::nullopt));
}

// In every case the first entry is empty whatever comes before the first "$", so words count from
// index 1; text after a closing "$" is dropped, and a doubled separator leaves an empty word.
TEST(RequestFrameTest, PayloadWordsSplitAtSingleSeparators) {
  struct Case {
    std::string_view answer;
    std::vector<std::string> words;
  } cases[] = {
      {"x$a b$y", {"", "a", "b"}},
      {"$a  b$", {"", "a", "", "b"}},
      {"$a b", {"", "a", "b"}},
      {"abc$", {"", ""}},  // a "$" at the end opens an empty payload
      {"abc", {""}},
      {"$\xC8\xE2\xE0\xED$", {"", "Иван"}},
      {"$\x98$", {"", "?"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PayloadWords(c.answer), c.words) << c.answer;
  // With '~' as the separator, spaces stay inside words, and the "~" before the closing "$" leaves
  // an empty last word.
  EXPECT_EQ(PayloadWords("$a b~c d~$", '~'), (std::vector<std::string>{"", "a b", "c d", ""}));
}

TEST(RequestFrameTest, ListTakesTenRowsInOrderOfTheirDollar) {
  std::string answer;
  // Row i carries place i, score 100-i and nick Ni; the list keeps only the first ten of the
  // twelve rows, so the last is N10 with 90.
  for (int i = 1; i <= 12; ++i)
    answer += "$" + std::to_string(i) + " 45 " + std::to_string(100 - i) + " N" + std::to_string(i) + "*";
  const auto rows = ReadRecordsAnswer(answer, 45);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 10u);
  EXPECT_EQ(rows->front().Place, 1);
  EXPECT_EQ(rows->back().Nick, "N10");
  EXPECT_EQ(rows->back().Score, 90);
  EXPECT_EQ(rows->back().R10, "#*");
  EXPECT_EQ(rows->back().GID, 45);
  // A "$" at the very end opens no row, while a row without its closing "*" still counts.
  EXPECT_TRUE(ListRows("text$").empty());
  EXPECT_EQ(ListRows("$a b").size(), 1u);
  EXPECT_FALSE(ReadRecordsAnswer(std::nullopt, 45));
}

TEST(RequestFrameTest, NumberIsTheDigitsAfterTheLastDollar) {
  struct Case {
    std::string_view answer;
    long long number;
  } cases[] = {{"place $17", 17}, {"$17x", 17}, {"$x", -1},
               {"$5 $x", -1},     {"17", -1},   {"$", -1},
               {"$-3", -1},       {"$0", 0},    {"$99999999999999999999", -1}};
  // Only the last "$" counts, and the leading digits after it are read: "$5 $x" gives -1 and
  // "$17x" gives 17. A sign, no digit or a value past long long also gives -1, so "$0" stays
  // distinct from failure.
  for (const Case& c : cases) EXPECT_EQ(NumberAnswer(c.answer), c.number) << c.answer;
  EXPECT_EQ(NumberAnswer(std::nullopt), -1);
}

TEST(RequestFrameTest, AcknowledgementWantsOkAtTheSecondCharacter) {
  struct Case {
    std::string_view answer;
    bool accepted;
  } cases[] = {{"$ ok#", true},       {"$ok#", false}, {"$ ok", true},  {"$x$ ok# tail", true},
               {"$ ok#$ no#", false}, {"ok", false},   {"$ o#k", false}};
  // "ok" must sit at the second character after a "$", not the first; in "$ ok#$ no#" a later
  // segment without it rejects the whole answer.
  for (const Case& c : cases) EXPECT_EQ(AcknowledgedAnswer(c.answer), c.accepted) << c.answer;
}

TEST(RequestFrameTest, RatingsReadWithAnySeparatorAndWriteWithAPoint) {
  struct ReadCase {
    std::string_view word;
    std::optional<double> value;
  } reads[] = {{"12,5", 12.5},     {"12.5", 12.5},      {"-16;5", -16.5}, {"7", 7.0},
               {"", std::nullopt}, {"x", std::nullopt}, {" 3,25", 3.25}};
  // A comma, a point or a semicolon works as the decimal mark, and a leading space is skipped; an
  // empty or non-numeric word gives no value.
  for (const ReadCase& c : reads) EXPECT_EQ(ReadRating(c.word), c.value) << c.word;
  struct WriteCase {
    double value;
    std::string text;
  } writes[] = {{0.000001, "0"}, {-0.000009, "0"},
                {12.5, "12.5"},  {-16.5666666666667, "-16.5666666666667"},
                {2, "2"},        {1.0 / 3, "0.333333333333333"}};
  // Writing keeps at most 15 significant digits, shows whole numbers without a point, and turns
  // tiny values of either sign into plain "0".
  for (const WriteCase& c : writes) EXPECT_EQ(WriteRating(c.value), c.text) << c.value;
}

TEST(RequestFrameTest, ReadGameClearsToDefaultsBeforeReading) {
  TZelGame game;
  game.Kon = 99;
  game.R2 = "old";
  game.Place = 4;
  // The words fill Kon, Best, Rating and Sessions, and R2 goes back from "old" to "#". Place is
  // not part of the answer and keeps 4.
  ASSERT_TRUE(ReadGameAnswer("$6 40 2,5 1$", game));
  EXPECT_EQ(game.Kon, 6);
  EXPECT_EQ(game.Best, 40);
  EXPECT_DOUBLE_EQ(game.Rating, 2.5);
  EXPECT_EQ(game.Sessions, 1);
  EXPECT_EQ(game.KonL, 0);
  EXPECT_EQ(game.R2, "#");
  EXPECT_EQ(game.Place, 4);
  EXPECT_FALSE(ReadGameAnswer(std::nullopt, game));
  // Clearing happens before the answer is checked, so even a missing answer resets Kon.
  EXPECT_EQ(game.Kon, 0);
}

TEST(RequestFrameTest, TopListTakesTheFifthWordAsCountryWhenPresent) {
  const auto rows = ReadTopListAnswer("$1 Ann Kazan Russia 1-001 W 2,767*$2 Bob Oslo Norway*");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].Country, "1-001");
  EXPECT_EQ((*rows)[0].Sex, 'W');
  EXPECT_NEAR((*rows)[0].Rating, 2.767, 1e-9);
  // The second row has no fifth word, so Country takes the fourth, Sex falls back to 'M' and
  // Rating to 0.
  EXPECT_EQ((*rows)[1].Country, "Norway");
  EXPECT_EQ((*rows)[1].Sex, 'M');
  EXPECT_EQ((*rows)[1].Rating, 0);
}

TEST(RequestFrameTest, StatsRowAndSaveGameFieldsInCatalogueOrder) {
  const auto stats = ReadStatsAnswer("$5 3 2 Ann 1 2 3 4 5 6 0 0 0 0 0 0 9 4*");
  ASSERT_TRUE(stats);
  // Words map to Stat1 through Stat4, then to StatX from index 0; StatZ is the last word.
  EXPECT_EQ(stats->Stat3, 2);
  EXPECT_EQ(stats->Stat4, "Ann");
  EXPECT_EQ(stats->StatX[5], 6);
  EXPECT_EQ(stats->StatZ, 4);
  EXPECT_FALSE(ReadStatsAnswer("nothing"));
  TZelGame g;
  g.Kon = 3;
  g.Rating = -16.5666666666667;
  // The password is escaped like any other value, the rating is written as WriteRating writes it,
  // and unset fields go out as 0 or "#".
  EXPECT_EQ(SaveGameCall("Ann", "pw&1", g).body,
            "nick=Ann&pw=pw%261&crdcvkon=3&crdcvbest=0&crdcvrating=-16.5666666666667&crdcvses=0&crdcvkonl=0&"
            "crdcvscore=0&crdcvR1=0&crdcvR2=#");
}

TEST(RatedRulesTest, NewAccountAnnouncesAndSettles) {
  const TZelGame provisional = ProvisionalStanding(TZelGame{});
  EXPECT_EQ(provisional.Kon, 3);
  EXPECT_NEAR(provisional.Rating, -50.0 / 3 + 0.1, 1e-9);
  // Settling the three provisional hands with a series score of 8 replaces the rating with 8/3 +
  // 0.1 and records KonL 3 and Score 8.
  const TZelGame settled = SettledStanding(provisional, 0, 8, 8);
  EXPECT_NEAR(settled.Rating, 8.0 / 3 + 0.1, 1e-9);
  EXPECT_EQ(settled.KonL, 3);
  EXPECT_EQ(settled.Score, 8);
}

TEST(RatedRulesTest, CycleClosesAtThirtyHands) {
  struct Case {
    long long cycleHands, best, seriesScore;
    long long konL, score, sessions, newBest;
  } cases[] = {
      {27, 10, 40, 0, 0, 1, 40},
      {27, 50, 40, 0, 0, 1, 50},
      {24, 10, 40, 27, 40, 0, 10},
      {29, 0, -5, 0, 0, 1, 0},
  };
  // With Kon 30, cycle hands plus three decide. At 27 or 29 the sum reaches 30, which closes the
  // cycle: it zeroes KonL and Score, adds a session and raises Best to the series score if that is
  // higher. At 24 the sum is only 27, which is kept as KonL, with Score 40.
  for (const Case& c : cases) {
    TZelGame g;
    g.Kon = 30;
    g.Best = c.best;
    const TZelGame s = SettledStanding(g, c.cycleHands, 0, c.seriesScore);
    EXPECT_EQ(s.KonL, c.konL) << c.cycleHands;
    EXPECT_EQ(s.Score, c.score) << c.cycleHands;
    EXPECT_EQ(s.Sessions, c.sessions) << c.cycleHands;
    EXPECT_EQ(s.Best, c.newBest) << c.cycleHands;
  }
}

TEST(RatedRulesTest, ZelsByPlace) {
  const std::pair<long long, int> cases[] = {{1, 25}, {2, 10}, {10, 10}, {11, 0}, {0, 0}, {-1, 0}};
  // Place 1 earns 25, places 2 to 10 earn 10, and any other place, zero or negative included,
  // earns nothing.
  for (const auto& [place, zels] : cases) EXPECT_EQ(ZelsForPlace(place), zels) << place;
}

}  // namespace
}  // namespace corvane
