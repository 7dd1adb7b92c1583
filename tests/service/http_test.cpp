// The service over real HTTP on 127.0.0.1 with a real SQLite file, read back the way the game
// reads its answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/codepage.h"
#include "engine/file_io.h"
#include "service/http_server.h"
#include "service/service.h"
#include "tests/service/game_reader.h"
#include "tests/service/http_client.h"
#include "tests/service/test_database.h"
#include "tests/support/temp_folders.h"

namespace corvane::service {
namespace {

using test::EncodedBody;
using test::PlainBody;
namespace http = boost::beast::http;

// The path constants copied into std::string, so tests can join them with other text and pass them
// where a string reference is expected.
const std::string kAccount(paths::kAccount);
const std::string kRecords(paths::kRecords);
const std::string kStatistics(paths::kStatistics);
const std::string kTournament(paths::kTournament);
const std::string kIvan = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD";                    // "Иван"
const std::string kMoscow = "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0";  // "Москва"

// Each test gets a temporary root holding a fresh SQLite database under data and a running
// service. Subclasses change options through Adjust before Start builds the service.
class ServiceTest : public test::TempRoot {
 protected:
  void SetUp() override {
    TempRoot::SetUp();
    // The folder is created first, so the database can be made inside it.
    std::filesystem::create_directories(InRoot("data"));
    database_ = test::FreshDatabase(InRoot("data"));
    Start();
  }
  void TearDown() override {
    // The service is destroyed before the temporary root goes, so it stops using files that are
    // about to be deleted.
    service_.reset();
    TempRoot::TearDown();
  }

  // Called after every default below is set and before the Service is built, so a subclass's
  // values win.
  virtual void Adjust(Options&) {}

  void Start() {
    Options o;
    // Port 0 lets the system pick a free port. HttpPort reads back the port in use once Start has
    // run.
    o.port = 0;
    o.dataFolder = InRoot("data");
    o.database = database_;
    o.packsFolder = InRoot("packs");
    o.tournamentBasePort = 0;
    o.logLevel = LogLevel::Error;
    // These limits are high enough that ordinary tests never reach them. RateLimitTest lowers
    // them.
    o.registrationsPerMinute = 1000;
    o.passwordChecksPerMinute = 6000;
    Adjust(o);
    service_ = std::make_unique<Service>(o);
    service_->Start();
    // Start can run again after service_ is reset, as the restart test does. The port is read
    // afresh each time.
    port_ = service_->HttpPort();
  }

  // Gives only the body. Tests that need the status call test::Post directly.
  std::string Post(const std::string& url, const std::string& body) { return test::Post(port_, url, body).body; }

  // Registers in the plain body form. The answer carries ok for a new nick, is for a taken one and
  // no for a refusal. R04 is sent as 500, and the first test checks that a new account still
  // starts with a balance of 0.
  std::string Register(const std::string& nick, const std::string& pw, const std::string& city = "Moscow") {
    return Post(kAccount, PlainBody({{"nick", nick},
                                     {"pw", pw},
                                     {"city", city},
                                     {"country1", "Russia"},
                                     {"country2", "1-001"},
                                     {"sex", "M"},
                                     {"email", "a@b.c"},
                                     {"dater", "01.02.2026"},
                                     {"R01", "xxx"},
                                     {"R02", "xxx"},
                                     {"R03", "xxx"},
                                     {"R04", "500"},
                                     {"R05", "0"},
                                     {"R06", "0"}}));
  }

  // The kon, best, rating, ses, konl and score values sent here come back as payload words 1 to 6
  // of the encoded game read.
  std::string SaveGame(const std::string& nick, const std::string& pw, int kon, const std::string& rating) {
    return Post(kAccount, PlainBody({{"nick", nick},
                                     {"pw", pw},
                                     {"crdcvkon", std::to_string(kon)},
                                     {"crdcvbest", "40"},
                                     {"crdcvrating", rating},
                                     {"crdcvses", "1"},
                                     {"crdcvkonl", "3"},
                                     {"crdcvscore", "12"},
                                     {"crdcvR1", "0"},
                                     {"crdcvR2", "#"}}));
  }

  // Posts one record and appends a trailing * to the encoded fields. The number in the answer is
  // the place the score took in table gid.
  std::string Submit(int gid, const std::string& nick, const std::string& city, long long score,
                     const std::string& text = "#") {
    std::string body = PlainBody({{"gid", std::to_string(gid)},
                                  {"nick", nick},
                                  {"city", city},
                                  {"country", "1-001"},
                                  {"score", std::to_string(score)},
                                  {"R7", "M"},
                                  {"R8", "5.7f"},
                                  {"R9", "#"},
                                  {"R10", text}});
    return Post(kRecords, body + "*");
  }

