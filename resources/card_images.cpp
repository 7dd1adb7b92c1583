/*
 * Loads card faces, suit marks and backs into one CardPictures value. Faces come first, because
 * the back loading reads their size class and width. The loader holds references to the caller's
 * ResourceChoice and MissingPacks: a failed pack resets the chosen set to 0 and records the pack
 * file for the missing-pack message. Free helpers map window sizes and pixel ratios to size
 * classes and choose the back of each deal.
 */
#include "resources/card_images.h"

#include "resources/picture_ops.h"
#include "resources/resource_names.h"
#include "resources/resource_pack.h"

namespace corvane {
namespace {

constexpr QRgb kMarkKey = 0xC0C0C0;
constexpr QRgb kEpicMarkGround = 0xC3C3C3;

// Scales only when the size differs, ignoring the aspect ratio.
QImage ToBitmap(const QImage& picture, int width, int height) {
  QImage bitmap = picture.convertToFormat(QImage::Format_ARGB32);
  if (bitmap.width() != width || bitmap.height() != height)
    bitmap = bitmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return bitmap;
}

}  // namespace

std::string MissingPackMessage(std::string_view canNotFindWord, std::string_view file) {
  return std::string(canNotFindWord) + " " + std::string(file);
}

// Card number n gives rank (n - 1) / 4 + 1 and suit (n - 1) % 4 + 1. For example, card 6 is rank
// 2, suit 2, at index 5.
std::array<std::string, 36> FacePictureNames(int set, int sizeClass) {
  std::array<std::string, 36> names;
  for (int number = 1; number <= 36; ++number)
    names[static_cast<std::size_t>(number - 1)] =
        FacePictureName(set, (number - 1) / 4 + 1, (number - 1) % 4 + 1, sizeClass);
  return names;
}

QImage FaceForDrawing(const ResourceContainer& container, int set, int rank, int suit, int sizeClass) {
  QImage face = container.Picture(FacePictureName(set, rank, suit, sizeClass));
  if (face.isNull()) return face;
  // Normal pictures become 69 x 94 bitmaps; big ones stay as they are for scaled drawing.
  face = sizeClass == 1 ? ToBitmap(face, kCardWidth, kCardHeight) : face.convertToFormat(QImage::Format_ARGB32);
  if (set != 0) InvertEllipse(face, FaceEllipseBox(sizeClass, WideCards(set)));
  return face;
}

bool CardImageLoader::LoadFacesFrom(int set, int sizeClass) {
  const std::string_view packFile = FacePackFile(set);
  const auto container = packFile.empty() ? ResourceContainer::BuiltIn() : FindPack(paths_, packFile);
  if (!container) return false;
  // Everything is gathered in a local value, so a picture missing part way leaves the current
  // pictures untouched.
  CardPictures loaded;
  loaded.sizeClass = sizeClass;
  loaded.wideCards = WideCards(set);
  for (int number = 1; number <= 36; ++number) {
    QImage face = FaceForDrawing(*container, set, (number - 1) / 4 + 1, (number - 1) % 4 + 1, sizeClass);
    if (face.isNull()) return false;
    loaded.faces[static_cast<std::size_t>(number - 1)] = std::move(face);
  }
  for (int suit = 1; suit <= 4; ++suit) {
    QImage mark = container->Picture(MarkPictureName(set, suit, false));
    QImage big = container->Picture(MarkPictureName(set, suit, true));
    if (mark.isNull() || big.isNull()) return false;
    mark = ToBitmap(mark, kMarkSize, kMarkSize);
    // Only set 26's suit 2 mark has its ground flood-filled from the corner with the mark key
    // colour.
    if (set == 26 && suit == 2) FloodFillFromCorner(mark, kEpicMarkGround, kMarkKey);
    loaded.marks[static_cast<std::size_t>(suit - 1)] = std::move(mark);
    loaded.bigMarks[static_cast<std::size_t>(suit - 1)] = std::move(big);
  }
  // Face loading never loads backs, so the backs already held are carried over.
  loaded.backs = std::move(pictures_.backs);
  pictures_ = std::move(loaded);
  return true;
}

bool CardImageLoader::LoadCardFaces(int sizeClass) {
  bool ok = true;
  // A failure of set 0 itself is not recorded, and the result of the fallback load is not checked.
  if (!LoadFacesFrom(choice_.cardFaceSet, sizeClass)) {
    if (choice_.cardFaceSet != 0) missing_.Add(FacePackFile(choice_.cardFaceSet));
    choice_.cardFaceSet = 0;
    LoadFacesFrom(0, sizeClass);
    ok = false;
  }
  // The backs are reloaded after every face load because they depend on the size class and card
  // width just set.
  LoadCardBacks();
  return ok;
}

bool CardImageLoader::LoadBacksFrom(int backSet) {
  // Both values come from the current pictures, so faces must be loaded first.
  const int sizeClass = pictures_.sizeClass;
  const bool wide = pictures_.wideCards;
  const auto container =
      BackSetBuiltIn(backSet, wide, sizeClass) ? ResourceContainer::BuiltIn() : FindPack(paths_, kPackCardsB);
  if (!container) return false;
  std::vector<QImage> backs;
  for (int back = 1; back <= BackCount(backSet); ++back) {
    QImage picture = container->Picture(BackPictureName(backSet, back, sizeClass, wide));
    if (picture.isNull()) return false;
    backs.push_back(sizeClass == 1 ? ToBitmap(picture, kCardWidth, kCardHeight)
                                   : picture.convertToFormat(QImage::Format_ARGB32));
  }
  pictures_.backs = std::move(backs);
  return true;
}

bool CardImageLoader::LoadCardBacks() {
  if (LoadBacksFrom(choice_.cardBackSet)) return true;
  // A failure with back set 0 on wide cards is not recorded as a missing pack.
  if (choice_.cardBackSet != 0 || !pictures_.wideCards) missing_.Add(kPackCardsB);
  choice_.cardBackSet = 0;
  if (!LoadBacksFrom(0)) {
    // The classic backs of narrow cards live in the pack too; wide classic cards have
    // theirs built in, so the faces fall back to the classic set as well.
    choice_.cardFaceSet = 0;
    LoadFacesFrom(0, pictures_.sizeClass);
    LoadBacksFrom(0);
  }
  return false;
}

// Sizes 3, 4 and 5 use scales 1.3, 1.7 and 2.0, full screen uses its card scale, and any other
// value uses 1.0.
int SizeClassOfWindow(int windowSize, double fullScreenCardScale) {
  switch (windowSize) {
    case 3: return SizeClassForScale(1.3);
    case 4: return SizeClassForScale(1.7);
    case 5: return SizeClassForScale(2.0);
    case 2: return SizeClassForScale(fullScreenCardScale);
    default: return SizeClassForScale(1.0);
  }
}

// Example: a small window on a screen with pixel ratio 2 whose plain class is 1 gets the class for
// scale 2.0. A full screen with card scale 1.2 and ratio 1.5 gets the class for 1.8.
int DenseSizeClass(int windowSize, double fullScreenCardScale, double pixelRatio) {
  const int plain = SizeClassOfWindow(windowSize, fullScreenCardScale);
  if (pixelRatio <= 1.0 || plain != 1) return plain;  // the big pictures are the finest there are
  // The plain class is the small window's or a full screen's below the big pictures' scale.
  const double cardScale = windowSize == 2 ? fullScreenCardScale : 1.0;
  return SizeClassForScale(cardScale * pixelRatio);
}

int ChooseBackOfDeal(int backSet, bool fixedBack, const QDate& today, std::mt19937_64& random) {
  // Back sets 8..11 draw a random back from 1 to 10, even when the back is fixed.
  if (backSet >= 8 && backSet <= 11) return std::uniform_int_distribution<int>(1, 10)(random);
  if (fixedBack) return 7;
  return today.dayOfWeek();  // Monday 1 .. Sunday 7
}

}  // namespace corvane
