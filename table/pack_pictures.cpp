/*
 * Loads the card faces, the backs and the background of a resource choice, preferring card
 * pictures of the dense size class on high-pixel-ratio screens. Pictures are handed out as pixmaps
 * scaled to the requested pixel size and cached under their key plus that size. Any face, back or
 * background that is absent is drawn by DrawnPictures instead. Load clears the cache, so pictures
 * from an earlier load are never returned afterwards.
 */
#include "table/pack_pictures.h"

#include <QDate>

#include "resources/resource_pack.h"
#include "resources/table_background.h"

namespace corvane {

PackPictures::PackPictures(GamePaths paths) : paths_(std::move(paths)) { InitBuiltInResources(); }

MissingPacks PackPictures::Load(ResourceChoice& choice, QSize clientSize) {
  MissingPacks missing;
  // The window is compared with 760 by 500, and the smaller ratio is kept. A 1520 x 1000 client
  // area gives 2.0.
  const double fullScreenScale = std::min(clientSize.width() / 760.0, clientSize.height() / 500.0);
  const int sizeClass = SizeClassOfWindow(choice.windowSize, fullScreenScale);
  const int denseClass = DenseSizeClass(choice.windowSize, fullScreenScale, PixelRatio());
  // The dense pictures only when the packs hold all of them: a pack that lacks them leaves
  // the plain pictures, the choice and the messages exactly as on a plain screen.
  const auto loadDense = [&] {
    // When the dense class equals the plain one, the plain load already gives the right pictures.
    if (denseClass == sizeClass) return false;
    // The loader works on a copy, so any fall back it makes never reaches the caller's choice. If
    // the copy's face or back set changed, the dense pictures are rejected.
    ResourceChoice tried = choice;
    MissingPacks denseMissing;
    CardImageLoader dense(paths_, tried, denseMissing);
    const bool complete = dense.LoadCardFaces(denseClass) && denseMissing.files.empty();
    if (!complete || tried.cardFaceSet != choice.cardFaceSet || tried.cardBackSet != choice.cardBackSet) return false;
    cards_ = dense.Pictures();
    return true;
  };
  if (!loadDense()) {
    CardImageLoader loader(paths_, choice, missing);
    const bool fellBack = !loader.LoadCardFaces(sizeClass) || !missing.files.empty();
    cards_ = loader.Pictures();
    // The sets the choice fell back to are the program's own, dense ones included.
    if (fellBack) loadDense();
  }
  LoadBackground(paths_, choice.menuDesign == 1, clientSize, choice, missing, background_);
  cache_.clear();
  ChooseBack(choice.cardBackSet, choice.fixedCardBack);
  return missing;
}

void PackPictures::ChooseBack(int backSet, bool fixedBack) {
  back_ = ChooseBackOfDeal(backSet, fixedBack, QDate::currentDate(), random_);
}

QPixmap PackPictures::Sized(const QString& key, const QImage& image, QSize size, double ratio) {
  // The cache key uses device pixels. Size 80 x 120 at ratio 1.5 becomes 120 x 180, so face 5 is
  // kept as "face5/120x180".
  const QSize pixels = ratio == 1.0 ? size : (QSizeF(size) * ratio).toSize();
  const QString sizedKey = key + QStringLiteral("/%1x%2").arg(pixels.width()).arg(pixels.height());
  auto found = cache_.find(sizedKey);
  if (found == cache_.end()) {
    QImage fitted =
        image.size() == pixels ? image : image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // With the pixel ratio set, the larger pixmap paints at the requested logical size.
    fitted.setDevicePixelRatio(ratio);
    found = cache_.insert(sizedKey, QPixmap::fromImage(fitted));
  }
  return *found;
}

QPixmap PackPictures::Face(CardCode code, QSize size) {
  const int number = CardNumber(code);
  // Faces are stored at index number - 1. Number 0, or an empty slot, leads to the drawn face.
  if (number == 0 || cards_.faces[number - 1].isNull()) {
    drawn_.SetPixelRatio(PixelRatio());
    return drawn_.Face(code, size);
  }
  return Sized(QStringLiteral("face%1").arg(number), cards_.faces[number - 1], size, PixelRatio());
}

QPixmap PackPictures::Back(QSize size) {
  // back_ counts from 1, and an index outside the loaded backs leads to the drawn back.
  const int index = back_ - 1;
  if (index < 0 || index >= static_cast<int>(cards_.backs.size()) || cards_.backs[index].isNull()) {
    drawn_.SetPixelRatio(PixelRatio());
    return drawn_.Back(size);
  }
  return Sized(QStringLiteral("back%1").arg(back_), cards_.backs[index], size, PixelRatio());
}

QPixmap PackPictures::Background(QSize size) {
  if (background_.isNull()) return drawn_.Background(size);
  return Sized(QStringLiteral("background"), background_, size);
}

QPixmap PackPictures::Named(const QString& name) {
  auto found = cache_.find(QStringLiteral("named/") + name);
  if (found == cache_.end()) {
    const QImage image = ResourceContainer::BuiltIn()->Picture(name.toStdString());
    // A name the resources lack is cached as a null pixmap, so later calls for it skip the lookup.
    found = cache_.insert(QStringLiteral("named/") + name, image.isNull() ? QPixmap() : QPixmap::fromImage(image));
  }
  return *found;
}

}  // namespace corvane
