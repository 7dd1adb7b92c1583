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
  int slot = kSlotNewPlayer;
  std::string name;      // code page 1251, 20 characters
  std::string password;  // as the club file keeps it
};

struct StartRequest {
  GameKind kind = GameKind::Computer;
  int slot = kSlotNewPlayer;
  std::optional<PlayerRecord> record;  // the member's record; none for a new player
  std::string name;                    // code page 1251
  std::string password;
  bool hints = false;
  bool strongComputer = false;  // the computer seats play the strong player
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
  void Start(const StartRequest& request);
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
  GamePaths paths_;
  HandState state_;
  DeckRng rng_;
  TurnEngine engine_;
  ComputerSeat computer_;
  StrongComputerSeat strong_;
  LocalPlayerSeat local_;
  GameKind kind_ = GameKind::Computer;
  SessionPlayer player_;
  AccountState account_ = AccountState::SignedOut;
};

}  // namespace corvane
