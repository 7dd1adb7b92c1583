/*
 * Tests the plain date and table functions behind the calendar cards. The tests cover splitting
 * each fixed-width holiday row, both Easter computations, conversion between dates and days of the
 * year, weekdays numbered from 1 for Sunday, the rows that match a given day, the zodiac sign and
 * year animal with their picture names, and the captions built from a row's name, anniversary and
 * scope. Holiday rows are numbered from 1, while HolidayTable() is indexed from 0.
 */
#include "extras/calendar_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace corvane {
namespace {

// Prints dates without zero padding, for example "2024-2-29", so that failures compare readable
// strings.
std::string Show(CivilDate d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

TEST(HolidayTable, EveryRowHasItsFixedWidthFieldsAndTenNames) {
  std::set<std::string> forms;
  for (int row = 1; row <= kHolidayRows; ++row) {
    SCOPED_TRACE(row);
    const HolidayRow r = SplitHolidayRow(row);
    ASSERT_EQ(r.dateForm.size(), 10u);
    EXPECT_EQ(r.scope.size(), 3u);
    EXPECT_EQ(r.picture.size(), 9u);
    EXPECT_TRUE(r.picture.starts_with("R_"));
    // The first name starts at character 26 because the first three fields are fixed.
    EXPECT_EQ(HolidayTable()[static_cast<size_t>(row - 1)].find(r.names[0]), 25u);
    // Each name must be trimmed and free of double spaces, which catches a name that took in
    // padding from a neighbouring field.
    for (std::string_view name : r.names) {
      EXPECT_FALSE(name.empty());
      EXPECT_EQ(name.find("  "), std::string_view::npos) << name;
      EXPECT_NE(name.front(), ' ');
      EXPECT_NE(name.back(), ' ');
    }
  }
  // Rows outside the table yield an empty date form instead of failing.
  EXPECT_EQ(SplitHolidayRow(0).dateForm, "");
  EXPECT_EQ(SplitHolidayRow(87).dateForm, "");
}

TEST(CalendarDates, EasterByBothComputuses) {
  struct Case {
    int year;
    CivilDate orthodox, western;
  };
  // Orthodox Easter is given as a Gregorian date. The two dates coincide in 2010, 2025 and 2038
  // and differ by up to five weeks elsewhere, for example 2024-05-05 against 2024-03-31.
  const Case cases[] = {
      {2010, {2010, 4, 4}, {2010, 4, 4}},   {2021, {2021, 5, 2}, {2021, 4, 4}},   {2022, {2022, 4, 24}, {2022, 4, 17}},
      {2024, {2024, 5, 5}, {2024, 3, 31}},  {2025, {2025, 4, 20}, {2025, 4, 20}}, {2026, {2026, 4, 12}, {2026, 4, 5}},
      {2008, {2008, 4, 27}, {2008, 3, 23}}, {2038, {2038, 4, 25}, {2038, 4, 25}}, {2000, {2000, 4, 30}, {2000, 4, 23}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(OrthodoxEaster(c.year)), Show(c.orthodox));
    EXPECT_EQ(Show(WesternEaster(c.year)), Show(c.western));
    EXPECT_EQ(Weekday(OrthodoxEaster(c.year)), 1) << c.year;
    EXPECT_EQ(Weekday(WesternEaster(c.year)), 1) << c.year;
  }
}

TEST(CalendarDates, DayOfYearAcrossLeapYearsAndTheYearEnd) {
  // Day 60 is February 29 in a leap year and March 1 otherwise. 2100 and 1900 are divisible by 100
  // but not by 400, so they are not leap years, while 2000 is.
  EXPECT_EQ(Show(DateOfDayOfYear(2024, 60)), "2024-2-29");
  EXPECT_EQ(Show(DateOfDayOfYear(2023, 60)), "2023-3-1");
  EXPECT_EQ(Show(DateOfDayOfYear(2024, 366)), "2024-12-31");
  EXPECT_EQ(Show(DateOfDayOfYear(2025, 365)), "2025-12-31");
  EXPECT_EQ(DayOfYear({2024, 12, 31}), 366);
  EXPECT_EQ(DayOfYear({2100, 3, 1}), 60);  // 2100 is not a leap year
  EXPECT_TRUE(LeapYear(2000));
  EXPECT_FALSE(LeapYear(1900));
  EXPECT_EQ(Weekday({2025, 1, 1}), 4);    // Wednesday
  EXPECT_EQ(Weekday({2024, 2, 29}), 5);   // Thursday
  EXPECT_EQ(Weekday({2024, 12, 29}), 1);  // Sunday
}

// Which rows fall on a day, in table order.
TEST(CalendarDates, HolidaysOfTheDay) {
  struct Case {
    CivilDate day;
    std::vector<int> rows;
  };
  // Row numbers come in ascending order. Rule-based dates include the third Monday of January (so
  // 2025-01-13, the second Monday, matches nothing), the fourth Thursday of November, and days
  // counted from either Easter. Row 62 falls one week before Orthodox Easter in both 2025 and
  // 2021.
  const Case cases[] = {
      {{2024, 12, 31}, {}},    {{2025, 1, 1}, {1}},
      {{2025, 1, 7}, {65}},    {{2025, 1, 20}, {3, 6}},  // Martin Luther King Day: the third Monday
      {{2025, 1, 13}, {}},     {{2026, 1, 19}, {6, 67}},
      {{2025, 2, 2}, {7, 80}}, {{2024, 2, 29}, {}},
      {{2024, 3, 31}, {79}},   {{2025, 4, 20}, {61, 79}},  // both Easters on one day
      {{2025, 4, 13}, {62}},   {{2021, 5, 2}, {19, 61}},
      {{2021, 4, 25}, {62}},   {{2025, 5, 1}, {17, 18}},
      {{2025, 5, 9}, {22}},    {{2025, 5, 29}, {24, 63}},  // Ascension: Thursday, 39 days after Easter
      {{2025, 6, 8}, {64}},                                // Trinity: Sunday, 49 days after Easter
      {{2025, 6, 9}, {}},      {{2025, 6, 22}, {29}},
      {{2024, 9, 12}, {43}},  // the 256th day in a leap year
      {{2024, 9, 13}, {}},     {{2025, 9, 13}, {43}},
      {{2025, 9, 12}, {}},     {{2025, 9, 21}, {44, 45, 75}},
      {{2025, 11, 20}, {}},    {{2025, 11, 27}, {54}},  // Thanksgiving: the fourth Thursday
      {{2024, 11, 28}, {54}},  {{2024, 12, 24}, {85}},
      {{2024, 12, 25}, {86}},
  };
  for (const Case& c : cases) EXPECT_EQ(HolidaysOn(c.day), c.rows) << Show(c.day);
}

// Every row of the table shows on exactly its days of a year.
TEST(CalendarDates, EveryRowFallsOnItsDays) {
  for (int year : {2024, 2025}) {
    // Sized one larger so that rows can index directly from 1, leaving slot 0 unused.
    std::vector<int> daysOfRow(kHolidayRows + 1, 0);
    for (int doy = 1; doy <= (LeapYear(year) ? 366 : 365); ++doy) {
      const CivilDate day = DateOfDayOfYear(year, doy);
      for (int row : HolidaysOn(day)) ++daysOfRow[static_cast<size_t>(row)];
    }
    for (int row = 1; row <= kHolidayRows; ++row)
      EXPECT_EQ(daysOfRow[static_cast<size_t>(row)], 1) << year << " " << row;
  }
}

TEST(CalendarDates, ZodiacSignsAtTheirBoundaries) {
  struct Case {
    int month, day, sign;
  };
  // Sign 0 starts on March 21. Sign 9 spans the year end, from December 22 through January 20.
  const Case cases[] = {{1, 1, 9},   {1, 20, 9},  {1, 21, 10}, {2, 20, 10}, {2, 21, 11}, {2, 29, 11}, {3, 20, 11},
                        {3, 21, 0},  {4, 20, 0},  {4, 21, 1},  {5, 20, 1},  {5, 21, 2},  {6, 21, 2},  {6, 22, 3},
                        {7, 22, 3},  {7, 23, 4},  {8, 23, 4},  {8, 24, 5},  {9, 23, 5},  {9, 24, 6},  {10, 23, 6},
                        {10, 24, 7}, {11, 22, 7}, {11, 23, 8}, {12, 21, 8}, {12, 22, 9}, {12, 31, 9}};
  for (const Case& c : cases) EXPECT_EQ(ZodiacSign(c.month, c.day), c.sign) << c.month << "-" << c.day;
  // The picture name is the sign plus one, padded to two digits.
  EXPECT_EQ(ZodiacPictureName(0), "R_01");
  EXPECT_EQ(ZodiacPictureName(11), "R_12");
}

TEST(CalendarDates, TheAnimalOfTheYearChangesOnTheFirstOfJanuary) {
  struct Case {
    int year, animal;
    std::string_view picture;
  };
  // The animal index repeats every 12 years counted from 2020. Earlier years wrap to a
  // non-negative index: 1900 is 120 years before 2020, so it gives 0.
  const Case cases[] = {{2020, 0, "R_VOSKRIS"}, {2021, 1, "R_VOSBULL"}, {2024, 4, "R_VOSDRAG"},
                        {2025, 5, "R_VOSSNAK"}, {2028, 8, "R_VOSMONK"}, {2031, 11, "R_VOSPIG0"},
                        {2032, 0, "R_VOSKRIS"}, {1900, 0, "R_VOSKRIS"}};
  for (const Case& c : cases) {
    EXPECT_EQ(YearAnimal(c.year), c.animal) << c.year;
    EXPECT_EQ(AnimalPictureName(YearAnimal(c.year)), c.picture);
  }
}

TEST(CalendarCaptions, NameAnniversaryAndScope) {
  struct Case {
    int row;
    CivilDate day;
    int language;
    std::string caption;
  };
  // The anniversary is the year minus the first year, for example 2025 - 2009 = 16 for row 44. In
  // the first year, and on rows without a counted year, no suffix is added. The scope, where a row
  // has one, is placed in the same parentheses.
  const Case cases[] = {
      {22, {2025, 5, 9}, 0, "Victory day in Great Patriotic war (80-th anniversary, Russian Festival)"},
      {22, {2025, 5, 9}, 1, "День Победы в Великой Отечественной войне (80-я годовщина, российский праздник)"},
      {22, {2025, 5, 9}, 5, "伟大卫国战争胜利日 (80周年, 俄罗斯节日)"},
      {29, {2025, 6, 22}, 0, "Day of remembrance and mourning"},
      {1, {2025, 1, 1}, 2, "Neujahr"},
      {54, {2025, 11, 27}, 0, "Thanksgiving (Holiday United States)"},
      {45,
       {2025, 9, 21},
       0,
       "The day of the victory of Russian regiments in the battle of Kulikovo (645-th anniversary, Russian Festival)"},
      {44, {2025, 9, 21}, 0, "The game's birthday (16-th anniversary)"},
      {44, {2009, 9, 21}, 0, "The game's birthday"},  // no anniversary on the day itself
      {43, {2024, 9, 12}, 9, "프로그래머의 날"},
      {61, {2025, 4, 20}, 0, "Easter (The Orthodox holiday)"},
      {79, {2025, 4, 20}, 3, "Pâques (fête catholique)"},
  };
  for (const Case& c : cases) EXPECT_EQ(HolidayCaption(c.row, c.day, c.language), c.caption) << c.row;
}

}  // namespace
}  // namespace corvane
