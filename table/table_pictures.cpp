#include "table/table_pictures.h"

#include "table/drawn_cards.h"

namespace corvane {
namespace {

QString Key(const char* kind, QSize size, int extra = 0) {
  return QStringLiteral("%1/%2x%3/%4").arg(QLatin1String(kind)).arg(size.width()).arg(size.height()).arg(extra);
}

}  // namespace

QPixmap DrawnPictures::Face(CardCode code, QSize size) {
  const QString key = Key("face", size, CardNumber(code));
  auto found = cache_.find(key);
  if (found == cache_.end()) found = cache_.insert(key, QPixmap::fromImage(DrawnFace(code, size)));
  return *found;
}

QPixmap DrawnPictures::Back(QSize size) {
  const QString key = Key("back", size);
  auto found = cache_.find(key);
  if (found == cache_.end()) found = cache_.insert(key, QPixmap::fromImage(DrawnBack(size)));
  return *found;
}

QPixmap DrawnPictures::Background(QSize size) {
  const QString key = Key("felt", size);
  auto found = cache_.find(key);
  if (found == cache_.end()) found = cache_.insert(key, QPixmap::fromImage(DrawnFelt(size)));
  return *found;
}

}  // namespace corvane
