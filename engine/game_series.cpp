/*
 * Turns a player's record and the running game into the counting window's figures. LoadPlayer sets
 * the baseline (StartKon, StartScore, Rating) that MakeCount later measures the local seat's Score
 * against. MakeCount then chooses one of three layouts: tournament, rated series or ordinary game.
 */
#include "engine/game_series.h"

#include <cmath>

#include "engine/fixed_text.h"
#include "engine/turn_engine.h"

namespace corvane {
namespace {

// Right-aligned in six columns, never cut.
std::string CountRating(double rating) {
  std::string text = RatingText(rating);
  if (text.size() < 6) text.insert(0, 6 - text.size(), ' ');
  return text;
}

}  // namespace

void LoadPlayer(HandState& state, const PlayerRecord* record) {
  state.KonCount = record ? record->KonCount : 0;
  state.StartKon = state.KonCount;
  state.StartScore = record ? record->Score : 0;
  state.Rating = record ? record->Rating : 0.0;
  state.TotalScore = state.StartScore;
}

double RatingNow(int konCount, int startKon, double oldRating, int score) {
  if (konCount <= 0) return oldRating;
  // Rounded to millionths: startKon 10, oldRating 2.0, score 5 and konCount 11 give 25/11, kept as
  // 2.272727.
  const double millionths = std::round((startKon * oldRating + score) * 1000000.0 / konCount);
  const double rating = millionths / 1000000.0;
  if (rating > kRatingBound) return kRatingBound;
  if (rating < -kRatingBound) return -kRatingBound;
  return rating;
}

int CyclePosition(int konCount) {
  const int position = konCount % kCycleLength;
  // % keeps the sign, so 0 and -30 both map to 30, and 31 maps to 1.
  return position <= 0 ? position + kCycleLength : position;
}

TCount MakeCount(const HandState& state, AccountState account, bool tournament, const AccountFigures& figures) {
  TCount count;
  const int current = state.Score[kLocalSeat];
  count.Count_KonAll = std::to_string(state.KonCount);
  count.Count_ScoCur = std::to_string(current);
  if (tournament) {
    count.Count_KonCur = "-";
    count.Count_ScoBeg = std::to_string(figures.score);
    count.Count_ScoAll = std::to_string(figures.score + current);
    // Taken from the account and rounded to a whole number; no current rating is computed for
    // these layouts.
    count.Count_ReiBeg = std::to_string(std::lround(figures.gameRating));
    count.Count_ReiCur = "?";
    return count;
  }
  count.Count_ScoBeg = std::to_string(state.StartScore);
  count.Count_ScoAll = std::to_string(state.StartScore + current);
  if (account == AccountState::RatedSeries) {
    count.Count_KonCur = std::to_string(figures.seriesHands + state.SessionKon);
    count.Count_ReiBeg = std::to_string(std::lround(figures.gameRating));
    count.Count_ReiCur = "?";
  } else {
    count.Count_KonCur = std::to_string(CyclePosition(state.KonCount));
    count.Count_ReiBeg = CountRating(state.Rating);
    // Folds the local seat's Score into the stored Rating over KonCount hands, with the StartKon
    // baseline from LoadPlayer.
    count.Count_ReiCur = CountRating(RatingNow(state.KonCount, state.StartKon, state.Rating, current));
  }
  return count;
}

}  // namespace corvane