  // Path of the database made in SetUp. It stays the same across a restart, so Start reopens the
  // same data.
  std::string database_;
  std::unique_ptr<Service> service_;
  unsigned short port_ = 0;
};

TEST_F(ServiceTest, AnAccountIsTheSameInBothBodyFormsAndGuardedByItsPassword) {
  EXPECT_TRUE(test::HasMarker(Register(kIvan, "secret1", kMoscow), "ok"));
  // A second registration of the same nick is answered with is and not ok, even with another
  // password.
  const std::string again = Register(kIvan, "other11");
  EXPECT_TRUE(test::HasMarker(again, "is"));
  EXPECT_FALSE(test::HasMarker(again, "ok"));
  EXPECT_TRUE(test::HasMarker(Register("ab", "x"), "no")) << "a password of one character";

  // ReadUser is encoded: the nick registered as code page 1251 bytes comes back as UTF-8 escapes.
  const std::string user = Post(kAccount, EncodedBody({{"nick", kIvan}, {"pw", "secret1"}, {"label0", "0"}}));
  ASSERT_FALSE(test::HasMarker(user, "no")) << user;
  // Words 1 to 6 are city, country1, country2, sex, email and dater, in the order they were
  // registered.
  const auto words = test::Payload(user);
  ASSERT_GE(words.size(), 13u) << user;
  EXPECT_EQ(words[1], kMoscow);
  EXPECT_EQ(words[2], "Russia");
  EXPECT_EQ(words[3], "1-001");
  EXPECT_EQ(words[4], "M");
  EXPECT_EQ(words[5], "a@b.c");
  EXPECT_EQ(words[6], "01.02.2026");
  EXPECT_EQ(words[10], "0") << "a new account has no Zels whatever the request claims";

  // Each near miss of the right password fails: a different last digit, a prefix, an empty
  // password and a trailing space.
  for (const std::string pw : {"secret2", "secret", "", "secret1 "}) {
    EXPECT_TRUE(test::HasMarker(Post(kAccount, EncodedBody({{"nick", kIvan}, {"pw", pw}, {"label0", "0"}})), "no"))
        << pw;
  }
  EXPECT_TRUE(test::HasMarker(Post(kAccount, EncodedBody({{"nick", "nobody"}, {"pw", "x"}, {"label0", "0"}})), "no"));
  // label1 on its own returns a number. It is 1 here, with one account registered, and 0 in a test
  // that registers none.
  EXPECT_EQ(test::Number(Post(kAccount, PlainBody({{"label1", "0"}}))), 1);
}

TEST_F(ServiceTest, TheGameStandingIsReadAndSavedOnlyWithThePassword) {
  ASSERT_TRUE(test::HasMarker(Register("Petr", "pass1"), "ok"));
  // The game read uses the encoded form with crdcvbest as its operation field. It returns the
  // whole Reply because a refusal shows only in the status.
  const auto readGame = [&](const std::string& pw) {
    return test::Post(port_, kAccount, EncodedBody({{"nick", "Petr"}, {"pw", pw}, {"crdcvbest", "0"}}));
  };
  const auto fresh = test::Payload(readGame("pass1").body);
  ASSERT_GE(fresh.size(), 9u);
  // A fresh account reads 0 in word 1, the kon count that a save later sets to 3, and # in word 8.
  EXPECT_EQ(fresh[1], "0");
  EXPECT_EQ(fresh[8], "#");

  // The rating is sent with many decimals to check that it survives storage within 1e-9.
  EXPECT_TRUE(test::HasMarker(SaveGame("Petr", "pass1", 3, "-16.5666666666667"), "ok"));
  // A save with the wrong password is refused and stores nothing, so the read below still shows
  // kon 3 and not 99.
  EXPECT_TRUE(test::HasMarker(SaveGame("Petr", "wrong", 99, "99"), "no"));
  const auto saved = test::Payload(readGame("pass1").body);
  ASSERT_GE(saved.size(), 9u);
  EXPECT_EQ(saved[1], "3");
  EXPECT_EQ(saved[2], "40");
  EXPECT_NEAR(test::Rating(saved[3]), -16.5666666666667, 1e-9);
  EXPECT_EQ(saved[4], "1");
  EXPECT_EQ(saved[5], "3");
  EXPECT_EQ(saved[6], "12");
  // ReadGame has no marker: a wrong password must fail the exchange itself.
  EXPECT_EQ(readGame("wrong").status, 403);
}

TEST_F(ServiceTest, TheRatingTopTenAndPlacesFollowTheSavedRatings) {
  // Anna's rating uses a decimal comma and comes back as 2.5, so both separators are read. Boris
  // and Gleb tie at 7.25, and the list keeps Boris, who saved first, ahead of Gleb.
  const std::vector<std::pair<std::string, std::string>> players = {
      {"Anna", "2,5"}, {"Boris", "7.25"}, {"Vera", "-1"}, {"Gleb", "7.25"}};
  for (const auto& [nick, rating] : players) {
    ASSERT_TRUE(test::HasMarker(Register(nick, "pw1234"), "ok"));
    ASSERT_TRUE(test::HasMarker(SaveGame(nick, "pw1234", 3, rating), "ok"));
  }
  // crdcvkon 0 on its own reads the rating list. Column 2 is the nick, 3 the city, 5 country2, 6
  // sex and 7 the rating.
  const auto rows = test::ListRows(Post(kAccount, EncodedBody({{"crdcvkon", "0"}})));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][2], "Boris");
  EXPECT_EQ(rows[1][2], "Gleb");
  EXPECT_EQ(rows[2][2], "Anna");
  EXPECT_EQ(rows[3][2], "Vera");
  EXPECT_EQ(rows[2][3], "Moscow");
  EXPECT_EQ(rows[2][5], "1-001");
  EXPECT_EQ(rows[2][6], "M");
  EXPECT_DOUBLE_EQ(test::Rating(rows[2][7]), 2.5);
  struct Case {
    const char* rating;
    long long place;
  };
  // crdcvrating on its own returns the place a rating would take. Both 8 and a tie at 7.25 give
  // 1st. 3 falls below the two 7.25 entries, so 3rd. -5 falls below all four, so 5th.
  for (const Case& c : {Case{"8", 1}, Case{"7.25", 1}, Case{"3", 3}, Case{"-5", 5}}) {
    EXPECT_EQ(test::Number(Post(kAccount, PlainBody({{"crdcvrating", c.rating}}))), c.place) << c.rating;
  }
  // A rating that does not parse gets an answer with no number in it.
  EXPECT_EQ(test::Number(Post(kAccount, PlainBody({{"crdcvrating", "x"}}))), std::nullopt);
}

