/*
 * Holds one running game and routes its life: Start loads the player into the shared hand state,
 * chooses who answers for each seat and deals, play goes through the engine, and Finish, Abandon
 * or Interrupt book or drop the result and close the engine. The engine works on the state_ and
 * rng_ members it is built from, so every edit made here to state_ is the engine's state too. Seat
 * inputs are plain pointers to the session's own seat objects. computerInput_ keeps the computer
 * player Start chose, so StandIn can hand seats back to it. Club files are read or rewritten by
 * path on each call and nothing of a club is cached.
 */
#include "session/game_session.h"

#include <random>
#include "engine/deal.h"

#include "engine/fixed_text.h"
#include "records/history_store.h"

namespace corvane {

// Both the deck generator and the strong player take a given seed, so a seeded session replays the
// same game. Without a seed, the strong player gets 64 bits built from two random_device draws,
// one shifted into the high half. engine_ is built from state_ and rng_, which the class declares
// before it, so both already exist. Until Start runs, seats 1 and 2 are the plain computer player
// and the local seat is the person.
GameSession::GameSession(GamePaths paths, std::optional<std::uint64_t> seed)
    : paths_(std::move(paths)),
      rng_(seed ? DeckRng(*seed) : DeckRng()),
      engine_(state_, rng_),
      strong_(seed ? *seed : (std::uint64_t{std::random_device{}()} << 32 | std::random_device{}())) {
  engine_.SetSeatInput(1, &computer_);
  engine_.SetSeatInput(2, &computer_);
  engine_.SetSeatInput(kLocalSeat, &local_);
}

std::optional<PlayerRecord> GameSession::Member(GameKind kind, int slot) const {
  // Slots outside 1..kClubSlots give none before any file is touched. The club file is checked on
  // disk on every call, any state but Ok gives none, and the slot number indexes the file's lines
  // directly.
  if (slot < 1 || slot > kClubSlots) return std::nullopt;
  const ClubStartup club = CheckClubFileOnDisk(corvane::ClubPath(paths_, kind));
  if (club.state != ClubFileState::Ok) return std::nullopt;
  return ParsePlayerRecord(club.lines[slot]);
}

void GameSession::Start(const StartRequest& request) {
  kind_ = request.kind;
  // The name is padded to kPlayerNameLength here, so the seat name and everything Finish books
  // carry the fixed-width form.
  player_ = SessionPlayer{request.slot, std::nullopt, PadRight(request.name, kPlayerNameLength), request.password};
  EngineSetup& setup = engine_.Setup();
  // setup is the engine's own setup. Resetting it first keeps flags from a previous game, such as
  // standIn or tournamentFirstPlace, out of this one.
  setup = EngineSetup{};
  setup.hints = request.hints;
  setup.ratedSeries = request.ratedSeries;
  accountRating_ = request.accountRating;
  // Tournament standing starts empty; SetTournamentStanding fills it later for Finish.
  tournamentRating_.reset();
  tournamentResult_.reset();
  // The chosen computer player serves seats 1 and 2 and is remembered for StandIn.
  SeatInput* const computer = request.strongComputer ? static_cast<SeatInput*>(&strong_) : &computer_;
  computerInput_ = computer;
  engine_.SetSeatInput(1, computer);
  engine_.SetSeatInput(2, computer);
  // A new player has no record, so LoadPlayer gets null.
  LoadPlayer(state_, request.record ? &*request.record : nullptr);
  if (request.network) {
    const NetworkSeating& net = *request.network;
    setup.mode = net.mode;
    setup.connectedClients = net.connectedClients;
    setup.tournamentFirstPlace = net.mode == GameMode::Tournament && net.tournamentFirstPlace;
    // The host's computer player stands in at seat 2 while only one person joined.
    const bool computerAtSeat2 = net.mode == GameMode::NetworkHost && net.connectedClients == 1;
    // In a network game both other seats first go to the remote peers; seat 2 goes back to the
    // computer when a host has only one joiner.
    engine_.SetSeatInput(1, &peer_);
    engine_.SetSeatInput(2, computerAtSeat2 ? computer : &peer_);
    state_.SeatName = net.seatNames;
    // TakeNetworkOwnRecord reads the local seat's name, so it must follow the copy of
    // net.seatNames into the state.
    if (net.mode == GameMode::NetworkClient) TakeNetworkOwnRecord(request);
    // A joiner's or tournament player's table stays empty until the first deal arrives.
    state_.Turn = kTurnNoHand;
    ClearHands(state_);
    for (int row = 1; row <= kTableRows; ++row) state_.Table[row].fill(kEmptyCard);
    // Only the host deals at start.
    if (net.mode == GameMode::NetworkHost) engine_.DealHand(false);
    return;
  }
  // Outside a network game both opponents are named "PC" and the local seat carries the padded
  // player name.
  state_.SeatName = {"", "PC", "PC", player_.name};
  engine_.DealHand(false);
}

void GameSession::StandIn(int seat, bool on) {
  // Only the opponent seats 1..kLocalSeat-1 can be stood in; any other seat number is ignored.
  if (seat < 1 || seat >= kLocalSeat) return;
  engine_.Setup().standIn[static_cast<std::size_t>(seat)] = on;
  // Seat 2 stays the computer's while only one person joined.
  const bool computer = on || (seat == 2 && engine_.Setup().connectedClients == 1);
  // Example: a host with one joiner calling StandIn(2, false) keeps the computer at seat 2, while
  // StandIn(1, false) gives seat 1 back to the peer.
  engine_.SetSeatInput(seat, computer ? computerInput_ : &peer_);
}

void GameSession::TakeNetworkOwnRecord(const StartRequest& request) {
  player_.slot = kSlotNetworkOwn;
  // The record is kept only when the request came from a club slot. A request outside
  // 1..kClubSlots leaves ownRecord empty even if it carried a record.
  player_.ownRecord = request.slot >= 1 && request.slot <= kClubSlots ? request.record : std::nullopt;
  // The name the host seated this player under; a longer club name it was cut from stays.
  const std::string seated = TrimRight(state_.SeatName[kLocalSeat]);
  const std::string chosen = TrimRight(request.name);
  // Example: the chosen name is "Riverstone" and the host seated "Rivers". The seated name is a
  // prefix of the chosen one, so the full name stays. A seated "Guest2" does not match, so the
  // player is renamed to it. An empty seated name keeps the chosen one.
  if (!seated.empty() && chosen.substr(0, seated.size()) != seated) {
    player_.name = PadRight(seated, kPlayerNameLength);
  }
}

EndGameOutcome GameSession::Finish(std::time_t now) {
  EndGameInput input;
  input.slot = player_.slot;
  input.ownRecord = player_.ownRecord;
  input.account = account_;
  input.kind = kind_;
  input.playerName = player_.name;
  input.password = player_.password;
  input.accountRating = accountRating_;
  input.tournamentRating = tournamentRating_;
  input.tournamentResult = tournamentResult_;
  input.timeText = HistoryTimeText(now);
  input.dateText = HistoryDateText(now);
  // EndGame reads state_, so it must run before CloseGame; the time and date texts both come from
  // the caller's now.
  const EndGameOutcome outcome = EndGame(state_, paths_, input);
  engine_.CloseGame();
  return outcome;
}

ClubWrite GameSession::Abandon() {
  // As in Finish, the abandon is booked from state_ before the engine closes.
  const ClubWrite written = AbandonGame(state_, paths_, player_.slot, kind_, player_.ownRecord);
  engine_.CloseGame();
  return written;
}

ClubWrite GameSession::Rename(const std::string& name, const std::string& password) {
  // The new name and password are in use in memory and on the seat before any file write, so they
  // hold for the rest of the game even if the write fails.
  player_.name = PadRight(name, kPlayerNameLength);
  player_.password = password;
  state_.SeatName[kLocalSeat] = player_.name;
  // A slot outside 1..kClubSlots, or any tournament game, has no club record to change, so Written
  // is reported without opening a file.
  if (player_.slot < 1 || player_.slot > kClubSlots || kind_ == GameKind::Tournament) return ClubWrite::Written;
  // The rewrite happens inside UpdateClubFile's callback. A slot line that does not parse is left
  // as it was. ClubPath() here is the file of this game's kind.
  return UpdateClubFile(ClubPath(), [this](ClubLines& lines) {
    if (auto record = ParsePlayerRecord(lines[player_.slot])) {
      record->Name = player_.name;
      record->Password = player_.password;
      lines[player_.slot] = BuildPlayerRecord(*record);
    }
  });
}

// The tournament flag follows the game's kind; the last argument is passed empty.
TCount GameSession::Count() const { return MakeCount(state_, account_, kind_ == GameKind::Tournament, {}); }

}  // namespace corvane
