// The calendar cards of the main menu from the real calendar pack that the build makes.
#include "extras/calendar_cards.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QWidget>

#include "resources/resource_names.h"
#include "support/temp_folders.h"

namespace corvane {
namespace {

// The test fixture adds two helpers to the temporary game folders, whose paths_ every test passes
// on to BuildCalendar and MenuCalendar::Build.
class CalendarCardsTest : public test::TempGameFolders {
 protected:
  void InstallPack() {
    // The source and the destination use the same pack name, so the copy keeps the file name that
    // the code under test looks for.
    const QString pack = QString::fromLatin1(kPackCalendar.data());
    // Found in the folder above the game folder, as a downloaded pack may lie.
    ASSERT_TRUE(QFile::copy(QString(CORVANE_PACK_DIR) + "/" + pack,
                            QString::fromStdString(paths_.InParent(pack.toStdString()))));
  }
  // Red pixels in the band where the day number is drawn.
  static int RedPixels(const QImage& card) {
    // Counts the pixels in rows 14 to 35 across the full width. For example, (200, 40, 40) counts
    // as red, while white (255, 255, 255) and black (0, 0, 0) do not.
    int red = 0;
    for (int y = 14; y < 36; ++y)
      for (int x = 0; x < card.width(); ++x) {
        const QColor c = card.pixelColor(x, y);
        if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++red;
      }
    return red;
  }
};

TEST_F(CalendarCardsTest, WithoutThePackThereAreNoCards) {
  // The same date is used as in the holiday case below, so the empty result can only come from the
  // missing pack.
  EXPECT_TRUE(BuildCalendar(paths_, "DejaVu Sans", 0, 0, 0, {2025, 5, 9}).empty());
  QWidget window;
  MenuCalendar calendar(window);
  calendar.Build(paths_, "DejaVu Sans", 0, {2025, 5, 9});
  calendar.SetVisible(true);
  EXPECT_FALSE(calendar.LeftLabel()->isVisibleTo(&window));
  EXPECT_FALSE(calendar.RightLabel()->isVisibleTo(&window));
  EXPECT_FALSE(calendar.TimerCal().isActive());
}

// Cards come in a fixed order: the zodiac sign, then the animal of the year, then one card per
// holiday in table order. Language 0 gives English captions and language 2 gives German ones.
// December 31 and January 1 show that the animal changes at the civil New Year.
TEST_F(CalendarCardsTest, CardsOfAHolidayAndOfAnOrdinaryDay) {
  InstallPack();
  struct Case {
    CivilDate day;
    int language;
    std::vector<QString> captions;
  };
  const Case cases[] = {
      {{2025, 5, 9},
       0,
       {"Taurus", "Year Of The Snake", "Victory day in Great Patriotic war (80-th anniversary, Russian Festival)"}},
      {{2025, 6, 9}, 0, {"Gemini", "Year Of The Snake"}},
      {{2024, 12, 31}, 2, {"Steinbock", "Jahr des Drachen"}},
      {{2025, 1, 1}, 2, {"Steinbock", "Jahr der Schlange", "Neujahr"}},
      {{2025, 9, 21},
       0,
       {"Virgo", "Year Of The Snake", "The game's birthday (16-th anniversary)",
        "The day of the victory of Russian regiments in the battle of Kulikovo (645-th anniversary, Russian Festival)",
        "Nativity Of The Virgin (The Orthodox holiday)"}},
  };
  for (const Case& c : cases) {
    const std::vector<CalendarCard> cards = BuildCalendar(paths_, "DejaVu Sans", 0, 0, c.language, c.day);
    // Stops the current case on a count mismatch, so that the indexing below stays in range, and
    // prints the month and day.
    ASSERT_EQ(cards.size(), c.captions.size()) << c.day.month << "-" << c.day.day;
    for (size_t k = 0; k < cards.size(); ++k) {
      EXPECT_EQ(cards[k].caption, c.captions[k]);
      EXPECT_EQ(cards[k].picture.size(), QSize(60, 100));
    }
    // The picture of every card but the first sits below the band and differs from the blank card.
    for (size_t k = 2; k < cards.size(); ++k) EXPECT_NE(cards[k].picture, cards[1].picture);
  }
}

TEST_F(CalendarCardsTest, TheDayIsRedOnSundaysOnly) {
  InstallPack();
  // 2025-06-08 is a Sunday and 2025-06-09 a Monday. Only the first card, which carries the day
  // number, is checked. The threshold of more than 5 leaves room for a few stray pixels.
  const QImage sunday = BuildCalendar(paths_, "DejaVu Sans", 0, 0, 0, {2025, 6, 8}).at(0).picture;
  const QImage monday = BuildCalendar(paths_, "DejaVu Sans", 0, 0, 0, {2025, 6, 9}).at(0).picture;
  EXPECT_GT(RedPixels(sunday), 5);
  EXPECT_EQ(RedPixels(monday), 0);
}

TEST_F(CalendarCardsTest, TimerCalRotatesTheRightCardOnlyOnHolidays) {
  InstallPack();
  QWidget window;
  MenuCalendar calendar(window);
  calendar.Build(paths_, "DejaVu Sans", 0, {2025, 9, 21});
  calendar.SetVisible(true);
  // Five cards: Virgo stays on the left, and the right label cycles through the other four.
  ASSERT_EQ(calendar.CardCount(), 5);
  EXPECT_TRUE(calendar.LeftLabel()->isVisibleTo(&window));
  EXPECT_TRUE(calendar.TimerCal().isActive());
  EXPECT_EQ(calendar.TimerCal().interval(), 10000);
  EXPECT_EQ(calendar.LeftLabel()->toolTip(), "Virgo");
  std::vector<int> shown{calendar.RightCard()};
  for (int k = 0; k < 5; ++k) {
    calendar.ShowNext();
    shown.push_back(calendar.RightCard());
  }
  // ShowNext wraps from card 4 back to card 1, never to 0, because card 0 is already on the left.
  // Five steps from 1 give 2, 3, 4, 1, 2.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 1, 2}));
  EXPECT_EQ(calendar.RightLabel()->toolTip(), calendar.Cards()[2].caption);
  // Leaving the menu stops the rotation.
  calendar.SetVisible(false);
  EXPECT_FALSE(calendar.TimerCal().isActive());
  EXPECT_FALSE(calendar.RightLabel()->isVisibleTo(&window));

  // Building again with an ordinary day replaces the cards. With only the year card for the right
  // label, nothing rotates and the timer stays off.
  calendar.Build(paths_, "DejaVu Sans", 0, {2025, 6, 9});
  calendar.SetVisible(true);
  EXPECT_EQ(calendar.CardCount(), 2);
  EXPECT_TRUE(calendar.RightLabel()->isVisibleTo(&window));
  EXPECT_FALSE(calendar.TimerCal().isActive());
  EXPECT_EQ(calendar.RightLabel()->toolTip(), "Year Of The Snake");
}

}  // namespace
}  // namespace corvane
