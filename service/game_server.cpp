/*
 * Runs one GameTable per tournament table; each listens on its own port and runs its handlers on
 * one strand, so they never overlap. A connection waits in pending_ until its "connect" message
 * claims a place the database shows as taken. When all three places are filled the table deals.
 * From then on it checks each move with the engine against its own copy of the hand, relays the
 * move to the other two players and re-arms a turn timer. Every end of a hand goes through Finish,
 * which books the points, frees the seats and later resets the table for the next three players.
 */
#include "service/game_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>

#include <deque>
#include <vector>

#include "engine/deal.h"
#include "engine/turn_engine.h"
#include "service/log.h"

namespace corvane::service {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Example: GameMessage("TOut", 2) keeps the 4 characters, pads them with 15 "#" and ends in "2",
// 20 characters in all. A text of 20 or more characters loses its last kept character to the
// digit.
std::string GameMessage(std::string_view text, int place) {
  std::string message(text.substr(0, kMessageLength));
  message.resize(kMessageLength, '#');
  message[kMessageLength - 1] = static_cast<char>('0' + place);
  return message;
}

namespace {

constexpr std::size_t kMaxPending = 6;   // connections that have not said which place they hold
constexpr std::size_t kMaxInput = 4096;  // unread bytes of one connection
// Half the penalty goes to each of the two players who stay: with a penalty of 12, the leaver
// books -12 and each other player +6.
constexpr int kLeaveBonus = kLeavePenalty / 2;

// One TCP link. It starts unseated, and place becomes 1 to 3 once its connect message is accepted.
// closed is set once and is checked first by the read and write handlers, since handlers queued
// before the close still run.
struct Connection {
  explicit Connection(tcp::socket s) : socket(std::move(s)) {}
  tcp::socket socket;
  std::array<char, 512> readBuffer{};
  std::string input;
  // This is a deque because async_write reads from output.front() while later messages are pushed
  // behind it, and push_back keeps references to existing elements valid.
  std::deque<std::string> output;
  bool writing = false;
  bool closed = false;
  int place = 0;
};

}  // namespace

class GameTable : public std::enable_shared_from_this<GameTable> {
 public:
  GameTable(asio::io_context& io, Database& db, const GameSettings& settings, int table)
      : strand_(asio::make_strand(io)),
        acceptor_(strand_),
        turnTimer_(strand_),
        lingerTimer_(strand_),
        db_(db),
        settings_(settings),
        table_(table),
        engine_(hand_, rng_) {
    // Table 3 with base port 5000 listens on 5003. A port that is already in use throws here.
    const tcp::endpoint endpoint(settings.address, static_cast<unsigned short>(settings.basePort + table));
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen();
  }

  void Start() {
    // Accept needs shared_from_this, which works only after make_shared has returned, so the
    // accept loop cannot begin in the constructor.
    asio::post(strand_, [self = shared_from_this()] { self->Accept(); });
  }

  void Stop() {
    // Closing the acceptor and the connections ends their pending operations. The handlers then
    // find stopped_ or closed set and start nothing new. The self each handler captured keeps the
    // table alive until the last one returns.
    asio::post(strand_, [self = shared_from_this()] {
      self->stopped_ = true;
      boost::system::error_code ignored;
      self->acceptor_.close(ignored);
      self->turnTimer_.cancel();
      self->lingerTimer_.cancel();
      for (auto& c : self->AllConnections()) self->CloseConnection(c);
    });
  }

 private:
  enum class State { Waiting, Playing, Finished };

  std::vector<std::shared_ptr<Connection>> AllConnections() {
    std::vector<std::shared_ptr<Connection>> all(pending_.begin(), pending_.end());
    for (int p = 1; p <= 3; ++p) {
      if (seats_[p]) all.push_back(seats_[p]);
    }
    return all;
  }

  void Accept() {
    // The accepted socket is bound to strand_, so its read and write handlers run there too.
    acceptor_.async_accept(strand_, [self = shared_from_this()](boost::system::error_code ec, tcp::socket socket) {
      if (self->stopped_) return;
      if (!ec) {
        // A seventh unseated connection is closed on the spot. Seated connections do not count
        // toward the limit.
        if (self->pending_.size() >= kMaxPending) {
          boost::system::error_code ignored;
          socket.close(ignored);
        } else {
          auto c = std::make_shared<Connection>(std::move(socket));
          self->pending_.push_back(c);
          self->Read(c);
        }
      } else if (ec != asio::error::operation_aborted) {
        self->Log(LogLevel::Error, "accept: " + ec.message());
      }
      self->Accept();
    });
  }

