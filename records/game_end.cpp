/*
 * Books the end of a game or an abandoned game on disk. EndGame picks the new rating, writes one
 * history line, and for a local or network game not in a rated series rewrites the club file. That
 * rewrite first removes the record the game started from, then inserts the new one, and so yields
 * the top-ten place. RecordSlot turns slot 8 into the club line where that player's record now
 * sits. Both functions clear HandActive last, whatever the file writes returned.
 */
#include "records/game_end.h"

#include "engine/engine_events.h"
#include "engine/turn_engine.h"

#include <utility>

namespace corvane {
namespace {

// The club line the player's record has now: slots 1..5 as chosen, slot 8 where its record is.
int RecordSlot(const ClubLines& lines, int slot, const std::optional<PlayerRecord>& ownRecord) {
  // Slot 8 has no fixed line: the record is searched for again, and with no own record the slot
  // becomes 0.
  if (slot != kSlotNetworkOwn) return slot;
  return ownRecord ? FindRecordSlot(lines, *ownRecord) : 0;
}

}  // namespace

EndGameOutcome EndGame(HandState& state, const GamePaths& paths, const EndGameInput& input) {
  EndGameOutcome outcome;
  const bool rated = input.account == AccountState::RatedSeries;
  const bool tournament = input.kind == GameKind::Tournament;
  // A rated series takes the account's rating as given. The tournament line that follows overrides
  // either choice, falling back to the rating the hand started with when the service sent none.
  outcome.newRating =
      rated ? input.accountRating : RatingNow(state.KonCount, state.StartKon, state.Rating, state.PlayerScore);
  if (tournament) outcome.newRating = input.tournamentRating.value_or(state.Rating);
  // The cycle counts as complete when KonCount is a multiple of kCycleLength, a KonCount of 0
  // included.
  outcome.cycleComplete = state.KonCount % kCycleLength == 0;

  PlayerRecord record;
  record.Name = input.playerName;
  record.Rating = outcome.newRating;
  record.KonCount = state.KonCount;
  record.Score = state.TotalScore;
  record.Password = input.password;

  HisStr entry;
  entry.name = HistoryName(state, input.kind, input.playerName);
  entry.hands = state.SessionKon;
  entry.result = tournament && input.tournamentResult ? *input.tournamentResult : state.PlayerScore;
  entry.rating = outcome.newRating;
  entry.kind = input.kind;
  HistoryWrite history = WriteHistoryRecords(paths.InGame("History"), {entry}, input.timeText, input.dateText);
  outcome.historyWritten = history.ok;
  outcome.historyReadOnly = std::move(history.readOnlyFiles);

  // A sound effect plays only when the game is left before the cycle ends, and a score of exactly
  // 0 plays none.
  if (!outcome.cycleComplete) {
    if (state.PlayerScore > 0) outcome.effect = effect::kGameLeftAhead;
    if (state.PlayerScore < 0) outcome.effect = effect::kGameLeftBehind;
  }

  if (!rated && !tournament) {
    outcome.clubTouched = true;
    // The removal comes before the insert so the player's old line cannot take a place beside the
    // new one. topTen is set inside the callback, so it is filled only when UpdateClubFile runs
    // it.
    outcome.club = UpdateClubFile(ClubPath(paths, input.kind), [&](ClubLines& lines) {
      RemoveRecord(lines, RecordSlot(lines, input.slot, input.ownRecord));
      outcome.topTen = InsertRecord(lines, record, outcome.cycleComplete);
    });
    outcome.showEndGameWindow = outcome.cycleComplete;
  }
  state.HandActive = false;
  return outcome;
}

ClubWrite AbandonGame(HandState& state, const GamePaths& paths, int slot, GameKind kind,
                      const std::optional<PlayerRecord>& ownRecord) {
  ClubWrite result = ClubWrite::Written;
  // Slot 8 counts as a club slot only when the record to remove is known. Other slots, such as
  // kSlotNewPlayer, leave the club untouched, and the function reports Written.
  const bool inClub = (slot >= 1 && slot <= kClubSlots) || (slot == kSlotNetworkOwn && ownRecord);
  if (kind != GameKind::Tournament && inClub) {
    result = UpdateClubFile(ClubPath(paths, kind),
                            [&](ClubLines& lines) { RemoveRecord(lines, RecordSlot(lines, slot, ownRecord)); });
  }
  state.HandActive = false;
  return result;
}

}  // namespace corvane
