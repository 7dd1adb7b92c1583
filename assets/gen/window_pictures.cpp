/*
 * Draws the auxiliary windows' pictures with QPainter and stores them in a ResourceList: still
 * images as PNG, animations as GIF bytes. Still pictures start from Blank and are painted
 * directly. Each animation passes a drawing lambda to Animate, which paints every frame on an
 * opaque RGB32 image filled with kPaper and gives the lambda the frame index and the fraction t =
 * i / frames. It then hands the frame list to EncodeGif with that ground colour. Card is a shared
 * helper for Logo and Club. MakeWindowPictures is the only function outside the anonymous
 * namespace.
 */
#include "assets/gen/window_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

#include "assets/gen/gif_writer.h"
#include "assets/gen/canvas.h"

namespace corvane::assets {
namespace {

// Frames drawn on an opaque ground of the windows' paper colour (GIF frames have no alpha).
QByteArray Animate(int w, int h, int frames, int delayMs, QColor ground,
                   const std::function<void(QPainter&, int frame, qreal t)>& draw) {
  // t runs from 0 up to (frames - 1) / frames and never reaches 1, so a drawing periodic in t does
  // not repeat frame 0 at the end; with 40 frames t goes 0, 0.025, …, 0.975.
  QList<QImage> list;
  for (int i = 0; i < frames; ++i) {
    // Filling the whole frame first is required because RGB32 has no alpha, so unpainted pixels
    // would otherwise be undefined rather than ground.
    QImage frame(w, h, QImage::Format_RGB32);
    frame.fill(ground);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, i, static_cast<qreal>(i) / frames);
    list << frame;
  }
  // The ground is transparent: the animations sit on the grey, paper or purple windows alike.
  return EncodeGif(list, delayMs, ground.rgb());
}

// The ground colour of every animation in this file, and so the colour passed to EncodeGif for
// each of them.
const QColor kPaper(245, 240, 225);

// The aristocratic grey plaque behind a window's title: steel with a gilt edge and corners.
QImage Plaque() {
  // The 3-pixel pen is centred on the outer rectangle's edge, so insetting it by 2 keeps the
  // stroke inside the 300×64 image: it spans 0.5 to 299.5 horizontally.
  QImage picture = Blank(300, 64);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 64);
  g.setColorAt(0, QColor(150, 152, 160));
  g.setColorAt(0.5, QColor(95, 97, 106));
  g.setColorAt(1, QColor(60, 62, 70));
  p.setPen(QPen(QColor(200, 165, 70), 3));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(2, 2, 296, 60), 14, 14);
  p.setPen(QPen(QColor(240, 215, 130), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(7, 7, 286, 50), 10, 10);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 185, 80));
  // Two gold diamonds, 10 wide and 16 tall, sit at the plaque's vertical middle, 16 pixels in from
  // each side.
  for (const QPointF c : {QPointF(16, 32), QPointF(284, 32)}) {
    QPainterPath diamond;
    diamond.moveTo(c + QPointF(0, -8));
    diamond.lineTo(c + QPointF(5, 0));
    diamond.lineTo(c + QPointF(0, 8));
    diamond.lineTo(c + QPointF(-5, 0));
    diamond.closeSubpath();
    p.drawPath(diamond);
  }
  return picture;
}

