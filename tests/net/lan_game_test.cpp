// Whole network games between a host and its joiners, each a real turn engine, joined by
// byte pipes that cut the traffic into chunks of random size.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/computer_player.h"
#include "engine/turn_engine.h"
#include "lan_test_support.h"
#include "net/lan_play.h"
#include "net/lan_text.h"

namespace corvane::lan {
namespace {

class Lan;

// One program: its engine, its network state and a splitter per incoming connection.
class Program : public EngineEvents {
 public:
  Program(Lan& lan, int index, LanState start, std::uint64_t seed)
      : lan_(lan), index(index), net(start), rng(seed), engine(state, rng, this) {}

  void SendNetworkEvent(NetEvent event, int place) override;
  void Pause(int) override { pausePending = true; }

  Lan& lan_;
  int index;  // 0 the host, 1 and 2 the joiners in connecting order
  LanState net;
  HandState state;
  DeckRng rng;
  TurnEngine engine;
  bool pausePending = false;
  std::map<int, MessageSplitter> splitters;  // by sending program
  std::vector<std::string> violations;
  std::vector<std::string> chats;
};

class Lan {
 public:
  explicit Lan(int joiners) : chunks_(7) {
    programs.push_back(std::make_unique<Program>(*this, 0, LanState{1, 1, -1}, 11));
    programs[0]->state.SeatName[kLocalSeat] = WireName("Хозяин");
    programs[0]->engine.Setup().mode = GameMode::NetworkHost;
    programs[0]->engine.Setup().connectedClients = joiners;
    for (int j = 1; j <= joiners; ++j) {
      programs.push_back(std::make_unique<Program>(*this, j, LanState{2, 1, -1}, 0));
      programs[j]->engine.Setup().mode = GameMode::NetworkClient;
      connectionSeat[j] = 0;
      // The joiner's connection is ready to write: it introduces itself.
      Post(j, 0, Encode(Handshake{kGameNumber, kProtocolNumber, WireName(kNames[j])}));
    }
  }

  // Bytes from one program to another, delivered later in chunks. A chat line carries no
  // length, so it must end the read it arrives in, as it does on the wire.
  void Post(int from, int to, const std::string& bytes) {
    std::string& pipe = pipes_[{from, to}];
    if (!bytes.empty() && bytes[0] == 's') chatEnds_[{from, to}].push_back(pipe.size() + bytes.size());
    pipe += bytes;
  }

  // The program that holds a network seat.
  int ProgramOf(int networkSeat) const {
    for (const auto& p : programs) {
      if (OwnNetworkSeat(p->net) == networkSeat) return p->index;
    }
    return -1;
  }

  void SendFrom(Program& p, const std::vector<Outgoing>& send) {
    for (const Outgoing& o : send) {
      if (p.index == 0) {
        for (const auto& [conn, seat] : connectionSeat) {
          if (seat == o.networkSeat) Post(0, conn, o.bytes);
        }
      } else {
        Post(p.index, 0, o.bytes);
      }
    }
  }

  // Delivers everything in flight, in chunks of 1 to 40 bytes, pipe after pipe.
  void Flush() {
    for (bool moved = true; moved;) {
      moved = false;
      for (auto& [ends, bytes] : pipes_) {
        if (bytes.empty()) continue;
        moved = true;
        std::uniform_int_distribution<std::size_t> size(1, 40);
        std::size_t n = std::min(bytes.size(), size(chunks_));
        auto& chatEnds = chatEnds_[ends];
        if (!chatEnds.empty() && chatEnds.front() >= n && chatEnds.front() - n < 18) n = chatEnds.front();
        if (!chatEnds.empty() && chatEnds.front() < n) n = chatEnds.front();
        if (!chatEnds.empty() && chatEnds.front() == n) chatEnds.pop_front();
        for (std::size_t& end : chatEnds) end -= n;
        const std::string chunk = bytes.substr(0, n);
        bytes.erase(0, n);
        Receive(*programs[ends.second], ends.first, chunk);
        break;  // the pipes may have changed
      }
    }
  }

