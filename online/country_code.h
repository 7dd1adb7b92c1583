// Country codes of the player's identity: a region digit, "-" and a three-digit number in that
// region's country list, such as "1-001" (Russia, the first country of Europe).
#pragma once

#include <string_view>

namespace corvane {

// Regions 1 Europe, 2 Asia, 3 North America, 4 South America, 5 Oceania, 6 Africa.
inline constexpr int kRegionCount = 6;

// The highest country number of a region's list (number 0 is "Unknown" in every region);
// -1 for a digit that names no region.
int HighestCountryNumber(int region);

// Exactly five characters: a region digit, "-" and three digits naming an entry of that
// region's list.
bool IsValidCountryCode(std::string_view code);

}  // namespace corvane
