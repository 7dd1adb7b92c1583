#include "net/lan_link.h"

#include <QTimer>

#include "net/lan_text.h"

namespace corvane {
namespace {

// More unapplied messages than a whole series could send is a flood, not a game.
constexpr int kMaxQueuedMessages = 600;
// Connections that have not introduced themselves yet; more are closed at once.
constexpr std::size_t kMaxConnections = 8;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A chat line carries no length and ends with the read it arrives in, so the next message on
// its connection waits this long: long enough for the receiver to have read the line alone.
constexpr int kChatGapMs = 40;

// Bytes for a socket that is missing or no longer connected are dropped without notice.
void WriteNow(QTcpSocket* socket, const std::string& bytes) {
  if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
  socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
  // Every message leaves at once rather than waiting to be glued to the next one.
  socket->flush();
}

// Closes a connection after what is still to be written ("abort") has gone out.
void Retire(QTcpSocket* socket, QObject* owner) {
  if (!socket) return;
  // Only the owner's handlers are cut, so none of them runs for this socket again.
  socket->disconnect(owner);
  QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
  socket->disconnectFromHost();
  // A socket that is already unconnected is queued for deletion here rather than waiting for a
  // signal.
  if (socket->state() == QAbstractSocket::UnconnectedState) socket->deleteLater();
}

}  // namespace

// Every write goes through the socket's outbox, so message order holds even while a gap delays the
// queue.
void LanLink::Write(QTcpSocket* socket, const std::string& bytes) {
  if (!socket) return;
  Outbox& box = outboxes_[socket];
  box.socket = socket;
  box.queue.push_back(bytes);
  SendQueued(box);
}

void LanLink::SendQueued(Outbox& box) {
  while (!box.gap && !box.queue.empty()) {
    const std::string bytes = std::move(box.queue.front());
    box.queue.pop_front();
    WriteNow(box.socket, bytes);
    // A message beginning with 's' starts the gap. Sending resumes only when the timer fires, and
    // only if the outbox still exists.
    if (!bytes.empty() && bytes[0] == 's') {
      box.gap = true;
      // The timer looks the outbox up again by socket, because the entry may have been erased by
      // then.
      QTcpSocket* key = box.socket;
      QTimer::singleShot(kChatGapMs, this, [this, key] {
        const auto it = outboxes_.find(key);
        if (it == outboxes_.end()) return;
        it->second.gap = false;
        SendQueued(it->second);
      });
    }
  }
}

// Writes every queued message at once, ignoring any gap, then forgets the outbox; Close uses it
// before a socket goes.
void LanLink::FlushOutbox(QTcpSocket* socket) {
  const auto it = outboxes_.find(socket);
  if (it == outboxes_.end()) return;
  for (const std::string& bytes : it->second.queue) WriteNow(it->second.socket, bytes);
  outboxes_.erase(it);
}

// By default submit_ runs each step at once, so Apply runs inside Drain.
LanLink::LanLink(GameSession& session, QObject* parent)
    : QObject(parent), session_(session), submit_([](std::function<void()> step) { step(); }) {}

LanLink::~LanLink() = default;

// BeforeEvent runs first, so the host can seat rejoining players before a deal goes out.
void LanLink::SendEvent(NetEvent event, int place) {
  if (closed_) return;
  BeforeEvent(event);
  const lan::Sending out = lan::SendEvent(net_, session_.State(), event, place);
  net_ = out.lan;
  Send(out.send);
}

// Returns the line as receivers will see it after its conversion to wire text and back, or an
// empty string when nothing was sent.
QString LanLink::SendChat(const QString& line) {
  if (closed_) return {};
  const std::string utf8 = line.toStdString();
  const lan::Sending out = lan::SendChat(net_, utf8);
  if (out.send.empty()) return {};
  Send(out.send);
  return FromUtf8(lan::WireTextToUtf8(lan::WireChatText(utf8)));
}

void LanLink::Receive(int connection, std::string_view bytes) {
  if (closed_) return;
  // Applying a message may close this connection (and forget its splitter): read first.
  lan::MessageSplitter& splitter = splitters_[connection];
  std::vector<lan::Message> messages = splitter.Feed(bytes);
  // Broken is read now as well, since applying a message may erase the splitter this reference
  // points to.
  const bool broken = splitter.Broken();
  for (lan::Message& message : messages) {
    const auto queued = queued_.find(connection);
    // The connection is checked again for each message, because applying the previous one may have
    // dropped it or closed the link.
    if (closed_ || queued == queued_.end()) return;
    // The count rises on receipt and falls in Apply, so more than 600 messages received but not
    // yet applied drops the peer.
    if (++queued->second > kMaxQueuedMessages) {
      PeerFailed(connection, "flood of messages");
      return;
    }
    Deliver(connection, std::move(message));
  }
  // Bad bytes fail the peer only after the good messages before them have been delivered.
  if (broken && !closed_ && queued_.count(connection) != 0) PeerFailed(connection, "bytes that are no message");
}

void LanLink::Deliver(int connection, lan::Message message) {
  waiting_.emplace_back(connection, std::move(message));
  Drain();
}

void LanLink::Drain() {
  // While held_ is set, draining stops and messages wait in order until ResumeDelivery.
  while (!held_ && !waiting_.empty() && !closed_) {
    auto [connection, message] = std::move(waiting_.front());
    waiting_.pop_front();
    // The step may run later, even after the link is gone; the QPointer turns such a step into
    // nothing.
    QPointer<LanLink> self(this);
    submit_([self, connection, message = std::move(message)] {
      if (self) self->Apply(connection, message);
    });
  }
}

void LanLink::ResumeDelivery() {
  held_ = false;
  Drain();
}

// Removing the waiting messages too keeps Apply from running anything a dropped connection sent.
void LanLink::ForgetQueued(int connection) {
  splitters_.erase(connection);
  queued_.erase(connection);
  std::erase_if(waiting_, [connection](const auto& w) { return w.first == connection; });
}

void LanLink::Apply(int connection, const lan::Message& message) {
  if (closed_ || queued_.count(connection) == 0) return;
  --queued_[connection];
  const lan::Reaction r = lan::Dispatch(net_, session_.State(), SeatOfConnection(connection), message);
  // A violation fails the peer before net_ takes the reaction's new state.
  if (r.action == lan::Action::Violation) {
    PeerFailed(connection, r.reason);
    return;
  }
  net_ = r.lan;
  // The host records the new seat before answering, since the answer goes to that seat.
  if (r.action == lan::Action::SeatJoiner || r.action == lan::Action::TakeSeat) Seated(r, connection);
  // For a rejoin nothing is sent or applied here: RejoinAsked handles it, and at the host the seat
  // is returned with the next deal.
  if (r.action == lan::Action::Rejoin) {
    RejoinAsked(connection, r.networkSeat);
    return;
  }
  if (r.action == lan::Action::Ignore && IsHost() && std::holds_alternative<lan::Handshake>(message) &&
      SeatOfConnection(connection) == 0 && (net_.joinerCount >= 1 || net_.phase != 1)) {
    PeerFailed(connection, "no seat left");  // a third joiner, or one after the start
    return;
  }
  Send(r.send);

  TurnEngine& engine = session_.Engine();
  const HandState& state = session_.State();
  // taken stays true for actions that do not touch the engine, so they still count as applied.
  bool taken = true;
  switch (r.action) {
    case lan::Action::Ignore:
    case lan::Action::Violation:
    case lan::Action::SeatJoiner:
    case lan::Action::TakeSeat:
    case lan::Action::Rejoin:
    case lan::Action::StandIn: break;
    case lan::Action::Resume: engine.ResumeGame(r.scores, r.handsDealt); break;
    case lan::Action::LearnThirdPlayer:
      seatNames_ = r.seatNames;
      session_.SetSeatNames(seatNames_);
      emit SeatNamesChanged();
      break;
    case lan::Action::Deal:
      // A deal is taken only in a network game; the second argument is true when the deal
      // continues a game rather than starting a new one.
      taken = session_.Kind() == GameKind::Network && engine.DealGivenDeck(r.deck, !r.newGame);
      break;
    case lan::Action::StartPlay: taken = engine.StartPlay(false); break;
    case lan::Action::LayCard:
      taken = engine.LayCard(r.seat, r.place, false);
      if (taken) {
        engine.UpdatePassButton();
        // The hand ends as soon as seat 1 or seat 2 holds no cards after the move.
        if (state.CardCount[1] == 0 || state.CardCount[2] == 0) engine.EndHand();
      }
      break;
    case lan::Action::PassTurn:
      taken = engine.PassTurn(r.seat, false, true);
      if (taken) engine.UpdatePassButton();
      break;
    case lan::Action::BookResult: taken = engine.BookResult(false); break;
    case lan::Action::ShowChat: emit ChatArrived(r.networkSeat, FromUtf8(r.chat)); break;
    case lan::Action::Interrupted: EndWithMessage(); return;
  }
  if (!taken) {
    // The dispatch let it through, but this game does not take it: the tables would part.
    PeerFailed(connection, "a move this game does not take");
    return;
  }
  ++applied_;
  emit Applied();
}

void LanLink::EndWithMessage() {
  if (closed_) return;
  session_.Interrupt();
  Close();
  emit Interrupted();
}

// ---------------------------------------------------------------------------------------------

LanHost::LanHost(GameSession& session, std::string ownWireName, QObject* parent) : LanLink(session, parent) {
  // Seat 0 is left empty, seats 1 and 2 start as the computer name, and seat 3 holds the host's
  // own name put through NameField.
  seatNames_ = {"", std::string(lan::kComputerName), std::string(lan::kComputerName), lan::NameField(ownWireName)};
  connect(&server_, &QTcpServer::newConnection, this, &LanHost::Accept);
}

LanHost::~LanHost() { Close(); }

bool LanHost::Open(const QHostAddress& address, quint16 port) {
  net_ = lan::LanState{1, 1, -1};
  closed_ = false;
  // The seat grant names the host from the session's seat 3.
  session_.SetSeatNames(seatNames_);
  return server_.listen(address, port);
}

NetworkSeating LanHost::Seating() const {
  NetworkSeating seating;
  seating.mode = GameMode::NetworkHost;
  seating.connectedClients = Joiners();
  seating.seatNames = seatNames_;
  return seating;
}

void LanHost::Accept() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    if (closed_ || connections_.size() >= kMaxConnections) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Connection ids only grow, so a late signal from a closed connection never matches a newer
    // one.
    const int id = nextConnection_++;
    // A new connection has network seat 0, meaning not seated, until Seated gives it a seat.
    connections_[id] = Connection{socket, 0};
    queued_[id] = 0;
    connect(socket, &QTcpSocket::readyRead, this, [this, id] {
      const auto it = connections_.find(id);
      if (it == connections_.end() || !it->second.socket) return;
      const QByteArray bytes = it->second.socket->readAll();
      Receive(id, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, id] { ConnectionClosed(id); });
  }
}

