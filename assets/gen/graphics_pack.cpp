/*
 * Generates the pictures of the purple graphics pack: window grounds, per-language title banners,
 * side strips, animated icon strips, a large background, a touch effect and GIF animations.
 * MakeGraphicsPack drives everything. It picks one language per distinct picture code, then paints
 * each window's ground and titles in parallel, and finally adds the icons, the background, the
 * touch strip and the animations. The painting helpers share the Suit outline, the purple colour
 * constants and OutlinedText. Title words come from the word table through TitleWord.
 */
#include "assets/gen/graphics_pack.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assets/gen/gif_writer.h"
#include "assets/gen/canvas.h"
#include "resources/graphics_names.h"
#include "words/word_table.h"

namespace corvane::assets {
namespace {

// Sizes of the window grounds and of the red-ribbon title pictures.
constexpr int kFormW = 560, kFormH = 480;
constexpr int kTitleW = 500, kTitleH = 100;
const QColor kPurpleDark(34, 10, 52), kPurple(96, 36, 130), kLilac(200, 160, 235), kGold(240, 200, 90);

QFont Font(int pixels, bool bold = true) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Converts one language's UTF-8 text from the word table into a QString.
QString Word(WordId id, int language) {
  const std::string_view text = Text(id, language);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The suit marks as outlines, for the patterns of the purple design.
QPainterPath Suit(int suit, QPointF centre, qreal size) {
  // suit selects the shape modulo 4 (0 heart, 1 diamond, 2 club, 3 spade), so callers can pass
  // running counters. size is the full height, and s is half of it.
  QPainterPath path;
  const qreal s = size / 2;
  const qreal x = centre.x(), y = centre.y();
  switch (suit % 4) {
    case 0:  // heart
      path.moveTo(x, y + s);
      path.cubicTo(x - 2 * s, y - 0.2 * s, x - 0.8 * s, y - 1.6 * s, x, y - 0.5 * s);
      path.cubicTo(x + 0.8 * s, y - 1.6 * s, x + 2 * s, y - 0.2 * s, x, y + s);
      break;
    case 1:  // diamond
      path.moveTo(x, y - s);
      path.lineTo(x + 0.7 * s, y);
      path.lineTo(x, y + s);
      path.lineTo(x - 0.7 * s, y);
      path.closeSubpath();
      break;
    case 2:  // club
      path.addEllipse(QPointF(x, y - 0.45 * s), 0.42 * s, 0.42 * s);
      path.addEllipse(QPointF(x - 0.45 * s, y + 0.15 * s), 0.42 * s, 0.42 * s);
      path.addEllipse(QPointF(x + 0.45 * s, y + 0.15 * s), 0.42 * s, 0.42 * s);
      path.addRect(QRectF(x - 0.1 * s, y, 0.2 * s, s));
      break;
    default:  // spade
      path.moveTo(x, y - s);
      path.cubicTo(x + 2 * s, y + 0.4 * s, x + 0.6 * s, y + 1.2 * s, x, y + 0.4 * s);
      path.cubicTo(x - 0.6 * s, y + 1.2 * s, x - 2 * s, y + 0.4 * s, x, y - s);
      path.addRect(QRectF(x - 0.1 * s, y + 0.2 * s, 0.2 * s, 0.8 * s));
      break;
  }
  // simplified() merges the overlapping club circles and stems into one outline, so stroking shows
  // no inner lines.
  return path.simplified();
}

// A deep purple ground with a light from the upper left and faint suit marks.
QImage PurpleGround(int w, int h, int seed) {
  // The ground is opaque RGB32, since it is also stored as JPEG.
  QImage picture(w, h, QImage::Format_RGB32);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient runs from the top-left corner to a point 0.4 w along the bottom, lightest at the
  // top.
  QLinearGradient g(0, 0, w * 0.4, h);
  g.setColorAt(0, kPurple);
  g.setColorAt(1, kPurpleDark);
  p.fillRect(picture.rect(), g);
  QRadialGradient light(w * 0.2, h * 0.1, w * 0.7);
  light.setColorAt(0, QColor(255, 200, 255, 70));
  light.setColorAt(1, QColor(255, 200, 255, 0));
  p.fillRect(picture.rect(), light);
  p.setPen(QPen(QColor(220, 180, 255, 40), 1.2));
  p.setBrush(Qt::NoBrush);
  // Marks sit on a 56-pixel grid, with odd rows shifted by 28. The extra row and column cover the
  // right and bottom edges. k runs on from seed across the rows, so seed 1 starts with a diamond.
  for (int row = 0, k = seed; row * 56 < h + 56; ++row)
    for (int col = 0; col * 56 < w + 56; ++col, ++k) p.drawPath(Suit(k, QPointF(col * 56 + (row % 2) * 28, row * 56), 22));
  // A thin golden frame.
  p.setPen(QPen(QColor(kGold.red(), kGold.green(), kGold.blue(), 150), 2));
  p.drawRect(QRectF(3, 3, w - 6, h - 6));
  return picture;
}

void OutlinedText(QPainter& p, const QRectF& area, const QString& text, const QFont& font, QColor fill, QColor edge,
                  qreal edgeWidth) {
  QPainterPath path;
  const QFontMetricsF metrics(font);
  // Centres the text. It starts half its advance left of the centre, and the baseline drops by
  // half of ascent minus descent, so the glyph body sits on the middle.
  const QPointF origin(area.center().x() - metrics.horizontalAdvance(text) / 2,
                       area.center().y() + (metrics.ascent() - metrics.descent()) / 2);
  path.addText(origin, font, text);
  p.setRenderHint(QPainter::Antialiasing);
  // Round caps and joins keep the outline from spiking at sharp glyph corners.
  p.setPen(QPen(edge, edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(path);
}

// The title text, placed so that it sits on the ribbon of the red-ribbon design when drawn at
// (-5, -7) over a header whose ribbon starts at 105.
QImage TitleText(const QString& text) {
  QImage picture = Blank(kTitleW, kTitleH);
  QPainter p(&picture);
  QFont font = Font(30);
  const qreal width = QFontMetricsF(font).horizontalAdvance(text);
  // Text wider than 270 pixels at 30 px is shrunk in proportion, but never below 14 px. A
  // 360-pixel word gets 30*270/360 = 22 px.
  if (width > 270) font.setPixelSize(std::max(14, static_cast<int>(30 * 270 / width)));
  OutlinedText(p, QRectF(110, 10, 280, 86), text, font, QColor(255, 236, 150), QColor(70, 20, 20), 2.2);
  return picture;
}

// The concise grey design's title: 300 x 48, the word on a silver band.
QImage ConciseTitle(const QString& text) {
  QImage picture = Blank(300, 48);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 48);
  g.setColorAt(0, QColor(235, 235, 240));
  g.setColorAt(1, QColor(150, 150, 160));
  p.setPen(QPen(QColor(90, 90, 100), 1));
  p.setBrush(g);
  // The half-pixel offsets keep the 1-pixel border sharp on the 300-pixel width.
  p.drawRoundedRect(QRectF(0.5, 4.5, 299, 39), 8, 8);
  QFont font = Font(24);
  const qreal width = QFontMetricsF(font).horizontalAdvance(text);
  // Same shrink rule as the red-ribbon title, from 24 px with a floor of 12.
  if (width > 270) font.setPixelSize(std::max(12, static_cast<int>(24 * 270 / width)));
  OutlinedText(p, QRectF(0, 4, 300, 40), text, font, QColor(160, 20, 30), QColor(255, 255, 255), 1);
  return picture;
}

// A tall strip of suit marks in gold, for the side of the list windows.
QImage SideStrip(int seed) {
  QImage picture = Blank(40, 400);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // Horizontal fade from translucent purple at the left edge to transparent at the right.
  QLinearGradient g(0, 0, 40, 0);
  g.setColorAt(0, QColor(120, 50, 160, 220));
  g.setColorAt(1, QColor(60, 20, 90, 0));
  p.fillRect(picture.rect(), g);
  // Ten marks at 40-pixel steps fill the 400-pixel height, alternating lilac and gold; seed shifts
  // which shape comes first.
  for (int k = 0; k < 10; ++k) {
    p.setPen(QPen(QColor(90, 50, 0), 1));
    p.setBrush(k % 2 ? kGold : kLilac);
    p.drawPath(Suit(k + seed, QPointF(20, 20 + 40 * k), 22));
  }
  return picture;
}

// The animated icons: ten frames of a motif turning or pulsing.
using Motif = std::function<void(QPainter&, qreal phase)>;

// Frames lie side by side, kIconSize apart. Each frame gets the glow and then the motif in its own
// coordinates with phase i/kIconFrames. The last phase stops one step short of 1, so the loop
// joins its first frame.
QImage IconStrip(const Motif& motif) {
  QImage picture = Blank(kIconSize * kIconFrames, kIconSize);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < kIconFrames; ++i) {
    p.save();
    p.translate(kIconSize * i, 0);
    QRadialGradient glow(24, 24, 24);
    glow.setColorAt(0, QColor(255, 220, 255, 150));
    glow.setColorAt(1, QColor(255, 220, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QRectF(0, 0, 48, 48));
    motif(p, static_cast<qreal>(i) / kIconFrames);
    p.restore();
  }
  return picture;
}

void Gear(QPainter& p, QPointF centre, qreal r, qreal turn, QColor colour) {
  QPainterPath path;
  for (int k = 0; k < 16; ++k) {
    // Sixteen points alternate between 0.78 r and r, giving eight teeth; turn is a fraction of a
    // whole revolution.
    const qreal a = (turn + k / 16.0) * 2 * M_PI;
    const qreal rr = k % 2 ? r : r * 0.78;
    const QPointF pt(centre.x() + rr * std::cos(a), centre.y() + rr * std::sin(a));
    k ? path.lineTo(pt) : path.moveTo(pt);
  }
  path.closeSubpath();
  // The centre circle in the same path becomes a hole under the path's default odd-even fill.
  path.addEllipse(centre, r * 0.3, r * 0.3);
  p.setPen(QPen(colour.darker(180), 1.2));
  p.setBrush(colour);
  p.drawPath(path);
}

std::map<std::string, Motif> IconMotifs() {
  std::map<std::string, Motif> motifs;
  // The empty key yields the icon named GIcon48 with no suffix.
  motifs[""] = [](QPainter& p, qreal t) {  // the card fan of the about window
    for (int k = 0; k < 3; ++k) {
      p.save();
      p.translate(24, 40);
      // Three cards fan out at -25, 0 and 25 degrees and sway by up to 8 degrees. Suit(k) gives
      // heart, diamond and club, and the middle card's mark is black.
      p.rotate(-25 + 25 * k + 8 * std::sin(t * 2 * M_PI));
      p.setPen(QPen(QColor(60, 30, 80), 1));
      p.setBrush(QColor(250, 245, 255));
      p.drawRoundedRect(QRectF(-9, -32, 18, 28), 2, 2);
      p.setPen(Qt::NoPen);
      p.setBrush(k == 1 ? QColor(20, 20, 20) : QColor(200, 20, 40));
      p.drawPath(Suit(k, QPointF(0, -18), 9));
      p.restore();
    }
  };
  motifs["Opt"] = [](QPainter& p, qreal t) {
    // The big gear turns a quarter revolution per cycle; the small one turns the other way, 1.4
    // times as fast.
    Gear(p, QPointF(20, 20), 15, t / 4, kGold);
    Gear(p, QPointF(33, 33), 11, -t / 4 * 1.4, kLilac);
  };
  motifs["Pass"] = [](QPainter& p, qreal t) {
    p.setPen(QPen(QColor(70, 30, 10), 1.2));
    p.setBrush(QColor(150, 40, 50));
    p.drawRoundedRect(QRectF(10, 6, 28, 36), 3, 3);
    p.setPen(Qt::NoPen);
    // The glow's alpha is 140 at t = 0 and peaks at 255 when t = 0.5, since 115*sin(t*pi) reaches
    // 115 there.
    p.setBrush(QColor(kGold.red(), kGold.green(), kGold.blue(), 140 + static_cast<int>(115 * std::sin(t * M_PI))));
    p.drawEllipse(QRectF(17, 14, 14, 14));
    p.drawRect(QRectF(15, 32, 18, 2));
  };
  motifs["History"] = [](QPainter& p, qreal t) {
    p.setPen(QPen(QColor(60, 30, 80), 2));
    p.setBrush(QColor(250, 240, 255));
    p.drawEllipse(QRectF(6, 6, 36, 36));
    p.setPen(QPen(QColor(120, 30, 150), 2.5, Qt::SolidLine, Qt::RoundCap));
    const qreal a = t * 2 * M_PI - M_PI / 2;
    p.drawLine(QPointF(24, 24), QPointF(24 + 13 * std::cos(a), 24 + 13 * std::sin(a)));
    // The long hand makes a full turn per cycle. The short hand moves a twelfth as far, from an
    // offset of -1 radian.
    p.drawLine(QPointF(24, 24), QPointF(24 + 8 * std::cos(a / 12 - 1), 24 + 8 * std::sin(a / 12 - 1)));
  };
  // The key is spelt "COunt" here, while TitleWord's table uses "Count".
  motifs["COunt"] = [](QPainter& p, qreal t) {
    p.setPen(QPen(QColor(90, 50, 10), 2));
    p.drawLine(8, 14, 40, 14);
    p.drawLine(8, 24, 40, 24);
    p.drawLine(8, 34, 40, 34);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
      // Each row of beads slides by up to 10 pixels, the rows a third of a cycle apart.
      const qreal shift = 10 * std::fabs(std::sin((t + row / 3.0) * M_PI));
      for (int b = 0; b < 3; ++b) {
        p.setBrush(row == 1 ? kGold : kLilac);
        p.drawEllipse(QPointF(12 + 7 * b + shift, 14 + 10 * row), 3.5, 3.5);
      }
    }
  };
  motifs["Acc"] = [](QPainter& p, qreal t) {
    p.setPen(QPen(QColor(40, 20, 60), 1.5));
    p.setBrush(kLilac);
    p.drawEllipse(QRectF(16, 6, 16, 16));
    p.drawChord(QRectF(8, 24, 32, 34), 0, 180 * 16);
    // The small light fades in and out with |sin(t*pi)|, fully opaque at mid-cycle.
    p.setBrush(QColor(255, 230, 100, static_cast<int>(255 * std::fabs(std::sin(t * M_PI)))));
    p.drawEllipse(QRectF(34, 4, 10, 10));
  };
  const auto globe = [](QPainter& p, qreal t, QColor colour) {
    p.setPen(QPen(colour.darker(200), 1.5));
    p.setBrush(colour);
    p.drawEllipse(QRectF(8, 8, 32, 32));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 3; ++k) {
      // Meridian widths follow |cos|, three meridians a third of a cycle apart, so the globe seems
      // to spin.
      const qreal w = 32 * std::fabs(std::cos((t + k / 3.0) * M_PI));
      p.drawEllipse(QRectF(24 - w / 2, 8, w, 32));
    }
    p.drawLine(8, 24, 40, 24);
  };
  // Adv and WT share the globe motif and differ only in colour.
  motifs["Adv"] = [globe](QPainter& p, qreal t) { globe(p, t, QColor(230, 170, 60)); };
  motifs["WT"] = [globe](QPainter& p, qreal t) { globe(p, t, QColor(90, 150, 230)); };
  motifs["Chat"] = [](QPainter& p, qreal t) {
    p.setPen(QPen(QColor(40, 20, 60), 1.5));
    p.setBrush(QColor(250, 245, 255));
    p.drawRoundedRect(QRectF(4, 8, 32, 22), 8, 8);
    p.setBrush(kLilac);
    p.drawRoundedRect(QRectF(14, 22, 30, 20), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 30, 110));
    // Dots appear one by one: one dot for t below 0.25, two up to 0.5, and three from 0.5 on,
    // since int(4t) % 4 never exceeds 3 and k stops at 2.
    for (int k = 0; k < 3; ++k)
      if (k <= static_cast<int>(t * 4) % 4) p.drawEllipse(QPointF(21 + 8 * k, 32), 2.2, 2.2);
  };
  motifs["Speed"] = [](QPainter& p, qreal t) {
    p.setPen(QPen(QColor(40, 20, 60), 2));
    p.setBrush(QColor(250, 245, 255));
    p.drawPie(QRectF(4, 8, 40, 40), 0, 180 * 16);
    // The needle starts pointing left at angle pi and sweeps over the top as t grows toward 1.
    const qreal a = M_PI + t * M_PI;
    p.setPen(QPen(QColor(200, 30, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 28), QPointF(24 + 16 * std::cos(a), 28 + 16 * std::sin(a)));
  };
  motifs["Stat"] = [](QPainter& p, qreal t) {
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 4; ++k) {
      // Bars swing between 8 and 34 pixels high, all standing on y = 42, with phases 0.23 apart.
      const qreal h = 8 + 26 * std::fabs(std::sin((t + k * 0.23) * M_PI));
      p.setBrush(k % 2 ? kGold : kLilac);
      p.drawRect(QRectF(6 + 10 * k, 42 - h, 7, h));
    }
  };
  motifs["Tour"] = [](QPainter& p, qreal t) {
    p.setPen(QPen(QColor(110, 70, 0), 1.5));
    p.setBrush(kGold);
    // The chord from 180 degrees spanning 180 takes the lower half of the ellipse, forming the
    // cup's bowl.
    p.drawChord(QRectF(10, -6, 28, 36), 180 * 16, 180 * 16);
    p.drawRect(QRectF(21, 30, 6, 6));
    p.drawRect(QRectF(15, 36, 18, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, static_cast<int>(220 * std::fabs(std::sin(t * M_PI)))));
    p.drawEllipse(QPointF(18, 18), 2.5, 2.5);
  };
  return motifs;
}

// The touch effect: a ring of sparks that opens and fades, on a transparent ground.
QImage Touch() {
  QImage picture = Blank(kTouchFrameSize * kTouchFrames, kTouchFrameSize);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < kTouchFrames; ++i) {
    // t runs from 1/n to 1, so the first frame already shows a small ring. Alpha falls to 255*0.2
    // = 51 by the last frame.
    const qreal t = (i + 1.0) / kTouchFrames;
    // Each frame's centre lies 50 pixels into its cell along both axes.
    const QPointF c(kTouchFrameSize * i + 50, 50);
    const int alpha = static_cast<int>(255 * (1 - 0.8 * t));
    p.setPen(QPen(QColor(255, 210, 90, alpha), 3 - 2 * t));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 10 + 36 * t, 10 + 36 * t);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 8; ++k) {
      // Eight sparks rotate by t radians as they spread from 8 to 48 pixels out and shrink from 4
      // toward 1.5.
      const qreal a = k * M_PI / 4 + t;
      p.setBrush(QColor(k % 2 ? 255 : 200, k % 2 ? 240 : 120, 255, alpha));
      p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * (8 + 40 * t), 4 - 2.5 * t, 4 - 2.5 * t);
    }
  }
  return picture;
}

