/*
 * Draws table backgrounds in code and stores them as JPEG resources. MakeBackground fills the
 * picture with one of seven base colours and paints one of ten decorations with a QPainter. For
 * some kinds it then ends the painter and adds seeded per-pixel noise, so each result is
 * repeatable. MakeBuiltInBackgrounds makes only felt in colour 0, at both sizes.
 * MakePackBackgrounds makes every other kind and colour pair, drawing the big size and scaling it
 * down for the small one.
 */
#include "assets/gen/backgrounds.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "resources/resource_names.h"

namespace corvane::assets {
namespace {

// green, red, orange, yellow, light blue, dark blue, violet
const std::array<QColor, kBackgroundColours> kColours = {
    QColor(20, 110, 45),  QColor(150, 25, 30), QColor(200, 100, 20), QColor(200, 170, 40),
    QColor(60, 140, 200), QColor(20, 40, 120), QColor(100, 40, 130)};

// A small fast generator: the grain of felt and cloth must look the same on every build.
struct Grain {
  std::uint32_t state;
  // Returns an offset in [-spread, spread]: the state's upper 16 bits modulo 2*spread+1, shifted
  // down by spread; with spread 10 the remainder 0..20 becomes -10..10.
  int Next(int spread) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(2 * spread + 1)) - spread;
  }
};

void AddGrain(QImage& picture, int spread, std::uint32_t seed) {
  Grain grain{seed};
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      // One offset per pixel is added equally to all three channels, so the noise shifts
      // brightness but not hue; each channel is clamped to 0..255.
      const int d = grain.Next(spread);
      line[x] = qRgb(std::clamp(qRed(line[x]) + d, 0, 255), std::clamp(qGreen(line[x]) + d, 0, 255),
                     std::clamp(qBlue(line[x]) + d, 0, 255));
    }
  }
}

}  // namespace

