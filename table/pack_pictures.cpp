#include "table/pack_pictures.h"

#include <QDate>

#include "resources/resource_pack.h"
#include "resources/table_background.h"

namespace corvane {

PackPictures::PackPictures(GamePaths paths) : paths_(std::move(paths)) { InitBuiltInResources(); }

MissingPacks PackPictures::Load(ResourceChoice& choice, QSize clientSize) {
  MissingPacks missing;
  CardImageLoader loader(paths_, choice, missing);
  loader.LoadCardFaces(
      SizeClassOfWindow(choice.windowSize, std::min(clientSize.width() / 760.0, clientSize.height() / 500.0)));
  cards_ = loader.Pictures();
  LoadBackground(paths_, choice.menuDesign == 1, clientSize, choice, missing, background_);
  cache_.clear();
  ChooseBack(choice.cardBackSet, choice.fixedCardBack);
  return missing;
}

void PackPictures::ChooseBack(int backSet, bool fixedBack) {
  back_ = ChooseBackOfDeal(backSet, fixedBack, QDate::currentDate(), random_);
}

QPixmap PackPictures::Sized(const QString& key, const QImage& image, QSize size) {
  const QString sizedKey = key + QStringLiteral("/%1x%2").arg(size.width()).arg(size.height());
  auto found = cache_.find(sizedKey);
  if (found == cache_.end()) {
    const QImage fitted =
        image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    found = cache_.insert(sizedKey, QPixmap::fromImage(fitted));
  }
  return *found;
}

QPixmap PackPictures::Face(CardCode code, QSize size) {
  const int number = CardNumber(code);
  if (number == 0 || cards_.faces[number - 1].isNull()) return drawn_.Face(code, size);
  return Sized(QStringLiteral("face%1").arg(number), cards_.faces[number - 1], size);
}

QPixmap PackPictures::Back(QSize size) {
  const int index = back_ - 1;
  if (index < 0 || index >= static_cast<int>(cards_.backs.size()) || cards_.backs[index].isNull()) {
    return drawn_.Back(size);
  }
  return Sized(QStringLiteral("back%1").arg(back_), cards_.backs[index], size);
}

QPixmap PackPictures::Background(QSize size) {
  if (background_.isNull()) return drawn_.Background(size);
  return Sized(QStringLiteral("background"), background_, size);
}

QPixmap PackPictures::Named(const QString& name) {
  auto found = cache_.find(QStringLiteral("named/") + name);
  if (found == cache_.end()) {
    const QImage image = ResourceContainer::BuiltIn()->Picture(name.toStdString());
    found = cache_.insert(QStringLiteral("named/") + name, image.isNull() ? QPixmap() : QPixmap::fromImage(image));
  }
  return *found;
}

}  // namespace corvane
