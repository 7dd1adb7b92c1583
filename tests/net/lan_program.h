// One game program without a window: its own game folder, session and sockets, a tick like
// Timer1, and (in test mode) a person at seat 3 who lays what the computer player would.
// Every game event leaves a digest of the table in network-seat terms, so programs that
// play one game can be compared move by move.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/club_store.h"
#include "engine/computer_player.h"
#include "net/lan_link.h"
#include "net/lan_text.h"

namespace corvane::test {

// The table, hands, scores, pot and turn of a program at network seat `own`, by network seat:
// equal on every program of one game. The hand count is each player's own (his record's hands
// and this game's); leave it out where the players came with records.
inline std::string TableDigest(const HandState& s, int own, bool handCount = true) {
  std::ostringstream out;
  if (handCount) out << s.KonCount << '|';
  out << s.MoveNumber << '|' << s.Bank << '|';
  out << (s.Turn >= 1 && s.Turn <= 3 ? lan::NetworkSeatAt(own, s.Turn) : 10 + s.Turn) << '|';
  for (int row = 1; row <= kTableRows; ++row) {
    for (int column = 1; column <= kTableColumns; ++column) out << s.Table[row][column].Bytes();
  }
  for (int n = 1; n <= 3; ++n) {
    const int seat = lan::SeatOfNetworkSeat(own, n);
    out << '|' << s.Score[seat] << ':' << s.CardCount[seat] << ':';
    for (int place = 1; place <= s.CardCount[seat]; ++place) out << s.Hand[seat][place].Bytes();
  }
  return out.str();
}

class LanProgram : public QObject, public EngineEvents {
  GamePaths paths_;
  std::string name_;

 public:
  LanProgram(GamePaths paths, std::string name, std::uint64_t seed)
      : paths_(std::move(paths)), name_(std::move(name)), session(paths_, seed) {
    PrepareGameFolder(paths_);
    session.SetEvents(this);
    tick_.setInterval(1);
    connect(&tick_, &QTimer::timeout, this, [this] { Step(); });
  }
  ~LanProgram() override {
    tick_.stop();
    session.SetEvents(nullptr);
  }

  // Opens a game on 127.0.0.1 and a free port.
  quint16 Host() {
    auto host = std::make_unique<LanHost>(session, lan::WireName(name_));
    hostLink = host.get();
    Own(std::move(host));
    if (!hostLink->Open(QHostAddress::LocalHost, 0)) return 0;
    return hostLink->Port();
  }
  void Join(quint16 port) {
    auto joiner = std::make_unique<LanJoiner>(session, lan::WireName(name_));
    joinerLink = joiner.get();
    connect(joinerLink, &LanJoiner::SeatTaken, this, [this] { StartGame(); });
    Own(std::move(joiner));
    joinerLink->Join(QHostAddress::LocalHost, port);
  }
  // The host's OK in the waiting window: the game starts with the first deal.
  void StartGame() {
    StartRequest request;
    request.kind = GameKind::Network;
    request.slot = kSlotNewPlayer;
    request.name = name_;
    request.password = "pw";
    request.network = link->Seating();
    session.Start(request);
    if (hostLink) hostLink->GameStarted();
    if (joinerLink) joinerLink->GameStarted();
    tick_.start();
  }

  // EngineEvents: the network and the pause after a booked result.
  void SendNetworkEvent(NetEvent event, int place) override {
    if (link) link->SendEvent(event, place);
  }
  void Pause(int) override {
    pausing = true;
    QTimer::singleShot(pauseMs, this, [this] {
      pausing = false;
      session.Engine().FinishPause();
    });
  }
  // After every move, pass, settlement and booking; not inside the ante, which each program
  // takes in its own seat order.
  void PlayEffect(std::string_view name, bool) override {
    if (name == effect::kDeal ||
        (session.State().Phase == kPhasePlay && session.State().Turn <= kSeatCount && session.State().Bank < 6))
      return;
    digests.push_back(Digest());
  }
  void HandDealt() override { digests.push_back(Digest()); }

  // The table, hands, scores, pot and turn, by network seat.
  std::string Digest() const { return TableDigest(session.State(), link ? link->OwnNetworkSeat() : 1); }

  // One pass of the program's loop: Timer1's tick, and the test-mode person at seat 3.
  void Step() {
    if (!session.Active() || pausing) return;
    TurnEngine& engine = session.Engine();
    engine.EngineTick();
    if (autoPlay && engine.PlayerToMove()) {
      const HandState& s = session.State();
      const int place = ChooseCard(s.Hand[kLocalSeat], s.Table, s.MoveNumber);
      if (place != 0) {
        session.PlayerLay(place);
      } else {
        engine.UpdatePassButton();
        engine.PressButton7();  // "Pass"
      }
    }
    if (hostLink && autoDeal && handsToPlay > 0) {
      const int turn = session.State().Turn;
      if (session.State().Phase == kPhaseDealt && engine.Button7().enabled) {
        engine.PressButton7();  // "To Begin"
      } else if (turn == kTurnHandOver && engine.Button7().enabled) {
        engine.PressButton7();  // "Total of game"
        --handsToPlay;
      } else if (turn == kTurnBooked && handsToPlay > 0 && !engine.Paused()) {
        // Past the end of a series only the test mode deals on.
        engine.DealHand(true);
      }
    }
  }

  LanLink* link = nullptr;
  LanHost* hostLink = nullptr;
  LanJoiner* joinerLink = nullptr;
  GameSession session;
  bool autoPlay = true;
  bool autoDeal = true;
  int handsToPlay = 0;  // host: hands it starts and books
  int pauseMs = 0;
  bool pausing = false;
  bool interrupted = false;
  std::vector<std::string> digests;
  std::vector<std::pair<int, QString>> chats;

 private:
  void Own(std::unique_ptr<LanLink> owned) {
    owned_ = std::move(owned);
    link = owned_.get();
    connect(link, &LanLink::Interrupted, this, [this] { interrupted = true; });
    connect(link, &LanLink::ChatArrived, this,
            [this](int seat, const QString& text) { chats.emplace_back(seat, text); });
  }

 public:
  const std::string& Name() const { return name_; }

 private:
  std::unique_ptr<LanLink> owned_;
  QTimer tick_;
};

// Runs the event loop until `done` holds, or a generous bound of wall time has passed.
inline bool RunUntil(const std::function<bool()>& done, int boundMs = 20000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > boundMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

}  // namespace corvane::test
