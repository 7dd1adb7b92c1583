// Tournament games between program objects, each with its own game folder, session and socket,
// at a table of the real game server on 127.0.0.1: a whole hand, a player who leaves, a player
// whose clock runs out, and a server whose bytes make no sense.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <array>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/computer_player.h"
#include "net/lan_message.h"
#include "net/tour_link.h"
#include "service/http_server.h"
#include "service/service.h"
#include "tests/service/game_reader.h"
#include "tests/service/http_client.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

// Starts the real service on random ports, registers three accounts on tournament table 1, and
// drives three TourProgram objects against it. Each TourProgram is a tournament-mode session with
// its own game folder and socket. RunUntil pumps the Qt event loop in 5 ms slices until its
// condition holds, and gives up after 20 seconds. Play finds the program whose local seat has the
// turn, lets it move, waits until each other program's Applied count rises by exactly one, and
// then checks with ExpectSameGame that the three see one game, mapping table places to local
// seats. SeatTable must run before Play or P, because it fills programs_. Other tests put a
// QTcpServer with fixed replies, or a closed port, where the service would be.
bool RunUntil(const std::function<bool()>& done, int boundMs = 20000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > boundMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// One program: a session in tournament mode whose engine events go to the server.
struct TourProgram : EngineEvents {
  // Builds the session on the folder's Vesk subfolder and routes its engine events here, so that
  // local moves leave through link. Each link signal is recorded in the fields below, and a
  // tournament session is started whose seat names depend on this program's place.
  TourProgram(const std::filesystem::path& folder, int place)
      : session(GamePaths{(folder / "Vesk").string(), folder.string()}), link(session) {
    std::filesystem::create_directories(folder / "Vesk");
    session.SetEvents(this);
    QObject::connect(&link, &TourLink::PlayerLeft, [this](int seat) { left = seat; });
    QObject::connect(&link, &TourLink::PlayerTimeUp, [this](int seat) { timeUp = seat; });
    QObject::connect(&link, &TourLink::LostConnection, [this] { lost = true; });
    QObject::connect(&link, &TourLink::ConnectionError, [this] { connectionError = true; });
    QObject::connect(&link, &TourLink::Applied, [this] { ++applied; });
    QObject::connect(&link, &TourLink::ChatArrived, [this](int from, const QString& text) {
      chats.push_back(std::to_string(from) + ":" + text.toStdString());
    });
    StartRequest request;
    request.kind = GameKind::Tournament;
    request.name = "Player" + std::to_string(place);
    Array1<std::string, kSeatCount> names{};
    // names is indexed from 1 to kSeatCount. Each seat is named "P" plus the table place that
    // tour::TablePlaceAt puts there as seen from this place, which is the same form as the nicks
    // SeatTable registers.
    for (int seat = 1; seat <= kSeatCount; ++seat) names[seat] = "P" + std::to_string(tour::TablePlaceAt(place, seat));
    // Set before NetworkSeatingFor is called, because that method reads gamePlace to decide
    // tournamentFirstPlace.
    gamePlace = place;
    request.network = NetworkSeatingFor(names);
    session.Start(request);
  }
  NetworkSeating NetworkSeatingFor(const Array1<std::string, kSeatCount>& names) {
    NetworkSeating seating;
    seating.mode = GameMode::Tournament;
    seating.seatNames = names;
    // Only table place 1 is marked first; the hand test expects that only place 1 has Button7
    // enabled once the hand is over.
    seating.tournamentFirstPlace = gamePlace == 1;
    return seating;
  }
  // Each outgoing engine event, with its place, is sent to the server through the link.
  void SendNetworkEvent(NetEvent event, int place) override { link.SendEvent(event, place); }

  // Moves for its own seat as the computer player would; false when it is not its turn.
  bool MoveIfItsTurn() {
    const HandState& s = session.State();
    // Another seat is to move, so nothing is done and the caller sees false.
    if (s.Turn != kLocalSeat) return false;
    TurnEngine& engine = session.Engine();
    // In the dealt phase the first action is pressing button 7 rather than laying a card.
    if (s.Phase == kPhaseDealt) return engine.PressButton7();
    // ChooseCard returns 0 when the player passes; any other value is the card to lay.
    const int choice = ChooseCard(s.Hand[kLocalSeat], s.Table, s.MoveNumber);
    if (choice == 0) return engine.PassTurn(kLocalSeat, true, true);
    const bool laid = engine.LayCard(kLocalSeat, choice, true);
    // s is a reference to the live state, so CardCount already reflects the card just laid; the
    // last card ends the hand.
    if (laid && s.CardCount[kLocalSeat] == 0) engine.EndHand();
    return laid;
  }

  GameSession session;
  TourLink link;
  int gamePlace = 0;
  // left and timeUp keep the seat number from the signal, with 0 meaning no signal yet. applied
  // counts Applied signals, which Play compares before and after each move.
  int left = 0, timeUp = 0, applied = 0;
  bool lost = false, connectionError = false;
  std::vector<std::string> chats;
};

// Each test gets a fresh temporary root, which holds the service data and every program's game
// folder.
class TourSocketTest : public test::TempRoot {
 protected:
  void SetUp() override {
    TempRoot::SetUp();
    service::Options o;
    // Port 0 lets the service choose its HTTP port, which is read back after Start.
    o.port = 0;
    o.dataFolder = InRoot("data");
    std::filesystem::create_directories(o.dataFolder);
    o.database = "sqlite:" + o.dataFolder + "/service.db";
    o.logLevel = service::LogLevel::Error;
    o.registrationsPerMinute = 1000;
    std::mt19937 random(std::random_device{}());
    // Tries up to 20 random tournament base ports between 20000 and 59999. Any exception from the
    // Service constructor just leads to another attempt, and service_ stays empty if all 20
    // attempts fail.
    for (int attempt = 0; attempt < 20 && !service_; ++attempt) {
      o.tournamentBasePort = 20000 + static_cast<int>(random() % 40000);
      try {
        service_ = std::make_unique<service::Service>(o);
      } catch (const std::exception&) {
      }
    }
    ASSERT_TRUE(service_) << "no free ports";
    base_ = o.tournamentBasePort;
    service_->Start();
    port_ = service_->HttpPort();
  }
  void TearDown() override {
    // The programs and their sockets are destroyed before the service they are connected to.
    programs_.clear();
    service_.reset();
    TempRoot::TearDown();
  }

  // Three accounts take the places of table 1, and their programs connect to it.
  void SeatTable() {
    // For each place p, this registers the nick Pp and then posts that nick's join to tournament
    // 45, table 1, with every field key ending in the place digit.
    for (int p = 1; p <= 3; ++p) {
      const std::string nick = "P" + std::to_string(p);
      const std::string d = std::to_string(p);
      ASSERT_TRUE(test::HasMarker(test::Post(port_, std::string(service::paths::kAccount),
                                             test::PlainBody({{"nick", nick},
                                                              {"pw", "pw1234"},
                                                              {"city", "Moscow"},
                                                              {"country1", "Russia"},
                                                              {"country2", "1-001"},
                                                              {"sex", "M"},
                                                              {"email", "a@b.c"},
                                                              {"dater", "x"}}))
                                      .body,
                                  "ok"));
      ASSERT_TRUE(test::HasMarker(test::Post(port_, std::string(service::paths::kTournament),
                                             test::PlainBody({{"client3on" + d, "0"},
                                                              {"gid", "45"},
                                                              {"num", "1"},
                                                              {"can", "1"},
                                                              {"nick" + d, nick},
                                                              {"score" + d, "0"},
                                                              {"kon" + d, "0"},
                                                              {"rating" + d, "0"},
                                                              {"country" + d, "1-001"},
                                                              {"city" + d, "Moscow"},
                                                              {"sex" + d, "M"},
                                                              {"ip" + d, "127.0.0.1"}}))
                                      .body,
                                  "ok"));
      programs_.push_back(std::make_unique<TourProgram>(root_ / nick, p));
      // Table 1 listens on the base port plus 1. Each program connects to it with its own place.
      programs_.back()->link.Connect(QHostAddress::LocalHost, static_cast<quint16>(base_ + 1), p);
    }
    // Seating is complete only once all three sessions have reached the dealt phase.
    ASSERT_TRUE(RunUntil([&] {
      for (const auto& p : programs_) {
        if (p->session.State().Phase != kPhaseDealt) return false;
      }
      return true;
    }));
  }

  // Places are 1 to 3, stored at index place minus 1; this is valid only after SeatTable.
  TourProgram& P(int place) { return *programs_[static_cast<std::size_t>(place - 1)]; }

  // The three tables agree, place by place.
  void ExpectSameGame() {
    const HandState& one = P(1).session.State();
    for (int g = 2; g <= 3; ++g) {
      const HandState& s = P(g).session.State();
      EXPECT_EQ(s.Table, one.Table);
      EXPECT_EQ(s.Bank, one.Bank);
      EXPECT_EQ(s.MoveNumber, one.MoveNumber);
      for (int place = 1; place <= 3; ++place) {
        // Each program keeps hands and scores by its own seats. SeatOfTablePlace turns a table
        // place into program g's seat, so the same player's hand is compared across programs even
        // when it sits at different local seats.
        EXPECT_EQ(s.Hand[tour::SeatOfTablePlace(g, place)], one.Hand[tour::SeatOfTablePlace(1, place)]);
        EXPECT_EQ(s.Score[tour::SeatOfTablePlace(g, place)], one.Score[tour::SeatOfTablePlace(1, place)]);
      }
    }
  }

  // Plays moves until `stopAfter` moves were made or nobody is to move; waits for each move to
  // reach the other two programs.
  void Play(int stopAfter = 1000) {
    for (int moves = 0; moves < stopAfter; ++moves) {
      int mover = 0;
      for (int g = 1; g <= 3; ++g) {
        // The mover is the program whose own local seat holds the turn.
        if (P(g).session.State().Turn == kLocalSeat) mover = g;
      }
      // No program has the turn, as after the last card, so Play ends without failing.
      if (mover == 0) return;
      // Indexed 1 to 3; slot 0 is unused.
      std::array<int, 4> before{};
      for (int g = 1; g <= 3; ++g) before[g] = P(g).applied;
      ASSERT_TRUE(P(mover).MoveIfItsTurn());
      ASSERT_TRUE(RunUntil([&] {
        for (int g = 1; g <= 3; ++g) {
          // The count must grow by exactly one, so a move that is applied twice fails just as a
          // missing move does.
          if (g != mover && P(g).applied != before[g] + 1) return false;
        }
        return true;
      })) << "move "
          << moves;
      // The three programs are compared after every single move, not only at the end.
      ExpectSameGame();
    }
  }

  std::unique_ptr<service::Service> service_;
  unsigned short port_ = 0;
  int base_ = 0;
  std::vector<std::unique_ptr<TourProgram>> programs_;
};

TEST_F(TourSocketTest, ThreeProgramsPlayAHandAtTheServerAndTheServerBooksIt) {
  SeatTable();
  ExpectSameGame();
  Play();
  // Play ran until nobody had the turn, which must mean the hand is over at every table.
  for (int g = 1; g <= 3; ++g) ASSERT_EQ(P(g).session.State().Turn, kTurnHandOver) << g;
  // Table place 1 books the result; the others follow it.
  ASSERT_TRUE(P(1).session.Engine().Button7().enabled);
  EXPECT_FALSE(P(2).session.Engine().Button7().enabled);
  // One press at place 1 must bring all three programs to kTurnBooked.
  ASSERT_TRUE(P(1).session.Engine().PressButton7());
  ASSERT_TRUE(RunUntil([&] {
    for (int g = 1; g <= 3; ++g) {
      if (P(g).session.State().Turn != kTurnBooked) return false;
    }
    return true;
  }));
  ExpectSameGame();
  for (int g = 1; g <= 3; ++g) {
    EXPECT_EQ(P(g).link.State(), TourLink::kFinished);
    EXPECT_TRUE(P(g).session.Engine().Button8().enabled);
    EXPECT_FALSE(P(g).lost) << g;
  }
  // The server books the hand before it relays the result: its points are every table's.
  for (int g = 1; g <= 3; ++g) {
    const auto rating =
        test::Payload(test::Post(port_, std::string(service::paths::kTournament),
                                 test::PlainBody({{"readrating45", "0"}, {"nick", "P" + std::to_string(g)}}))
                          .body);
    // At least four fields are needed before fields 1 and 2 are read as the score and the number
    // of hands.
    ASSERT_GE(rating.size(), 4u);
    EXPECT_EQ(rating[1], std::to_string(P(g).session.State().Score[kLocalSeat])) << "place " << g;
    EXPECT_EQ(rating[2], "1") << "one hand";
  }
}

TEST_F(TourSocketTest, ChatLinesReachTheOtherTwo) {
  SeatTable();
  // SendChat returns the text as sent, here unchanged Cyrillic.
  EXPECT_EQ(P(2).link.SendChat(QStringLiteral("Привет")).toStdString(), "Привет");
  ASSERT_TRUE(RunUntil([&] { return P(1).chats.size() == 1 && P(3).chats.size() == 1; }));
  // Lines are stored as "from:text", with from as P(1) receives it.
  EXPECT_EQ(P(1).chats[0], "2:Привет");
  // The sender does not receive its own line back.
  EXPECT_TRUE(P(2).chats.empty());
}

TEST_F(TourSocketTest, APlayerWhoLeavesOrRunsOutOfTimeEndsTheHandForTheOthers) {
  const struct {
    const char* what;
    bool timeOut;
  } cases[] = {{"leaves", false}, {"runs out of time", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case seats a new table, because the end of the loop rebuilds the service and temporary
    // root.
    SeatTable();
    // Five moves make sure the hand is under way before a player drops out.
    Play(5);
    int mover = 0;
    for (int g = 1; g <= 3; ++g) {
      if (P(g).session.State().Turn == kLocalSeat) mover = g;
    }
    ASSERT_NE(mover, 0);
    if (c.timeOut) {
      // A player's own time-out ends its game at once, without waiting for the server.
      P(mover).link.OwnTimeOut();
      EXPECT_TRUE(P(mover).session.State().GameOver);
    } else {
      // abort drops the connection without a normal close, as a crashed program would.
      P(mover).link.Socket().abort();
    }
    for (int g = 1; g <= 3; ++g) {
      if (g == mover) continue;
      ASSERT_TRUE(RunUntil([&] { return (c.timeOut ? P(g).timeUp : P(g).left) != 0; })) << g;
      // The reported seat is the mover's table place seen from program g.
      EXPECT_EQ(c.timeOut ? P(g).timeUp : P(g).left, tour::SeatOfTablePlace(g, mover));
      EXPECT_TRUE(P(g).session.State().GameOver);
      EXPECT_TRUE(P(g).session.Engine().Button8().enabled);
      EXPECT_FALSE(P(g).session.Engine().Button7().enabled);
      EXPECT_FALSE(P(g).lost);
    }
    // The service and root are rebuilt for the next case; the fixture's own TearDown still runs
    // once the test ends.
    TearDown();
    SetUp();
  }
}

// A server of the test's own: it answers the connect message with `bytes`.
TEST_F(TourSocketTest, ServerBytesThatMakeNoSenseEndTheGameAsALostConnection) {
  // A fixed deal from seed 5. The shuffled deck codes start at index 1 and are copied into the
  // 0-based deck the message takes.
  const std::string deal = lan::Encode(lan::DealMessage{[] {
    HandState s;
    DeckRng rng(5);
    Shuffle(s, rng);
    DeckCards deck{};
    for (int i = 0; i < kDeckSize; ++i) deck[i] = s.DeckCode[i + 1];
    return deck;
  }()});
  const struct {
    std::string bytes;
    bool lostAfterDeal;
  } cases[] = {
      {"zzzzzzzzzzzzzzzzzzzz", false},        // before the deal: a connection error
      {deal + "hhod99#############1", true},  // a hand place that does not exist
      {deal + deal, true},                    // a second deal in the middle of the hand
      {deal + std::string(5000, 'h'), true},  // a flood
  };
  for (const auto& c : cases) {
    // A new listener for each case, on a port the system chooses.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
      QTcpSocket* s = server.nextPendingConnection();
      // Whatever the client sends, starting with its connect message, is read and answered with
      // the case's full bytes.
      QObject::connect(s, &QTcpSocket::readyRead, [s, &c] {
        s->readAll();
        s->write(c.bytes.data(), static_cast<qint64>(c.bytes.size()));
      });
    });
    // The program takes place 2, so it is not the first place at the table.
    TourProgram p(root_ / "x", 2);
    p.link.Connect(QHostAddress::LocalHost, server.serverPort(), 2);
    // Only the first 30 bytes are printed on failure, which keeps the flood case readable.
    ASSERT_TRUE(RunUntil([&] { return p.lost || p.connectionError; })) << c.bytes.substr(0, 30);
    // Exactly one of the two flags is set. Bad bytes after a valid deal count as a lost
    // connection; bad bytes before it count as a connection error.
    EXPECT_EQ(p.lost, c.lostAfterDeal);
    EXPECT_EQ(p.connectionError, !c.lostAfterDeal);
    if (c.lostAfterDeal) {
      EXPECT_TRUE(p.session.State().GameOver);
      EXPECT_TRUE(p.session.Engine().Button8().enabled);
    }
  }
}

TEST_F(TourSocketTest, NoServerOnThePortIsAConnectionError) {
  // Binding and closing again yields a local port that nothing listens on.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const quint16 port = probe.serverPort();
  probe.close();
  TourProgram p(root_ / "x", 1);
  p.link.Connect(QHostAddress::LocalHost, port, 1);
  ASSERT_TRUE(RunUntil([&] { return p.connectionError; }));
  // After the failed connect the link is back in its idle state.
  EXPECT_EQ(p.link.State(), TourLink::kIdle);
}

}  // namespace
}  // namespace corvane
