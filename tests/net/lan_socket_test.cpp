// Network games between program objects, each with its own game folder, session and real
// sockets on 127.0.0.1: whole series, the host's computer player, drop-outs, a missing host,
// and peers that break the protocol.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/deal.h"
#include "engine/deck_text.h"
#include "engine/game_paths.h"
#include "lan_program.h"
#include "records/history_store.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

using test::LanProgram;
using test::RunUntil;

class LanSocketTest : public test::TempRoot {
 protected:
  LanProgram& Add(const std::string& name, std::uint64_t seed = 0) {
    const std::filesystem::path folder = root_ / name;
    programs_.push_back(
        std::make_unique<LanProgram>(GamePaths{(folder / "Vesk").string(), folder.string()}, name, seed));
    return *programs_.back();
  }

  // A host and `joiners` joiners, seated; the host has pressed OK in its waiting window.
  void Seat(int joiners, int hands) {
    LanProgram& host = Add("Host", 2026);
    host.handsToPlay = hands;
    const quint16 port = host.Host();
    ASSERT_NE(port, 0);
    for (int j = 1; j <= joiners; ++j) {
      LanProgram& joiner = Add(j == 1 ? "Ivan" : "Anna");
      joiner.Join(port);
      // Seated in order: the second joiner connects once the first has its seat.
      ASSERT_TRUE(
          RunUntil([&] { return joiner.session.Kind() == GameKind::Network && joiner.link->Net().phase == 2; }));
    }
    ASSERT_TRUE(RunUntil([&] { return host.hostLink->Joiners() == joiners; }));
    host.StartGame();
  }

  LanProgram& P(int i) { return *programs_[static_cast<std::size_t>(i)]; }

  // Every program saw the same game events with the same table after each of them.
  void ExpectSameGame() {
    for (std::size_t i = 1; i < programs_.size(); ++i) {
      SCOPED_TRACE(P(static_cast<int>(i)).Name());
      ASSERT_EQ(P(static_cast<int>(i)).digests.size(), P(0).digests.size());
      for (std::size_t d = 0; d < P(0).digests.size(); ++d) {
        ASSERT_EQ(P(static_cast<int>(i)).digests[d], P(0).digests[d]) << "event " << d;
      }
    }
  }

  bool AllBooked(int hands) {
    for (const auto& p : programs_) {
      if (p->session.State().KonCount != hands || p->session.State().Turn != kTurnBooked || p->pausing) return false;
    }
    return true;
  }

  bool AllBookedOf(std::initializer_list<int> which, int hands) {
    for (int i : which) {
      const LanProgram& p = P(i);
      if (p.session.State().KonCount != hands || p.session.State().Turn != kTurnBooked || p.pausing) return false;
    }
    return true;
  }

  std::vector<std::unique_ptr<LanProgram>> programs_;
};

// A joiner drops mid-hand and the host goes on with its computer player in his seat: the game
// runs to the end of the series with the same tables everywhere. Someone else cannot take the
// seat; the player who left comes back under his name and has his seat again from the next hand.
TEST_F(LanSocketTest, ADroppedSeatIsPlayedOnAndGivenBackAtTheNextHand) {
  Seat(2, 1);
  std::vector<int> asked;
  P(0).hostLink->goOn = [&asked](int networkSeat, const std::string& name) {
    asked.push_back(networkSeat);
    EXPECT_EQ(name, "Anna  ");
    return true;
  };
  ASSERT_TRUE(RunUntil([&] { return P(0).session.State().MoveNumber >= 6; }));
  P(2).link->Close();
  P(2).session.Abandon();
  ASSERT_TRUE(RunUntil([&] { return AllBookedOf({0, 1}, 1); })) << "the hand is played to its end";
  EXPECT_EQ(asked, std::vector<int>{3});
  EXPECT_FALSE(P(0).interrupted);
  EXPECT_FALSE(P(1).interrupted);
  EXPECT_TRUE(lan::HostPlays(P(1).link->Net(), 3)) << "Ivan knows who plays network seat 3 now";

  LanProgram& stranger = Add("Boris");
  stranger.Join(P(0).hostLink->Port());
  ASSERT_TRUE(RunUntil([&] { return stranger.link->Net().phase == 0; })) << "a stranger gets no seat";
  EXPECT_EQ(P(0).hostLink->RejoinsWaiting(), 0u);

  LanProgram& back = Add("Anna");
  back.Join(P(0).hostLink->Port());
  ASSERT_TRUE(RunUntil([&] { return P(0).hostLink->RejoinsWaiting() == 1; }));
  EXPECT_EQ(back.link->Net().phase, 1) << "the seat waits for the next deal";

  P(0).handsToPlay = 2;
  ASSERT_TRUE(RunUntil([&] {
    return AllBookedOf({0, 1}, 3) && back.session.State().KonCount == 3 && back.session.State().Turn == kTurnBooked &&
           !back.pausing;
  }));
  EXPECT_EQ(back.link->OwnNetworkSeat(), 3);
  EXPECT_FALSE(lan::HostPlays(P(0).link->Net(), 3));
  EXPECT_FALSE(lan::HostPlays(P(1).link->Net(), 3));
  EXPECT_EQ(P(1).digests, P(0).digests) << "the host and Ivan saw the same game throughout";
  ASSERT_GE(P(0).digests.size(), back.digests.size());
  ASSERT_GT(back.digests.size(), 2u * 20u) << "Anna played two whole hands";
  EXPECT_TRUE(std::equal(back.digests.begin(), back.digests.end(), P(0).digests.end() - back.digests.size()))
      << "from her return on Anna's table, hands and scores are the host's";
  EXPECT_TRUE(P(0).session.Engine().Button8().enabled) << "the series is over";
}

