/*
 * Checks country codes made of a region digit, "-" and three digits against the highest number in
 * that region's list.
 */
#include "online/country_code.h"

namespace corvane {

int HighestCountryNumber(int region) {
  // The lists hold 49, 52, 36, 15, 24 and 55 entries.
  constexpr int kHighest[kRegionCount] = {48, 51, 35, 14, 23, 54};
  // Digits 0 and 7 to 9 give -1, which no three-digit number fits under, so "7-000" is rejected.
  return region >= 1 && region <= kRegionCount ? kHighest[region - 1] : -1;
}

bool IsValidCountryCode(std::string_view code) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (code.size() != 5 || !isDigit(code[0]) || code[1] != '-') return false;
  if (!isDigit(code[2]) || !isDigit(code[3]) || !isDigit(code[4])) return false;
  const int number = (code[2] - '0') * 100 + (code[3] - '0') * 10 + (code[4] - '0');
  return number <= HighestCountryNumber(code[0] - '0');
}

}  // namespace corvane
