// Figures of local-network play on loopback: how long a joiner's card takes to reach the
// other joiner's table through the host, next to a raw TCP echo round trip (two hops as well).
// The difference is what the host's reading, checking, relaying and the two games' engines add.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tests/net/lan_program.h"

namespace {

using corvane::test::LanProgram;
using corvane::test::RunUntil;

// Figures in microseconds; all zero when there were no samples.
struct Figures {
  double median = 0;
  double p90 = 0;
  double mean = 0;
  std::size_t n = 0;
};

// Taken by value so sorting does not touch the caller's data. Indices round down: with 10 samples
// the median is the sixth smallest and p90 the largest.
Figures Summarise(std::vector<double> us) {
  Figures f;
  if (us.empty()) return f;
  std::sort(us.begin(), us.end());
  f.n = us.size();
  f.median = us[us.size() / 2];
  f.p90 = us[us.size() * 9 / 10];
  double sum = 0;
  for (double v : us) sum += v;
  f.mean = sum / static_cast<double>(us.size());
  return f;
}

std::vector<double> EchoRoundTrips(int count) {
  QTcpServer server;
  // Port 0 lets the system choose a free port, read back through serverPort.
  server.listen(QHostAddress::LocalHost, 0);
  QTcpSocket* accepted = nullptr;
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    accepted = server.nextPendingConnection();
    // LowDelayOption disables Nagle's algorithm on both ends, so the 7-byte writes are sent at
    // once and not held back.
    accepted->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QObject::connect(accepted, &QTcpSocket::readyRead, [&] { accepted->write(accepted->readAll()); });
  });
  QTcpSocket client;
  client.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  client.connectToHost(QHostAddress::LocalHost, server.serverPort());
  RunUntil([&] { return accepted != nullptr && client.state() == QAbstractSocket::ConnectedState; });
  std::vector<double> us;
  QByteArray got;
  // Replies are collected across reads, because 7 bytes may arrive in more than one piece.
  QObject::connect(&client, &QTcpSocket::readyRead, [&] { got += client.readAll(); });
  for (int i = 0; i < count; ++i) {
    got.clear();
    QElapsedTimer clock;
    clock.start();
    client.write("hhod011", 7);
    client.flush();
    // A round trip ends once all 7 echoed bytes are back, within at most 5 s.
    RunUntil([&] { return got.size() >= 7; }, 5000);
    us.push_back(static_cast<double>(clock.nsecsElapsed()) / 1000.0);
  }
  return us;
}

std::vector<double> RelayedMoves(int hands) {
  QTemporaryDir root;
  auto paths = [&](const char* name) {
    const QString folder = root.path() + QLatin1Char('/') + QLatin1String(name);
    return corvane::GamePaths{QString(folder + QStringLiteral("/Vesk")).toStdString(), folder.toStdString()};
  };
  // autoPlay is off for both joiners, so their moves are made only by the loop below.
  LanProgram host(paths("host"), "Host", 7);
  LanProgram a(paths("a"), "Ivan", 0);
  LanProgram b(paths("b"), "Anna", 0);
  host.handsToPlay = hands;
  a.autoPlay = false;
  b.autoPlay = false;
  const quint16 port = host.Host();
  a.Join(port);
  // Each joiner is waited for until its link reaches phase 2 before the next joins, and the game
  // starts only after the host counts both.
  RunUntil([&] { return a.link->Net().phase == 2; });
  b.Join(port);
  RunUntil([&] { return b.link->Net().phase == 2; });
  RunUntil([&] { return host.hostLink->Joiners() == 2; });
  host.StartGame();

  std::vector<double> us;
  // The run ends once the host has booked the requested number of hands.
  auto booked = [&] {
    return host.session.State().KonCount == hands && host.session.State().Turn == corvane::kTurnBooked;
  };
  while (!booked()) {
    // A joiner moves only when every table has caught up, so one card is timed at a time.
    LanProgram* mover = a.session.Engine().PlayerToMove() ? &a : b.session.Engine().PlayerToMove() ? &b : nullptr;
    // Tables are settled when both joiners have as many digests as the host.
    const bool settled = a.digests.size() == host.digests.size() && b.digests.size() == host.digests.size();
    if (!mover || !settled) {
      if (!RunUntil([&] { return booked() || a.session.Engine().PlayerToMove() || b.session.Engine().PlayerToMove(); },
                    20000)) {
        break;
      }
      RunUntil([&] { return a.digests.size() == host.digests.size() && b.digests.size() == host.digests.size(); },
               20000);
      continue;
    }
    LanProgram& other = mover == &a ? b : a;
    // The time ends when the other joiner's digest count grows past this value, that is, when the
    // move has reached its table through the host.
    const std::size_t seen = other.digests.size();
    const corvane::HandState& s = mover->session.State();
    const int place = corvane::ChooseCard(s.Hand[corvane::kLocalSeat], s.Table, s.MoveNumber);
    QElapsedTimer clock;
    clock.start();
    // ChooseCard is the computer player's choice. When it returns 0, the joiner passes through
    // button 7 instead of laying a card.
    if (place != 0) {
      mover->session.PlayerLay(place);
    } else {
      mover->session.Engine().UpdatePassButton();
      mover->session.Engine().PressButton7();
    }
    // A move that has not arrived after 5 s ends the run, so the figures cover only the moves
    // before it.
    if (!RunUntil([&] { return other.digests.size() > seen; }, 5000)) break;
    us.push_back(static_cast<double>(clock.nsecsElapsed()) / 1000.0);
  }
  return us;
}

void Print(const char* label, const Figures& f) {
  std::printf("%-46s n=%5zu  median %8.1f us  p90 %8.1f us  mean %8.1f us\n", label, f.n, f.median, f.p90, f.mean);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Hands come from the first argument and default to 60. A value below 1, or text atoi reads as
  // 0, gives 1.
  const int hands = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  const Figures echo = Summarise(EchoRoundTrips(3000));
  const Figures relay = Summarise(RelayedMoves(hands));
  Print("raw TCP echo round trip (loopback)", echo);
  Print("joiner's card -> other joiner's table", relay);
  // The difference of the two medians, not a median of differences.
  std::printf("host relay and engines add (median): %.1f us\n", relay.median - echo.median);
  return 0;
}
