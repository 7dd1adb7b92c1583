// The tournament game server with three real client sockets on 127.0.0.1.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/deal.h"
#include "engine/rules.h"
#include "engine/turn_engine.h"
#include "service/http_server.h"
#include "service/service.h"
#include "tests/service/game_reader.h"
#include "tests/service/http_client.h"
#include "tests/service/test_database.h"
#include "tests/support/temp_folders.h"

namespace corvane::service {
namespace {

using boost::asio::ip::tcp;
using test::PlainBody;

// A std::string copy of the tournament path, the form test::Post takes here.
const std::string kTournament(paths::kTournament);

// What a game program sends: padded with "#" to 20 characters, the last one its place digit.
std::string Msg(const std::string& text, int place) {
  std::string m = text;
  m.resize(20, '#');
  m[19] = static_cast<char>('0' + place);
  return m;
}

class GameServerTest : public test::TempRoot {
 protected:
  void SetUp() override {
    TempRoot::SetUp();
    Options o;
    // Port 0 lets the system pick the HTTP port, which is read back after Start.
    o.port = 0;
    o.dataFolder = InRoot("data");
    std::filesystem::create_directories(o.dataFolder);
    o.database = test::FreshDatabase(o.dataFolder);
    o.logLevel = LogLevel::Error;
    // Limits high enough that a test's registrations and password checks are not refused.
    o.registrationsPerMinute = 1000;
    o.passwordChecksPerMinute = 6000;
    // Virtual so TurnClockTest can shorten the turn clock.
    o.turnSeconds = TurnSeconds();
    // Ten ports in a row must be free; try a few random bases.
    std::mt19937 random(std::random_device{}());
    // A constructor that throws leaves service_ empty, so the loop tries up to 20 random bases
    // from 20000 to 59999.
    for (int attempt = 0; attempt < 20 && !service_; ++attempt) {
      o.tournamentBasePort = 20000 + static_cast<int>(random() % 40000);
      try {
        service_ = std::make_unique<Service>(o);
      } catch (const std::exception&) {
      }
    }
    ASSERT_TRUE(service_) << "no free ports";
    base_ = o.tournamentBasePort;
    service_->Start();
    port_ = service_->HttpPort();
  }
  void TearDown() override {
    // The service goes first, while its data folder under the temporary root still exists.
    service_.reset();
    TempRoot::TearDown();
  }
  virtual int TurnSeconds() const { return 60; }

  // The place digit is part of each field name; can=2 with nick X gives the place up again (see
  // the places test).
  std::string Claim(int table, int place, const std::string& nick, int can = 1) {
    const std::string d = std::to_string(place);
    return test::Post(port_, kTournament,
                      PlainBody({{"client3on" + d, "0"},
                                 {"gid", "45"},
                                 {"num", std::to_string(table)},
                                 {"can", std::to_string(can)},
                                 {"nick" + d, nick},
                                 {"score" + d, "0"},
                                 {"kon" + d, "0"},
                                 {"rating" + d, "0"},
                                 {"country" + d, "1-001"},
                                 {"city" + d, "Moscow"},
                                 {"sex" + d, "M"},
                                 {"ip" + d, "127.0.0.1"}}))
        .body;
  }

  // Registers three players, gives them the places of a table and connects them.
  void TakeTable(int table) {
    for (int p = 1; p <= 3; ++p) {
      nicks_[p] = "Player" + std::to_string(table) + std::to_string(p);
      const std::string answer = test::Post(port_, std::string(paths::kAccount),
                                            PlainBody({{"nick", nicks_[p]},
                                                       {"pw", "pw1234"},
                                                       {"city", "Moscow"},
                                                       {"country1", "Russia"},
                                                       {"country2", "1-001"},
                                                       {"sex", "M"},
                                                       {"email", "a@b.c"},
                                                       {"dater", "x"}}))
                                     .body;
      ASSERT_TRUE(test::HasMarker(answer, "ok")) << answer;
      ASSERT_TRUE(test::HasMarker(Claim(table, p, nicks_[p]), "ok"));
    }
    // Sockets open only after all three places are claimed; table n listens on base_ + n, and each
    // socket first announces its place.
    for (int p = 1; p <= 3; ++p) {
      sockets_[p] = std::make_unique<tcp::socket>(test::Connect(io_, static_cast<unsigned short>(base_ + table)));
      Send(p, Msg("connect" + std::to_string(p), p));
    }
  }

