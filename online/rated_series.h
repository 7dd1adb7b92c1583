// A rated series on the account service: announced before its first deal (three attempts
// 2 and 3 seconds apart, each failure with the "WWrongs" sound), settled after its last hand
// (the player decides whether to repeat a failure), and the cycle row with its Zels when the
// series closed a cycle of thirty hands. Everything runs on the event loop.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "online/online_account.h"

namespace corvane {

class RatedSeries : public QObject {
  Q_OBJECT
 public:
  struct Hooks {
    std::function<void()> playWrong;  // the "WWrongs" sound
    // "Could not connect to server!" (settling) or "Unable to write the result of the game!"
    // (the cycle row) with "Repeat?": true to repeat.
    std::function<bool(bool cycleRow)> askRepeat;
    int firstPauseMs = 2000, secondPauseMs = 3000;
  };
  struct Settlement {
    bool settled = false;
    bool cycleClosed = false;
    long long place = -1;  // the cycle row's place; -1 without one
    int prize = 0;         // Zels of the place; -1 when adding them failed
  };

  RatedSeries(OnlineAccount& account, Hooks hooks, QObject* parent = nullptr);

  // done(true): the series may start (marked running). done(false): not rated; in state 3
  // the account is signed out (the caller shows "Could not connect to server!").
  void Announce(std::function<void(bool)> done);
  // The end of a game in state 3: points of the game and the running series score. Clears
  // the running mark and returns the state to 2 whatever happens.
  void Settle(long long points, long long seriesScore, std::function<void(Settlement)> done);

 private:
  void SaveProvisional(const TZelGame& provisional, int attempt, std::function<void(bool)> done);
  void SubmitCycle(long long seriesScore, Settlement result, std::function<void(Settlement)> done);

  OnlineAccount& account_;
  Hooks hooks_;
};

}  // namespace corvane