TEST_F(LanSocketTest, ThreeProgramsPlayASeriesAndEachWritesItsClubAndHistory) {
  Seat(2, kNetworkSeriesLength);
  ASSERT_TRUE(RunUntil([&] { return AllBooked(kNetworkSeriesLength); }));
  ExpectSameGame();
  EXPECT_GT(P(0).digests.size(), 3u * 30u) << "three whole hands";
  for (const auto& p : programs_) {
    SCOPED_TRACE(p->Name());
    EXPECT_FALSE(p->interrupted);
    const TurnEngine& engine = p->session.Engine();
    EXPECT_TRUE(p->session.State().GameOver);
    EXPECT_FALSE(engine.Button7().enabled) << "the series is over";
    ASSERT_TRUE(engine.Button8().enabled);
    ASSERT_TRUE(p->session.Engine().PressButton8());
    const EndGameOutcome outcome = p->session.Finish(0);
    EXPECT_TRUE(outcome.historyWritten);
    EXPECT_EQ(outcome.club, ClubWrite::Written);
    // "Vesk.net" holds the player; the history entry is of kind network with the three names.
    const ClubStartup club = CheckClubFileOnDisk(ClubPath(p->session.Paths(), GameKind::Network));
    ASSERT_EQ(club.state, ClubFileState::Ok);
    const auto record = ParsePlayerRecord(club.lines[1]);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Name.substr(0, p->Name().size()), p->Name());
    EXPECT_EQ(record->KonCount, kNetworkSeriesLength);
    const auto rows = ReadHistoryFileRows(p->session.Paths().InGame("History"), 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].kind, 'N');
    EXPECT_NE(rows[0].name.find('/'), std::string::npos) << rows[0].name;
  }
  // The names on every program, seen from its own chair.
  EXPECT_EQ(P(1).session.State().SeatName[2], "Host  ");
  EXPECT_EQ(P(1).session.State().SeatName[1], "Anna  ");
  EXPECT_EQ(P(2).session.State().SeatName[1], "Host  ");
  EXPECT_EQ(P(2).session.State().SeatName[2], "Ivan  ");
}

TEST_F(LanSocketTest, TwoPeopleWithTheHostsComputerAtNetworkSeatThree) {
  Seat(1, kNetworkSeriesLength);
  EXPECT_EQ(P(1).session.State().SeatName[1], "PC    ");
  ASSERT_TRUE(RunUntil([&] { return AllBooked(kNetworkSeriesLength); }));
  ExpectSameGame();
  EXPECT_FALSE(P(0).interrupted || P(1).interrupted);
  // The computer's seat moved: its hand is not the full twelve at every deal's end.
  EXPECT_EQ(P(0).session.Engine().Setup().connectedClients, 1);
}

// A soak: 200 hands over loopback with the computer player's choice at every seat (the test
// mode plays the people's seats and deals on past the ends of the series). The tables never part.
TEST_F(LanSocketTest, SoakOfTwoHundredHandsEndsWithIdenticalTables) {
  constexpr int kHands = 200;
  Seat(2, kHands);
  ASSERT_TRUE(RunUntil([&] { return AllBooked(kHands); }, 240000));
  ExpectSameGame();
  for (const auto& p : programs_) {
    EXPECT_FALSE(p->interrupted) << p->Name();
    const auto& score = p->session.State().Score;
    EXPECT_EQ(score[1] + score[2] + score[3], 0) << p->Name() << ": every point paid went to a winner";
  }
  EXPECT_EQ(P(0).session.State().KonCount, kHands);
}