  void Send(int place, const std::string& message) {
    boost::asio::write(*sockets_[place], boost::asio::buffer(message));
  }
  // Reads exactly length bytes; a read error comes back as text starting with closed, which the
  // tests compare.
  std::string Receive(int place, std::size_t length = 20) {
    std::string bytes(length, '\0');
    boost::system::error_code ec;
    boost::asio::read(*sockets_[place], boost::asio::buffer(bytes), ec);
    if (ec) return "closed: " + ec.message();
    return bytes;
  }
  // The message goes from one place, and each of the other two gets it.
  void Relayed(int from, const std::string& message) {
    // Each other place must receive these 20 bytes next, so an extra, missing or reordered message
    // shows at the following read.
    Send(from, message);
    for (int p = 1; p <= 3; ++p) {
      if (p == from) continue;
      ASSERT_EQ(Receive(p), message) << "at place " << p;
    }
  }

  // In the answer, word 1 is the score, word 2 the hands played and word 3 the rating.
  std::vector<std::string> Rating(const std::string& nick) {
    return test::Payload(test::Post(port_, kTournament, PlainBody({{"readrating45", "0"}, {"nick", nick}})).body);
  }

  // Reads the deal on every socket and lays it out as every program does.
  void ReadDeal() {
    // The deal is 109 bytes: b, 36 two-character card codes at 1..72, and one rank digit per deck
    // position at 73..108. The local engine deals it again, so the test knows every hand and whose
    // turn it is.
    const std::string deal = Receive(1, 109);
    ASSERT_EQ(deal[0], 'b') << deal;
    EXPECT_EQ(Receive(2, 109), deal);
    EXPECT_EQ(Receive(3, 109), deal);
    DeckCards deck;
    for (int i = 0; i < kDeckSize; ++i) {
      ASSERT_TRUE(
          ParseCardCode(deal.substr(1 + 2 * static_cast<std::size_t>(i), 2), deck[static_cast<std::size_t>(i)]));
    }
    // Fails on a repeated card.
    ASSERT_TRUE(engine_.DealGivenDeck(deck, false)) << "36 different cards";
    for (int i = 1; i <= kDeckSize; ++i)
      EXPECT_EQ(deal[72 + static_cast<std::size_t>(i)], '0' + CardRank(hand_.DeckCode[i]));
  }

