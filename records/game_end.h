// The file side of leaving a game: the new rating and record, the history entry, the club
// file rewrite with the top ten; and the record removal of an abandoned game.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/club_store.h"
#include "engine/game_series.h"
#include "records/history_store.h"

namespace corvane {

struct EndGameInput {
  int slot = kSlotNewPlayer;
  // Slot 8 (a network joiner's own record): the record the game started from, found again in
  // the club when the game is booked or abandoned; none for a new player.
  std::optional<PlayerRecord> ownRecord;
  AccountState account = AccountState::SignedOut;
  GameKind kind = GameKind::Computer;
  std::string playerName;    // code page 1251
  std::string password;      // as stored for the slot, up to five characters
  double accountRating = 0;  // the account's rating, used while a rated series runs
  // A tournament game: the rating the tournament service holds after the game, and the game's
  // result as its score changed there. The service books the game; the program does not
  // compute a rating of its own for it.
  std::optional<double> tournamentRating;
  std::optional<long long> tournamentResult;
  std::string timeText;      // for the history line
  std::string dateText;
};

struct EndGameOutcome {
  double newRating = 0;
  bool cycleComplete = false;
  TopTenEntry topTen;                        // the place and score for the end-of-game window
  std::string_view effect;                   // "WKoGood", "WKoBads" or empty
  bool historyWritten = false;               // false: "Cann`t save history!"
  std::vector<std::string> historyReadOnly;  // read-only history files passed over
  ClubWrite club = ClubWrite::Written;
  bool clubTouched = false;  // the club file was meant to be rewritten
  bool showEndGameWindow = false;
};

// Books the end of the game the player leaves with "Exit to menu" and closes it
// (HandActive false). Windows, sounds and web calls are the caller's.
EndGameOutcome EndGame(HandState& state, const GamePaths& paths, const EndGameInput& input);

// Leaving in the middle of a game: the player's record is removed ("Vesk.net" for a network
// game; nothing for a tournament game). The game is closed.
ClubWrite AbandonGame(HandState& state, const GamePaths& paths, int slot, GameKind kind,
                      const std::optional<PlayerRecord>& ownRecord = std::nullopt);

}  // namespace corvane