// The seven animations of the purple design, 120 x 120: falling cards, suit marks circling and
// a glitter, each in its own colours.
QByteArray Animation(int which) {
  QList<QImage> frames;
  // 24 frames at 80 ms each make a loop of 1.92 seconds.
  const int count = 24;
  for (int i = 0; i < count; ++i) {
    const qreal t = static_cast<qreal>(i) / count;
    QImage frame = PurpleGround(120, 120, which);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 4; ++k) {
      // which/7 offsets both the orbit angle and the radius pulse, so the animations start at
      // different points; r swings between 16 and 36.
      const qreal a = (t + k / 4.0 + which / 7.0) * 2 * M_PI;
      const qreal r = 26 + 10 * std::sin((t + which / 7.0) * 2 * M_PI);
      const QPointF c(60 + r * std::cos(a), 60 + r * std::sin(a));
      p.setPen(QPen(QColor(60, 20, 60), 1));
      p.setBrush(QColor(250, 245, 255));
      p.drawRoundedRect(QRectF(c.x() - 12, c.y() - 16, 24, 32), 3, 3);
      p.setPen(Qt::NoPen);
      p.setBrush(k % 2 ? QColor(20, 20, 20) : QColor(200, 20, 40));
      p.drawPath(Suit(k + which, c, 14));
    }
    QRadialGradient glow(60, 60, 18);
    // The glow hue steps by 50 degrees per animation: 0, 50, ... 300 for which 0..6.
    glow.setColorAt(0, QColor::fromHsv((which * 50) % 360, 120, 255, 230));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(60, 60), 18, 18);
    frames << frame;
  }
  // No clear colour is passed, so the GIF stays fully opaque over its purple ground.
  return EncodeGif(frames, 80);
}