  std::unique_ptr<Service> service_;
  unsigned short port_ = 0;
  int base_ = 0;
  boost::asio::io_context io_;
  // Indexed by place 1..3; slot 0 is unused, as in nicks_.
  std::array<std::unique_ptr<tcp::socket>, 4> sockets_;
  std::array<std::string, 4> nicks_;
  HandState hand_;
  DeckRng rng_{1};
  // Declared after hand_ and rng_, which it is built from, since members are initialised in
  // declaration order.
  TurnEngine engine_{hand_, rng_};
};

TEST_F(GameServerTest, AFullTablePlaysOneHandWithEveryMessageRelayedOnce) {
  // Claiming a place without an account is refused with no.
  EXPECT_TRUE(test::HasMarker(Claim(2, 1, "Someone"), "no")) << "not an account";
  TakeTable(3);
  const auto rows =
      test::ListRows(test::Post(port_, kTournament, test::EncodedBody({{"readtable310", "45"}, {"gid", "45"}})).body);
  ASSERT_EQ(rows.size(), 10u);
  const auto& table3 = rows[10 - 3];  // the game stores the rows from the tenth entry down
  // In table 3's row, word 2 is the address and word 3 the table's port, base_ + 3.
  EXPECT_EQ(table3[2], "127.0.0.1");
  EXPECT_EQ(table3[3], std::to_string(base_ + 3));
  EXPECT_EQ(table3[4], "0");
  EXPECT_EQ(table3[7], nicks_[1]);
  EXPECT_EQ(table3[23], nicks_[3]);
  ASSERT_NO_FATAL_FAILURE(ReadDeal());

  // The player on turn begins the hand; the local engine then follows each relayed move so the
  // test can choose the next legal one.
  Relayed(hand_.Turn, Msg("hbegin", hand_.Turn));
  ASSERT_TRUE(engine_.StartPlay(false));
  // The loop stops once Turn leaves 1..3; the 300-move bound ends it if the hand never does.
  for (int moves = 0; moves < 300 && hand_.Turn >= 1 && hand_.Turn <= 3; ++moves) {
    const int seat = hand_.Turn;
    int place = 0;
    // Takes the first card in hand that CanLay accepts, counted from 1; 0 means a pass. Card 7
    // goes out as hhod07.
    for (int i = 1; i <= hand_.CardCount[seat] && place == 0; ++i) {
      if (CanLay(hand_, hand_.Hand[seat][i])) place = i;
    }
    if (place != 0) {
      Relayed(seat,
              Msg("hhod" + std::string(1, static_cast<char>('0' + place / 10)) + static_cast<char>('0' + place % 10),
                  seat));
      ASSERT_TRUE(engine_.LayCard(seat, place, false));
      if (hand_.CardCount[seat] == 0) engine_.EndHand();
    } else {
      Relayed(seat, Msg("hpass0", seat));
      ASSERT_TRUE(engine_.PassTurn(seat, false, true));
    }
  }
  ASSERT_EQ(hand_.Turn, kTurnHandOver);
  Relayed(1, Msg("hitogs", 1));
  ASSERT_TRUE(engine_.BookResult(false));
  char totals[32];
  // o and three scores of width 5; scores 6, -12, 6 give o    6  -12    6 before padding.
  std::snprintf(totals, sizeof totals, "o%5d%5d%5d", hand_.Score[1], hand_.Score[2], hand_.Score[3]);
  Relayed(1, Msg(totals, 1));
  // Chat lines as markers: nothing else may come before them on any socket.
  Relayed(2, Msg("sbye", 2));
  Relayed(1, Msg("sdone", 1));

  for (int p = 1; p <= 3; ++p) {
    const auto words = Rating(nicks_[p]);
    ASSERT_GE(words.size(), 4u);
    EXPECT_EQ(words[1], std::to_string(hand_.Score[p])) << nicks_[p];
    EXPECT_EQ(words[2], "1");
    EXPECT_NEAR(test::Rating(words[3]), hand_.Score[p] + 1.0 / 30, 1e-9) << "points per hand + hands / 30";
    const auto seat = test::Payload(
        test::Post(port_, kTournament,
                   test::EncodedBody({{"readclient" + std::to_string(p), "0"}, {"gid", "45"}, {"num", "3"}}))
            .body);
    EXPECT_EQ(seat[1], "X") << "the place is free again";
  }
  // The first place with a positive score, otherwise place 3.
  const int winner = hand_.Score[1] > 0 ? 1 : hand_.Score[2] > 0 ? 2 : 3;
  const auto top =
      test::ListRows(test::Post(port_, kTournament, test::EncodedBody({{"top10s45", "0"}, {"nick", "z"}})).body);
  // Three rows, one for each player of the hand.
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0][2], nicks_[winner]);
  EXPECT_EQ(top[0][6], std::to_string(hand_.Score[winner]));
  // A score of 100000 ranks first; zero hands ranks fourth, behind the three players who each
  // played one.
  EXPECT_EQ(test::Number(test::Post(port_, kTournament, PlainBody({{"places45", "0"}, {"score1", "100000"}})).body), 1);
  EXPECT_EQ(test::Number(test::Post(port_, kTournament, PlainBody({{"placek45", "0"}, {"kon1", "0"}})).body), 4);
}

