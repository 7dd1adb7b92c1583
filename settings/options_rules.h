// Rules of the options window that need no window: which window sizes the screen can hold,
// how the back-set choice limits the modification group, the auxiliary window designs.
#pragma once

namespace corvane {

// How many entries of the window-size list ("Small window", "Full screen", "Average window 1",
// "Average window 2", "Large window") a screen of the size can hold; entries go from the end.
int WindowSizeEntryCount(int screenWidth, int screenHeight);

// The modification group: 0 "To change decks", 1 "Always one", 2 "Random".
struct BackModification {
  int selected = 0;
  bool enabled[3] = {true, true, true};
};
// Back sets 8..11 only come as a random back; the others never do.
BackModification ModificationFor(int backSet, int selected);
// What a modification entry stores.
inline bool FixedBackOf(int modification) { return modification == 1; }

// The auxiliary window designs in list order: "Gray aristocratic", "Gray concise",
// "Gray with red ribbons", "Purple".
struct DialogDesign {
  int style = 2;
  bool dark = false;
};
DialogDesign DialogDesignOfEntry(int entry);
int EntryOfDialogDesign(const DialogDesign& design);
// Every design but the first draws its header from the graphics pack.
inline bool DesignNeedsGraphicsPack(int entry) { return entry >= 1 && entry <= 3; }
// The client height of the options window in the design.
int DialogClientHeight(const DialogDesign& design);

// Font height of a main window button: the role's height at its scale, then the window's.
int ButtonFontHeight(int baseHeight, int rolePercent, double cardScale, bool smallWindow);

}  // namespace corvane