  std::vector<std::unique_ptr<Program>> programs;
  std::map<int, int> connectionSeat;  // on the host: joiner program -> network seat, 0 unseated
  static constexpr const char* kNames[] = {"Хозяин", "Ivan", "Анна"};

 private:
  void Receive(Program& p, int from, const std::string& chunk) {
    MessageSplitter& splitter = p.splitters[from];
    for (const Message& m : splitter.Feed(chunk)) Apply(p, from, m);
    if (splitter.Broken()) p.violations.push_back("bad bytes");
  }

  void Apply(Program& p, int fromProgram, const Message& m) {
    const int from = p.index == 0 ? connectionSeat[fromProgram] : 1;
    const Reaction r = Dispatch(p.net, p.state, from, m);
    // The answer to a handshake goes to the connection that has just been seated.
    if (r.action == Action::SeatJoiner) connectionSeat[fromProgram] = r.networkSeat;
    SendFrom(p, r.send);
    p.net = r.lan;
    switch (r.action) {
      case Action::Ignore: break;
      case Action::Violation: p.violations.push_back(std::string(r.reason)); break;
      case Action::SeatJoiner: p.state.SeatName = r.seatNames; break;
      case Action::TakeSeat:
      case Action::LearnThirdPlayer: p.state.SeatName = r.seatNames; break;
      case Action::Deal: EXPECT_TRUE(p.engine.DealGivenDeck(r.deck, !r.newGame)); break;
      case Action::StartPlay: EXPECT_TRUE(p.engine.StartPlay(false)); break;
      case Action::LayCard:
        EXPECT_TRUE(p.engine.LayCard(r.seat, r.place, false));
        if (p.state.CardCount[1] == 0 || p.state.CardCount[2] == 0) {
          EXPECT_TRUE(p.engine.EndHand());
        }
        break;
      case Action::PassTurn: EXPECT_TRUE(p.engine.PassTurn(r.seat, false, true)); break;
      case Action::BookResult:
        EXPECT_TRUE(p.engine.BookResult(false));
        p.engine.FinishPause();
        break;
      case Action::ShowChat: p.chats.push_back(std::to_string(r.networkSeat) + ":" + r.chat); break;
      case Action::Interrupted: p.violations.push_back("interrupted"); break;
      // Nobody leaves these games.
      case Action::Rejoin:
      case Action::StandIn:
      case Action::Resume: p.violations.push_back("a seat kept for a player who left"); break;
    }
  }

