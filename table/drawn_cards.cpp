#include "table/drawn_cards.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace corvane {
namespace {

// Suit symbols and the rank letters a player reads on a card.
constexpr const char* kSuitSymbol[] = {"", "\u2665", "\u2666", "\u2663", "\u2660"};
constexpr const char* kRankLabel[] = {"", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};

QPainterPath CardOutline(QSize size) {
  QPainterPath path;
  // The corner radius is a twelfth of the width, at least 3: a 72-pixel card gets 6.
  const double radius = std::max(3.0, size.width() / 12.0);
  // The half-pixel inset puts the one-pixel pen on pixel centres, so the antialiased border stays
  // inside the image.
  path.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), radius, radius);
  return path;
}

}  // namespace

QImage DrawnFace(CardCode code, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(QColor(252, 252, 248));
  p.drawPath(CardOutline(size));
  const int rank = CardRank(code);
  const int suit = CardSuit(code);
  // A code without rank or suit gets the blank rounded face only.
  if (rank == 0 || suit == 0) return image;
  // Suits 1 and 2 are drawn red, suits 3 and 4 black.
  const QColor ink = (suit == 1 || suit == 2) ? QColor(200, 20, 30) : QColor(20, 20, 20);
  p.setPen(ink);
  QFont corner(QStringLiteral("DejaVu Sans"));
  corner.setBold(true);
  corner.setPixelSize(std::max(8, size.height() / 6));
  p.setFont(corner);
  const QString label =
      QString::fromUtf8(kRankLabel[rank]) + QStringLiteral("\n") + QString::fromUtf8(kSuitSymbol[suit]);
  const QRect cornerBox(3, 2, size.width() / 3 + 4, size.height() / 2);
  p.drawText(cornerBox, Qt::AlignLeft | Qt::AlignTop, label);
  // Turning 180 degrees about the far corner draws the same label box upside down in the
  // bottom-right corner; resetTransform undoes this before the middle symbol.
  p.translate(size.width(), size.height());
  p.rotate(180);
  p.drawText(cornerBox, Qt::AlignLeft | Qt::AlignTop, label);
  p.resetTransform();
  QFont middle(QStringLiteral("DejaVu Sans"));
  middle.setPixelSize(std::max(12, size.height() / 2));
  p.setFont(middle);
  p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QString::fromUtf8(kSuitSymbol[suit]));
  return image;
}

QImage DrawnBack(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(240, 240, 240), 1));
  p.setBrush(QColor(30, 60, 140));
  p.drawPath(CardOutline(size));
  p.setClipPath(CardOutline(size));
  p.setPen(QPen(QColor(90, 130, 210), 1));
  for (int d = -size.height(); d < size.width(); d += 6) {
    p.drawLine(d, 0, d + size.height(), size.height());
    p.drawLine(d + size.height(), 0, d, size.height());
  }
  p.setPen(QPen(QColor(240, 240, 240), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(4, 4, size.width() - 8, size.height() - 8), 4, 4);
  return image;
}

QImage DrawnFelt(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  // The felt is opaque RGB32, lighter at the centre and darkest at 0.7 of the longer side from it.
  QRadialGradient light(size.width() / 2.0, size.height() / 2.0, std::max(size.width(), size.height()) * 0.7);
  light.setColorAt(0, QColor(40, 120, 60));
  light.setColorAt(1, QColor(15, 60, 30));
  p.fillRect(image.rect(), light);
  return image;
}

}  // namespace corvane
