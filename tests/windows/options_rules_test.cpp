/*
 * Table-driven checks of the pure rules behind the options window: how many window-size entries a
 * screen of a given width and height gets, which back modifications are enabled and selected for a
 * back set, how dialog-design entries map to style, darkness, client height and graphics-pack
 * need, and the height of a button font. Each test feeds rows of inputs to one rule, compares the
 * results with expected values, and prints the inputs on failure.
 */
#include "settings/options_rules.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The rows sit just below and at each threshold, and both sides must reach it. For example,
// 990x669 and 989x1000 both stay at 2 entries, while 990x670 gets 3; 1290x870 gets 4 and 1520x1020
// gets 5.
TEST(WindowSizeList, KeepsWhatTheScreenHolds) {
  struct Case {
    int w, h, entries;
  } cases[] = {
      {800, 600, 2},  {989, 1000, 2},  {990, 669, 2},   {990, 670, 3},   {1280, 1024, 3}, {1290, 869, 3},
      {1290, 870, 4}, {1519, 2000, 4}, {1520, 1019, 4}, {1520, 1020, 5}, {1920, 1080, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowSizeEntryCount(c.w, c.h), c.entries) << c.w << "x" << c.h;
}

// Back sets 8, 9 and 11 force the third modification: shown becomes 2 and only entry 2 is enabled.
// The other sets tried (0, 7, 12) enable the first two entries, keep a request of 0 or 1, and turn
// a request of 2 into 0.
TEST(BackModificationRules, RandomOnlyForTheTenBackSets) {
  struct Case {
    int backSet, selected, shown;
    bool e0, e1, e2;
  } cases[] = {
      {0, 0, 0, true, true, false},  {0, 1, 1, true, true, false},   {7, 2, 0, true, true, false},
      {12, 2, 0, true, true, false}, {12, 1, 1, true, true, false},  {8, 0, 2, false, false, true},
      {9, 1, 2, false, false, true}, {11, 2, 2, false, false, true},
  };
  for (const Case& c : cases) {
    const BackModification m = ModificationFor(c.backSet, c.selected);
    EXPECT_EQ(m.selected, c.shown) << c.backSet;
    EXPECT_EQ(m.enabled[0], c.e0) << c.backSet;
    EXPECT_EQ(m.enabled[1], c.e1) << c.backSet;
    EXPECT_EQ(m.enabled[2], c.e2) << c.backSet;
  }
  EXPECT_TRUE(FixedBackOf(1));
  EXPECT_FALSE(FixedBackOf(0));
  EXPECT_FALSE(FixedBackOf(2));
}

// Each entry must survive the round trip through DialogDesignOfEntry and EntryOfDialogDesign. Of
// the four entries, only entry 0 needs no graphics pack.
TEST(DialogDesigns, EntriesAndSettingsMatch) {
  struct Case {
    int entry, style;
    bool dark;
    int height;
    bool pack;
  } cases[] = {{0, 2, false, 375, false}, {1, 1, false, 360, true}, {2, 3, false, 410, true}, {3, 2, true, 400, true}};
  for (const Case& c : cases) {
    const DialogDesign d = DialogDesignOfEntry(c.entry);
    EXPECT_EQ(d.style, c.style);
    EXPECT_EQ(d.dark, c.dark);
    EXPECT_EQ(EntryOfDialogDesign(d), c.entry);
    EXPECT_EQ(DialogClientHeight(d), c.height);
    EXPECT_EQ(DesignNeedsGraphicsPack(c.entry), c.pack);
  }
}

// With small set and window scale 1.0, the height is base times percent over 100, so 20 at 150
// gives 30. With small cleared, 20 at scale 2.0 gives 36 rather than 40, and 1.7 gives 31, so the
// rows pin the exact window-scale step.
TEST(ButtonFonts, RoleScaleThenWindowScale) {
  struct Case {
    int base, percent;
    double scale;
    bool small;
    int height;
  } cases[] = {{20, 100, 1.0, true, 20},  {20, 150, 1.0, true, 30},  {20, 50, 1.0, true, 10},
               {20, 100, 2.0, false, 36}, {16, 110, 1.3, false, 21}, {20, 100, 1.7, false, 31}};
  for (const Case& c : cases) EXPECT_EQ(ButtonFontHeight(c.base, c.percent, c.scale, c.small), c.height);
}

}  // namespace
}  // namespace corvane