  std::mt19937 chunks_;
  std::map<std::pair<int, int>, std::string> pipes_;
  std::map<std::pair<int, int>, std::deque<std::size_t>> chatEnds_;
};

void Program::SendNetworkEvent(NetEvent event, int place) {
  const Sending out = SendEvent(net, state, event, place);
  net = out.lan;
  lan_.SendFrom(*this, out.send);
}

// Every program sees the same game, each from its own chair.
void ExpectSameGame(const Lan& lan) {
  const Program& host = *lan.programs[0];
  for (const auto& p : lan.programs) {
    SCOPED_TRACE("program " + std::to_string(p->index));
    EXPECT_TRUE(p->violations.empty()) << p->violations.front();
    const int own = OwnNetworkSeat(p->net);
    EXPECT_EQ(p->state.Table, host.state.Table);
    EXPECT_EQ(p->state.Bank, host.state.Bank);
    EXPECT_EQ(p->state.MoveNumber, host.state.MoveNumber);
    EXPECT_EQ(p->state.KonCount, host.state.KonCount);
    const bool seatTurn = host.state.Turn >= 1 && host.state.Turn <= 3;
    EXPECT_EQ(seatTurn ? NetworkSeatAt(own, p->state.Turn) : p->state.Turn,
              seatTurn ? NetworkSeatAt(1, host.state.Turn) : host.state.Turn);
    for (int n = 1; n <= 3; ++n) {
      const int mine = SeatOfNetworkSeat(own, n);
      const int hosts = SeatOfNetworkSeat(1, n);
      EXPECT_EQ(p->state.Hand[mine], host.state.Hand[hosts]) << "network seat " << n;
      EXPECT_EQ(p->state.Score[mine], host.state.Score[hosts]) << "network seat " << n;
      EXPECT_EQ(p->state.SeatName[mine], host.state.SeatName[hosts]) << "network seat " << n;
    }
  }
}

// Plays hands until the host's series of three is over. Each person lays what the computer
// player would choose for them; the host's computer plays network seat 3 when one joined.
void PlaySeries(Lan& lan) {
  Program& host = *lan.programs[0];
  ASSERT_TRUE(host.engine.DealHand(false));
  lan.Flush();
  for (int hand = 1; hand <= kNetworkSeriesLength; ++hand) {
    SCOPED_TRACE("hand " + std::to_string(hand));
    ExpectSameGame(lan);
    ASSERT_TRUE(host.engine.PressButton7());  // start
    lan.Flush();
    for (int step = 0; host.state.Turn >= 1 && host.state.Turn <= 3; ++step) {
      ASSERT_LT(step, 400);
      const int networkSeat = NetworkSeatAt(1, host.state.Turn);
      const int index = lan.ProgramOf(networkSeat);
      if (index < 0) {
        host.engine.EngineTick();  // the computer's seat
      } else {
        Program& p = *lan.programs[index];
        ASSERT_EQ(p.state.Turn, kLocalSeat);
        const int place = ChooseCard(p.state.Hand[kLocalSeat], p.state.Table, p.state.MoveNumber);
        if (place != 0) {
          ASSERT_EQ(p.engine.PlayerLay(place), ClickResult::Laid);
        } else {
          ASSERT_TRUE(p.engine.PassTurn(kLocalSeat, true, true));
        }
      }
      lan.Flush();
      ExpectSameGame(lan);
      if (::testing::Test::HasFailure()) return;
    }
    ASSERT_EQ(host.state.Turn, kTurnHandOver);
    ASSERT_TRUE(host.engine.PressButton7());  // book
    host.engine.FinishPause();
    lan.Flush();
    ExpectSameGame(lan);
    ASSERT_EQ(host.state.Turn, kTurnBooked);
    if (hand < kNetworkSeriesLength) {
      ASSERT_TRUE(host.engine.PressButton7());  // next deal
      lan.Flush();
    }
  }
  EXPECT_FALSE(host.engine.Button7().enabled);
  EXPECT_TRUE(host.state.GameOver);
  int sum = 0;
  for (int seat = 1; seat <= 3; ++seat) sum += host.state.Score[seat];
  EXPECT_EQ(sum, 0);
}

TEST(LanGame, ThreePeoplePlayASeriesInLockStep) {
  Lan lan(2);
  lan.Flush();
  ASSERT_EQ(lan.programs[1]->net, (LanState{2, 2, 1}));
  ASSERT_EQ(lan.programs[2]->net, (LanState{3, 2, 1}));
  EXPECT_EQ(lan.programs[2]->state.SeatName[1], WireName("Хозяин"));
  EXPECT_EQ(lan.programs[2]->state.SeatName[2], WireName("Ivan"));
  EXPECT_EQ(lan.programs[1]->state.SeatName[1], WireName("Анна"));
  PlaySeries(lan);
}

TEST(LanGame, OnePersonPlaysWithTheHostsComputer) {
  Lan lan(1);
  lan.Flush();
  ASSERT_EQ(lan.programs[1]->net, (LanState{2, 2, 0}));
  EXPECT_EQ(lan.programs[1]->state.SeatName[1], "PC    ");
  PlaySeries(lan);
}

TEST(LanGame, ChatReachesEveryoneOnceWithItsAuthor) {
  Lan lan(2);
  lan.Flush();
  for (const auto& p : lan.programs) {
    lan.SendFrom(*p, SendChat(p->net, "привет от " + std::to_string(p->index)).send);
  }
  lan.Flush();
  const std::vector<std::vector<std::string>> expected = {
      {"2:привет от 1", "3:привет от 2"},
      {"1:привет от 0", "3:привет от 2"},
      {"1:привет от 0", "2:привет от 1"},
  };
  for (const auto& p : lan.programs) {
    std::vector<std::string> chats = p->chats;
    std::sort(chats.begin(), chats.end());
    EXPECT_EQ(chats, expected[p->index]) << "program " << p->index;
  }
}

}  // namespace
}  // namespace corvane::lan
