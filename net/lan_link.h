// The host and joiner roles of a local-network game on non-blocking TCP sockets, on the
// user-interface thread. They read each connection's byte stream into messages, hand every
// message to the receive dispatch at the moment the game is ready for it, and apply its answer
// to the game session; the engine's own events go out through SendEvent.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "net/lan_play.h"
#include "session/game_session.h"

namespace corvane {

class LanLink : public QObject {
  Q_OBJECT
 public:
  // Runs a step of the game now or, while the table holds its pace, after the hold.
  using Submit = std::function<void(std::function<void()>)>;

  explicit LanLink(GameSession& session, QObject* parent = nullptr);
  ~LanLink() override;

  const lan::LanState& Net() const { return net_; }
  bool IsHost() const { return net_.role == 1; }
  int OwnNetworkSeat() const { return lan::OwnNetworkSeat(net_); }
  // The seat names as the seating gave them, six bytes each; seat 3 is this program.
  const Array1<std::string, kSeatCount>& SeatNames() const { return seatNames_; }
  // What the session needs to start the game.
  virtual NetworkSeating Seating() const = 0;
  void SetSubmit(Submit submit) { submit_ = std::move(submit); }

  // An engine event of this program goes to the peers.
  void SendEvent(NetEvent event, int place);
  // A chat line of this player: sent to the peers; answers the text to show here, empty when
  // nothing was sent.
  QString SendChat(const QString& line);
  // Ends the network game on this program: every socket closes, no message is shown.
  virtual void Close() = 0;
  // Messages received: counted for the figures, and for tests that wait for the traffic.
  int MessagesApplied() const { return applied_; }

 signals:
  void ChatArrived(int networkSeat, const QString& text);
  // The game ends here with the interrupted-game message (the session is closed already).
  void Interrupted();
  // The network game is over for this program: the chat input goes off.
  void Disconnected();
  void SeatNamesChanged();
  // A message was applied to the game (after the hold of the table, if any).
  void Applied();

 protected:
  // Queues the messages of one read of connection `connection`; each is dispatched when its
  // turn comes, against the game as it is then.
  void Receive(int connection, std::string_view bytes);
  // The network seat a connection speaks for now (0 for a host's unseated connection).
  virtual int SeatOfConnection(int connection) const = 0;
  virtual void Send(const std::vector<lan::Outgoing>& send) = 0;
  // The peer on `connection` broke the protocol or can no longer be read.
  virtual void PeerFailed(int connection, std::string_view reason) = 0;
  // Bytes of the host's seating answers and joiner roles' state changes.
  virtual void Seated(const lan::Reaction&, int /*connection*/) {}
  // Host: a player who left asks on `connection` for his seat back.
  virtual void RejoinAsked(int /*connection*/, int /*networkSeat*/) {}
  // An engine event of this program is about to go out.
  virtual void BeforeEvent(NetEvent) {}
  // Holds received messages back until Resume (a joiner between its seat and its table).
  void HoldDelivery() { held_ = true; }
  void ResumeDelivery();
  // The game ends on this program with the message.
  void EndWithMessage();
  bool GameRunning() const { return session_.Active() && !session_.State().GameOver; }
  void ForgetQueued(int connection);
  // Sends in order; after a chat line the connection pauses briefly (see kChatGapMs).
  void Write(QTcpSocket* socket, const std::string& bytes);
  // Writes what still waits at once (the connection is closing).
  void FlushOutbox(QTcpSocket* socket);

  GameSession& session_;
  lan::LanState net_;
  Array1<std::string, kSeatCount> seatNames_{};
  std::map<int, lan::MessageSplitter> splitters_;
  std::map<int, int> queued_;  // messages of each connection not applied yet
  struct Outbox {
    QPointer<QTcpSocket> socket;
    std::deque<std::string> queue;
    bool gap = false;
  };
  std::map<QTcpSocket*, Outbox> outboxes_;
  bool closed_ = false;

 private:
  void Deliver(int connection, lan::Message message);
  void Apply(int connection, const lan::Message& message);
  void Drain();

  void SendQueued(Outbox& box);

  Submit submit_;
  std::deque<std::pair<int, lan::Message>> waiting_;  // held back by HoldDelivery
  bool held_ = false;
  int applied_ = 0;
};

// Network seat 1: listens, seats up to two joiners, deals, starts, relays and books.
class LanHost : public LanLink {
  Q_OBJECT
 public:
  LanHost(GameSession& session, std::string ownWireName, QObject* parent = nullptr);
  ~LanHost() override;

  // Starts listening (phase 1); false when the port cannot be opened.
  bool Open(const QHostAddress& address, quint16 port);
  quint16 Port() const { return server_.serverPort(); }
  int Joiners() const { return net_.joinerCount + 1; }
  // Players who came back and wait for the next deal to take their seats.
  std::size_t RejoinsWaiting() const { return rejoining_.size(); }
  NetworkSeating Seating() const override;
  // The first hand is dealt: a joiner who left before it ends the game at once.
  void GameStarted();
  void Close() override;
  // Asked when a joiner leaves a running game, with his network seat and name: true goes on
  // with the computer player in his seat, false (or none asked) ends the game for everyone.
  std::function<bool(int networkSeat, const std::string& name)> goOn;

 signals:
  // A player took network seat joinerCount + 2 (the waiting window's lines).
  void JoinerSeated(int joinerCount);
  // The player of a network seat who left has his seat again from this deal on.
  void SeatGivenBack(int networkSeat);

 protected:
  int SeatOfConnection(int connection) const override;
  void Send(const std::vector<lan::Outgoing>& send) override;
  void PeerFailed(int connection, std::string_view reason) override;
  void Seated(const lan::Reaction& reaction, int connection) override;
  void RejoinAsked(int connection, int networkSeat) override;
  void BeforeEvent(NetEvent event) override;

 private:
  void Accept();
  void ConnectionClosed(int connection);
  void DropOut(int networkSeat);

  struct Connection {
    QPointer<QTcpSocket> socket;
    int networkSeat = 0;
  };
  QTcpServer server_;
  std::map<int, Connection> connections_;
  int nextConnection_ = 1;
  int lostSeat_ = 0;
  std::map<int, int> rejoining_;  // network seat -> the connection of its player who came back
};

// Network seat 2 or 3: connects, introduces itself, plays the host's deals.
class LanJoiner : public LanLink {
  Q_OBJECT
 public:
  LanJoiner(GameSession& session, std::string ownWireName, QObject* parent = nullptr);
  ~LanJoiner() override;

  // Connects (phase 1); the answer comes as Seated or as a failed connection.
  void Join(const QHostAddress& address, quint16 port);
  // Set from joining on until the seat is granted, and after a socket error: the waiting
  // window then reads "There are no accessible games".
  bool ConnectionFailed() const { return connectionFailed_; }
  NetworkSeating Seating() const override;
  // The table is up: messages that came with the seat grant are applied now.
  void GameStarted() { ResumeDelivery(); }
  void Close() override;
  // The connection to the host (tests speak through it as a peer that breaks the rules).
  QTcpSocket& Socket() { return socket_; }

 signals:
  void SeatTaken();

 protected:
  int SeatOfConnection(int) const override { return 1; }
  void Send(const std::vector<lan::Outgoing>& send) override;
  void PeerFailed(int connection, std::string_view reason) override;
  void Seated(const lan::Reaction& reaction, int connection) override;

 private:
  void HostGone();

  std::string ownWireName_;
  QTcpSocket socket_;
  bool connectionFailed_ = false;
};

}  // namespace corvane