TEST_F(ServiceTest, ZelsMoveBetweenMembersButNeverBelowZero) {
  ASSERT_TRUE(test::HasMarker(Register("Anna", "pw1234"), "ok"));
  ASSERT_TRUE(test::HasMarker(Register("Boris", "pw1234"), "ok"));
  const auto balance = [&](const std::string& nick) {
    // The balance is read by nick alone, with no password sent.
    const std::string answer = Post(kAccount, EncodedBody({{"nick", nick}, {"labelzelread", "0"}}));
    EXPECT_FALSE(test::HasMarker(answer, "no")) << answer;
    return test::Payload(answer)[1];
  };
  const auto add = [&](const std::string& nick, const std::string& amount) {
    // labelzelsave adds R04 to the balance. R04 may be negative, and no password is sent here
    // either.
    return Post(kAccount, PlainBody({{"nick", nick}, {"labelzelsave", "0"}, {"R04", amount}}));
  };
  EXPECT_TRUE(test::HasMarker(add("Anna", "25"), "ok"));
  EXPECT_EQ(balance("Anna"), "25");
  // A transfer of 5: the receiver first, then the giver.
  EXPECT_TRUE(test::HasMarker(add("Boris", "5"), "ok"));
  EXPECT_TRUE(test::HasMarker(add("Anna", "-5"), "ok"));
  EXPECT_EQ(balance("Anna"), "20");
  EXPECT_EQ(balance("Boris"), "5");
  // Taking 6 from a balance of 5 would go below zero. It is refused and the balance stays 5.
  EXPECT_TRUE(test::HasMarker(add("Boris", "-6"), "no"));
  EXPECT_EQ(balance("Boris"), "5");
  EXPECT_TRUE(test::HasMarker(add("Nobody", "5"), "no"));
  // An amount with trailing letters is refused, not read as 5.
  EXPECT_TRUE(test::HasMarker(add("Anna", "5x"), "no"));
  EXPECT_TRUE(test::HasMarker(Post(kAccount, EncodedBody({{"nick", "Nobody"}, {"labelzelread", "0"}})), "no"));
}

TEST_F(ServiceTest, TheProfileKeepsItsFourteenFieldsInWireOrder) {
  ASSERT_TRUE(test::HasMarker(Register("Anna", "pw1234"), "ok"));
  // The fourteen field names in the order their values come back, as words 1 to 14 of the ~
  // payload.
  const char* names[] = {"namei", "name2", "about",    "telephone", "emailo",  "website",    "skype",
                         "ok",    "vk",    "telegram", "facebook",  "twitter", "instagramm", "youtube"};
  test::Fields fields = {{"nick", "Anna"}, {"labelinfosave", "0"}};
  for (int i = 0; i < 14; ++i) fields.emplace_back(names[i], "v" + std::to_string(i + 1));
  // Indices 0 and 1 hold nick and labelinfosave, so name i sits at index i + 2. Index 4 is
  // therefore about and index 5 is emailo.
  fields[4].second = "I like cards";  // about: spaces are fine in a "~" payload
  fields[5].second = "a$b~c";         // what the game replaces, the service never lets through
  ASSERT_TRUE(test::HasMarker(Post(kAccount, PlainBody(fields)), "ok"));
  const std::string answer = Post(kAccount, EncodedBody({{"nick", "Anna"}, {"labelinforead", "0"}}));
  const auto words = test::Payload(answer, '~');
  ASSERT_EQ(words.size(), 15u) << answer;
  EXPECT_EQ(words[1], "v1");
  EXPECT_EQ(words[3], "I like cards");
  // Each $ and ~ comes back as a space, so no value can add a separator to the ~ split answer.
  EXPECT_EQ(words[4], "a b c");
  EXPECT_EQ(words[14], "v14");
  // Boris never registered, so both reading and saving his profile are refused.
  EXPECT_TRUE(test::HasMarker(Post(kAccount, EncodedBody({{"nick", "Boris"}, {"labelinforead", "0"}})), "no"));
  fields[0].second = "Boris";
  EXPECT_TRUE(test::HasMarker(Post(kAccount, PlainBody(fields)), "no"));
}