  void Read(const std::shared_ptr<Connection>& c) {
    c->socket.async_read_some(asio::buffer(c->readBuffer),
                              [self = shared_from_this(), c](boost::system::error_code ec, std::size_t n) {
                                if (c->closed) return;
                                if (ec) {
                                  self->Gone(c);
                                  return;
                                }
                                c->input.append(c->readBuffer.data(), n);
                                if (c->input.size() > kMaxInput) {
                                  self->Gone(c);
                                  return;
                                }
                                // Messages are taken whole even when TCP splits or joins them.
                                try {
                                  // Bytes are cut into 20-character messages, and a shorter
                                  // remainder waits in input for the next read. The loop stops as
                                  // soon as Handle closes this connection, and whatever is left is
                                  // dropped.
                                  while (c->input.size() >= kMessageLength && !c->closed) {
                                    const std::string message = c->input.substr(0, kMessageLength);
                                    c->input.erase(0, kMessageLength);
                                    self->Handle(c, message);
                                  }
                                } catch (const std::exception& e) {
                                  self->Log(LogLevel::Error, e.what());
                                  // An exception from Handle, such as a failing database call,
                                  // only closes this connection here; neither Leave nor Drop is
                                  // called.
                                  self->CloseConnection(c);
                                }
                                if (!c->closed) self->Read(c);
                              });
  }

  void Send(const std::shared_ptr<Connection>& c, std::string message) {
    // An empty seat is a null pointer, which lets SendOthers send to every place without checking
    // first.
    if (!c || c->closed) return;
    c->output.push_back(std::move(message));
    if (!c->writing) WriteNext(c);
  }

  void WriteNext(const std::shared_ptr<Connection>& c) {
    if (c->output.empty() || c->closed) {
      c->writing = false;
      return;
    }
    c->writing = true;
    asio::async_write(c->socket, asio::buffer(c->output.front()),
                      [self = shared_from_this(), c](boost::system::error_code ec, std::size_t) {
                        if (c->closed) return;
                        if (ec) {
                          self->Gone(c);
                          return;
                        }
                        c->output.pop_front();
                        self->WriteNext(c);
                      });
  }

  void SendOthers(int place, const std::string& message) {
    for (int p = 1; p <= 3; ++p) {
      if (p != place) Send(seats_[p], message);
    }
  }

  void CloseConnection(const std::shared_ptr<Connection>& c) {
    if (c->closed) return;
    c->closed = true;
    boost::system::error_code ignored;
    c->socket.shutdown(tcp::socket::shutdown_both, ignored);
    c->socket.close(ignored);
  }

  void Log(LogLevel level, const std::string& text) const {
    service::Log(level, "table " + std::to_string(table_) + ": " + text);
  }

  void Handle(const std::shared_ptr<Connection>& c, const std::string& message) {
    if (c->place == 0) {
      Seat(c, message);
      return;
    }
    const int p = c->place;
    Log(LogLevel::Debug, "place " + std::to_string(p) + " says " + message);
    // Messages starting with "s" are relayed in every state and never checked.
    if (message[0] == 's') {
      SendOthers(p, message);
      return;
    }
    if (state_ == State::Waiting) {
      // Before the deal, a player may leave with "disA" and give up its place.
      if (message.rfind("disA", 0) == 0) {
        db_.FreeSeat(table_, p, records_[p].nick);
        Drop(c);
      }
      return;
    }
    if (state_ == State::Finished) {
      // After the hand, only place 1 may pass "o" messages on to the others.
      if (message[0] == 'o' && p == 1) SendOthers(p, message);
      return;
    }
    // The result is booked before the others hear of it, so what they read next is up to date.
    if (message.rfind("TOut", 0) == 0) {
      EndEarly(p);
      SendOthers(p, message);
      return;
    }
    bool legal = false;
    bool booked = false;
    if (message.rfind("hbegin", 0) == 0) {
      legal = hand_.Phase == kPhaseDealt && hand_.Turn == p && engine_.StartPlay(false);
    } else if (message.rfind("hhod", 0) == 0) {
      // The two digits after "hhod" name the card, so "hhod07" is card 7. Any other characters
      // leave legal false, which counts as a broken rule.
      const char d1 = message[4], d2 = message[5];
      if (d1 >= '0' && d1 <= '9' && d2 >= '0' && d2 <= '9') {
        legal = engine_.LayCard(p, (d1 - '0') * 10 + (d2 - '0'), false);
        // The hand ends as soon as any player has laid all their cards.
        if (legal && (hand_.CardCount[1] == 0 || hand_.CardCount[2] == 0 || hand_.CardCount[3] == 0)) {
          engine_.EndHand();
        }
      }
    } else if (message.rfind("hpass0", 0) == 0) {
      legal = engine_.PassTurn(p, false, true);
    } else if (message.rfind("hitogs", 0) == 0) {
      legal = p == 1 && engine_.BookResult(false);
      booked = legal;
    } else {
      return;  // nothing the game sends in play; not relayed
    }
    if (!legal) {
      Log(LogLevel::Info, "place " + std::to_string(p) + " broke the rules with " + message);
      // A move the engine refuses costs the mover the same as leaving.
      Leave(p);
      return;
    }
    if (booked) {
      std::array<long long, 4> points{};
      for (int s = 1; s <= 3; ++s) points[static_cast<std::size_t>(s)] = hand_.Score[s];
      Finish(points);
    } else {
      ArmTurnTimer();
    }
    SendOthers(p, message);
  }

