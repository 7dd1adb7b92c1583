/*
 * Finds a named SVG card deck under the card deck folder, loads its first listed SVG or SVGZ file
 * into a renderer, and renders named elements of it as ARGB32 pictures. Card turns rank and suit
 * into an element id and passes it to Element, which throws when the deck has no such element.
 */
#include "assets/gen/deck.h"

#include <QDir>
#include <QPainter>
#include <stdexcept>

namespace corvane::assets {

QString CardDeckFolder() {
  // An unset variable and an empty one both fall back to the fixed system folder.
  const QByteArray dir = qgetenv("CORVANE_CARDDECKS");
  return dir.isEmpty() ? QStringLiteral("/usr/share/carddecks") : QString::fromLocal8Bit(dir);
}

Deck::Deck(const QString& name) {
  QDir folder(CardDeckFolder() + QLatin1Char('/') + name);
  const QStringList files = folder.entryList({QStringLiteral("*.svgz"), QStringLiteral("*.svg")}, QDir::Files);
  if (files.isEmpty()) throw std::runtime_error("no card deck in " + folder.path().toStdString());
  // Only the first file of the listing is loaded, even when the folder holds several.
  renderer_ = std::make_unique<QSvgRenderer>(folder.filePath(files.first()));
  if (!renderer_->isValid()) throw std::runtime_error("unreadable card deck " + name.toStdString());
}

QImage Deck::Card(int rank, int suit, QSize size) const {
  static const char* const suits[] = {"heart", "diamond", "club", "spade"};
  static const char* const ranks[] = {"6", "7", "8", "9", "10", "jack", "queen", "king", "1"};
  // Rank and suit are one-based. Rank 9 maps to "1", so the ace of spades is element "1_spade",
  // and rank 3 with suit 2 gives "8_diamond".
  return Element(QStringLiteral("%1_%2").arg(QLatin1String(ranks[rank - 1]), QLatin1String(suits[suit - 1])), size);
}

QImage Deck::Element(const QString& id, QSize size) const {
  if (!renderer_->elementExists(id)) throw std::runtime_error("card deck lacks " + id.toStdString());
  // The picture is painted premultiplied and then returned as plain ARGB32, stretched to the whole
  // size.
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer_->render(&painter, id, QRectF(picture.rect()));
  painter.end();
  return picture.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace corvane::assets