TEST_F(ServiceTest, RecordsTablesGivePlacesTopTensCountsAndThePlayersOwnRows) {
  // Scores in the order they come: 50, 80, 50, then nine more below.
  EXPECT_EQ(test::Number(Submit(45, kIvan, kMoscow, 50)), 1);
  EXPECT_EQ(test::Number(Submit(45, "Anna", "Kazan", 80)), 1);
  EXPECT_EQ(test::Number(Submit(45, "Boris", "Omsk", 50)), 3) << "an equal score goes below the earlier one";
  // Nine more scores, 10 to 18, bring the table to twelve entries, all below the first three.
  for (int i = 0; i < 9; ++i) Submit(45, "P" + std::to_string(i), "Tver", 10 + i);
  // gid 345 is a separate table, so Anna's score of 5 is first there.
  EXPECT_EQ(test::Number(Submit(345, "Anna", "Kazan", 5)), 1) << "every table has its own places";

  // gid on its own reads the top ten. Column 1 is the place, 3 the score, 4 the nick, 5 the
  // country, 6 the city, 7 R7 and 8 R8.
  const auto rows = test::ListRows(Post(kRecords, EncodedBody({{"gid", "45"}})));
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0][1], "1");
  EXPECT_EQ(rows[0][3], "80");
  EXPECT_EQ(rows[0][4], "Anna");
  EXPECT_EQ(rows[1][4], kIvan);
  EXPECT_EQ(rows[1][5], "1-001");
  EXPECT_EQ(rows[1][6], kMoscow);
  EXPECT_EQ(rows[1][7], "M");
  EXPECT_EQ(rows[1][8], "5.7f");
  EXPECT_EQ(rows[2][4], "Boris");
  // Place 10 holds 12. Of the nine scores 10 to 18, the seven highest fill places 4 to 10: 18 at
  // place 4 down to 12 at place 10.
  EXPECT_EQ(rows[9][1], "10");
  EXPECT_EQ(rows[9][3], "12");
  // rgid returns how many entries a table holds: 12 for gid 45 and 0 for the unused 145.
  EXPECT_EQ(test::Number(Post(kRecords, EncodedBody({{"rgid", "45"}}))), 12);
  EXPECT_EQ(test::Number(Post(kRecords, EncodedBody({{"rgid", "145"}}))), 0);

  // The second score for kIvan, 12, ties the 12 already at place 10, so it lands at 11 behind it.
  Submit(45, kIvan, kMoscow, 12);
  // gid with nick and city returns only that player's rows, best place first.
  const auto mine = test::ListRows(Post(kRecords, PlainBody({{"gid", "45"}, {"nick", kIvan}, {"city", kMoscow}})));
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine[0][1], "2");
  EXPECT_EQ(mine[0][3], "50");
  EXPECT_EQ(mine[1][1], "11");
  EXPECT_EQ(mine[1][3], "12");
  // The same nick with another city matches nothing, so rows belong to the pair of nick and city.
  EXPECT_TRUE(test::ListRows(Post(kRecords, PlainBody({{"gid", "45"}, {"nick", kIvan}, {"city", "Kazan"}}))).empty());
  // A record that lacks the city, the country and the R fields is refused with 400.
  EXPECT_EQ(test::Post(port_, kRecords, PlainBody({{"gid", "46"}, {"nick", "a"}, {"score", "1"}})).status, 400);
}

TEST_F(ServiceTest, TopTensReadJustBeforeAWriteShowItAtOnce) {
  Submit(45, "Anna", "Kazan", 40);
  // This read comes first on purpose: its result must not be handed out again after the next
  // submission.
  ASSERT_EQ(test::ListRows(Post(kRecords, EncodedBody({{"gid", "45"}}))).size(), 1u);
  Submit(45, "Boris", "Omsk", 90);
  const auto rows = test::ListRows(Post(kRecords, EncodedBody({{"gid", "45"}})));
  ASSERT_EQ(rows.size(), 2u) << "the top ten read before the submission must not be handed out after it";
  EXPECT_EQ(rows[0][4], "Boris");
  // The write to table 45 leaves the unused table 145 empty.
  EXPECT_EQ(test::ListRows(Post(kRecords, EncodedBody({{"gid", "145"}}))).size(), 0u);
}

TEST_F(ServiceTest, TheChatGivesTheNewestMessageFirst) {
  for (int number = 1; number <= 12; ++number) {
    // The score carries the message number, so each row can be matched to its text in column 10,
    // which is the R10 value.
    Submit(100, "Anna", "Kazan", number, "message_" + std::to_string(number));
  }
  const auto rows = test::ListRows(Post(kRecords, EncodedBody({{"gid", "100"}})));
  // Ten of the twelve come back, 12 down to 3 with the newest first, so messages 1 and 2 drop out.
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0][3], "12");
  EXPECT_EQ(rows[0][10], "message_12");
  EXPECT_EQ(rows[9][3], "3");
}