  void Seat(const std::shared_ptr<Connection>& c, const std::string& message) {
    // Expects "connect" followed by the place digit at index 7, as in "connect2". A wrong prefix,
    // a place outside 1 to 3 or an occupied seat closes the connection.
    const char digit = message.size() > 7 ? message[7] : 0;
    const int place = digit - '0';
    if (message.rfind("connect", 0) != 0 || place < 1 || place > 3 || seats_[place]) {
      Drop(c);
      return;
    }
    // A finished table that has emptied is reset now rather than after the linger.
    if (state_ == State::Finished && !seats_[1] && !seats_[2] && !seats_[3]) Reset();
    if (state_ != State::Waiting) {
      Drop(c);
      return;
    }
    // The place must already be booked in the database; if the database shows the seat as free,
    // the connection is refused.
    const SeatRecord record = db_.ReadSeat(table_, place);
    if (record.Free()) {
      Drop(c);
      return;
    }
    std::erase(pending_, c);
    c->place = place;
    seats_[place] = c;
    records_[place] = record;
    Log(LogLevel::Info, record.nick + " connected at place " + std::to_string(place));
    if (seats_[1] && seats_[2] && seats_[3]) Deal();
  }

  void Deal() {
    state_ = State::Playing;
    db_.SetPlaying(table_, true);
    hand_ = HandState{};
    engine_.Setup() = EngineSetup{};
    engine_.DealHand(false);
    // Card group g (deck positions 12g - 11 .. 12g) is table place g, as on every program.
    std::string deal = "b";
    // The deal message is "b", then the code of every deck position, then every position's rank as
    // one digit, all in deck order.
    for (int i = 1; i <= kDeckSize; ++i) deal += hand_.DeckCode[i].Bytes();
    for (int i = 1; i <= kDeckSize; ++i) deal += static_cast<char>('0' + hand_.DeckRank[i]);
    for (int p = 1; p <= 3; ++p) Send(seats_[p], deal);
    Log(LogLevel::Info, "dealt; place " + std::to_string(hand_.Turn) + " begins");
    ArmTurnTimer();
  }

  // The player whose move the table waits for: the seat at the turn, or place 1 to book.
  int Waited() const {
    if (hand_.Turn >= 1 && hand_.Turn <= 3) return hand_.Turn;
    if (hand_.Turn == kTurnHandOver) return 1;
    return 0;
  }

  void ArmTurnTimer() {
    const int waited = Waited();
    turnTimer_.cancel();
    if (waited == 0) return;
    // Cancelling cannot recall a wait handler that is already queued, so each arming takes a new
    // round, and a handler whose round is stale does nothing. Finish also bumps the round.
    const int round = ++timerRound_;
    turnTimer_.expires_after(settings_.turnTimeout);
    turnTimer_.async_wait([self = shared_from_this(), waited, round](boost::system::error_code ec) {
      if (ec || self->timerRound_ != round || self->state_ != State::Playing) return;
      self->Log(LogLevel::Info, "place " + std::to_string(waited) + " ran out of time");
      try {
        self->EndEarly(waited);
      } catch (const std::exception& e) {
        self->Log(LogLevel::Error, e.what());
      }
      // The timed-out player is charged but is neither told nor disconnected. The others get
      // "TOut" carrying that player's place digit.
      self->SendOthers(waited, GameMessage("TOut", waited));
    });
  }

  // A player left, broke the rules or ran out of time: the others are told and the hand ends.
  void Leave(int p) {
    // EndEarly leaves the state Finished, so the Drop below keeps the database seat as Finish left
    // it and may reset a table that has emptied. The others get, for example, "abort2", padded and
    // ending in "2".
    if (state_ != State::Playing) return;
    EndEarly(p);
    SendOthers(p, GameMessage(std::string("abort") + static_cast<char>('0' + p), p));
    if (seats_[p]) Drop(seats_[p]);
  }