int LanHost::SeatOfConnection(int connection) const {
  const auto it = connections_.find(connection);
  return it == connections_.end() ? 0 : it->second.networkSeat;
}

// Each outgoing message goes to every connection seated at its network seat; a message for a seat
// with no connection is dropped.
void LanHost::Send(const std::vector<lan::Outgoing>& send) {
  for (const lan::Outgoing& out : send) {
    for (const auto& [id, connection] : connections_) {
      if (connection.networkSeat == out.networkSeat) Write(connection.socket, out.bytes);
    }
  }
}

void LanHost::Seated(const lan::Reaction& reaction, int connection) {
  connections_[connection].networkSeat = reaction.networkSeat;
  seatNames_ = reaction.seatNames;
  session_.SetSeatNames(seatNames_);
  emit JoinerSeated(net_.joinerCount);
}

// Cuts the connection at once and drops its unsent outbox, then, if it was seated, lets DropOut
// decide what happens to the game.
void LanHost::PeerFailed(int connection, std::string_view) {
  const auto it = connections_.find(connection);
  if (it == connections_.end()) return;
  const int seat = it->second.networkSeat;
  QPointer<QTcpSocket> socket = it->second.socket;
  // The outbox is erased before the socket is aborted, so a pending gap timer finds nothing to
  // send.
  outboxes_.erase(socket.data());
  connections_.erase(it);
  ForgetQueued(connection);
  if (socket) {
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
  }
  if (seat != 0) DropOut(seat);
}