// A red ribbon with folded, notched ends.
QImage Ribbon() {
  QImage picture = Blank(280, 90);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor red(180, 20, 30), dark(110, 10, 20);
  // The folded ends are drawn before the band so that the band covers their inner parts. The left
  // end runs from x 4 to 48 with its notch point at (18, 57), and the right end is its mirror from
  // 276 to 232. The band, from 34 to 246, overlaps 14 pixels of each end.
  for (const bool left : {true, false}) {
    QPainterPath end;
    const qreal x0 = left ? 4 : 276, dir = left ? 1 : -1;
    end.moveTo(x0, 34);
    end.lineTo(x0 + dir * 44, 34);
    end.lineTo(x0 + dir * 44, 80);
    end.lineTo(x0, 80);
    end.lineTo(x0 + dir * 14, 57);
    end.closeSubpath();
    p.setPen(QPen(dark, 1));
    p.setBrush(dark.lighter(120));
    p.drawPath(end);
  }
  QLinearGradient g(0, 14, 0, 70);
  g.setColorAt(0, red.lighter(140));
  g.setColorAt(0.5, red);
  g.setColorAt(1, dark);
  // Both long edges bow upward through a quadratic control point at x 140, and the two dashed
  // seams follow the same curve 6 pixels inside the band.
  QPainterPath band;
  band.moveTo(34, 20);
  band.quadTo(140, 6, 246, 20);
  band.lineTo(246, 70);
  band.quadTo(140, 56, 34, 70);
  band.closeSubpath();
  p.setPen(QPen(dark, 1.5));
  p.setBrush(g);
  p.drawPath(band);
  p.setPen(QPen(QColor(255, 210, 120, 160), 1, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  QPainterPath seam;
  seam.moveTo(40, 26);
  seam.quadTo(140, 13, 240, 26);
  p.drawPath(seam);
  seam = QPainterPath();
  seam.moveTo(40, 64);
  seam.quadTo(140, 51, 240, 64);
  p.drawPath(seam);
  return picture;
}

// Draws a 28×40 card with a round mark, centred on the origin after translating, rotating
// (degrees) and scaling. save/restore leaves the caller's transform, pen and brush as they were.
void Card(QPainter& p, QPointF centre, qreal angle, qreal scale, QColor mark) {
  p.save();
  p.translate(centre);
  p.rotate(angle);
  p.scale(scale, scale);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(-14, -20, 28, 40), 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(mark);
  p.drawEllipse(QRectF(-6, -6, 12, 12));
  p.restore();
}

// The program's logo: a fan of four cards over a golden disc.
QImage Logo() {
  QImage picture = Blank(128, 128);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient's centre (54, 50) lies above and left of the disc's centre (64, 64), so the light
  // part is off-centre.
  QRadialGradient g(54, 50, 70);
  g.setColorAt(0, QColor(255, 235, 150));
  g.setColorAt(1, QColor(190, 130, 20));
  p.setPen(QPen(QColor(120, 80, 10), 3));
  p.setBrush(g);
  p.drawEllipse(QRectF(6, 6, 116, 116));
  const QColor marks[] = {QColor(200, 20, 40), QColor(20, 20, 20), QColor(200, 20, 40), QColor(20, 20, 20)};
  // The cards turn about a point below them, so that they open like a hand of cards.
  for (int k = 0; k < 4; ++k) {
    // Each card is turned about the pivot (64, 104) by −39, −13, 13 and 39 degrees and drawn 44
    // pixels above it at scale 1.4, which makes it about 39×56.
    p.save();
    p.translate(64, 104);
    p.rotate(-39 + 26 * k);
    Card(p, QPointF(0, -44), 0, 1.4, marks[k]);
    p.restore();
  }
  return picture;
}

// The options window's animation: two gears turning under a card that flips over.
QByteArray OptionsAnimation() {
  return Animate(90, 120, 40, 90, kPaper, [](QPainter& p, int, qreal t) {
    for (int k = 0; k < 2; ++k) {
      const QPointF c = k ? QPointF(60, 92) : QPointF(32, 76);
      const qreal r = k ? 18 : 24;
      QPainterPath gear;
      // Twenty points alternate between radius r (odd n) and 0.8 r, giving ten teeth. Adding t to
      // every angle turns the gear once over the 40 frames. The second gear uses −t, so it turns
      // the other way.
      for (int n = 0; n < 20; ++n) {
        const qreal a = ((k ? -t : t) + n / 20.0) * 2 * M_PI;
        const qreal rr = n % 2 ? r : r * 0.8;
        const QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        n ? gear.lineTo(pt) : gear.moveTo(pt);
      }
      gear.closeSubpath();
      // QPainterPath fills with the odd-even rule by default, so this inner ellipse is left as a
      // hole in the gear.
      gear.addEllipse(c, r * 0.3, r * 0.3);
      p.setPen(QPen(QColor(70, 70, 80), 1.5));
      p.setBrush(k ? QColor(180, 30, 40) : QColor(150, 152, 165));
      p.drawPath(gear);
    }
    // flip goes 1 → 0 → −1 → 0 over the loop. Its absolute value squeezes the card horizontally,
    // with a floor of 0.05 so the card never vanishes at t = 0.25 or 0.75. Its sign chooses the
    // white face with the red mark or the blue back.
    const qreal flip = std::cos(t * 2 * M_PI);
    p.save();
    p.translate(45, 30);
    p.scale(std::max(0.05, std::fabs(flip)), 1);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(flip > 0 ? QColor(255, 255, 255) : QColor(40, 70, 160));
    p.drawRoundedRect(QRectF(-16, -24, 32, 48), 3, 3);
    if (flip > 0) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(200, 20, 40));
      p.drawEllipse(QRectF(-7, -7, 14, 14));
    }
    p.restore();
  });
}