TEST_F(ServiceTest, StatisticsAddUpAndAreAcknowledged) {
  EXPECT_TRUE(test::Acknowledged(Post(kStatistics, PlainBody({{"gid", "45"}, {"stat1", "1"}, {"stat2", "1"}}))));
  EXPECT_TRUE(test::Acknowledged(Post(kStatistics, PlainBody({{"gid", "45"}, {"stat1", "1"}, {"stat2", "0"}}))));
  EXPECT_TRUE(test::Acknowledged(Post(kStatistics, PlainBody({{"gid", "45"}, {"stat3", "1"}, {"stat4", "Anna"}}))));
  // Each of the two games sends R1 to R6 as 10, 20 up to 60, and R7 to R12 as 0.
  for (int game = 0; game < 2; ++game) {
    test::Fields fields = {{"gid", "45"}};
    for (int i = 1; i <= 12; ++i) fields.emplace_back("R" + std::to_string(i), i <= 6 ? std::to_string(i * 10) : "0");
    EXPECT_TRUE(test::Acknowledged(Post(kStatistics, PlainBody(fields))));
  }
  // A stat1 of 9999 is refused, and the totals below show it was not added.
  EXPECT_FALSE(test::Acknowledged(Post(kStatistics, PlainBody({{"gid", "45"}, {"stat1", "9999"}, {"stat2", "0"}}))));
  // One row of 19 columns. Column 1 sums stat1 over two posts, 2 and 3 sum stat2 and stat3, and 4
  // holds stat4 as sent.
  const auto rows = test::ListRows(Post(kStatistics, EncodedBody({{"gid", "45"}})));
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].size(), 19u);
  EXPECT_EQ(rows[0][1], "2");
  EXPECT_EQ(rows[0][2], "1");
  EXPECT_EQ(rows[0][3], "1");
  EXPECT_EQ(rows[0][4], "Anna");
  // Columns 5 to 10 are the R1 to R6 sums over the two games, from 2 × 10 = 20 up to 2 × 60 = 120.
  // Column 11 sums the R7 zeros, and column 17 reads 2 after the two game posts.
  EXPECT_EQ(rows[0][5], "20");
  EXPECT_EQ(rows[0][10], "120");
  EXPECT_EQ(rows[0][11], "0");
  EXPECT_EQ(rows[0][17], "2");
}

TEST_F(ServiceTest, DocumentsNameTheServiceAndServeItsFiles) {
  const auto paths = test::Get(port_, std::string(paths::kPathsDocument));
  ASSERT_EQ(paths.status, 200);
  // The game takes each value from after the key and its separator up to the next "#".
  const auto value = [&](const std::string& key) {
    const std::size_t at = paths.body.find(key);
    EXPECT_NE(at, std::string::npos) << key;
    // Skips the key and one separator character. For AccPath=abc# the start lands on a and the
    // value is abc.
    const std::size_t start = at + key.size() + 1;
    return paths.body.substr(start, paths.body.find('#', start) - start);
  };
  // The documents name this service's own address and current port, so paths read from them lead
  // back here.
  const std::string base = "http://127.0.0.1:" + std::to_string(port_);
  EXPECT_EQ(value("WTGamesPatt"), base + kRecords);
  EXPECT_EQ(value("StatPath"), base + kStatistics);
  EXPECT_EQ(value("AccPath"), base + kAccount);

  // get_ip answers with the caller's address, which here is loopback.
  EXPECT_EQ(test::Get(port_, "/get_ip.php").body, "127.0.0.1");
  const auto routerHelp = test::Get(port_, "/help/router.html");
  EXPECT_EQ(routerHelp.status, 200);
  EXPECT_NE(routerHelp.body.find("25666"), std::string::npos) << "the page names the game's port";
  // The first twelve characters end in a five digit number. It goes from 00000 with no news file
  // to 00002 after two items split by a blank line, with CRLF and LF endings mixed.
  EXPECT_EQ(test::Get(port_, "/news.txt").body.substr(0, 12), "ZelNews00000");
  // The file is written while the service runs, and the next read already shows it.
  ASSERT_TRUE(WriteFileAtomic(InRoot("data/news.txt"), "First news\r\n\r\nSecond news\n"));
  EXPECT_EQ(test::Get(port_, "/news.txt").body.substr(0, 12), "ZelNews00002");

  std::filesystem::create_directories(InRoot("packs"));
  // A pack of 70000 bytes must come back byte for byte.
  const std::string pack(70000, '\x7f');
  ASSERT_TRUE(WriteFileAtomic(InRoot("packs/ZelCards06A.dll"), pack));
  // secret.txt lies outside packs, so only a path that leaves that folder could reach it.
  ASSERT_TRUE(WriteFileAtomic(InRoot("secret.txt"), "not for download"));
  EXPECT_EQ(test::Get(port_, "/downloads/progr/cards/ZelCards06A.dll").body, pack);
  // Each gets 404: a parent step, plain or percent encoded, a dot file, a missing file and the
  // bare folder.
  for (const char* bad :
       {"/downloads/progr/cards/../secret.txt", "/downloads/progr/cards/..%2Fsecret.txt",
        "/downloads/progr/cards/.hidden", "/downloads/progr/cards/missing.dll", "/downloads/progr/cards/"}) {
    EXPECT_EQ(test::Get(port_, bad).status, 404) << bad;
  }

  std::filesystem::create_directories(InRoot("data/musik"));
  for (const char* track : {"B_Artist~Night_Song.mp3", "A_Artist~Day.mp3", "notes.txt"}) {
    ASSERT_TRUE(WriteFileAtomic(InRoot(std::string("data/musik/") + track), "ID3"));
  }
  // Only .mp3 files are listed, sorted by name, each followed by CRLF. notes.txt is left out.
  EXPECT_EQ(test::Get(port_, "/musik/_playlist.html").body, "A_Artist~Day.mp3\r\nB_Artist~Night_Song.mp3\r\n");
  EXPECT_EQ(test::Get(port_, "/musik/A_Artist~Day.mp3").body, "ID3");
}