void LanHost::ConnectionClosed(int connection) {
  const auto it = connections_.find(connection);
  if (it == connections_.end()) return;
  const int seat = it->second.networkSeat;
  outboxes_.erase(it->second.socket.data());
  Retire(it->second.socket, this);
  connections_.erase(it);
  ForgetQueued(connection);
  if (seat != 0) DropOut(seat);
}

void LanHost::DropOut(int networkSeat) {
  if (closed_) return;
  rejoining_.erase(networkSeat);
  if (GameRunning() && goOn && !lan::HostPlays(net_, networkSeat)) {
    const std::string name = seatNames_[lan::SeatOfNetworkSeat(1, networkSeat)];
    // The question runs an event loop: the game may end meanwhile, and this link go with it.
    QPointer<LanHost> self(this);
    // goOn is copied so that the call stays valid even if this link and its members are destroyed
    // during the question.
    const auto ask = goOn;
    const bool keep = ask(networkSeat, name);
    if (!self || closed_) return;
    if (keep && GameRunning()) {
      const lan::Sending out = lan::SendStandIn(net_, networkSeat, true);
      net_ = out.lan;
      Send(out.send);
      session_.StandIn(lan::SeatOfNetworkSeat(1, networkSeat), true);
      return;
    }
  }
  if (GameRunning()) {
    Send(lan::SendAbort(net_, networkSeat).send);
    EndWithMessage();
    return;
  }
  // A seat left before the first deal: the game cannot be played once it starts.
  if (net_.phase == 1) lostSeat_ = networkSeat;
  emit Disconnected();
}

