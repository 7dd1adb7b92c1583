/*
 * Window-free rules behind the options window: screen thresholds for the window-size list,
 * back-set limits on the modification radios, the mapping between dialog-design entries and their
 * stored style and dark flag, and the button font height.
 */
#include "settings/options_rules.h"

#include <cmath>

namespace corvane {

int WindowSizeEntryCount(int screenWidth, int screenHeight) {
  // Example: a 1366 x 768 screen fails the 1290 x 870 step on height but passes 990 x 670, so the
  // list offers 3 entries.
  if (screenWidth >= 1520 && screenHeight >= 1020) return 5;
  if (screenWidth >= 1290 && screenHeight >= 870) return 4;
  if (screenWidth >= 990 && screenHeight >= 670) return 3;
  return 2;
}

BackModification ModificationFor(int backSet, int selected) {
  BackModification m;
  if (backSet >= 8 && backSet <= 11) {
    m.selected = 2;
    m.enabled[0] = m.enabled[1] = false;
  } else {
    m.enabled[2] = false;
    // A stored Random (2) on a set outside 8..11 falls back to entry 0.
    m.selected = selected == 1 ? 1 : 0;
  }
  return m;
}

DialogDesign DialogDesignOfEntry(int entry) {
  switch (entry) {
    case 1: return {1, false};
    case 2: return {3, false};
    case 3: return {2, true};
    // Entry 0 and any unknown entry give style 2 without dark, the design that EntryOfDialogDesign
    // maps back to 0.
    default: return {2, false};
  }
}

int EntryOfDialogDesign(const DialogDesign& design) {
  // dark is checked first, so a dark design is entry 3 whatever its style.
  if (design.dark) return 3;
  if (design.style == 1) return 1;
  if (design.style == 3) return 2;
  return 0;
}

int DialogClientHeight(const DialogDesign& design) {
  if (design.dark) return 400;
  if (design.style == 1) return 360;
  if (design.style == 3) return 410;
  return 375;
}

int ButtonFontHeight(int baseHeight, int rolePercent, double cardScale, bool smallWindow) {
  // Example: base 20 at 110 percent rounds to 22. At card scale 1.5 that is 33 in a small window,
  // and 29.7, rounded to 30, otherwise.
  const long role = std::lround(baseHeight * rolePercent / 100.0);
  return static_cast<int>(std::lround(static_cast<double>(role) * cardScale * (smallWindow ? 1.0 : 0.9)));
}

}  // namespace corvane