// A JPEG header of the given size: start of image, one frame header, end of image.
std::string JpegOf(int width, int height) {
  std::string bytes = "\xFF\xD8\xFF\xE0";
  bytes += std::string("\x00\x04\x00\x00", 4);
  bytes += std::string("\xFF\xC0\x00\x0B\x08", 5);
  // Height then width, each as two bytes with the high byte first. A width of 200 is written as
  // 0x00 then 0xC8.
  bytes += static_cast<char>(height >> 8);
  bytes += static_cast<char>(height & 0xFF);
  bytes += static_cast<char>(width >> 8);
  bytes += static_cast<char>(width & 0xFF);
  bytes += std::string("\x01\x01\x11\x00", 4);
  bytes += "\xFF\xD9";
  return bytes;
}

std::string Basic(const std::string& userAndPassword) {
  // The standard Base64 alphabet. The result is a ready Authorization header value.
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // buffer gathers input bits and bits counts how many are still unwritten. Each pass of the inner
  // loop writes the top six of them.
  unsigned buffer = 0;
  int bits = 0;
  for (char c : userAndPassword) {
    // Unsigned shifts drop old high bits, which is harmless because only the lowest bits + 6 are
    // ever read.
    buffer = (buffer << 8) | static_cast<unsigned char>(c);
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(buffer >> bits) & 63];
    }
  }
  // Leftover bits are padded with zeros to six, then = pads to a multiple of four. For example, ab
  // gives 011000 010110 0010 plus two zero bits, which is YWI=.
  if (bits > 0) out += kAlphabet[(buffer << (6 - bits)) & 63];
  while (out.size() % 4 != 0) out += '=';
  return "Basic " + out;
}

TEST_F(ServiceTest, APhotoUploadedWithTheNicksPasswordAppearsInTheAvatarFolder) {
  ASSERT_TRUE(test::HasMarker(Register(kIvan, "secret1"), "ok"));
  const std::string url = "/avatars/" + test::EncodeText(kIvan) + ".jpg";
  const std::string photo = JpegOf(200, 250);
  struct Case {
    std::string auth;
    std::string body;
    int status;
  };
  // The cases in order: no credentials get 401, a wrong password 403, the right password under
  // another nick 403, a 200 by 251 JPEG 415 and a PNG signature 415.
  const Case refused[] = {
      {"", photo, 401},
      {Basic(kIvan + ":wrong"), photo, 403},
      {Basic("Anna:secret1"), photo, 403},
      {Basic(kIvan + ":secret1"), JpegOf(200, 251), 415},
      {Basic(kIvan + ":secret1"), "\x89PNG\r\n", 415},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(test::Request(port_, http::verb::put, url, c.body, c.auth).status, c.status) << c.auth;
    // After each refusal nothing is stored, so the avatar is still missing.
    EXPECT_EQ(test::Get(port_, url).status, 404);
  }
  EXPECT_EQ(test::Request(port_, http::verb::put, url, photo, Basic(kIvan + ":secret1")).status, 200);
  const auto got = test::Get(port_, url);
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, photo);
  // The stored file comes back unchanged and labelled as JPEG.
  EXPECT_EQ(got.contentType, "image/jpeg");
}