// The words of each window's title.
WordId TitleWord(std::string_view stem) {
  // Maps each window stem to its title word; at() throws std::out_of_range for a stem the map
  // lacks.
  static const std::map<std::string_view, WordId> words = {
      {"About", WordId::About},           {"Acc1", WordId::AccountCaption},   {"Adv", WordId::Title},
      {"Chat", WordId::Chat},             {"Count", WordId::GeneralScore},    {"EndG", WordId::CompletionOfGame},
      {"History", WordId::HistoryOfGames}, {"Opt", WordId::Options},          {"Pass", WordId::PassportCaption},
      {"Pw", WordId::EnterPassword},      {"Radio", WordId::Radio},           {"ServerW", WordId::LanServerClient},
      {"Speed", WordId::ChoiceOfSpeed},   {"Stat", WordId::WorldTopTen},      {"TopTen", WordId::TopTen},
      {"Tour", WordId::TopCategoryTournament}, {"Wait", WordId::PleaseWait},
  };
  return words.at(stem);
}

}  // namespace

void MakeGraphicsPack(ResourceList& out) {
  // One language of each picture code: the others share the English pictures.
  std::vector<std::pair<QString, int>> codes;
  // Keeps the first language of each picture code in language order. That language's words are
  // drawn into the titles for the code.
  for (int language = 0; language < kLanguageCount; ++language) {
    const std::string_view c = LanguageOf(language).pictureCode;
    const QString code = QString::fromLatin1(c.data(), static_cast<qsizetype>(c.size()));
    bool seen = false;
    for (const auto& known : codes) seen = seen || known.first == code;
    if (!seen) codes.emplace_back(code, language);
  }
  const int windows = static_cast<int>(std::size(kWindowPictures));
  // One parallel task runs per window; the window index w also seeds its ground and side strip.
  ParallelFor(windows, [&](int w) {
    const WindowPictureNames& window = kWindowPictures[w];
    const QString stem = QString::fromLatin1(window.stem.data(), static_cast<qsizetype>(window.stem.size()));
    // Grounds are JPEG at quality 85, while titles and strips need transparency and are PNG.
    out.AddJpeg(QStringLiteral("GForm") + stem, PurpleGround(kFormW, kFormH, w), 85);
    for (const auto& [code, language] : codes) {
      // Titles are named GForm + stem + picture code, with the word in upper case.
      out.AddPng(QStringLiteral("GForm") + stem + code, TitleText(Word(TitleWord(window.stem), language).toUpper()));
      // Only the Opt window adds the concise silver Options title, keeping the word's own case.
      if (window.stem == "Opt") out.AddPng(QStringLiteral("Options") + code, ConciseTitle(Word(WordId::Options, language)));
    }
    // The side strip, drawn only for windows that ask for it, is named GForm + stem + L.
    if (window.strip) out.AddPng(QStringLiteral("GForm") + stem + QLatin1Char('L'), SideStrip(w));
  });
  // Icons are painted one after another, outside any parallel section.
  for (const auto& [icon, motif] : IconMotifs())
    out.AddPng(QStringLiteral("GIcon48") + QString::fromStdString(icon), IconStrip(motif));
  // The large background uses seed 0 for its pattern of marks.
  out.AddJpeg(QStringLiteral("BGLilu"), PurpleGround(1520, 1000, 0), 85);
  out.AddPng(QStringLiteral("GTouch"), Touch());
  ParallelFor(kPackAnimations, [&](int k) {
    // Animations are named by index as GifA, GifB and so on.
    out.Add(QStringLiteral("Gif") + QLatin1Char(static_cast<char>('A' + k)), Animation(k));
  });
}

}  // namespace corvane::assets
