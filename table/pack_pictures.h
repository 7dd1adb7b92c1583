// The table's pictures from the program's resources and the resource packs of the chosen
// sets; anything missing is drawn by code instead.
#pragma once

#include <QImage>

#include <random>

#include "engine/game_paths.h"
#include "resources/card_images.h"
#include "table/table_pictures.h"

namespace corvane {

class PackPictures : public TablePictures {
 public:
  explicit PackPictures(GamePaths paths);

  // Loads faces, backs and the background of the choice for the client size; the pack files
  // that were missing are returned for the missing-pack message (the choice falls back).
  // On a dense screen (PixelRatio above 1) the faces and backs come from the pictures of the
  // size class that fits the screen's pixels, when the packs hold them.
  MissingPacks Load(ResourceChoice& choice, QSize clientSize);
  // The size class of the card pictures loaded.
  int SizeClass() const { return cards_.sizeClass; }
  // The back of the next deal.
  void ChooseBack(int backSet, bool fixedBack);

  QPixmap Face(CardCode code, QSize size) override;
  QPixmap Back(QSize size) override;
  QPixmap Background(QSize size) override;
  QPixmap Named(const QString& name) override;
  bool WideCards() const override { return cards_.wideCards; }

 private:
  QPixmap Sized(const QString& key, const QImage& image, QSize size, double ratio = 1.0);

  GamePaths paths_;
  CardPictures cards_;
  QImage background_;
  int back_ = 1;
  std::mt19937_64 random_{std::random_device{}()};
  DrawnPictures drawn_;
  QHash<QString, QPixmap> cache_;
};

}  // namespace corvane
