/*
 * Date arithmetic for the calendar cards: leap years, weekdays, day-of-year conversion, both
 * Easter dates, the zodiac sign, the year's animal and the holiday table. SplitHolidayRow splits a
 * table row of '#'-separated fields. RowDate turns the row's date form into this year's date,
 * HolidaysOn collects the rows falling on today, and HolidayCaption builds the shown name with its
 * notes. Months run from 1 to 12 and weekdays from 1 (Sunday) to 7.
 */
#include "extras/calendar_rules.h"

#include <charconv>

#include "words/word_table.h"

namespace corvane {

namespace {

// The whole text must be a number: empty text or any character after the digits gives -1, as "1a"
// does.
int Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return -1;
  return value;
}

// The result stays in 0..m-1 for a negative a too: PositiveMod(-3, 7) is 4, where -3 % 7 is -3.
int PositiveMod(int a, int m) { return ((a % m) + m) % m; }

// The table's names are Russian first; the interface languages are English first.
int NameIndex(int language) {
  if (language == 0) return 1;
  if (language == 1) return 0;
  return language >= 2 && language < 10 ? language : 1;
}

constexpr std::array<std::string_view, 8> kScopeCodes = {"ENG", "RUS", "DEU", "FRA", "ISP", "USA", "PRA", "KAT"};

constexpr std::array<std::string_view, 12> kAnimalPictures = {"R_VOSKRIS", "R_VOSBULL", "R_VOSTIGR", "R_VOSRABB",
                                                              "R_VOSDRAG", "R_VOSSNAK", "R_VOSHORS", "R_VOSKOZA",
                                                              "R_VOSMONK", "R_VOSPETU", "R_VOSDOG0", "R_VOSPIG0"};

// The first day of the sign that starts in each month (Aquarius on 21 January ...).
constexpr std::array<int, 12> kZodiacCusp = {21, 21, 21, 21, 21, 22, 23, 24, 24, 24, 23, 22};

bool ValidDate(CivilDate d) {
  return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month);
}

}  // namespace

HolidayRow SplitHolidayRow(int row) {
  HolidayRow out;
  if (row < 1 || row > kHolidayRows) return out;
  std::string_view text = HolidayTable()[static_cast<size_t>(row - 1)];
  std::array<std::string_view, 13> fields{};
  // Each of the 13 fields must end with '#'. A row with fewer separators gives an empty row, never
  // a partial one.
  for (std::string_view& field : fields) {
    const size_t end = text.find('#');
    if (end == std::string_view::npos) return HolidayRow{};
    field = text.substr(0, end);
    text.remove_prefix(end + 1);
  }
  out.dateForm = fields[0];
  out.scope = fields[1];
  out.picture = fields[2];
  for (size_t k = 0; k < out.names.size(); ++k) out.names[k] = fields[k + 3];
  return out;
}

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return kDays[static_cast<size_t>(month - 1)] + (month == 2 && LeapYear(year) ? 1 : 0);
}

int Weekday(CivilDate date) {
  // Sakamoto's rule gives 0 for Sunday.
  static constexpr std::array<int, 12> kShift = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  int y = date.year;
  if (date.month < 3) y -= 1;
  const int w = PositiveMod(y + y / 4 - y / 100 + y / 400 + kShift[static_cast<size_t>(date.month - 1)] + date.day, 7);
  // The result is shifted to run from 1 (Sunday) to 7. For 31 March 2024 the sum is 2548, a
  // multiple of 7, so the result is 1.
  return w + 1;
}

int DayOfYear(CivilDate date) {
  int days = date.day;
  for (int m = 1; m < date.month; ++m) days += DaysInMonth(date.year, m);
  return days;
}

CivilDate DateOfDayOfYear(int year, int dayOfYear) {
  CivilDate date{year, 1, dayOfYear};
  // Whole months are subtracted until the day fits: day 60 of 2024 becomes 29 February. The loop
  // stops at December, so RowDate checks the range first.
  while (date.month < 12 && date.day > DaysInMonth(year, date.month)) {
    date.day -= DaysInMonth(year, date.month);
    ++date.month;
  }
  return date;
}

CivilDate OrthodoxEaster(int year) {
  // For 2024: year % 19 = 10, d = 25, e = 6, the Julian day of the year is 113, and 113 + 13 =
  // 126, which is 5 May.
  const int d = (19 * (year % 19) + 15) % 30;
  const int e = (2 * (year % 4) + 4 * (year % 7) + 6 * d + 6) % 7;
  // The Julian March 22 + d + e as a day of this year, then 13 days on to the Gregorian date
  // (the difference of the two calendars from 1900 to 2099).
  const int julian = 59 + (LeapYear(year) ? 1 : 0) + 22 + d + e;
  return DateOfDayOfYear(year, julian + 13);
}

CivilDate WesternEaster(int year) {
  // For 2024: g = 11, c = 21, x = 3, z = 1, d = 2517, e = 19, and n goes from 25 to 31, giving 31
  // March.
  const int g = year % 19 + 1;
  const int c = year / 100 + 1;
  const int x = 3 * c / 4 - 12;
  const int z = (8 * c + 5) / 25 - 5;
  const int d = 5 * year / 4 - x - 10;
  int e = PositiveMod(11 * g + 20 + z - x, 30);
  if ((e == 25 && g > 11) || e == 24) ++e;
  int n = 44 - e;
  if (n < 21) n += 30;
  n = n + 7 - (d + n) % 7;
  return n > 31 ? CivilDate{year, 4, n - 31} : CivilDate{year, 3, n};
}