// A golden cup with stars rising above it.
QByteArray TopTenAnimation() {
  return Animate(120, 140, 24, 100, kPaper, [](QPainter& p, int, qreal t) {
    QLinearGradient g(30, 0, 90, 0);
    g.setColorAt(0, QColor(170, 120, 10));
    g.setColorAt(0.4, QColor(255, 230, 120));
    g.setColorAt(1, QColor(160, 110, 10));
    p.setPen(QPen(QColor(110, 70, 0), 2));
    p.setBrush(g);
    // Qt angles are in sixteenths of a degree, counter-clockwise from three o'clock. Starting at
    // 180° with a 180° span takes the lower half of the 60×90 ellipse, which forms the bowl. The
    // two arcs below use the same units to form the left and right handles.
    p.drawChord(QRectF(30, 10, 60, 90), 180 * 16, 180 * 16);
    p.drawRect(QRectF(54, 100, 12, 14));
    p.drawRoundedRect(QRectF(38, 114, 44, 12), 3, 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(170, 120, 10), 5));
    p.drawArc(QRectF(14, 58, 24, 26), 90 * 16, 180 * 16);
    p.drawArc(QRectF(82, 58, 24, 26), -90 * 16, 180 * 16);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 5; ++k) {
      // The five stars are staggered by a fifth of the loop. Each one rises from y 56 to 6 and
      // fades out as phase goes 0 → 1. For example, star k = 2 at t = 0.5 has phase 0.9, y 11 and
      // alpha 25.
      const qreal phase = std::fmod(t + k / 5.0, 1.0);
      const QPointF c(30 + 15 * k, 56 - 50 * phase);
      p.setBrush(QColor(255, 200 - 20 * k, 40, static_cast<int>(255 * (1 - phase))));
      QPainterPath star;
      for (int n = 0; n < 10; ++n) {
        // Ten vertices alternate radius 6 and 2.5, starting at −π/2, so the first point is the
        // star's top.
        const qreal a = n * M_PI / 5 - M_PI / 2, r = n % 2 ? 2.5 : 6;
        const QPointF pt = c + QPointF(r * std::cos(a), r * std::sin(a));
        n ? star.lineTo(pt) : star.moveTo(pt);
      }
      star.closeSubpath();
      p.drawPath(star);
    }
  });
}

