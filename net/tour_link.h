// The connection of a tournament game to its table on the game server (the main window's third
// socket): non-blocking TCP on the user-interface thread. It sends the connect message when the
// socket is ready, reads the server's stream into messages, applies each to the game session
// when the game is ready for it, and sends this program's own moves.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpSocket>

#include <deque>
#include <functional>

#include "net/tour_play.h"
#include "session/game_session.h"

namespace corvane {

class TourLink : public QObject {
  Q_OBJECT
 public:
  using Submit = std::function<void(std::function<void()>)>;
  enum ConnectionState { kIdle = 0, kConnecting = 1, kConnected = 2, kFinished = 10 };

  explicit TourLink(GameSession& session, QObject* parent = nullptr);
  ~TourLink() override;

  // Opens the connection to the table at `port` for the table place `gamePlace`.
  void Connect(const QHostAddress& address, quint16 port, int gamePlace);
  int GamePlace() const { return gamePlace_; }
  int State() const { return state_; }
  // How the session seats a tournament game of this place; names by seat.
  NetworkSeating Seating(const Array1<std::string, kSeatCount>& seatNames) const;
  // Runs a step of the game now or, while the table holds its pace, after the hold.
  void SetSubmit(Submit submit) { submit_ = std::move(submit); }

  // An engine event of this program goes to the server.
  void SendEvent(NetEvent event, int place);
  // A chat line of this player; answers the text to show here, empty when nothing was sent.
  QString SendChat(const QString& line);
  // The own turn clock ran out: "TOut" goes out, the hand is over here.
  void OwnTimeOut();
  // The player gives up his place before the game starts.
  void GiveUp();
  // Closes the connection without a word (leaving the game).
  void Close();
  // The socket, for tests that speak through it.
  QTcpSocket& Socket() { return socket_; }

 signals:
  // The deal was applied: the table is up (the first deal of the game when `first`).
  void Dealt(bool first);
  // The socket failed before the game began: "Server connection error!".
  void ConnectionError();
  // The connection closed or the server's messages made no sense during the game: "Lost
  // connection with the server!". The hand is stopped already.
  void LostConnection();
  // The player at `seat` left ("interrupted the game!") or ran out of time ("time is up!");
  // the hand is stopped already.
  void PlayerLeft(int seat);
  void PlayerTimeUp(int seat);
  void ChatArrived(int tablePlace, const QString& text);
  // A message was applied to the game.
  void Applied();

 private:
  void Receive(std::string_view bytes);
  void Apply(const tour::Received& message);
  void Write(const std::string& bytes);
  void Lost();
  void Finish();
  void PeerClosed();
  // The server can no longer be followed: a connection error before the deal, a lost
  // connection after it.
  void Fail();

  GameSession& session_;
  QTcpSocket socket_;
  tour::Splitter splitter_;
  Submit submit_;
  int gamePlace_ = 0;
  int state_ = kIdle;
  bool dealt_ = false;
  int queued_ = 0;
  bool closedWithQueue_ = false;
};

}  // namespace corvane
