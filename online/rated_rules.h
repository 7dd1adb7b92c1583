// The arithmetic of a rated series: the provisional standing sent when the series is
// announced, the standing settled at its end, the cycle of thirty hands and the Zels of a
// cycle's place. Plain C++.
#pragma once

#include "online/service_calls.h"

namespace corvane {

inline constexpr int kRatedHands = 3;
inline constexpr int kProvisionalPenalty = 50;
inline constexpr int kExperienceDivisor = 30;
inline constexpr int kRatedCycle = 30;

// R = T / K + K / 30 for K hands with a point sum T.
double RatingOf(double pointSum, long long hands);
// T = K × (R − K / 30).
double PointSumOf(double rating, long long hands);

// Before the first deal: three more hands, 50 points fewer, the cycle emptied.
TZelGame ProvisionalStanding(const TZelGame& read);

// After the last hand, from the provisional standing read back: the 50 points returned with
// the points of the series; the cycle closes when its hands (cycleHands, before the series)
// reach thirty, else it takes the three hands and the series score.
TZelGame SettledStanding(const TZelGame& provisional, long long cycleHands, long long points, long long seriesScore);

// 25 for first place, 10 for places 2 to 10, none otherwise.
int ZelsForPlace(long long place);

}  // namespace corvane