// The club emblems of the top ten: a screen with cards (against the computer) or a globe
// joined by lines (network games).
QImage Club(bool network) {
  QImage picture = Blank(120, 90);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  if (!network) {
    p.setPen(QPen(QColor(50, 50, 60), 2));
    p.setBrush(QColor(30, 110, 60));
    p.drawRoundedRect(QRectF(14, 6, 92, 62), 5, 5);
    p.setBrush(QColor(80, 80, 90));
    p.drawRect(QRectF(50, 68, 20, 10));
    p.drawRoundedRect(QRectF(34, 78, 52, 8), 3, 3);
    Card(p, QPointF(48, 37), -12, 1, QColor(200, 20, 40));
    Card(p, QPointF(72, 37), 12, 1, QColor(20, 20, 20));
  } else {
    // The players around the globe, joined to it.
    const QPointF players[] = {QPointF(12, 20), QPointF(108, 24), QPointF(14, 74), QPointF(106, 70)};
    // The lines are drawn before the globe and the player discs so that both cover the lines'
    // ends. Every line ends at (60, 45), the globe's centre.
    for (const QPointF c : players) {
      p.setPen(QPen(QColor(120, 30, 20), 1.5));
      p.drawLine(c, QPointF(60, 45));
    }
    p.setPen(QPen(QColor(20, 60, 120), 2));
    p.setBrush(QColor(90, 150, 220));
    p.drawEllipse(QRectF(30, 5, 60, 80));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(48, 5, 24, 80));
    p.drawLine(30, 45, 90, 45);
    p.drawLine(34, 25, 86, 25);
    p.drawLine(34, 65, 86, 65);
    p.setPen(QPen(QColor(120, 30, 20), 1.5));
    p.setBrush(QColor(220, 60, 40));
    for (const QPointF c : players) p.drawEllipse(c, 6, 6);
  }
  return picture;
}

// Beads sliding along the rods of an abacus.
QByteArray CountAnimation() {
  return Animate(96, 96, 20, 120, kPaper, [](QPainter& p, int, qreal t) {
    p.setPen(QPen(QColor(110, 70, 30), 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6, 8, 84, 80));
    p.setPen(QPen(QColor(90, 90, 90), 2));
    // The four rods lie at y 22, 40, 58 and 76. On each rod, beads 0 and 1 stay put and beads 2
    // and 3 slide right together.
    for (int row = 0; row < 4; ++row) p.drawLine(8, 22 + 18 * row, 88, 22 + 18 * row);
    p.setPen(QPen(QColor(60, 30, 10), 1));
    for (int row = 0; row < 4; ++row) {
      // |sin(x·π)| has period 1 in t, so the slide repeats once per loop. Each rod is delayed 0.17
      // of a loop behind the one above. The largest shift of 28 pixels puts the last bead at x 76,
      // inside the frame's right side at 90.
      const qreal shift = 28 * std::fabs(std::sin((t + row * 0.17) * M_PI));
      for (int b = 0; b < 4; ++b) {
        p.setBrush(row % 2 ? QColor(200, 40, 40) : QColor(230, 180, 40));
        p.drawEllipse(QPointF(18 + 10 * b + (b >= 2 ? shift : 0), 22 + 18 * row), 5, 6);
      }
    }
  });
}