void LanHost::RejoinAsked(int connection, int networkSeat) {
  // A later try for the same seat replaces an earlier one that is still waiting.
  const auto earlier = rejoining_.find(networkSeat);
  if (earlier != rejoining_.end() && earlier->second != connection) PeerFailed(earlier->second, "replaced");
  rejoining_[networkSeat] = connection;
}

void LanHost::BeforeEvent(NetEvent event) {
  if (event != NetEvent::Deal) return;
  // Players who came back take their seats with this deal.
  for (const auto& [networkSeat, connection] : std::map<int, int>(rejoining_)) {
    const auto it = connections_.find(connection);
    // A rejoiner whose connection is gone, or whose seat HostPlays reports false for, is skipped
    // and forgotten with the rest when the map is cleared.
    if (it == connections_.end() || !lan::HostPlays(net_, networkSeat)) continue;
    const lan::Sending out = lan::SendRejoin(net_, session_.State(), networkSeat);
    net_ = out.lan;
    // The connection gets its seat before Send, so the rejoin answer reaches it.
    it->second.networkSeat = networkSeat;
    Send(out.send);
    session_.StandIn(lan::SeatOfNetworkSeat(1, networkSeat), false);
    emit SeatGivenBack(networkSeat);
  }
  rejoining_.clear();
}

void LanHost::GameStarted() {
  if (lostSeat_ == 0 || closed_) return;
  Send(lan::SendAbort(net_, lostSeat_).send);
  EndWithMessage();
}

// Queued messages are flushed before each socket is retired, and phase 0 then marks the lan state
// closed.
void LanHost::Close() {
  if (closed_) return;
  closed_ = true;
  server_.close();
  for (auto& [id, connection] : connections_) {
    FlushOutbox(connection.socket);
    Retire(connection.socket, this);
  }
  connections_.clear();
  rejoining_.clear();
  net_.phase = 0;
  emit Disconnected();
}

// ---------------------------------------------------------------------------------------------

LanJoiner::LanJoiner(GameSession& session, std::string ownWireName, QObject* parent)
    : LanLink(session, parent), ownWireName_(lan::NameField(ownWireName)) {
  socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  connect(&socket_, &QTcpSocket::connected, this, [this] {
    // Only a joiner still in phase 1 introduces itself, so a connection completing after Close
    // sends nothing.
    if (net_.phase != 1) return;
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Write(&socket_, lan::Encode(lan::Handshake{lan::kGameNumber, lan::kProtocolNumber, ownWireName_}));
  });
  connect(&socket_, &QTcpSocket::readyRead, this, [this] {
    const QByteArray bytes = socket_.readAll();
    Receive(1, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  });
  connect(&socket_, &QTcpSocket::disconnected, this, &LanJoiner::HostGone);
  connect(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
    // Swallowed: the waiting window says there is no game, a running game ends on the close.
    connectionFailed_ = true;
    // An error on a live connection is left to the disconnected signal; any other attempt is
    // aborted here.
    if (socket_.state() != QAbstractSocket::ConnectedState) socket_.abort();
  });
}

LanJoiner::~LanJoiner() {
  socket_.disconnect(this);
  socket_.abort();
}

void LanJoiner::Join(const QHostAddress& address, quint16 port) {
  net_ = lan::LanState{2, 1, -1};
  closed_ = false;
  connectionFailed_ = true;
  // Without this entry, Receive would drop every message as coming from a forgotten connection.
  queued_[1] = 0;
  socket_.connectToHost(address, port);
}

NetworkSeating LanJoiner::Seating() const {
  NetworkSeating seating;
  seating.mode = GameMode::NetworkClient;
  seating.seatNames = seatNames_;
  return seating;
}

void LanJoiner::Send(const std::vector<lan::Outgoing>& send) {
  for (const lan::Outgoing& out : send) Write(&socket_, out.bytes);
}

void LanJoiner::Seated(const lan::Reaction& reaction, int) {
  seatNames_ = reaction.seatNames;
  connectionFailed_ = false;
  // The deal may follow in the same read: it waits until the table is up.
  HoldDelivery();
  emit SeatTaken();
}

void LanJoiner::PeerFailed(int, std::string_view) {
  // A host that cannot be followed ends the game here; the closed connection ends it there.
  if (GameRunning()) {
    EndWithMessage();
  } else {
    Close();
  }
}

void LanJoiner::HostGone() {
  if (closed_) return;
  if (GameRunning()) {
    EndWithMessage();
    return;
  }
  Close();
}

void LanJoiner::Close() {
  if (closed_) return;
  closed_ = true;
  // The outbox is flushed before disconnecting, so queued messages still reach the host.
  FlushOutbox(&socket_);
  socket_.disconnect(this);
  socket_.disconnectFromHost();
  net_.phase = 0;
  emit Disconnected();
}

}  // namespace corvane
