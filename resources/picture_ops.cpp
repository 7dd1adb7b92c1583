/*
 * Pixel edits on QImage, each converting the picture to a 32-bit RGB or ARGB format before walking
 * scanlines as QRgb words. InvertEllipse draws the ellipse into an unantialiased grayscale mask
 * and XORs the colour bits under it. FloodFillFromCorner grows a 4-connected region from (0,0)
 * with an explicit stack. RecolourPicture applies RecolourPixel's channel permutations to every
 * pixel. Every function keeps each pixel's alpha, and a null picture is left untouched.
 */
#include "resources/picture_ops.h"

#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace corvane {

QRect FaceEllipseBox(int sizeClass, bool wideCards) {
  // Size class 1 uses the small box; every other class uses the big box, which is 20 pixels taller
  // for wide cards.
  if (sizeClass == 1) return QRect(QPoint(10, 10), QPoint(84, 59));
  return wideCards ? QRect(QPoint(10, 10), QPoint(188, 136)) : QRect(QPoint(10, 10), QPoint(188, 116));
}

void InvertEllipse(QImage& picture, const QRect& box) {
  if (picture.isNull()) return;
  // The ellipse is rasterised into a mask without antialiasing, so that the same
  // pixels are hit every time and the operation undoes itself.
  QImage mask(picture.size(), QImage::Format_Grayscale8);
  mask.fill(0);
  {
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(box);
  }
  // Conversion is needed because the loop below reads each scanline as 32-bit QRgb words.
  if (picture.format() != QImage::Format_ARGB32 && picture.format() != QImage::Format_RGB32)
    picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    const uchar* m = mask.constScanLine(y);
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      if (m[x] != 0) line[x] ^= 0x00FFFFFFu;
  }
}

void FloodFillFromCorner(QImage& picture, QRgb from, QRgb to) {
  if (picture.isNull()) return;
  if (picture.format() != QImage::Format_ARGB32 && picture.format() != QImage::Format_RGB32)
    picture = picture.convertToFormat(QImage::Format_ARGB32);
  const QRgb fromRgb = from & 0x00FFFFFFu;
  auto matches = [&](int x, int y) { return (picture.pixel(x, y) & 0x00FFFFFFu) == fromRgb; };
  // Without the equal-colour check, filled pixels would still match `from` and be pushed again
  // forever.
  if (!matches(0, 0) || (from & 0x00FFFFFFu) == (to & 0x00FFFFFFu)) return;
  std::vector<QPoint> stack{QPoint(0, 0)};
  while (!stack.empty()) {
    const QPoint p = stack.back();
    stack.pop_back();
    // Neighbours are pushed without bounds checks, so they are filtered here when popped.
    if (p.x() < 0 || p.y() < 0 || p.x() >= picture.width() || p.y() >= picture.height()) continue;
    if (!matches(p.x(), p.y())) continue;
    picture.setPixel(p, (picture.pixel(p) & 0xFF000000u) | (to & 0x00FFFFFFu));
    stack.push_back(QPoint(p.x() + 1, p.y()));
    stack.push_back(QPoint(p.x() - 1, p.y()));
    stack.push_back(QPoint(p.x(), p.y() + 1));
    stack.push_back(QPoint(p.x(), p.y() - 1));
  }
}

QRgb RecolourPixel(QRgb pixel, int variant) {
  int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
  const int a = qAlpha(pixel);
  switch (variant) {
    case 2:
      if (g < r && b < r) {
        // Only red-dominant pixels change, e.g. (200,100,50): b = lround(0.7*50) = 35, g = 35 +
        // lround(0.4*165) = 101.
        b = static_cast<int>(std::lround(0.7 * std::min(b, g)));
        g = b + static_cast<int>(std::lround(0.4 * std::abs(r - b)));
        g = std::min(g, 255);
      }
      break;
    case 3: g = r; break;
    case 4: std::swap(r, g); break;
    case 5: {
      const int oldR = r;
      // Maps (r,g,b) to (b,r,r); the old red is saved first because r is overwritten.
      r = b;
      g = oldR;
      b = oldR;
      break;
    }
    case 6: std::swap(r, b); break;
    case 7: b = r; break;
    default: break;
  }
  return qRgba(r, g, b, a);
}

void RecolourPicture(QImage& picture, int variant) {
  // Variants outside 2..7 would pass through RecolourPixel unchanged, so returning early skips the
  // conversion and the loop.
  if (picture.isNull() || variant < 2 || variant > 7) return;
  if (picture.format() != QImage::Format_ARGB32 && picture.format() != QImage::Format_RGB32)
    picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) line[x] = RecolourPixel(line[x], variant);
  }
}

}  // namespace corvane
