/*
 * Connects one tournament game to its table over TCP and moves through kIdle, kConnecting,
 * kConnected and kFinished. Socket signals feed Receive, which splits the stream into messages and
 * hands each to submit_ (run at once unless SetSubmit changes it); Apply then drives the
 * TurnEngine. SendEvent, SendChat, OwnTimeOut and GiveUp write only while connected. Every failure
 * goes through Fail: before the first deal it ends in ConnectionError, after it in Lost and
 * LostConnection. queued_ and closedWithQueue_ delay a peer close until every message read before
 * it has been applied.
 */
#include "net/tour_link.h"

#include <QPointer>

#include "net/lan_text.h"

namespace corvane {
namespace {

// More unapplied messages than a hand could bring is a flood, not a game.
constexpr int kMaxQueuedMessages = 400;

// Passing the length keeps any zero byte from cutting the text short.
QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TourLink::TourLink(GameSession& session, QObject* parent)
    : QObject(parent), session_(session), submit_([](std::function<void()> step) { step(); }) {
  // A connect that completes after Close or Fail is ignored. The connect message is the first
  // thing written.
  connect(&socket_, &QTcpSocket::connected, this, [this] {
    if (state_ != kConnecting) return;
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    state_ = kConnected;
    Write(tour::ConnectMessage(gamePlace_));
  });
  connect(&socket_, &QTcpSocket::readyRead, this, [this] {
    const QByteArray bytes = socket_.readAll();
    Receive(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  });
  connect(&socket_, &QTcpSocket::disconnected, this, &TourLink::PeerClosed);
  // Swallowed: before the game the tournament window shows the error, during it the close does.
  connect(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) { PeerClosed(); });
}

// Signals are cut before the abort so that its disconnected or error signal cannot reach
// PeerClosed during destruction.
TourLink::~TourLink() {
  socket_.disconnect(this);
  socket_.abort();
}

// Everything kept for one game is reset, and any earlier connection is dropped, before the new one
// opens.
void TourLink::Connect(const QHostAddress& address, quint16 port, int gamePlace) {
  gamePlace_ = gamePlace;
  state_ = kConnecting;
  dealt_ = false;
  queued_ = 0;
  closedWithQueue_ = false;
  splitter_ = tour::Splitter{};
  socket_.abort();
  socket_.connectToHost(address, port);
}

NetworkSeating TourLink::Seating(const Array1<std::string, kSeatCount>& seatNames) const {
  NetworkSeating seating;
  seating.mode = GameMode::Tournament;
  seating.seatNames = seatNames;
  seating.tournamentFirstPlace = gamePlace_ == 1;
  return seating;
}

// Writes are dropped silently unless the socket is connected, and each message is flushed at once.
void TourLink::Write(const std::string& bytes) {
  if (socket_.state() != QAbstractSocket::ConnectedState) return;
  socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
  socket_.flush();
}

void TourLink::SendEvent(NetEvent event, int place) {
  if (state_ != kConnected) return;
  // One engine event may produce several wire messages.
  for (const std::string& message : tour::SendEvent(session_.State(), gamePlace_, event, place)) Write(message);
  // Table place 1's booking ends the game here as the others' reading of it does there.
  if (event == NetEvent::Result) Finish();
}

QString TourLink::SendChat(const QString& line) {
  if (state_ != kConnected) return {};
  const std::string text = lan::WireChatText(line.toStdString());
  if (text.empty()) return {};
  Write(tour::ChatMessage(text, gamePlace_));
  // The shown text stops at the first '#', matching the receiving parser, which treats '#' as
  // padding.
  const std::string shown = text.substr(0, text.find('#'));
  return FromUtf8(lan::WireTextToUtf8(shown));
}

void TourLink::OwnTimeOut() {
  if (state_ != kConnected) return;
  Write(tour::TimeOutMessage(gamePlace_));
  Finish();
  session_.Engine().StopHand();
}

// The give-up message is sent only while connected, but the socket is always closed.
void TourLink::GiveUp() {
  if (state_ == kConnected) Write(tour::GiveUpMessage(gamePlace_));
  Close();
}

void TourLink::Close() {
  // Close keeps kFinished and otherwise returns to kIdle. Either state makes later PeerClosed and
  // Lost calls do nothing.
  state_ = state_ == kFinished ? kFinished : kIdle;
  socket_.flush();
  socket_.disconnectFromHost();
}

void TourLink::Finish() {
  state_ = kFinished;
  socket_.flush();
  socket_.disconnectFromHost();
}

void TourLink::Lost() {
  // The early return means LostConnection is emitted at most once for each connection.
  if (state_ == kFinished || state_ == kIdle) return;
  state_ = kFinished;
  socket_.abort();
  session_.Engine().StopHand();
  emit LostConnection();
}

void TourLink::Receive(std::string_view bytes) {
  if (state_ != kConnected) return;
  const std::vector<tour::Received> messages = splitter_.Feed(bytes);
  for (const tour::Received& message : messages) {
    // Each message counts toward queued_ until its step runs. The 401st one still waiting ends the
    // connection.
    if (++queued_ > kMaxQueuedMessages) {
      Fail();
      return;
    }
    // The step may run after this link is destroyed, and Apply's signals may destroy it, so self
    // is checked both before and after Apply.
    QPointer<TourLink> self(this);
    submit_([self, message] {
      if (!self) return;
      --self->queued_;
      self->Apply(message);
      if (self && self->queued_ == 0 && self->closedWithQueue_) {
        self->closedWithQueue_ = false;
        self->PeerClosed();
      }
    });
  }
  // The splitter returns the good messages that came before the bad bytes, so those are queued
  // before the failure.
  if (splitter_.Broken()) Fail();
}

void TourLink::PeerClosed() {
  if (state_ == kFinished || state_ == kIdle) return;
  // Messages read before the close still count (the result that ends the game, say).
  if (queued_ > 0) {
    closedWithQueue_ = true;
    return;
  }
  Fail();
}

// dealt_ decides which error the user sees: a lost connection once a deal has been applied, a
// connection error before that.
void TourLink::Fail() {
  if (dealt_) {
    Lost();
    return;
  }
  state_ = kIdle;  // before the abort, which may bring this back
  socket_.abort();
  emit ConnectionError();
}

void TourLink::Apply(const tour::Received& message) {
  // An earlier queued message may already have finished or failed the link.
  if (state_ != kConnected) return;
  const HandState& state = session_.State();
  const tour::Reaction r = tour::Dispatch(state, gamePlace_, false, message);
  TurnEngine& engine = session_.Engine();
  bool taken = true;
  switch (r.action) {
    case tour::Action::Ignore: return;
    case tour::Action::Violation: Fail(); return;
    case tour::Action::Deal:
      // A deal is taken only in a tournament session; the second argument tells the engine whether
      // this deal continues the current game.
      taken = session_.Kind() == GameKind::Tournament && engine.DealGivenDeck(r.deck, !r.newGame);
      if (taken) {
        const bool first = !dealt_;
        dealt_ = true;
        emit Dealt(first);
      }
      break;
    case tour::Action::StartPlay: taken = engine.StartPlay(false); break;
    case tour::Action::LayCard:
      taken = engine.LayCard(r.seat, r.handPlace, false);
      if (taken) {
        engine.UpdatePassButton();
        // A seat left with no cards ends the hand here, just as the laying side does.
        if (state.CardCount[r.seat] == 0) engine.EndHand();
      }
      break;
    case tour::Action::PassTurn:
      taken = engine.PassTurn(r.seat, false, true);
      if (taken) engine.UpdatePassButton();
      break;
    case tour::Action::BookResult:
      taken = engine.BookResult(false);
      if (taken) Finish();
      break;
    // A chat line counts as taken, so Applied follows it.
    case tour::Action::ShowChat: emit ChatArrived(r.place, FromUtf8(r.chat)); break;
    case tour::Action::PlayerLeft:
    case tour::Action::TimeUp:
      Finish();
      engine.StopHand();
      // Both cases stop the hand and return before Applied.
      if (r.action == tour::Action::PlayerLeft) {
        emit PlayerLeft(r.seat);
      } else {
        emit PlayerTimeUp(r.seat);
      }
      return;
  }
  if (!taken) {
    // The dispatch let it through but this game does not take it: the tables would part.
    Fail();
    return;
  }
  emit Applied();
}

}  // namespace corvane
