/*
 * Chooses and loads the table background. With menuDesign, the graphics pack's "BGLilu" stretched
 * to the client size replaces everything else. Otherwise a kind/colour picture comes from the
 * backgrounds pack or the built-in container. A missing pack is recorded in `missing`, and
 * `choice` falls back to built-in values.
 */
#include "resources/table_background.h"

#include "resources/resource_names.h"
#include "resources/resource_pack.h"

namespace corvane {

bool LoadBackground(const GamePaths& paths, bool menuDesign, QSize clientSize, ResourceChoice& choice,
                    MissingPacks& missing, QImage& background) {
  bool ok = true;
  if (menuDesign) {
    const auto graphics = FindPack(paths, kPackGraphics);
    QImage picture = graphics ? graphics->Picture("BGLilu") : QImage();
    if (!picture.isNull()) {
      background = picture.scaled(clientSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      return true;
    }
    missing.Add(kPackGraphics);
    // When the graphics pack fails, the dark dialogs and both designs are reset to 0 as well as
    // being reported.
    choice.dialogDark = false;
    choice.menuDesign = 0;
    choice.tableDesign = 0;
    ok = false;
  }
  // Kind 0 means no picture, so `background` is left as it was.
  if (choice.backgroundKind == 0) return ok;
  const bool small = choice.windowSize == 1;
  QImage picture;
  if (!BackgroundBuiltIn(choice.backgroundKind, choice.backgroundColour)) {
    const auto pack = FindPack(paths, kPackBackgrounds);
    if (pack) picture = pack->Picture(BackgroundPictureName(choice.backgroundKind, choice.backgroundColour, small));
    if (picture.isNull()) {
      missing.Add(kPackBackgrounds);
      // Kind 2 with colour 0 is the built-in picture, so the fallback below can always find it.
      choice.backgroundKind = 2;
      choice.backgroundColour = 0;
      ok = false;
    }
  }
  if (picture.isNull())
    picture = ResourceContainer::BuiltIn()->Picture(
        BackgroundPictureName(choice.backgroundKind, choice.backgroundColour, small));
  // The small window uses the picture at its own size; the big one stretches it, ignoring aspect
  // ratio.
  if (!small && !picture.isNull() && clientSize.isValid())
    picture = picture.scaled(clientSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (!picture.isNull()) background = std::move(picture);
  return ok;
}

}  // namespace corvane