// colour indexes kColours, so it must be 0..kBackgroundColours-1; any kind outside 1..9 gets the
// rosettes. u scales every length to the width, one unit per pixel at 760 wide: at 1520 wide u is
// 2 and the cloth step becomes 8 pixels.
QImage MakeBackground(int kind, int colour, QSize size) {
  const QColor base = kColours[static_cast<std::size_t>(colour)];
  const qreal w = size.width(), h = size.height(), u = w / 760.0;
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(base);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  int grain = 0;
  switch (kind) {
    case 1: {  // Sun: rays from the middle
      QConicalGradient rays(w / 2, h / 2, 0);
      // 25 stops make 24 alternating bands; stops 0 and 24 are both even and so both darker, which
      // hides the seam at angle 0.
      for (int i = 0; i <= 24; ++i) rays.setColorAt(i / 24.0, i % 2 ? base.lighter(125) : base.darker(115));
      p.fillRect(picture.rect(), rays);
      QRadialGradient glow(w / 2, h / 2, w / 2);
      glow.setColorAt(0, QColor(255, 255, 220, 120));
      glow.setColorAt(1, QColor(0, 0, 0, 80));
      p.fillRect(picture.rect(), glow);
      break;
    }
    case 2: {  // Felt: the card table cloth with a soft light in the middle
      QRadialGradient light(w / 2, h / 2, w * 0.7);
      light.setColorAt(0, base.lighter(130));
      light.setColorAt(1, base.darker(140));
      p.fillRect(picture.rect(), light);
      grain = 10;
      break;
    }
    case 3: {  // Gradient
      QLinearGradient g(0, 0, w, h);
      g.setColorAt(0, base.lighter(160));
      g.setColorAt(0.5, base);
      g.setColorAt(1, base.darker(200));
      p.fillRect(picture.rect(), g);
      break;
    }
    case 4: {  // Cloth: a woven texture
      const qreal step = 4 * u;
      // Dark horizontal threads half a step tall, then translucent light vertical threads across
      // them; at u 1 the step is 4 pixels.
      for (qreal y = 0; y < h; y += step) p.fillRect(QRectF(0, y, w, step / 2), base.darker(112));
      for (qreal x = 0; x < w; x += step) p.fillRect(QRectF(x, 0, step / 2, h), QColor(255, 255, 255, 18));
      grain = 6;
      break;
    }
    case 5: {  // Carpet: rows of lozenges with a border
      const qreal cell = 40 * u;
      p.setPen(QPen(base.lighter(150), 1.5 * u));
      // Rows sit 0.75 cell apart and odd rows shift half a cell, so the lozenges interlock; both
      // loops run a cell past the edge, so cut lozenges still reach the borders.
      for (int j = 0; j * cell * 0.75 < h + cell; ++j)
        for (int i = 0; i * cell < w + cell; ++i) {
          const QPointF c(i * cell + (j % 2) * cell / 2, j * cell * 0.75);
          QPolygonF d{{c.x(), c.y() - cell * 0.4},
                      {c.x() + cell * 0.45, c.y()},
                      {c.x(), c.y() + cell * 0.4},
                      {c.x() - cell * 0.45, c.y()}};
          p.setBrush((i + j) % 3 ? base.darker(125) : base.lighter(120));
          p.drawPolygon(d);
        }
      p.setPen(QPen(base.darker(200), 14 * u));
      p.setBrush(Qt::NoBrush);
      // Inset 7 units with a 14-unit pen, the border stroke runs from the picture edge to 14 units
      // inside it.
      p.drawRect(QRectF(7 * u, 7 * u, w - 14 * u, h - 14 * u));
      grain = 5;
      break;
    }
    case 6: {  // Tree: wooden planks
      const qreal plank = 50 * u;
      for (int i = 0; i * plank < h; ++i) {
        QLinearGradient g(0, i * plank, 0, (i + 1) * plank);
        // Each plank keeps the base hue, halves the saturation and adds 60, and cycles its value
        // over three planks; the green base (20, 110, 45) has value 110, giving planks of 90, 102
        // and 114.
        const QColor wood = QColor::fromHsv(base.hsvHue(), std::min(255, base.hsvSaturation() / 2 + 60),
                                            std::clamp(base.value() - 20 + (i % 3) * 12, 40, 230));
        g.setColorAt(0, wood.lighter(115));
        g.setColorAt(1, wood.darker(125));
        p.fillRect(QRectF(0, i * plank, w, plank), g);
        p.setPen(QPen(wood.darker(160), 1.5 * u));
        for (int k = 0; k < 6; ++k) {
          QPainterPath line;
          const qreal y0 = i * plank + plank * (0.15 + 0.14 * k);
          line.moveTo(0, y0);
          // Points are placed every 40 units; the sine phase shifts with plank and line, so
          // neighbouring lines don't run in step.
          for (qreal x = 0; x <= w; x += 40 * u) line.lineTo(x, y0 + std::sin(x / (90 * u) + i + k) * 3 * u);
          p.drawPath(line);
        }
      }
      grain = 4;
      break;
    }
    case 7: {  // Casino: felt with a printed oval
      QRadialGradient light(w / 2, h / 2, w * 0.6);
      light.setColorAt(0, base.lighter(120));
      light.setColorAt(1, base.darker(150));
      p.fillRect(picture.rect(), light);
      p.setPen(QPen(QColor(230, 200, 90, 200), 4 * u));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(w * 0.18, h * 0.25, w * 0.64, h * 0.5));
      p.setPen(QPen(QColor(230, 200, 90, 120), 1.5 * u));
      p.drawEllipse(QRectF(w * 0.2, h * 0.28, w * 0.6, h * 0.44));
      grain = 8;
      break;
    }
    case 8: {  // Pattern: rings on a grid
      const qreal cell = 60 * u;
      p.setPen(QPen(base.lighter(140), 2 * u));
      p.setBrush(Qt::NoBrush);
      for (int j = 0; j * cell < h + cell; ++j)
        for (int i = 0; i * cell < w + cell; ++i) {
          p.drawEllipse(QPointF(i * cell, j * cell), cell * 0.45, cell * 0.45);
          p.drawEllipse(QPointF(i * cell + cell / 2, j * cell + cell / 2), cell * 0.2, cell * 0.2);
        }
      break;
    }
    case 9: {  // Silk: soft sheen in diagonal waves
      for (int i = 0; i < 40; ++i) {
        QPainterPath band;
        // Bands start 0.3 of the height above the top and fall 0.3 pixel per pixel across, so the
        // early bands still cover the upper right.
        const qreal y0 = -h * 0.3 + i * h / 25;
        band.moveTo(0, y0);
        for (qreal x = 0; x <= w; x += 20 * u)
          band.lineTo(x, y0 + x * 0.3 + std::sin(x / (120 * u) + i * 0.4) * 30 * u);
        p.setPen(QPen(i % 2 ? base.lighter(125) : base.darker(115), h / 30));
        p.drawPath(band);
      }
      break;
    }
    default: {  // 10, Ornament: four-petal rosettes in a lattice
      const qreal cell = 90 * u;
      for (int j = 0; j * cell < h + cell; ++j)
        for (int i = 0; i * cell < w + cell; ++i) {
          const QPointF c(i * cell, j * cell);
          p.setPen(Qt::NoPen);
          p.setBrush(base.lighter(135));
          // The same wide ellipse is placed 0.2 cell right, down, left and up; only the position
          // turns, so every petal stays horizontal.
          for (int k = 0; k < 4; ++k) {
            const qreal a = k * M_PI / 2;
            p.drawEllipse(QPointF(c.x() + std::cos(a) * cell * 0.2, c.y() + std::sin(a) * cell * 0.2), cell * 0.16,
                          cell * 0.09);
          }
          p.setBrush(base.darker(150));
          p.drawEllipse(c, cell * 0.07, cell * 0.07);
          p.setPen(QPen(base.darker(125), 1.5 * u));
          p.setBrush(Qt::NoBrush);
          p.drawLine(QPointF(c.x() + cell * 0.35, c.y()), QPointF(c.x() + cell * 0.65, c.y()));
          p.drawLine(QPointF(c.x(), c.y() + cell * 0.35), QPointF(c.x(), c.y() + cell * 0.65));
        }
      break;
    }
  }
  p.end();
  // The seed depends only on kind and colour, so felt in colour 0 always gets seed 62 and the same
  // noise.
  if (grain > 0) AddGrain(picture, grain, static_cast<std::uint32_t>(kind * 31 + colour));
  return picture;
}

