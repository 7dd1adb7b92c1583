// The tournament requests against a fresh corvane-service: places taken, shown in the table
// list and given up; a place's player; the server state; and the readings of hand-made answers.
#include <gtest/gtest.h>

#include "online/tournament_calls.h"
#include "tests/online/service_fixture.h"

namespace corvane {
namespace {

// Builds a place-holder record in which only the nick varies; the fixed city, sex and loopback IP
// are what the table-list checks below compare against.
TZelClient Client(const std::string& nick) {
  TZelClient c;
  c.Nick = nick;
  c.Country = "1-001";
  c.City = "Пермь";
  c.Sex = 'W';
  c.IP = "127.0.0.1";
  return c;
}

// Register signs an account up on the live service and stops the test unless the answer is 0, so a
// later refused claim can only fail for the reason its message names.
class TournamentCallsTest : public test::LiveService {
 protected:
  void Register(const std::string& nick) {
    TZelUser u;
    u.Nick = nick;
    u.Pw = "secret1";
    u.City = "Пермь";
    u.Country1 = "Russia";
    u.Country2 = "1-001";
    u.EMail = "a@b.c";
    ASSERT_EQ(RegisterUserResult(Exchange(RegisterUserCall(u))), 0);
  }
};

// Both accounts must exist before claiming, and the table read further down relies on the two
// successful claims still being held.
TEST_F(TournamentCallsTest, PlacesAreTakenShownAndGivenUp) {
  Register("Анна");
  Register("Boris");
  // The arguments are table, place and the value sent as "can" (see the body checks at the end); 1
  // takes a place, and the answer 0 means taken, 2 means held by another and 1 means unknown
  // account.
  EXPECT_EQ(ClaimSeatResult(Exchange(ClaimSeatCall(3, 1, 1, Client("Анна")))), 0);
  EXPECT_EQ(ClaimSeatResult(Exchange(ClaimSeatCall(3, 1, 1, Client("Boris")))), 2) << "a held place is refused";
  EXPECT_EQ(ClaimSeatResult(Exchange(ClaimSeatCall(3, 2, 1, Client("Nobody")))), 1) << "no such account";
  EXPECT_EQ(ClaimSeatResult(Exchange(ClaimSeatCall(3, 2, 1, Client("Boris")))), 0);

  const auto tables = ReadTablesAnswer(Exchange(ReadTablesCall()));
  ASSERT_TRUE(tables);
  // The table array is zero-based, so table 3 sits at index 2.
  const TZelTable_3& three = tables->table[2];
  EXPECT_EQ(three.Client[0].Nick, "Анна");
  EXPECT_EQ(three.Client[0].City, "Пермь");
  EXPECT_EQ(three.Client[0].Sex, 'W');
  EXPECT_EQ(three.Client[1].Nick, "Boris");
  EXPECT_TRUE(three.Client[2].Free());
  // Free counts the empty places: three places minus two claims leaves 1.
  EXPECT_EQ(three.Free, 1);
  // The table's IP is the one carried in the claimers' records from Client().
  EXPECT_EQ(three.IP, "127.0.0.1");
  EXPECT_TRUE(tables->table[0].Client[0].Free());
  EXPECT_FALSE(tables->text.empty());

  // ReadSeatCall takes table and place in the same order as ClaimSeatCall.
  const auto seat = ReadSeatAnswer(Exchange(ReadSeatCall(3, 2)));
  ASSERT_TRUE(seat);
  EXPECT_EQ(seat->Nick, "Boris");

  // Giving up with the empty record frees the place; so does clearing it.
  EXPECT_EQ(ClaimSeatResult(Exchange(ClaimSeatCall(3, 2, 2, EmptyClient()))), 0);
  // A "can" of 0 with the empty record clears place 1, and 2 gave place 2 up above, so every place
  // of table 3 must be free afterwards.
  EXPECT_EQ(ClaimSeatResult(Exchange(ClaimSeatCall(3, 1, 0, EmptyClient()))), 0);
  const auto after = ReadTablesAnswer(Exchange(ReadTablesCall()));
  ASSERT_TRUE(after);
  for (const TZelClient& c : after->table[2].Client) EXPECT_TRUE(c.Free());

  const auto info = ReadServerInfoAnswer(Exchange(ReadServerInfoCall()));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->state, 'N') << "this service runs no game server";
  EXPECT_EQ(info->text, "The tournament is closed.");