int ZodiacSign(int month, int day) {
  if (month < 1 || month > 12) return 0;
  // 10 March falls before the cusp on the 21st and gives 11; 25 March gives 0.
  const int startsHere = (month + 9) % 12;  // January: Aquarius (10) ... March: Aries (0)
  return day >= kZodiacCusp[static_cast<size_t>(month - 1)] ? startsHere : (startsHere + 11) % 12;
}

// 2024 gives 4, and the index repeats every 12 years.
int YearAnimal(int year) { return PositiveMod(year - 4, 12); }

bool RowDate(int row, CivilDate today, CivilDate& date) {
  const HolidayRow r = SplitHolidayRow(row);
  const std::string_view form = r.dateForm;
  // Each date form has ten characters. "pasha.k+NN" is an offset from Easter: 'k' selects the
  // Western date and any other letter the Orthodox one, and "000" means Easter itself.
  // "****N.W.MM" is a weekday rule, and "DD.MM.YYYY" is a fixed date.
  if (form.size() != 10) return false;
  const int year = today.year;
  if (form.starts_with("pasha.")) {
    const CivilDate easter = form[6] == 'k' ? WesternEaster(year) : OrthodoxEaster(year);
    int offset = 0;
    if (form.substr(7) != "000") {
      offset = Number(form.substr(8, 2));
      if (offset < 0) return false;
      if (form[7] == '-') offset = -offset;
    }
    const int doy = DayOfYear(easter) + offset;
    if (doy < 1 || doy > (LeapYear(year) ? 366 : 365)) return false;
    date = DateOfDayOfYear(year, doy);
    return true;
  }
  if (form.starts_with("****")) {
    // "****N.W.MM" or "****l.W.MM": the N-th or last weekday W of month MM.
    const int weekday = Number(form.substr(6, 1));
    const int month = Number(form.substr(8, 2));
    if (today.month != month || Weekday(today) != weekday) return false;
    // The Nth occurrence is (day - 1) / 7 + 1, so "****2.1.05" matches a Sunday from 8 to 14 May.
    // 'l' matches the month's final seven days.
    const bool matches = form[4] == 'l' ? today.day > DaysInMonth(year, month) - 7
                                        : (today.day - 1) / 7 + 1 == Number(form.substr(4, 1));
    if (!matches) return false;
    date = today;
    return true;
  }
  date = CivilDate{year, Number(form.substr(3, 2)), Number(form.substr(0, 2))};
  // Programmer's day is the 256th day of the year: 12 September in leap years.
  if (r.names[0] == "День программиста" && LeapYear(year)) date.day = 12;
  return ValidDate(date);
}

std::vector<int> HolidaysOn(CivilDate today) {
  std::vector<int> rows;
  // Rows are taken in table order, and the scan stops after kMostHolidaysShown matches.
  for (int row = 1; row <= kHolidayRows && static_cast<int>(rows.size()) < kMostHolidaysShown; ++row) {
    CivilDate date;
    if (RowDate(row, today, date) && date.month == today.month && date.day == today.day) rows.push_back(row);
  }
  return rows;
}

std::string HolidayCaption(int row, CivilDate today, int language) {
  const HolidayRow r = SplitHolidayRow(row);
  // The name is chosen by NameIndex. At most two notes follow in brackets: the anniversary, then
  // the scope word. For example, an event year of 1990 gives "name (34 plus suffix, scope)" in
  // 2024.
  std::string caption(r.names[static_cast<size_t>(NameIndex(language))]);
  std::vector<std::string> notes;
  // Only fixed dates carry the year of the event; a count of none is not an anniversary.
  if (!r.dateForm.starts_with("pasha.") && !r.dateForm.starts_with("****")) {
    const int eventYear = Number(r.dateForm.substr(6, 4));
    if (eventYear > 0 && today.year > eventYear) {
      notes.push_back(std::to_string(today.year - eventYear) + std::string(Text(WordId::AnniversarySuffix, language)));
    }
  }
  for (size_t k = 0; k < kScopeCodes.size(); ++k) {
    if (r.scope == kScopeCodes[k]) notes.emplace_back(TextAt(WordId::ScopeEng, static_cast<int>(k), language));
  }
  if (notes.empty()) return caption;
  caption += " (" + notes[0];
  if (notes.size() > 1) caption += ", " + notes[1];
  return caption + ")";
}

std::string ZodiacPictureName(int sign) {
  // The name is one-based with two digits: sign 0 gives "R_01" and sign 11 gives "R_12".
  const int n = PositiveMod(sign, 12) + 1;
  return std::string("R_") + (n < 10 ? "0" : "") + std::to_string(n);
}

std::string_view AnimalPictureName(int animal) { return kAnimalPictures[static_cast<size_t>(PositiveMod(animal, 12))]; }

}  // namespace corvane
