// The running game: its hand and engine, the kind of game, the player and the club file the
// kind keeps. Windows start, finish, abandon and rename through here and never edit a club
// record themselves.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "engine/club_store.h"
#include "engine/computer_player.h"
#include "engine/deck_rng.h"
#include "engine/game_series.h"
#include "engine/strong_player.h"
#include "engine/turn_engine.h"
#include "records/game_end.h"
#include "session/local_player_seat.h"

namespace corvane {

// The kind of game the main menu starts: its club list is the club of that kind.
constexpr GameKind MenuGameKind(bool networkClub) { return networkClub ? GameKind::Network : GameKind::Computer; }

struct SessionPlayer {
  // A network joiner plays under slot 8: its own record, named as the host seated it.
  int slot = kSlotNewPlayer;
  std::optional<PlayerRecord> ownRecord;  // slot 8: the club record the game started from
  std::string name;                       // code page 1251, 20 characters
  std::string password;                   // as the club file keeps it
};

// How a network game seats this program; the network layer fills it once the seats are taken.
struct NetworkSeating {
  GameMode mode = GameMode::NetworkHost;        // NetworkHost, NetworkClient or Tournament
  int connectedClients = 0;                     // the host: players who joined (1 or 2)
  Array1<std::string, kSeatCount> seatNames{};  // by seat, six bytes each, seat 3 this player
  bool tournamentFirstPlace = false;            // a tournament: this program books the hand
};

struct StartRequest {
  GameKind kind = GameKind::Computer;
  int slot = kSlotNewPlayer;
  std::optional<PlayerRecord> record;  // the member's record; none for a new player
  std::string name;                    // code page 1251
  std::string password;
  bool hints = false;
  std::optional<NetworkSeating> network;  // a network game (kind Network)
  bool strongComputer = false;            // the computer seats play the strong player
  // A rated series of the account player: three hands, the record made from the account.
  bool ratedSeries = false;
  double accountRating = 0;
};

class GameSession {
 public:
  explicit GameSession(GamePaths paths, std::optional<std::uint64_t> seed = std::nullopt);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  const GamePaths& Paths() const { return paths_; }
  const HandState& State() const { return state_; }
  TurnEngine& Engine() { return engine_; }
  const TurnEngine& Engine() const { return engine_; }
  void SetEvents(EngineEvents* events) { engine_.SetEvents(events); }

  bool Active() const { return state_.HandActive; }
  GameKind Kind() const { return kind_; }
  const SessionPlayer& Player() const { return player_; }
  AccountState Account() const { return account_; }
  void SetAccount(AccountState account) { account_ = account; }
  // The club file of this game's kind.
  std::string ClubPath() const { return corvane::ClubPath(paths_, kind_); }

  // The record in a slot (1..5) of a kind's club; none for an empty slot or an unreadable file.
  std::optional<PlayerRecord> Member(GameKind kind, int slot) const;

  // A new game for the player: loads the record, names the seats and deals the first hand.
  // A network joiner deals nothing: its first hand comes from the host.
  void Start(const StartRequest& request);
  // A network game: a third person joined after this program was seated.
  void SetSeatNames(const Array1<std::string, kSeatCount>& names) { state_.SeatName = names; }
  // A network host goes on with its computer player in the seat of a player who left (on), or
  // gives the seat back to him (off).
  void StandIn(int seat, bool on);
  // A network game that cannot go on: no record is written, the game is closed.
  void Interrupt() { engine_.CloseGame(); }
  // A tournament game: the rating and the score change that the tournament service booked,
  // for the history entry of Finish.
  void SetTournamentStanding(std::optional<double> rating, std::optional<long long> result) {
    tournamentRating_ = rating;
    tournamentResult_ = result;
  }
  // "Exit to menu" with the result booked: rating, club record and top ten, history entry.
  // The game is closed afterwards.
  EndGameOutcome Finish(std::time_t now);
  // Leaving in the middle of a game: the record is removed from the kind's club (not in a
  // tournament). The game is closed afterwards.
  ClubWrite Abandon();
  // "To change a name": the new name and password for the rest of the game and in the club
  // record of the player's slot. Written when there is no club record to change.
  ClubWrite Rename(const std::string& name, const std::string& password);

  // The player's input on the table.
  ClickResult PlayerLay(int place) { return local_.Lay(engine_, place); }
  // The counting window's figures of the running game.
  TCount Count() const;

 private:
  // A joiner's game is booked under slot 8 (its own record, as the host named it).
  void TakeNetworkOwnRecord(const StartRequest& request);

  GamePaths paths_;
  HandState state_;
  DeckRng rng_;
  TurnEngine engine_;
  ComputerSeat computer_;
  PeerSeat peer_;
  StrongComputerSeat strong_;
  SeatInput* computerInput_ = &computer_;  // the computer player of this game
  LocalPlayerSeat local_;
  GameKind kind_ = GameKind::Computer;
  SessionPlayer player_;
  AccountState account_ = AccountState::SignedOut;
  double accountRating_ = 0;
  std::optional<double> tournamentRating_;
  std::optional<long long> tournamentResult_;
};

}  // namespace corvane