void MakeBuiltInBackgrounds(ResourceList& out) {
  out.AddJpeg(QString::fromStdString(BackgroundPictureName(2, 0, true)),
              MakeBackground(2, 0, QSize(kBackgroundWidth, kBackgroundHeight)));
  out.AddJpeg(QString::fromStdString(BackgroundPictureName(2, 0, false)),
              MakeBackground(2, 0, QSize(kBigBackgroundWidth, kBigBackgroundHeight)));
}

void MakePackBackgrounds(ResourceList& out) {
  std::vector<std::pair<int, int>> all;
  for (int kind = 1; kind <= kBackgroundKinds; ++kind)
    for (int colour = 0; colour < kBackgroundColours; ++colour)
      if (!BackgroundBuiltIn(kind, colour)) all.emplace_back(kind, colour);
  // Only the big picture is drawn; the small one is scaled from it, so both share one drawing and
  // its noise.
  ParallelFor(static_cast<int>(all.size()), [&](int i) {
    const auto [kind, colour] = all[static_cast<std::size_t>(i)];
    const QImage big = MakeBackground(kind, colour, QSize(kBigBackgroundWidth, kBigBackgroundHeight));
    out.AddJpeg(QString::fromStdString(BackgroundPictureName(kind, colour, false)), big);
    out.AddJpeg(QString::fromStdString(BackgroundPictureName(kind, colour, true)),
                big.scaled(kBackgroundWidth, kBackgroundHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  });
}

}  // namespace corvane::assets
