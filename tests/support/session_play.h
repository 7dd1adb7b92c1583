// Plays a session's running hand as a test player would: the computer seats on ticks, the
// player's first acceptable card, or a pass when there is none.
#pragma once

#include "session/game_session.h"

namespace corvane::test {

// Through "To Begin", the hand and "Total of game" to "Exit to menu" allowed; false when a step
// is refused or the hand does not end.
inline bool PlayHandToBookedResult(GameSession& session) {
  TurnEngine& engine = session.Engine();
  if (!engine.PressButton7()) return false;  // "To Begin"
  for (int step = 0; step < 500 && session.State().Turn != kTurnHandOver; ++step) {
    if (!engine.PlayerToMove()) {
      engine.EngineTick();
      continue;
    }
    int place = 0;
    for (int p = 1; p <= session.State().CardCount[kLocalSeat] && place == 0; ++p) {
      if (engine.PlayerMayLay(p)) place = p;
    }
    if (place != 0) {
      session.PlayerLay(place);
    } else if (!engine.PressButton7()) {  // "Pass"
      return false;
    }
  }
  return session.State().Turn == kTurnHandOver && engine.PressButton7() && engine.PressButton8();
}

}  // namespace corvane::test