  void EndEarly(int p) {
    if (state_ != State::Playing) return;
    std::array<long long, 4> points{};
    for (int s = 1; s <= 3; ++s) points[static_cast<std::size_t>(s)] = s == p ? -kLeavePenalty : kLeaveBonus;
    Finish(points);
  }

  void Finish(const std::array<long long, 4>& points) {
    // The state changes first so that EndEarly, Leave and timer handlers reached from here do
    // nothing. The round bump voids any turn handler already queued.
    state_ = State::Finished;
    ++timerRound_;
    turnTimer_.cancel();
    // Each seat is booked and freed on its own, so a database failure for one seat still lets the
    // others be booked.
    for (int s = 1; s <= 3; ++s) {
      try {
        db_.BookTournamentHand(records_[s], points[static_cast<std::size_t>(s)]);
        db_.FreeSeat(table_, s, "");
      } catch (const std::exception& e) {
        Log(LogLevel::Error, std::string("booking failed: ") + e.what());
      }
    }
    try {
      db_.SetPlaying(table_, false);
    } catch (const std::exception& e) {
      Log(LogLevel::Error, std::string("cannot reopen the table: ") + e.what());
    }
    Log(LogLevel::Info, "hand over");
    lingerTimer_.expires_after(settings_.finishLinger);
    lingerTimer_.async_wait([self = shared_from_this()](boost::system::error_code ec) {
      if (!ec && self->state_ == State::Finished) self->Reset();
    });
  }

  void Reset() {
    lingerTimer_.cancel();
    for (int p = 1; p <= 3; ++p) {
      if (seats_[p]) CloseConnection(seats_[p]);
      seats_[p].reset();
    }
    state_ = State::Waiting;
  }

  // Closes a connection and forgets it; its place is given up when the game has not started.
  void Drop(const std::shared_ptr<Connection>& c) {
    CloseConnection(c);
    std::erase(pending_, c);
    const int p = c->place;
    if (p >= 1 && p <= 3 && seats_[p] == c) {
      seats_[p].reset();
      // While Waiting, the database seat is freed under the nick read at seating. During play the
      // seat stays taken until Finish frees it.
      if (state_ == State::Waiting) db_.FreeSeat(table_, p, records_[p].nick);
      if (state_ == State::Finished && !seats_[1] && !seats_[2] && !seats_[3]) Reset();
    }
  }

  void Gone(const std::shared_ptr<Connection>& c) {
    const int p = c->place;
    // A seated player lost in the middle of a hand is charged through Leave; any other connection
    // is simply dropped.
    if (state_ == State::Playing && p >= 1 && seats_[p] == c) {
      Log(LogLevel::Info, "place " + std::to_string(p) + " left the game");
      Leave(p);
      return;
    }
    try {
      Drop(c);
    } catch (const std::exception& e) {
      Log(LogLevel::Error, e.what());
    }
  }

  // Serialises every handler of this table, including its timers, its acceptor and the sockets it
  // accepts.
  asio::strand<asio::io_context::executor_type> strand_;
  tcp::acceptor acceptor_;
  asio::steady_timer turnTimer_;
  asio::steady_timer lingerTimer_;
  Database& db_;
  GameSettings settings_;
  int table_;
  bool stopped_ = false;
  State state_ = State::Waiting;
  int timerRound_ = 0;
  std::vector<std::shared_ptr<Connection>> pending_;
  std::array<std::shared_ptr<Connection>, 4> seats_{};
  // The database records read at seating, kept for booking the result and freeing the seat.
  std::array<SeatRecord, 4> records_{};
  HandState hand_;
  DeckRng rng_;
  // Declared after hand_ and rng_ because it is constructed with them. Moving it above them would
  // hand it members that are not yet constructed.
  TurnEngine engine_;
};

GameServer::GameServer(asio::io_context& io, Database& db, GameSettings settings) {
  for (int t = 1; t <= kTournamentTables; ++t) {
    tables_[static_cast<std::size_t>(t - 1)] = std::make_shared<GameTable>(io, db, settings, t);
  }
  // A table left marked as playing by a process that stopped mid-hand would stay closed for good.
  for (int t = 1; t <= kTournamentTables; ++t) db.SetPlaying(t, false);
  for (auto& table : tables_) table->Start();
}

GameServer::~GameServer() { Stop(); }

void GameServer::Stop() {
  for (auto& table : tables_) {
    if (table) table->Stop();
  }
}

}  // namespace corvane::service
