/*
 * Tests the passport window and its helpers. PassportFieldCheck grades nick and city text as 1, 2
 * or 3. Each continent has a country list with its code bounds, and country codes such as "5-000"
 * are read and written. The TFormServerInfo dialog writes each valid edit straight into the
 * Settings it was given and refuses to close while a field is invalid.
 */
#include "online/passport_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "online/country_code.h"
#include "online/country_list.h"

namespace corvane {
namespace {

// By these rows, empty text, one character, text over the limit, a space, '#' or "Zoë" gives 1.
// Cyrillic text, even with a digit and '-', gives 2. Latin text of two characters up to the limit,
// with the punctuation shown, gives 3. "Twelve_chars" passes at limit 12, while the
// thirteen-character row fails.
TEST(PassportCheck, AnswersOneTwoOrThree) {
  struct Case {
    const char* text;
    int limit, answer;
  } cases[] = {
      {"", 12, 1},
      {"A", 12, 1},
      {"Al", 12, 3},
      {"Incognito", 12, 3},
      {"Twelve_chars", 12, 3},
      {"Thirteen_char", 12, 1},
      {"Fifteen_chars_x", 15, 3},
      {"has space", 15, 1},
      {"Иван", 12, 2},
      {"Ёлка", 12, 2},
      {"Mr.X(2)!,-@", 12, 3},
      {"a#b", 12, 1},
      {"Zoë", 12, 1},
      {"Кёльн-2", 15, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(PassportFieldCheck(QString::fromUtf8(c.text), c.limit), c.answer) << c.text;
}

TEST(PassportCountries, ListsMatchTheCodeBounds) {
  for (int continent = 1; continent <= kRegionCount; ++continent) {
    const auto list = CountriesOf(continent);
    // Index 0 of every list is Unknown, so a list has one more entry than its highest country
    // number.
    ASSERT_EQ(static_cast<int>(list.size()), HighestCountryNumber(continent) + 1) << continent;
    EXPECT_EQ(list[0].name, "Unknown");
    EXPECT_EQ(list[0].code, "Unknown");
    for (const CountryEntry& entry : list) {
      EXPECT_LE(entry.code.size(), 15u) << entry.name;
      EXPECT_FALSE(entry.code.empty()) << entry.name;
      EXPECT_EQ(entry.code.find(' '), std::string_view::npos) << entry.name;
    }
  }
  // Continent numbers outside 1 to kRegionCount, tried here with 0 and 7, give empty lists.
  EXPECT_TRUE(CountriesOf(0).empty());
  EXPECT_TRUE(CountriesOf(7).empty());
  struct Case {
    int continent, index;
    const char* name;
    const char* code;
  } cases[] = {{1, 1, "Russia", "Russia"},
               {1, 7, "Bosnia & Herzegovina", "Bosnia_Herz."},
               {1, 48, "United Kingdom", "United_Kingdom"},
               {2, 48, "United Arab Emirates", "UAE"},
               {3, 34, "USA", "USA"},
               {4, 7, "Falkland Islands", "Falkland_Isl."},
               {5, 23, "Wallis and Futuna", "Wallis-Futuna"},
               {6, 7, "Cameroon", "Cameroon"},
               {6, 54, "Zimbabwe", "Zimbabwe"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CountriesOf(c.continent)[static_cast<size_t>(c.index)].name, c.name);
    EXPECT_EQ(CountriesOf(c.continent)[static_cast<size_t>(c.index)].code, c.code);
  }
}

TEST(PassportCountries, CodesReadAndWrite) {
  EXPECT_EQ(MakeCountryCode(5, 0), "5-000");
  EXPECT_EQ(MakeCountryCode(6, 7), "6-007");
  EXPECT_EQ(ParseCountryCode("3-035").continent, 3);
  EXPECT_EQ(ParseCountryCode("3-035").country, 35);
  // A country number beyond the continent's list resets the whole code to continent 1, country 0.
  EXPECT_EQ(ParseCountryCode("3-036").continent, 1);  // beyond the list
  EXPECT_EQ(ParseCountryCode("3-036").country, 0);
  EXPECT_EQ(CountryFlag("ru").size(), QSize(16, 11));
  EXPECT_EQ(CountryFlag("").size(), QSize(16, 11));  // the neutral flag
}

// Default settings open on Europe and Russia with 49 countries, and both lamps at 3, so OK is
// enabled.
TEST(PassportWindow, DefaultPassportIsValid) {
  Settings settings;
  TFormServerInfo passport(settings);
  passport.show();
  EXPECT_EQ(passport.windowTitle(), "Passport");
  EXPECT_EQ(passport.ContinentBox()->currentText(), "Europe");
  EXPECT_EQ(passport.CountryBox()->currentText(), "Russia");
  EXPECT_EQ(passport.CountryBox()->count(), 49);
  EXPECT_EQ(passport.SexBox()->currentText(), "Male");
  EXPECT_EQ(passport.NickLamp(), 3);
  EXPECT_EQ(passport.CityLamp(), 3);
  EXPECT_TRUE(passport.PassportValid());
  EXPECT_TRUE(passport.OkButton()->isEnabled());
}

TEST(PassportWindow, RefusesToCloseWithAOneCharacterNick) {
  Settings settings;
  TFormServerInfo passport(settings);
  passport.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&passport));
  passport.NickBox()->setFocus();
  passport.NickBox()->end(false);
  // Eight backspaces from the end leave "I". Settings keep "In", the last nick that passed the
  // check, so invalid edits never reach the settings.
  for (int k = 0; k < 8; ++k) QTest::keyClick(passport.NickBox(), Qt::Key_Backspace);
  EXPECT_EQ(passport.NickBox()->text(), "I");
  EXPECT_EQ(passport.NickLamp(), 1);
  EXPECT_FALSE(passport.PassportValid());
  EXPECT_FALSE(passport.OkButton()->isEnabled());
  EXPECT_EQ(settings.TopTenName, "In");  // the last valid nick name

  passport.CityBox()->setFocus();
  // Escape with an invalid nick keeps the window open and moves focus back to the faulty box;
  // close() is refused the same way.
  QTest::keyClick(&passport, Qt::Key_Escape);
  EXPECT_TRUE(passport.isVisible());
  EXPECT_TRUE(passport.NickBox()->hasFocus());
  passport.close();
  EXPECT_TRUE(passport.isVisible());

  // Typing "da" makes "Ida", which is valid and stored, so Escape now closes the window.
  QTest::keyClicks(passport.NickBox(), "da");
  EXPECT_TRUE(passport.PassportValid());
  EXPECT_EQ(settings.TopTenName, "Ida");
  QTest::keyClick(&passport, Qt::Key_Escape);
  EXPECT_FALSE(passport.isVisible());
}

TEST(PassportWindow, TypingFilterAndCity) {
  Settings settings;
  TFormServerInfo passport(settings);
  passport.show();
  passport.CityBox()->setFocus();
  passport.CityBox()->end(false);
  // The space and '#' are dropped as they are typed and 'X' is kept, in both the box and the
  // settings. Further digits stop at fifteen characters.
  QTest::keyClicks(passport.CityBox(), " #X");
  EXPECT_EQ(passport.CityBox()->text(), "MoscowX");
  EXPECT_EQ(settings.City, "MoscowX");
  QTest::keyClicks(passport.CityBox(), "123456789");  // past fifteen characters
  EXPECT_EQ(passport.CityBox()->text().size(), 15);
  EXPECT_EQ(settings.City.size(), 15u);
}

TEST(PassportWindow, ContinentCountryAndSex) {
  Settings settings;
  TFormServerInfo passport(settings);
  passport.show();
  // Continent entry 4 stores code 5-000 and resets the country list to Unknown with 24 entries.
  // Continent entry 5 and country 7 give 6-007, and sex entry 1 stores 'W'.
  passport.ContinentBox()->setCurrentIndex(4);
  EXPECT_EQ(settings.CountryCode, "5-000");
  EXPECT_EQ(passport.CountryBox()->currentText(), "Unknown");
  EXPECT_EQ(passport.CountryBox()->count(), 24);
  passport.ContinentBox()->setCurrentIndex(5);
  passport.CountryBox()->setCurrentIndex(7);
  EXPECT_EQ(settings.CountryCode, "6-007");
  passport.SexBox()->setCurrentIndex(1);
  EXPECT_EQ(settings.Sex, 'W');

  // A new window built from the same settings reads the stored code and sex back into its lists.
  TFormServerInfo again(settings);
  EXPECT_EQ(again.ContinentBox()->currentText(), "Africa");
  EXPECT_EQ(again.CountryBox()->currentText(), "Cameroon");
  EXPECT_EQ(again.SexBox()->currentText(), "Female");
}

}  // namespace
}  // namespace corvane
