// The settings that choose the table's pictures, and the fallbacks picture loading puts back.
#pragma once

#include "resources/card_images.h"
#include "settings/settings.h"

namespace corvane {

inline ResourceChoice PictureChoiceOf(const Settings& s) {
  return ResourceChoice{s.CardFaceSet, s.CardBackSet, s.FixedCardBack, s.BackgroundKind, s.BackgroundColour,
                        s.WindowSize,  s.MenuDesign,  s.TableDesign,   s.DialogDark};
}

// A missing pack has put its choice back to the built-in set: the settings follow.
inline void TakePictureFallbacks(Settings& s, const ResourceChoice& loaded) {
  s.CardFaceSet = loaded.cardFaceSet;
  s.CardBackSet = loaded.cardBackSet;
  s.BackgroundKind = loaded.backgroundKind;
  s.BackgroundColour = loaded.backgroundColour;
  s.MenuDesign = loaded.menuDesign;
  s.TableDesign = loaded.tableDesign;
  s.DialogDark = loaded.dialogDark;
}

}  // namespace corvane
