/*
 * Draws the pictures of the calendar cards and adds them as PNG resources: the blank page, twelve
 * zodiac signs, twelve animal emblems and a table of holiday emblems. Emblem is the shared
 * builder; it fills a gradient panel and can add a flag and a centred glyph. Ribbon and Egg paint
 * over an empty emblem, and all text is drawn as filled paths through Centred. After adding the
 * holidays, MakeCalendarPack checks each holiday row's picture name against what it made and
 * throws on the first missing one.
 */
#include "assets/gen/calendar_pack.h"
#include "assets/gen/canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <set>
#include <stdexcept>
#include <string>

#include "extras/calendar_rules.h"

namespace corvane::assets {
namespace {

constexpr int kCardW = 60, kCardH = 100;
// The picture of cards 2 to 8 sits at (3, 27) and fills the card below its top band.
constexpr int kPictureW = 54, kPictureH = 70;
constexpr int kZodiacSize = 26;

QFont Font(int pixels, const char* family = "DejaVu Sans") {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixels);
  font.setBold(true);
  return font;
}

void Centred(QPainter& p, const QRectF& area, const QString& text, const QFont& font, QColor colour) {
  QPainterPath path;
  const QFontMetricsF metrics(font);
  // The text's advance is centred horizontally, and the baseline sits (ascent - descent) / 2 below
  // the centre so the glyph's height is centred; ascent 20 and descent 5 put it 7.5 pixels below.
  const QPointF origin(area.center().x() - metrics.horizontalAdvance(text) / 2,
                       area.center().y() + (metrics.ascent() - metrics.descent()) / 2);
  // Filling a path with no pen gives solid text in the brush colour with antialiased edges.
  path.addText(origin, font, text);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(path);
}

// A tear-off calendar page: cream paper, a red band with two rings at the top.
QImage Base() {
  QImage card = Blank(kCardW, kCardH);
  QPainter p(&card);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(110, 90, 60), 1));
  p.setBrush(QColor(252, 248, 232));
  p.drawRoundedRect(QRectF(0.5, 0.5, kCardW - 1, kCardH - 1), 4, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(185, 30, 35));
  // The red band is 11 pixels high, from y 1 to 12.
  p.drawRoundedRect(QRectF(1, 1, kCardW - 2, 11), 3, 3);
  p.setBrush(QColor(90, 90, 95));
  // The rings are centred at x 16 and x 44, 16 pixels from each side.
  p.drawEllipse(QRectF(13, 3, 6, 6));
  p.drawEllipse(QRectF(41, 3, 6, 6));
  return card;
}

// A framed panel with a glyph; the panel may carry a flag behind it.
QImage Emblem(QColor ground, const QString& glyph, QColor ink, const char* flag = nullptr, int glyphPixels = 34,
              const char* family = "DejaVu Sans") {
  QImage picture = Blank(kPictureW, kPictureH);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, kPictureH);
  g.setColorAt(0, ground.lighter(130));
  g.setColorAt(1, ground);
  p.setPen(QPen(ground.darker(150), 1));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(0.5, 0.5, kPictureW - 1, kPictureH - 1), 5, 5);
  // A missing flag file throws, which stops the build instead of leaving a blank panel.
  if (flag) {
    QImage f(QStringLiteral("/usr/share/flags/countries/16x11/%1.png").arg(QLatin1String(flag)));
    if (f.isNull()) throw std::runtime_error(std::string("no flag picture for ") + flag);
    // The flag is stretched into a 44 by 30 box near the top and then framed.
    p.drawImage(QRectF(5, 6, 44, 30), f.convertToFormat(QImage::Format_ARGB32));
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5, 6, 44, 30));
  }
  // With a flag, the glyph moves to the 32-pixel band below it and its size is fixed at 24,
  // whatever glyphPixels says.
  const QRectF glyphArea = flag ? QRectF(0, 38, kPictureW, 32) : QRectF(0, 0, kPictureW, kPictureH);
  // An empty glyph draws nothing, which Ribbon and Egg rely on.
  if (!glyph.isEmpty()) Centred(p, glyphArea, glyph, Font(flag ? 24 : glyphPixels, family), ink);
  return picture;
}

