// Opening and joining a network game from the welcome dialog: the host or joiner role, the
// waiting window while the seats fill, and the link the game then runs on.
#pragma once

#include <QHostAddress>
#include <QObject>

#include <functional>
#include <memory>
#include <string>

#include "net/lan_link.h"
#include "net/lan_windows.h"

namespace corvane {

// What the welcome dialog's network fields chose.
struct LanChoice {
  bool host = true;
  QString address;  // the host's, for a joiner
  quint16 port = 25666;
};

class LanLobby : public QObject {
  Q_OBJECT
 public:
  // `listenAddress`: where a host listens (every interface in the program, 127.0.0.1 in tests).
  LanLobby(GameSession& session, QWidget* window, QHostAddress listenAddress = QHostAddress::Any);
  ~LanLobby() override;

  // Phase 1: opens the game or connects, shows the waiting window and answers whether it
  // closed accepted (the host pressed OK, or the joiner got its seat). Not accepted leaves
  // no link behind.
  bool Open(const LanChoice& choice, const std::string& wireName, int language);
  LanLink* Link() const { return link_.get(); }
  // The game is on the table: the host checks its seats, the joiner takes the deal.
  void GameStarted();
  void Close();
  TFormWait& WaitWindow() { return *wait_; }
  LanLink::Submit submit;  // the table's pacing, handed to every new link
  // The host's question when a joiner leaves a running game (LanHost::goOn); none ends the game.
  std::function<bool(int networkSeat, const QString& name)> goOn;

 signals:
  void ChatArrived(int networkSeat, const QString& text);
  void Interrupted();
  void Disconnected();
  void SeatNamesChanged();

 private:
  GameSession& session_;
  QHostAddress listenAddress_;
  TFormWait* wait_;
  std::unique_ptr<LanLink> link_;
};

}  // namespace corvane