TEST_F(LanSocketTest, ChatReachesEveryProgramThroughTheHost) {
  Seat(2, 0);
  ASSERT_TRUE(RunUntil([&] { return P(1).session.State().HandActive && P(2).session.State().HandActive; }));
  EXPECT_EQ(P(1).link->SendChat(QStringLiteral("привет всем, друзья")), QStringLiteral("привет всем, др"));
  ASSERT_TRUE(RunUntil([&] { return P(0).chats.size() == 1 && P(2).chats.size() == 1; }));
  EXPECT_EQ(P(2).link->SendChat(QStringLiteral("hi")), QStringLiteral("hi"));
  EXPECT_EQ(P(0).link->SendChat(QStringLiteral("host here")), QStringLiteral("host here"));
  ASSERT_TRUE(RunUntil([&] { return P(0).chats.size() == 2 && P(1).chats.size() == 2 && P(2).chats.size() == 2; }));
  // Lines of different authors may cross on the way; each arrives once with its author.
  using Lines = std::vector<std::pair<int, QString>>;
  const std::vector<Lines> expected = {
      {{2, QStringLiteral("привет всем, др")}, {3, QStringLiteral("hi")}},
      {{1, QStringLiteral("host here")}, {3, QStringLiteral("hi")}},
      {{1, QStringLiteral("host here")}, {2, QStringLiteral("привет всем, др")}},
  };
  for (int i = 0; i < 3; ++i) {
    Lines got = P(i).chats;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected[static_cast<std::size_t>(i)]) << P(i).Name();
  }
}

struct DropCase {
  const char* label;
  int joiners;
  int leaving;  // the program that goes away
};

class LanDropOutTest : public LanSocketTest, public ::testing::WithParamInterface<DropCase> {};

// A program that goes away mid-hand ends the game on every other one with the message.
TEST_P(LanDropOutTest, EndsTheGameOnTheOthers) {
  const DropCase c = GetParam();
  Seat(c.joiners, 1);
  P(0).autoDeal = false;
  ASSERT_TRUE(RunUntil([&] { return P(0).session.State().Phase == kPhaseDealt; }));
  ASSERT_TRUE(P(0).session.Engine().PressButton7());
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& p : programs_) {
      if (p->session.State().MoveNumber < 6) return false;
    }
    return true;
  }));
  P(c.leaving).link->Close();
  P(c.leaving).session.Abandon();
  ASSERT_TRUE(RunUntil([&] {
    for (int i = 0; i <= c.joiners; ++i) {
      if (i != c.leaving && !P(i).interrupted) return false;
    }
    return true;
  }));
  for (int i = 0; i <= c.joiners; ++i) {
    if (i == c.leaving) continue;
    EXPECT_FALSE(P(i).session.Active()) << P(i).Name();
    EXPECT_EQ(P(i).link->Net().phase, 0) << P(i).Name() << ": the sockets are closed";
  }
}