// The ribbon of St. George: black and orange stripes.
QImage Ribbon() {
  QImage picture = Emblem(QColor(235, 225, 200), QString(), Qt::black);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // Drawing is centred on the picture and tilted 35 degrees anticlockwise.
  p.translate(kPictureW / 2.0, kPictureH / 2.0);
  p.rotate(-35);
  // Five 6-pixel stripes span -15 to 15 around the centre: the even ones black and the odd ones
  // orange, so three black and two orange.
  for (int k = 0; k < 5; ++k) p.fillRect(QRectF(-40, -15 + k * 6, 80, 6), k % 2 ? QColor(235, 120, 20) : Qt::black);
  return picture;
}

// An Easter egg with a band.
QImage Egg() {
  QImage picture = Emblem(QColor(120, 170, 90), QString(), Qt::black);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(110, 20, 20), 1));
  p.setBrush(QColor(200, 35, 40));
  // The egg is 30 wide from x 12, so it is centred in the 54-pixel picture.
  p.drawEllipse(QRectF(12, 12, 30, 44));
  p.setPen(QPen(QColor(250, 210, 60), 3));
  p.drawLine(QPointF(13, 36), QPointF(41, 36));
  return picture;
}

// Takes one UTF-16 unit, so only characters that fit in one unit can be given.
QString Glyph(char16_t c) { return QString(QChar(c)); }

}  // namespace

