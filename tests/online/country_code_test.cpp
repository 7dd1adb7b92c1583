/*
 * Checks IsValidCountryCode against codes of a region digit, a dash and three digits, where each
 * region has its own highest allowed number.
 */
#include <gtest/gtest.h>

#include "online/country_code.h"

namespace corvane {
namespace {

TEST(CountryCode, EachRegionAllowsNumbersUpToTheEndOfItsList) {
  // Highest allowed number for regions 1 to 6, indexed by region - 1.
  const int highest[] = {48, 51, 35, 14, 23, 54};
  for (int region = 1; region <= kRegionCount; ++region) {
    const std::string digit(1, static_cast<char>('0' + region));
    const int last = highest[region - 1];
    const auto code = [&](int number) {
      // Adding 1000 and dropping the first character pads to three digits: 7 gives "1007" and then
      // "007".
      const std::string n = std::to_string(1000 + number).substr(1);
      return digit + "-" + n;
    };
    EXPECT_TRUE(IsValidCountryCode(code(0))) << code(0);
    EXPECT_TRUE(IsValidCountryCode(code(last))) << code(last);
    EXPECT_FALSE(IsValidCountryCode(code(last + 1))) << code(last + 1);
  }
  // Wrong lengths, region digits 0 and 7, a wrong separator, letters, a space and a sign are each
  // rejected.
  for (const char* bad : {"", "1-01", "1-0010", "0-000", "7-000", "1_001", "1-0x1", "1- 01", "a-001", "1-+01"}) {
    EXPECT_FALSE(IsValidCountryCode(bad)) << bad;
  }
}

}  // namespace
}  // namespace corvane