// The side animations of the end-of-game window. Best: fireworks bursting, ending on a full
// burst at frame 25. Good: a star rising to its place, ending at frame 24. Bads: rain falling
// from a cloud, in a loop.
QByteArray EndAnimation(int kind) {
  // 26 frames for the fireworks, 25 for the star and 8 for the rain.
  const int frames = kind == 0 ? 26 : kind == 1 ? 25 : 8;
  return Animate(120, 240, frames, 100, kPaper, [kind, frames](QPainter& p, int i, qreal t) {
    if (kind == 2) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(120, 125, 140));
      for (const auto& [x, y, r] : {std::tuple{40.0, 50.0, 24.0}, {70.0, 42.0, 28.0}, {92.0, 54.0, 20.0}})
        p.drawEllipse(QPointF(x, y), r, r * 0.8);
      p.drawRect(QRectF(30, 50, 70, 20));
      p.setPen(QPen(QColor(60, 90, 180), 2, Qt::SolidLine, Qt::RoundCap));
      for (int k = 0; k < 12; ++k) {
        // Each drop wraps inside a band from y 80 to 230, offset 37 pixels from the previous drop.
        // For example, drop k = 1 at t = 0 is at y 117 and x 53.
        const qreal y = 80 + std::fmod(t * 160 + k * 37, 150);
        const qreal x = 24 + (k * 29) % 80;
        p.drawLine(QPointF(x, y), QPointF(x - 3, y + 10));
      }
      return;
    }
    // frames − 1 as divisor makes done reach exactly 1 on the last frame.
    const qreal done = std::min(1.0, static_cast<qreal>(i) / (frames - 1));
    if (kind == 1) {
      // Over the animation the star moves up from y 210 to 80 and grows from size 16 to 36. Its
      // extra rotation of (1 − done)·3 radians falls to 0, so it ends upright.
      const QPointF c(60, 210 - 130 * done);
      p.setPen(QPen(QColor(160, 110, 10), 2));
      p.setBrush(QColor(250, 200, 60));
      QPainterPath star;
      const qreal size = 16 + 20 * done;
      for (int n = 0; n < 10; ++n) {
        const qreal a = n * M_PI / 5 - M_PI / 2 + (1 - done) * 3, r = n % 2 ? size * 0.45 : size;
        const QPointF pt = c + QPointF(r * std::cos(a), r * std::sin(a));
        n ? star.lineTo(pt) : star.moveTo(pt);
      }
      star.closeSubpath();
      p.drawPath(star);
      p.setPen(QPen(QColor(250, 200, 60, 120), 3, Qt::DotLine));
      p.drawLine(QPointF(60, 232), c + QPointF(0, size));
      return;
    }
    const QColor colours[] = {QColor(220, 30, 40), QColor(40, 120, 220), QColor(240, 180, 20), QColor(140, 40, 170)};
    for (int b = 0; b < 4; ++b) {
      const qreal start = b * 0.18;
      // Burst b begins when done reaches 0.18 b and takes 0.46 of the animation to open fully. The
      // last burst starts at 0.54 and is full exactly at done = 1. Bursts that have not begun are
      // skipped.
      const qreal local = std::clamp((done - start) / 0.46, 0.0, 1.0);
      if (local <= 0) continue;
      // Burst centres are (30, 60), (90, 80), (30, 150) and (90, 170). Each burst has twelve rays
      // 30° apart, whose inner and outer ends move out from 4 and 6 to 14 and 32 pixels.
      const QPointF c(30 + (b % 2) * 60, 60 + (b / 2) * 90 + 20 * (b % 2));
      p.setPen(QPen(colours[b], 2.5, Qt::SolidLine, Qt::RoundCap));
      for (int k = 0; k < 12; ++k) {
        const qreal a = k * M_PI / 6;
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(c + dir * (4 + 10 * local), c + dir * (6 + 26 * local));
      }
    }
  });
}

}  // namespace

void MakeWindowPictures(ResourceList& out) {
  // Still pictures are stored through AddPng and the animations through Add as their GIF bytes.
  out.AddPng(QStringLiteral("GCap300"), Plaque());
  out.AddPng(QStringLiteral("GLenta280x090"), Ribbon());
  out.AddPng(QStringLiteral("Logo"), Logo());
  out.AddPng(QStringLiteral("GClubF"), Club(false));
  out.AddPng(QStringLiteral("GClubG"), Club(true));
  out.Add(QStringLiteral("GOpt"), OptionsAnimation());
  out.Add(QStringLiteral("GTopTen"), TopTenAnimation());
  out.Add(QStringLiteral("GGenCount"), CountAnimation());
  out.Add(QStringLiteral("GEndBest"), EndAnimation(0));
  out.Add(QStringLiteral("GEndGood"), EndAnimation(1));
  out.Add(QStringLiteral("GEndBads"), EndAnimation(2));
}

}  // namespace corvane::assets
