/*
 * Checks how request bodies become fields and operations, and how answers are laid out. Plain
 * bodies are code page 1251 with the game's own %XX escapes. Encoded bodies are percent-encoded
 * UTF-8. Both decode to the same UTF-8 text. ParseServiceRequest picks the operation from the URL
 * and the field names, then decodes the values in that operation's form. Answers are read back
 * through the separate readers of game_reader.h, so Word, Payload, Number, ListRow and
 * FormatRating must agree with an independent copy of the wire rules.
 */
#include <gtest/gtest.h>

#include "service/answer.h"
#include "service/form.h"
#include "service/operations.h"
#include "tests/service/game_reader.h"

namespace corvane::service {
namespace {

const std::string kIvanUtf8 = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD";  // "Иван"

// Plain form keeps a bad escape as text, while Encoded form refuses a cut or non-hex escape,
// invalid UTF-8, overlong forms and surrogates; both refuse control characters, and a refusal is
// std::nullopt.
TEST(FormDecoding, BothFormsGiveTheSameUtf8Text) {
  struct Case {
    std::string raw;
    BodyForm form;
    std::optional<std::string> decoded;
  };
  const Case cases[] = {
      {"Ivan", BodyForm::Plain, "Ivan"},
      {"\xC8\xE2\xE0\xED", BodyForm::Plain, kIvanUtf8},            // code page 1251 bytes
      {"%D0%98%D0%B2%D0%B0%D0%BD", BodyForm::Encoded, kIvanUtf8},  // the same nick, encoded
      {"%d0%98%d0%b2%D0%B0%D0%BD", BodyForm::Encoded, kIvanUtf8},  // lower-case escapes
      {"a+b", BodyForm::Encoded, "a b"},
      {"a+b", BodyForm::Plain, "a+b"},  // "+" is no space in plain form
      {"100%", BodyForm::Plain, "100%"},
      {"a%26pw%3Dx%2B1%25", BodyForm::Plain, "a&pw=x+1%"},  // the game's escapes inside a value
      {"%zz%4", BodyForm::Plain, "%zz%4"},                  // not an escape: itself
      {"%C8%e2", BodyForm::Plain, "\xD0\x98\xD0\xB2"},      // escaped code page 1251 bytes
      {"100%", BodyForm::Encoded, std::nullopt},            // a cut escape
      {"%4", BodyForm::Encoded, std::nullopt},
      {"%zz", BodyForm::Encoded, std::nullopt},
      {"%C3%28", BodyForm::Encoded, std::nullopt},     // not UTF-8
      {"%C0%AF", BodyForm::Encoded, std::nullopt},     // overlong
      {"%ED%A0%80", BodyForm::Encoded, std::nullopt},  // a surrogate
      {"a%0Ab", BodyForm::Encoded, std::nullopt},      // control characters never come from the game
      {std::string("a\x01") + "b", BodyForm::Plain, std::nullopt},
      {"\x98", BodyForm::Plain, "?"},  // the one hole of code page 1251
      {"", BodyForm::Encoded, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeFormText(c.raw, c.form), c.decoded) << c.raw;
  }
}

TEST(FormDecoding, FieldsSplitAtAmpersandAndTheFirstEquals) {
  // An empty body gives no fields at all, not one empty field.
  EXPECT_EQ(SplitForm(""), FormFields{});
  // Every & starts a field, so the two trailing ones add two empty fields; a name without = gets
  // an empty value, and only the first = splits, leaving x=y as the value.
  EXPECT_EQ(SplitForm("a=1&b=&c&d=x=y&&"),
            (FormFields{{"a", "1"}, {"b", ""}, {"c", ""}, {"d", "x=y"}, {"", ""}, {"", ""}}));
  // One bad value, the cut escape in x, fails the whole form although nick decodes.
  EXPECT_EQ(DecodeForm("nick=a%20b&x=%", BodyForm::Encoded), std::nullopt);
}

TEST(FormDecoding, AnswersGoOutInCodePage1251WithQuestionMarksForTheRest) {
  // Each character without a code page 1251 byte, and each broken byte, becomes one ?, so the
  // three-byte letter gives a single ?.
  EXPECT_EQ(ToCp1251Lossy(kIvanUtf8 + " ok"), "\xC8\xE2\xE0\xED ok");
  EXPECT_EQ(ToCp1251Lossy("a\xE4\xB8\xAD"
                          "b"),
            "a?b");  // a Chinese letter
  EXPECT_EQ(ToCp1251Lossy("a\xFF"
                          "b"),
            "a?b");  // a broken byte
}

TEST(RequestRecognition, EveryOperationOfTheCatalogueIsKnownByItsFields) {
  struct Case {
    ServiceUrl url;
    std::string body;
    std::optional<Operation> op;
    int seat = 0;
    char kind = 0;
  };
  // The seat and kind come from the field name: client3on2 gives seat 2, readclient3 seat 3,
  // top10r45 kind r and placek45 kind k.
  const Case cases[] = {
      {ServiceUrl::Account, "nick=a&pw=b&city=c&country1=d&country2=1-001&sex=M&email=e&dater=f&R01=xxx",
       Operation::RegisterUser},
      {ServiceUrl::Account, "nick=a&pw=b&label0=0", Operation::ReadUser},
      {ServiceUrl::Account, "crdcvkon=0", Operation::ReadTopList},
      {ServiceUrl::Account, "crdcvrating=1.5", Operation::ReadPlaceForRating},
      {ServiceUrl::Account, "label1=0", Operation::ReadMemberCount},
      {ServiceUrl::Account, "nick=a&labelzelread=0", Operation::ReadZels},
      {ServiceUrl::Account, "nick=a&labelzelsave=0&R04=-5", Operation::AddZels},
      {ServiceUrl::Account, "nick=a&labelinforead=0", Operation::ReadInfo},
      {ServiceUrl::Account, "nick=a&labelinfosave=0&namei=x", Operation::SaveInfo},
      {ServiceUrl::Account, "nick=a&pw=b&crdcvbest=0", Operation::ReadGame},
      {ServiceUrl::Account, "nick=a&pw=b&crdcvkon=3&crdcvbest=0&crdcvrating=1&crdcvses=0", Operation::SaveGame},
      {ServiceUrl::Records, "rgid=45", Operation::ReadGameCount},
      {ServiceUrl::Records, "gid=45", Operation::ReadRecords},
      {ServiceUrl::Records, "gid=45&nick=a&city=b", Operation::ReadRecordsNear},
      {ServiceUrl::Records, "gid=45&nick=a&city=b&country=c&score=1&R7=M&R8=5.7f&R9=%23&R10=%23*",
       Operation::SubmitRecord},
      {ServiceUrl::Statistics, "gid=45", Operation::ReadStats},
      {ServiceUrl::Statistics, "gid=45&stat1=1&stat2=0", Operation::SaveStats12},
      {ServiceUrl::Statistics, "gid=45&stat3=1&stat4=a", Operation::SaveStats34},
      {ServiceUrl::Statistics, "gid=45&R1=1&R2=0", Operation::SaveStatsR},
      {ServiceUrl::Tournament, "readtable310=45&gid=45", Operation::ReadTables},
      {ServiceUrl::Tournament, "client3on2=0&gid=45&num=4&can=1&nick2=a", Operation::ClaimSeat, 2},
      {ServiceUrl::Tournament, "readclient3=0&gid=45&num=1", Operation::ReadSeat, 3},
      {ServiceUrl::Tournament, "serverinforead=0&gid=45", Operation::ReadServerInfo},
      {ServiceUrl::Tournament, "readrating45=0&nick=a", Operation::ReadRating},
      {ServiceUrl::Tournament, "top10r45=0&nick=z", Operation::ReadTop10, 0, 'r'},
      {ServiceUrl::Tournament, "placek45=0&kon1=3", Operation::ReadPlace, 0, 'k'},
      // Not operations of that URL.
      {ServiceUrl::Records, "nick=a&pw=b&label0=0", std::nullopt},
      {ServiceUrl::Tournament, "client3on4=0&gid=45", std::nullopt},
      {ServiceUrl::Tournament, "top10x45=0", std::nullopt},
      {ServiceUrl::Statistics, "stat1=1", std::nullopt},
      {ServiceUrl::Account, "", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto request = ParseServiceRequest(c.url, c.body);
    // Presence is asserted first, so a mismatch stops before the empty c.op is dereferenced.
    ASSERT_EQ(request.has_value(), c.op.has_value()) << c.body;
    if (!request) continue;
    EXPECT_EQ(request->op, *c.op) << c.body;
    EXPECT_EQ(request->seat, c.seat) << c.body;
    EXPECT_EQ(request->kind, c.kind) << c.body;
  }
}

TEST(RequestRecognition, ValuesAreDecodedInTheOperationsOwnForm) {
  // SubmitRecord is plain: "+" and "%" stay, the bytes are code page 1251, the closing "*" goes.
  auto submit = ParseServiceRequest(ServiceUrl::Records, "gid=45&nick=\xC8\xE2\xE0\xED&city=a+b&score=7&R10=50%*");
  ASSERT_TRUE(submit);
  EXPECT_EQ(submit->Get("nick"), kIvanUtf8);
  EXPECT_EQ(submit->Get("city"), "a+b");
  EXPECT_EQ(submit->Get("R10"), "50%");
  // ReadUser is encoded: the same nick percent-escaped.
  auto read = ParseServiceRequest(ServiceUrl::Account,
                                  test::EncodedBody({{"nick", kIvanUtf8}, {"pw", "a b"}, {"label0", "0"}}));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Get("nick"), kIvanUtf8);
  EXPECT_EQ(read->Get("pw"), "a b");
}

TEST(AnswerLayout, WordsNeverBreakTheGamesReadings) {
  // The readers split words at spaces and end parts at $ and *, so Word turns those characters and
  // ~ into _, and an empty word into #.
  EXPECT_EQ(Word(""), "#");
  EXPECT_EQ(Word("a b$c*d~e"), "a_b_c_d_e");
  EXPECT_EQ(TildeWord("a$b~c"), "a b c");
  const std::string payload = Payload({Word("New York"), Word(""), "7"});
  // The reader puts an empty element 0 before the words, hence the leading empty string.
  EXPECT_EQ(test::Payload(payload), (std::vector<std::string>{"", "New_York", "#", "7"}));
  EXPECT_EQ(test::Number(Number(17)), 17);
  EXPECT_TRUE(test::Acknowledged(Acknowledgement()));
  // Two ListRow pieces in a row read back as two rows.
  EXPECT_EQ(test::ListRows(ListRow({"1", "a"}) + ListRow({"2", "b"})).size(), 2u);
}

TEST(AnswerLayout, RatingsAreWrittenAsTheGameWritesThem) {
  struct Case {
    double rating;
    const char* text;
  };
  // Values very close to zero print as 0 without a sign, whole numbers have no decimal point, and
  // the long value keeps 15 significant digits.
  const Case cases[] = {
      {0.000001, "0"}, {-0.000001, "0"}, {12.5, "12.5"}, {-16.5666666666667, "-16.5666666666667"}, {5, "5"}};
  for (const Case& c : cases) EXPECT_EQ(FormatRating(c.rating), c.text);
  struct Parse {
    const char* text;
    bool ok;
    double value;
  };
  // A comma or a point serves as separator, with an optional minus; two separators, nothing, a
  // lone minus and exponent notation are refused, and value is checked only on success.
  const Parse parses[] = {{"12,5", true, 12.5}, {"12.5", true, 12.5}, {"-3", true, -3}, {"1.2.3", false, 0},
                          {"", false, 0},       {"abc", false, 0},    {"-", false, 0},  {"1e5", false, 0}};
  for (const Parse& p : parses) {
    double value = 0;
    EXPECT_EQ(ParseRating(p.text, value), p.ok) << p.text;
    if (p.ok) {
      EXPECT_DOUBLE_EQ(value, p.value) << p.text;
    }
  }
}

}  // namespace
}  // namespace corvane::service
