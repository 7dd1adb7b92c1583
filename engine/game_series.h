// A game as a run of hands of one player: what is loaded from the player's record, the
// rating, and the figures of the counting window.
#pragma once

#include <string>

#include "engine/club_file.h"
#include "engine/hand_state.h"

namespace corvane {

// Player slots of the main menu.
constexpr int kSlotNewPlayer = 6;
constexpr int kSlotAccount = 7;
constexpr int kSlotNetworkOwn = 8;

enum class AccountState { SignedOut = 1, SignedIn = 2, RatedSeries = 3 };

// Kinds of game as the history files record them.
enum class GameKind { Computer = 0, RatedSeries = 1, Tournament = 2, Network = 3 };

constexpr double kRatingBound = 99.99;

// Loads KonCount, StartKon, StartScore, Rating and TotalScore for a new game; a new player
// (no record) starts from zero.
void LoadPlayer(HandState& state, const PlayerRecord* record);

// The average score per hand over the player's lifetime, to six decimals, held within ±99,99:
// (startKon × oldRating + score) / konCount. Without hands the old rating stays.
double RatingNow(int konCount, int startKon, double oldRating, int score);

// Position in the cycle of 30: KonCount mod 30 with 0 read as 30.
int CyclePosition(int konCount);

// The counting window's figures, all text.
struct TCount {
  std::string Count_KonAll;
  std::string Count_KonCur;
  std::string Count_ScoBeg;
  std::string Count_ScoCur;
  std::string Count_ScoAll;
  std::string Count_ReiBeg;
  std::string Count_ReiCur;
};

// What the account holds when a rated series or a tournament game is running.
struct AccountFigures {
  int seriesHands = 0;    // hands of the series already recorded
  double gameRating = 0;  // the account's game rating
  int score = 0;          // the account score before the game
};

TCount MakeCount(const HandState& state, AccountState account, bool tournament, const AccountFigures& figures);

}  // namespace corvane
