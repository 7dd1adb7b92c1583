// The date rules of the holiday calendar: which holidays fall on a day, the zodiac sign, the
// animal of the year and the captions of the calendar cards. Plain C++: the cards only draw
// what these functions decide.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

inline constexpr int kHolidayRows = 86;
// Cards 3 to 8 of the calendar: at most six holidays are shown on one day.
inline constexpr int kMostHolidaysShown = 6;

struct CivilDate {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  bool operator==(const CivilDate&) const = default;
};

// The 86 rows "date form#scope#picture#ten names#note", rows numbered 1..86 by index + 1.
const std::array<std::string_view, kHolidayRows>& HolidayTable();

struct HolidayRow {
  std::string_view dateForm;                 // ten characters
  std::string_view scope;                    // three characters
  std::string_view picture;                  // nine characters
  std::array<std::string_view, 10> names{};  // Russian, English, German, ... as the table keeps them
};
// Row 1..86 split into its fields; empty fields for a row outside the table.
HolidayRow SplitHolidayRow(int row);

bool LeapYear(int year);
int DaysInMonth(int year, int month);
// 1 Sunday, 2 Monday ... 7 Saturday.
int Weekday(CivilDate date);
int DayOfYear(CivilDate date);
// Day of the year 1..365/366 back to a date of that year.
CivilDate DateOfDayOfYear(int year, int dayOfYear);

// Orthodox Easter (Julian computus, as a Gregorian date) and Western Easter.
CivilDate OrthodoxEaster(int year);
CivilDate WesternEaster(int year);

// 0 Aries .. 11 Pisces.
int ZodiacSign(int month, int day);
// 0 rat .. 11 pig: the animal of the Gregorian year, changing on 1 January.
int YearAnimal(int year);

// The date a row falls on in the given year's context for `today`: the fixed day, the
// resolved Easter day, or for weekday rules today's date when today matches, else nothing.
// Returns false when the row does not fall in that year at all (an unmatched weekday rule).
bool RowDate(int row, CivilDate today, CivilDate& date);

// The rows (1..86) whose day falls on `today`, in table order, at most six.
std::vector<int> HolidaysOn(CivilDate today);

// The card caption of a row on `today` in the interface language 0..9 (English first):
// the name, then the anniversary and the scope text in brackets when there are any.
std::string HolidayCaption(int row, CivilDate today, int language);

// Picture names in the calendar pack.
std::string ZodiacPictureName(int sign);         // "R_01".."R_12"
std::string_view AnimalPictureName(int animal);  // "R_VOSKRIS".."R_VOSPIG0"

}  // namespace corvane