TEST_F(ServiceTest, BrokenSlowAndOversizeRequestsGetAnErrorAndTheServiceGoesOn) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* status;
  };
  const Case cases[] = {
      {"garbage", "HELLO\r\n\r\n", "HTTP/1.1 400"},
      {"bad header", "GET / HTTP/1.1\r\nHost\r\n\r\n", "HTTP/1.1 400"},
      {"body over the limit", "POST /service/account HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n",
       "HTTP/1.1 413"},
      {"chunked body over the limit",
       "POST /service/account HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
       "8000\r\n" +
           std::string(0x8000, 'a') + "\r\n0\r\n\r\n",
       "HTTP/1.1 413"},
      {"huge header", "GET / HTTP/1.1\r\nHost: x\r\nX: " + std::string(20000, 'a') + "\r\n\r\n", "HTTP/1.1 413"},
      {"no operation", "POST /service/account HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello", "HTTP/1.1 400"},
      {"broken escape", "POST /service/account HTTP/1.1\r\nHost: x\r\nContent-Length: 17\r\n\r\nnick=%&label0=0&x",
       "HTTP/1.1 400"},
      {"unknown path", "GET /etc/passwd HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "HTTP/1.1 404"},
      {"wrong method", "DELETE /news.txt HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "HTTP/1.1 405"},
  };
  for (const Case& c : cases) {
    // Sent raw with the send side closed. Only the first twelve characters, the start of the
    // status line, are compared.
    const std::string answer = test::RawExchange(port_, c.bytes, true);
    EXPECT_EQ(answer.substr(0, 12), c.status) << c.what << ": " << answer.substr(0, 80);
  }
  // The service still answers after all the bad requests. No account exists here, so label1 gives
  // 0.
  EXPECT_EQ(test::Number(Post(kAccount, PlainBody({{"label1", "0"}}))), 0) << "still answering";
}

class SlowClientTest : public ServiceTest {
  // Half a second, so a stalled request times out quickly.
  void Adjust(Options& o) override { o.timeoutMs = 500; }
};

TEST_F(SlowClientTest, AClientThatStopsHalfWayGetsATimeOut) {
  const std::string partial = "POST /service/account HTTP/1.1\r\nHost: x\r\nContent-Length: 50\r\n\r\nnick=";
  // Three stalls: nothing at all, a request cut inside a header, and a body that stops after 5 of
  // its 50 declared bytes.
  for (const std::string& bytes : {std::string(), std::string("GET /news.txt HTTP/1.1\r\nHo"), partial}) {
    // The send side stays open, so only the service's time limit can end each exchange.
    const std::string answer = test::RawExchange(port_, bytes);
    if (bytes.empty()) {
      // A connection that never says anything is simply closed.
      EXPECT_TRUE(answer.empty() || answer.substr(0, 12) == "HTTP/1.1 408") << answer;
    } else {
      EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 408") << bytes;
    }
  }
  // The service still serves new requests after the timeouts.
  EXPECT_EQ(test::Get(port_, "/get_ip.php").status, 200);
}

// A kept-alive connection that stays idle after its answer is closed without a 408: a client
// would read that as the answer to the next request it sends on the connection.
TEST_F(SlowClientTest, AnIdleKeptAliveConnectionClosesWithoutAnAnswer) {
  // There is no Connection: close, so the connection stays open after the 200 until the 500 ms
  // limit closes it.
  const std::string answer = test::RawExchange(port_, "GET /get_ip.php HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 200");
  EXPECT_EQ(answer.find("HTTP/1.1", 12), std::string::npos) << answer;
}

class RateLimitTest : public ServiceTest {
  void Adjust(Options& o) override {
    o.registrationsPerMinute = 2;
    // Registrations are capped at two per minute.
    o.passwordChecksPerMinute = 4;  // a burst of 2
  }
};

TEST_F(RateLimitTest, RegistrationsAndPasswordChecksPerAddressAreLimited) {
  EXPECT_TRUE(test::HasMarker(Register("Anna", "pw1234"), "ok"));
  EXPECT_TRUE(test::HasMarker(Register("Boris", "pw1234"), "ok"));
  // A third registration from the same address within the minute gets 429.
  EXPECT_EQ(test::Post(port_, kAccount, PlainBody({{"nick", "Vera"}, {"pw", "pw1234"}, {"dater", "x"}})).status, 429);
  const auto readUser = [&](const std::string& pw) {
    return test::Post(port_, kAccount, EncodedBody({{"nick", "Anna"}, {"pw", pw}, {"label0", "0"}}));
  };
  EXPECT_EQ(readUser("pw1234").status, 200);
  // The right password and this wrong guess use up the burst of two, so the next guess gets 429.
  EXPECT_TRUE(test::HasMarker(readUser("guess1").body, "no"));
  EXPECT_EQ(readUser("guess2").status, 429) << "guessing stops after the burst";
  // A password that was just checked stays good from the cache without spending the limit.
  const auto cached = readUser("pw1234");
  EXPECT_EQ(cached.status, 200);
  EXPECT_FALSE(test::HasMarker(cached.body, "no"));
}

TEST_F(ServiceTest, EverythingStoredOutlivesARestart) {
  ASSERT_TRUE(test::HasMarker(Register(kIvan, "secret1"), "ok"));
  Submit(45, kIvan, kMoscow, 77);
  // Destroying the service and running Start again reopens the same database file and data folder.
  service_.reset();
  Start();
  // The same nick is answered with is after the restart, so the account was kept.
  EXPECT_TRUE(test::HasMarker(Register(kIvan, "secret1"), "is"));
  EXPECT_FALSE(
      test::HasMarker(Post(kAccount, EncodedBody({{"nick", kIvan}, {"pw", "secret1"}, {"label0", "0"}})), "no"));
  // The one record submitted before the restart is still counted.
  EXPECT_EQ(test::Number(Post(kRecords, EncodedBody({{"rgid", "45"}}))), 1);
}

}  // namespace
}  // namespace corvane::service