  // A registered player who has never played reads as Score 0, unlike the -1 that an answer
  // without a score gives in the offline test.
  const auto standing = ReadRatingAnswer(Exchange(ReadRatingCall("Анна")));
  ASSERT_TRUE(standing);
  EXPECT_EQ(standing->Score, 0);
  const auto top = ReadTop10Answer(Exchange(ReadTop10Call('r')));
  ASSERT_TRUE(top);
  EXPECT_TRUE(top->empty()) << "nobody has played yet";
  // On a service with no games on record, the place answer for kind 's' and value "0" reads 1.
  EXPECT_EQ(NumberAnswer(Exchange(ReadPlaceCall('s', "0"))), 1);
}

// Reads hand-written answers with no service involved.
TEST(TournamentReadings, AnswersAreReadWordByWordWithDefaults) {
  // Two rows only: tables 10 and 9 (the list stands from the tenth table down).
  const std::string list =
      "$10 10.0.0.1 25700 3 0 0 X 0 0 0 X X M X X 0 0 0 X X M X X 0 0 0 X X M X*"
      "$9 10.0.0.1 25699 2 0 0 Ivan 12 3 4,5 1-001 Omsk M 1.2.3.4*";
  // Rows start with "$", end with "*" and hold blank-separated words; the first word picks the
  // slot, so "$10" fills index 9. "4,5" reads as 4.5 because a comma is the decimal mark. Table 1
  // never appears, so it keeps the default IP.
  const auto tables = ReadTablesAnswer(list);
  ASSERT_TRUE(tables);
  EXPECT_EQ(tables->table[9].Port, 25700);
  EXPECT_EQ(tables->table[8].Client[0].Nick, "Ivan");
  EXPECT_DOUBLE_EQ(tables->table[8].Client[0].Rating, 4.5);
  // Row 9 stops after the first client's words, so the second client keeps "X".
  EXPECT_EQ(tables->table[8].Client[1].Nick, "X") << "a missing word leaves the default";
  EXPECT_EQ(tables->table[0].IP, "0.0.0.0");
  EXPECT_FALSE(ReadTablesAnswer(std::nullopt));

  const struct {
    std::string answer;
    int code;
  } claims[] = {{"$ok#", 0}, {"$is#", 2}, {"$ok is#", 2}, {"$no#", 1}, {"", 1}};
  for (const auto& c : claims) EXPECT_EQ(ClaimSeatResult(c.answer), c.code) << c.answer;
  EXPECT_EQ(ClaimSeatResult(std::nullopt), 1);

  // The first word is the state letter, and underscores in the text come back as blanks.
  const auto info = ReadServerInfoAnswer("$Y Welcome_to_the_table!$");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->state, 'Y');
  EXPECT_EQ(info->text, "Welcome to the table!");
  // An empty answer still yields a record, with state 'X'.
  EXPECT_EQ(ReadServerInfoAnswer("")->state, 'X');

  EXPECT_EQ(ReadRatingAnswer("$-3 1 0,5$")->Score, -3);
  // "$$" yields a record with Score -1, while text without any "$" yields no record.
  EXPECT_EQ(ReadRatingAnswer("$$")->Score, -1) << "no score: absent";
  EXPECT_FALSE(ReadRatingAnswer("nothing"));
}

TEST(TournamentReadings, RequestsCarryTheirFieldsInOrder) {
  EXPECT_EQ(ReadTablesCall().body, "readtable310=45&gid=45");
  EXPECT_EQ(ReadServerInfoCall().body, "serverinforead=0&gid=45");
  EXPECT_EQ(ReadSeatCall(7, 2).body, "readclient2=0&gid=45&num=7");
  EXPECT_EQ(ReadTop10Call('k').body, "top10k45=0&nick=z");
  EXPECT_EQ(ReadPlaceCall('r', "1.5").body, "placer45=0&rating1=1.5");
  // The place number 3 appears inside the field names, and the empty record sends "X" for every
  // text field and 0 for every number.
  EXPECT_EQ(ClaimSeatCall(4, 3, 2, EmptyClient()).body,
            "client3on3=0&gid=45&num=4&can=2&nick3=X&score3=0&kon3=0&rating3=0&country3=X&city3=X&sex3=X&ip3=X");
  EXPECT_EQ(ReadRatingCall("Ivan").url, ServiceUrl::Tournament);
}

}  // namespace
}  // namespace corvane
