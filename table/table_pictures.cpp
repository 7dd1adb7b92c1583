/*
 * Draws card faces, backs and the felt in code and caches each picture by kind, pixel size and
 * card number. Faces and backs are drawn at device pixels and tagged with the pixel ratio so they
 * keep their window size; the felt is drawn at window size.
 */
#include "table/table_pictures.h"

#include "table/drawn_cards.h"

namespace corvane {
namespace {

QString Key(const char* kind, QSize size, int extra = 0) {
  // For example, a face at 138 x 188 pixels for card number 5 gets the key "face/138x188/5"; backs
  // and felt use extra 0.
  return QStringLiteral("%1/%2x%3/%4").arg(QLatin1String(kind)).arg(size.width()).arg(size.height()).arg(extra);
}

// A picture drawn at its pixel size, shown at its window size.
QPixmap AtRatio(QImage image, double ratio) {
  image.setDevicePixelRatio(ratio);
  return QPixmap::fromImage(image);
}

}  // namespace

QSize TablePictures::DeviceSize(QSize size) const {
  return pixelRatio_ == 1.0 ? size : (QSizeF(size) * pixelRatio_).toSize();
}

QPixmap DrawnPictures::Face(CardCode code, QSize size) {
  const QSize pixels = DeviceSize(size);
  const QString key = Key("face", pixels, CardNumber(code));
  auto found = cache_.find(key);
  if (found == cache_.end()) found = cache_.insert(key, AtRatio(DrawnFace(code, pixels), PixelRatio()));
  return *found;
}

QPixmap DrawnPictures::Back(QSize size) {
  const QSize pixels = DeviceSize(size);
  const QString key = Key("back", pixels);
  auto found = cache_.find(key);
  if (found == cache_.end()) found = cache_.insert(key, AtRatio(DrawnBack(pixels), PixelRatio()));
  return *found;
}

QPixmap DrawnPictures::Background(QSize size) {
  const QString key = Key("felt", size);
  auto found = cache_.find(key);
  if (found == cache_.end()) found = cache_.insert(key, QPixmap::fromImage(DrawnFelt(size)));
  return *found;
}

}  // namespace corvane