TEST_F(GameServerTest, APlayerWhoLeavesOrBreaksTheRulesEndsTheHandForTheOthers) {
  TakeTable(7);
  ASSERT_NO_FATAL_FAILURE(ReadDeal());
  // Laying a card before the hand is begun, or out of turn, counts as leaving.
  const int offender = hand_.Turn % 3 + 1;
  Send(offender, Msg("hhod01", offender));
  for (int p = 1; p <= 3; ++p) {
    if (p == offender) continue;
    const std::string message = Receive(p);
    EXPECT_EQ(message[0], 'a') << message;
    // Byte 5 of the a message names the leaver's place.
    EXPECT_EQ(message[5], '0' + offender) << message;
  }
  EXPECT_EQ(Receive(offender).substr(0, 6), "closed");
  // The leaver's score becomes -12 and the score of the player on turn 6.
  EXPECT_EQ(Rating(nicks_[offender])[1], "-12");
  EXPECT_EQ(Rating(nicks_[hand_.Turn])[1], "6");
}

TEST_F(GameServerTest, AClosedConnectionDuringTheHandIsALeaver) {
  TakeTable(1);
  ASSERT_NO_FATAL_FAILURE(ReadDeal());
  // Closing place 2's socket in the middle of the hand.
  sockets_[2]->close();
  for (int p : {1, 3}) {
    const std::string message = Receive(p);
    EXPECT_EQ(message[0], 'a') << message;
    EXPECT_EQ(message[5], '2') << message;
  }
  EXPECT_EQ(Rating(nicks_[2])[1], "-12");
}

TEST_F(GameServerTest, PlacesAreTakenAndGivenUpAsTheGameAsks) {
  for (const char* nick : {"Anna", "Boris"}) {
    ASSERT_TRUE(
        test::HasMarker(test::Post(port_, std::string(paths::kAccount),
                                   PlainBody({{"nick", nick}, {"pw", "pw1234"}, {"city", "Kazan"}, {"dater", "x"}}))
                            .body,
                        "ok"));
  }
  EXPECT_TRUE(test::HasMarker(Claim(4, 1, "Anna"), "ok"));
  // is marks a refusal: the place is held by someone else, or the player already holds a place.
  EXPECT_TRUE(test::HasMarker(Claim(4, 1, "Boris"), "is")) << "the place is held";
  EXPECT_TRUE(test::HasMarker(Claim(6, 1, "Anna"), "is")) << "one place per player";
  // The game gives a place up with the empty record.
  EXPECT_TRUE(test::HasMarker(Claim(4, 1, "X", 2), "ok"));
  const auto seat = test::Payload(
      test::Post(port_, kTournament, test::EncodedBody({{"readclient1", "0"}, {"gid", "45"}, {"num", "4"}})).body);
  EXPECT_EQ(seat[1], "X");
  EXPECT_TRUE(test::HasMarker(Claim(6, 1, "Anna"), "ok"));

  // Nobody holds place 2 of table 4: a connection that says it does is closed.
  tcp::socket stranger = test::Connect(io_, static_cast<unsigned short>(base_ + 4));
  boost::asio::write(stranger, boost::asio::buffer(Msg("connect2", 2)));
  char byte;
  boost::system::error_code ec;
  // The server closes the connection without sending anything, so the read ends in eof.
  stranger.read_some(boost::asio::buffer(&byte, 1), ec);
  EXPECT_EQ(ec, boost::asio::error::eof);
}

class TurnClockTest : public GameServerTest {
  // A one-second turn clock lets the time-out fire during the test.
  int TurnSeconds() const override { return 1; }
};

TEST_F(TurnClockTest, APlayerWhoDoesNotMoveLosesOnTime) {
  TakeTable(5);
  ASSERT_NO_FATAL_FAILURE(ReadDeal());
  // The player on turn never moves; the other two get TOut carrying that place's digit, and the
  // late player's score becomes -12.
  const int late = hand_.Turn;
  for (int p = 1; p <= 3; ++p) {
    if (p == late) continue;
    EXPECT_EQ(Receive(p), Msg("TOut", late));
  }
  EXPECT_EQ(Rating(nicks_[late])[1], "-12");
}

}  // namespace
}  // namespace corvane::service