void MakeCalendarPack(ResourceList& out) {
  out.AddPng(QStringLiteral("R_BASE"), Base());
  for (int sign = 0; sign < 12; ++sign) {
    QImage picture = Blank(kZodiacSize, kZodiacSize);
    QPainter p(&picture);
    // The twelve signs are consecutive code points from 0x2648, with sign 0 first.
    Centred(p, QRectF(0, 0, kZodiacSize, kZodiacSize), Glyph(static_cast<char16_t>(0x2648 + sign)), Font(22),
            QColor(30, 50, 140));
    // The painter is ended before the picture is handed to AddPng.
    p.end();
    out.AddPng(QString::fromStdString(ZodiacPictureName(sign)), picture);
  }
  // The animals as their Chinese characters, rat first.
  const char16_t animals[] = u"鼠牛虎兔龙蛇马羊猴鸡狗猪";
  // Each animal is one UTF-16 unit of the array, index 0 to 11; the terminator at index 12 is
  // never read.
  for (int animal = 0; animal < 12; ++animal) {
    const std::string_view name = AnimalPictureName(animal);
    out.AddPng(
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
        Emblem(QColor(190, 30, 30), Glyph(animals[animal]), QColor(250, 210, 70), nullptr, 36, "WenQuanYi Micro Hei"));
  }
  struct Drawn {
    const char* name;
    QImage picture;
  };
  // The whole table is built before anything is added, so a missing flag throws before any holiday
  // picture reaches out; the base, zodiac and animal pictures are already added by then.
  const Drawn holidays[] = {
      {"R_NEWYEAR", Emblem(QColor(40, 90, 170), Glyph(u'\u2744'), Qt::white)},
      {"R_CLUB000", Emblem(QColor(30, 110, 60), Glyph(u'\u2663'), QColor(250, 230, 150))},
      {"R_USAFLAG", Emblem(QColor(230, 230, 240), Glyph(u'\u2605'), QColor(30, 40, 120), "us")},
      {"R_USABLAG", Emblem(QColor(190, 120, 50), Glyph(u'\u2766'), QColor(90, 40, 10))},
      {"R_USAPATR", Emblem(QColor(60, 150, 60), Glyph(u'\u2618'), QColor(240, 250, 220))},
      {"R_USA4JUL", Emblem(QColor(20, 30, 80), Glyph(u'\u2737'), QColor(240, 60, 60), "us")},
      {"R_USAELVI", Emblem(QColor(60, 60, 70), Glyph(u'\u266A'), QColor(250, 210, 80))},
      {"R_RUSFLAG", Emblem(QColor(230, 230, 240), Glyph(u'\u2605'), QColor(180, 30, 30), "ru")},
      {"R_RUSZNAN", Emblem(QColor(70, 110, 170), Glyph(u'\u270E'), QColor(250, 240, 200))},
      {"R_RUSORDN", Emblem(QColor(200, 160, 40), Glyph(u'\u2605'), QColor(180, 20, 20))},
      {"R_RUSGEOR", Ribbon()},
      {"R_LOVE000", Emblem(QColor(250, 190, 200), Glyph(u'\u2665'), QColor(200, 20, 40))},
      {"R_8MARCH0", Emblem(QColor(240, 200, 220), QStringLiteral("8"), QColor(190, 30, 90))},
      {"R_1April0", Emblem(QColor(250, 220, 60), Glyph(u'\u263A'), QColor(120, 60, 10))},
      {"R_1May000", Emblem(QColor(200, 40, 40), Glyph(u'\u273F'), QColor(250, 240, 220))},
      {"R_BABY000", Emblem(QColor(120, 200, 240), Glyph(u'\u2600'), QColor(250, 210, 40))},
      {"R_ISPFLAG", Emblem(QColor(240, 200, 60), Glyph(u'\u2605'), QColor(170, 20, 20), "es")},
      {"R_FRAFLAG", Emblem(QColor(230, 230, 240), Glyph(u'\u2605'), QColor(30, 50, 140), "fr")},
      {"R_FRAMUS0", Emblem(QColor(230, 230, 240), Glyph(u'\u266B'), QColor(30, 50, 140), "fr")},
      {"R_DEUFLAG", Emblem(QColor(230, 230, 240), Glyph(u'\u2605'), QColor(30, 30, 30), "de")},
      {"R_ENGFLAG", Emblem(QColor(230, 230, 240), Glyph(u'\u2605'), QColor(30, 40, 110), "gb")},
      {"R_WAR0000", Emblem(QColor(110, 120, 110), Glyph(u'\u262E'), Qt::white)},
      {"R_ALLPROG",
       Emblem(QColor(30, 30, 35), QStringLiteral("{ }"), QColor(80, 230, 110), nullptr, 22, "DejaVu Sans Mono")},
      {"R_OLD0000", Emblem(QColor(170, 140, 200), Glyph(u'\u2615'), QColor(70, 40, 20))},
      {"R_TEACHER", Emblem(QColor(50, 90, 60), QStringLiteral("A"), Qt::white)},
      {"R_HALLO00", Emblem(QColor(230, 120, 20), Glyph(u'\u263D'), QColor(40, 20, 10))},
      {"R_PASHA00", Egg()},
      {"R_PRAKRES", Emblem(QColor(80, 60, 130), Glyph(u'\u2626'), QColor(250, 210, 80))},
      {"R_KATKRES", Emblem(QColor(120, 40, 60), Glyph(u'\u271D'), QColor(250, 220, 120))},
      {"R_ROGDEST", Emblem(QColor(20, 30, 80), Glyph(u'\u2605'), QColor(250, 220, 90))},
  };
  // Names of the holidays added, kept for the check below.
  std::set<std::string> made;
  for (const Drawn& h : holidays) {
    out.AddPng(QString::fromLatin1(h.name), h.picture);
    made.insert(h.name);
  }
  // Every picture the holiday table names is drawn; a forgotten one stops the build.
  for (int row = 1; row <= kHolidayRows; ++row) {
    const std::string picture(SplitHolidayRow(row).picture);
    // The exception names the first missing picture.
    if (!made.count(picture)) throw std::runtime_error("no calendar picture " + picture);
  }
}

}  // namespace corvane::assets
