/*
 * Converts between a rating and a point sum for a given hand count, and uses that pair to derive
 * the standing saved before a rated series and the one saved after it. The provisional standing
 * takes the penalty off the point sum, and the settled one adds it back together with the series
 * points.
 */
#include "online/rated_rules.h"

namespace corvane {

double RatingOf(double pointSum, long long hands) {
  // Zero or negative hands give a rating of 0 instead of dividing by zero.
  if (hands <= 0) return 0;
  const double k = static_cast<double>(hands);
  return pointSum / k + k / kExperienceDivisor;
}

double PointSumOf(double rating, long long hands) {
  const double k = static_cast<double>(hands);
  return k * (rating - k / kExperienceDivisor);
}

TZelGame ProvisionalStanding(const TZelGame& read) {
  TZelGame g = read;
  g.Kon = read.Kon + kRatedHands;
  // Example: rating 40 over 30 hands is a sum of 30 × (40 − 1) = 1170; minus 50 is 1120, and over
  // 33 hands that is 1120 / 33 + 1.1 ≈ 35.04.
  g.Rating = RatingOf(PointSumOf(read.Rating, read.Kon) - kProvisionalPenalty, g.Kon);
  g.KonL = 0;
  g.Score = 0;
  return g;
}

TZelGame SettledStanding(const TZelGame& provisional, long long cycleHands, long long points, long long seriesScore) {
  TZelGame g = provisional;
  // A standing without hands cannot hold a provisional series; its rating stays.
  if (g.Kon > 0) {
    g.Rating =
        RatingOf(PointSumOf(provisional.Rating, g.Kon) + kProvisionalPenalty + static_cast<double>(points), g.Kon);
  }
  // Example: 27 hands in the cycle plus these 3 reach 30 and close it, while 24 leaves it open at
  // 27 hands.
  if (cycleHands + kRatedHands >= kRatedCycle) {
    if (seriesScore > g.Best) g.Best = seriesScore;
    ++g.Sessions;
    g.KonL = 0;
    g.Score = 0;
  } else {
    g.KonL = cycleHands + kRatedHands;
    g.Score = seriesScore;
  }
  return g;
}

int ZelsForPlace(long long place) {
  if (place == 1) return 25;
  if (place >= 2 && place <= 10) return 10;
  return 0;
}

}  // namespace corvane