namespace corvane::service {
namespace {

class ConnectionLimitTest : public ServiceTest {
  // Only two connections may be open at once.
  void Adjust(Options& o) override { o.maxConnections = 2; }
};

TEST_F(ConnectionLimitTest, ConnectionsBeyondTheLimitAreTurnedAwayUntilOneCloses) {
  boost::asio::io_context io;
  auto first = test::Connect(io, port_);
  // Both sockets stay open for the first part of the test and use up the limit.
  auto second = test::Connect(io, port_);
  // Both are served: each gets an answer on its open connection.
  for (auto* socket : {&first, &second}) {
    const std::string request = "GET /get_ip.php HTTP/1.1\r\nHost: x\r\n\r\n";
    boost::asio::write(*socket, boost::asio::buffer(request));
    char reply[12];
    // Reads exactly the twelve bytes of the status line start and leaves the rest of the answer
    // unread.
    boost::asio::read(*socket, boost::asio::buffer(reply));
    EXPECT_EQ(std::string(reply, 12), "HTTP/1.1 200");
  }
  // A third connection gets 503 while the other two are open.
  EXPECT_EQ(test::RawExchange(port_, "GET /get_ip.php HTTP/1.1\r\nHost: x\r\n\r\n").substr(0, 12), "HTTP/1.1 503");
  first.close();
  second.close();
  // The service notices the closed connections by itself; ask until it does, within bounds.
  std::string answer;
  // Up to 200 tries, 20 ms apart, give the service about four seconds to notice the closes.
  for (int attempt = 0; attempt < 200 && answer.substr(0, 12) != "HTTP/1.1 200"; ++attempt) {
    answer = test::RawExchange(port_, "GET /get_ip.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    if (answer.substr(0, 12) != "HTTP/1.1 200") std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 200");
}

}  // namespace
}  // namespace corvane::service

namespace corvane::service {
namespace {

TEST(DatabaseUrl, PostgresUrlsBecomeLibpqPairs) {
  struct Case {
    const char* url;
    const char* pairs;
  };
  // Only the parts present appear in the result. Brackets around an IPv6 host are dropped, percent
  // escapes in the password and options are decoded, and a quote inside a value is escaped with a
  // backslash.
  const Case cases[] = {
      {"postgresql://postgres@127.0.0.1:5432/corvane", "user='postgres' port='5432' host='127.0.0.1' dbname='corvane'"},
      {"postgres://u:p%40ss@db/x?options=-csearch_path%3Ds1",
       "user='u' password='p@ss' host='db' dbname='x' options='-csearch_path=s1'"},
      {"postgresql://[::1]:7/d", "port='7' host='::1' dbname='d'"},
      {"postgresql://h/d?application_name=it's", "host='h' dbname='d' application_name='it\\'s'"},
  };
  for (const Case& c : cases) EXPECT_EQ(PostgresConnectString(c.url), c.pairs) << c.url;
}

}  // namespace
}  // namespace corvane::service

namespace corvane::service {
namespace {

// Removes every U+00AD soft hyphen, which is two bytes in UTF-8, so a value can be compared with
// the text that was sent.
std::string WithoutSoftHyphens(std::string text) {
  // Each erase shortens the string, and the search starts again from the beginning until no soft
  // hyphen is left.
  for (std::size_t at; (at = text.find("\xC2\xAD")) != std::string::npos;) text.erase(at, 2);
  return text;
}

TEST_F(ServiceTest, AStoredNoNeverLocksThePlayerOut) {
  // Every value here contains the word no: Snowdon, Unknown and nomail. The registration must
  // still be answered with ok.
  ASSERT_TRUE(test::HasMarker(Post(kAccount, PlainBody({{"nick", "Anna"},
                                                        {"pw", "pw1234"},
                                                        {"city", "Snowdon"},
                                                        {"country1", "Unknown"},
                                                        {"country2", "1-000"},
                                                        {"sex", "W"},
                                                        {"email", "anna@nomail.org"},
                                                        {"dater", "x"}})),
                              "ok"));
  const std::string user = Post(kAccount, EncodedBody({{"nick", "Anna"}, {"pw", "pw1234"}, {"label0", "0"}}));
  // The read must carry no refusal marker even though its values contain that word. Values are
  // compared after removing soft hyphens.
  EXPECT_FALSE(test::HasMarker(user, "no")) << user;
  const auto words = test::Payload(user);
  ASSERT_GE(words.size(), 6u);
  EXPECT_EQ(WithoutSoftHyphens(words[1]), "Snowdon");
  EXPECT_EQ(WithoutSoftHyphens(words[5]), "anna@nomail.org");

  test::Fields fields = {
      {"nick", "Anna"}, {"labelinfosave", "0"}, {"namei", "Anna"}, {"name2", "Nord"}, {"about", "I know no rules"}};
  ASSERT_TRUE(test::HasMarker(Post(kAccount, PlainBody(fields)), "ok"));
  const std::string info = Post(kAccount, EncodedBody({{"nick", "Anna"}, {"labelinforead", "0"}}));
  EXPECT_FALSE(test::HasMarker(info, "no")) << info;
  const auto profile = test::Payload(info, '~');
  ASSERT_GE(profile.size(), 4u);
  EXPECT_EQ(WithoutSoftHyphens(profile[3]), "I know no rules");
  // The editor sends the text back as it was shown: it is stored without the soft hyphens.
  fields[4].second = profile[3];
  ASSERT_TRUE(test::HasMarker(Post(kAccount, PlainBody(fields)), "ok"));
  // The read after the resave equals the earlier one exactly, soft hyphens included, so they do
  // not pile up.
  EXPECT_EQ(test::Payload(Post(kAccount, EncodedBody({{"nick", "Anna"}, {"labelinforead", "0"}})), '~')[3], profile[3]);
}

}  // namespace
}  // namespace corvane::service