INSTANTIATE_TEST_SUITE_P(Lan, LanDropOutTest,
                         ::testing::Values(DropCase{"joiner of two", 1, 1}, DropCase{"first of three", 2, 1},
                                           DropCase{"second of three", 2, 2}, DropCase{"host of three", 2, 0},
                                           DropCase{"host of two", 1, 0}),
                         [](const auto& info) {
                           std::string name = info.param.label;
                           for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

TEST_F(LanSocketTest, NoHostOnThePortLeavesTheConnectionFailed) {
  // A port that was free a moment ago and has nobody listening now.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const quint16 port = probe.serverPort();
  probe.close();
  LanProgram& joiner = Add("Ivan");
  joiner.Join(port);
  QTcpSocket* socket = &joiner.joinerLink->Socket();
  // The refusal is swallowed: the joiner still waits, with its connection failed.
  ASSERT_TRUE(RunUntil([&] { return socket->state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_EQ(joiner.joinerLink->Net().phase, 1);
  EXPECT_TRUE(joiner.joinerLink->ConnectionFailed());
  EXPECT_NE(joiner.session.Kind(), GameKind::Network) << "never seated";
}

// What a peer sends that breaks the protocol: the connection or the game ends, never a
// silent difference between the tables.
struct RogueCase {
  const char* label;
  std::string bytes;
};

class LanRogueTest : public LanSocketTest, public ::testing::WithParamInterface<RogueCase> {};

TEST_P(LanRogueTest, HostClosesOrEnds) {
  const RogueCase c = GetParam();
  Seat(1, 1);
  P(0).autoDeal = false;
  P(1).autoPlay = false;
  ASSERT_TRUE(RunUntil([&] { return P(1).session.State().Phase == kPhaseDealt; }));
  ASSERT_TRUE(P(0).session.Engine().PressButton7());
  ASSERT_TRUE(RunUntil([&] { return P(1).session.State().Phase == kPhasePlay; }));
  // The joiner's socket writes the rogue bytes as if its program had sent them.
  QTcpSocket* socket = &P(1).joinerLink->Socket();
  socket->write(c.bytes.data(), static_cast<qint64>(c.bytes.size()));
  ASSERT_TRUE(RunUntil([&] { return P(0).interrupted && P(1).interrupted; }));
  EXPECT_FALSE(P(0).session.Active());
  EXPECT_FALSE(P(1).session.Active());
}

INSTANTIATE_TEST_SUITE_P(Lan, LanRogueTest,
                         ::testing::Values(RogueCase{"unknown message", "hello world"},
                                           RogueCase{"malformed move", "hhod992"},
                                           RogueCase{"move in the hosts name", "hhod011"},
                                           RogueCase{"flood of bytes", std::string(200000, 'h')},
                                           RogueCase{"deal from a joiner", std::string("b") + std::string(108, '1')}),
                         [](const auto& info) {
                           std::string name = info.param.label;
                           for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// The other way round: a host that sends what the protocol does not allow. The joiner's game
// ends with the message and its connection closes, so the host side learns of it too.
TEST_F(LanSocketTest, AJoinerEndsItsGameWhenTheHostBreaksTheRules) {
  struct Case {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"unknown bytes", "hello"},
      {"a move out of turn", "hhod012"},
      {"a result in the middle of the hand", "hitogs1"},
      {"a second deal in the middle of the hand", lan::Encode(lan::DealMessage{})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QTcpServer fakeHost;
    ASSERT_TRUE(fakeHost.listen(QHostAddress::LocalHost, 0));
    LanProgram& joiner = Add(std::string("Ivan") + std::to_string(programs_.size()));
    joiner.autoPlay = false;
    joiner.Join(fakeHost.serverPort());
    ASSERT_TRUE(RunUntil([&] { return fakeHost.hasPendingConnections(); }));
    QTcpSocket* peer = fakeHost.nextPendingConnection();
    ASSERT_TRUE(RunUntil([&] { return peer->bytesAvailable() >= 21; }));
    EXPECT_EQ(peer->readAll(),
              QByteArray("zel4525connect1Ivan") + QByteArray(1, char('0' + programs_.size() - 1)) + QByteArray(" "));
    // Seat, deal and start, glued into one write as a fast host may send them.
    DeckRng rng(5);
    HandState dealt;
    Shuffle(dealt, rng);
    const std::string opening = lan::Encode(lan::SeatGrant{2, {"Host  ", "Ivan  ", "PC    "}}) +
                                lan::Encode(lan::DealMessage{DeckOf(dealt)}) + lan::Encode(lan::StartMessage{});
    peer->write(opening.data(), static_cast<qint64>(opening.size()));
    ASSERT_TRUE(RunUntil([&] { return joiner.session.State().Phase == kPhasePlay; }));
    peer->write(c.bytes.data(), static_cast<qint64>(c.bytes.size()));
    ASSERT_TRUE(RunUntil([&] { return joiner.interrupted && peer->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_FALSE(joiner.session.Active());
  }
}

TEST_F(LanSocketTest, AThirdJoinerIsClosedAndTheSeatedOnesPlayOn) {
  Seat(2, 0);
  QTcpSocket third;
  third.connectToHost(QHostAddress::LocalHost, P(0).hostLink->Port());
  ASSERT_TRUE(RunUntil([&] { return third.state() == QAbstractSocket::ConnectedState; }));
  const std::string handshake = lan::Encode(lan::Handshake{lan::kGameNumber, lan::kProtocolNumber, "Third "});
  third.write(handshake.data(), static_cast<qint64>(handshake.size()));
  ASSERT_TRUE(RunUntil([&] { return third.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_TRUE(third.readAll().isEmpty()) << "no seat grant";
  EXPECT_FALSE(P(0).interrupted || P(1).interrupted || P(2).interrupted);
  EXPECT_TRUE(P(0).session.Active());
}

}  // namespace
}  // namespace corvane
