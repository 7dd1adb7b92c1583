/*
 * Draws the built-in pictures with QPainter and adds them to a ResourceList as PNGs, plus one JPEG
 * background. The pictures are titles, club plaques, boards, clocks, cursors, medals, faces,
 * signal lamps and similar items, and the flags are loaded from system files. Each helper in the
 * anonymous namespace returns a finished QImage, starting from Blank, and keeps no state between
 * calls. MakePictures calls the helpers in turn and chooses every name, size and colour. Pictures
 * that carry language text take it from the word table and are drawn once per distinct picture
 * code. Animated cursors and signal lamps are strips of 32-pixel frames built by Strip.
 */
#include "assets/gen/pictures.h"

#include <QFile>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <functional>

#include <stdexcept>
#include "words/word_table.h"

#include "assets/gen/backgrounds.h"
#include "assets/gen/canvas.h"

namespace corvane::assets {
namespace {

// Sizing the font in pixels rather than points ties the text size to the image size, whatever the
// screen's resolution.
QFont Font(int pixels, bool bold = true, const char* family = "DejaVu Sans") {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Text with a dark outline, as on the title pictures.
void OutlinedText(QPainter& p, const QRectF& area, const QString& text, const QFont& font, QColor fill, QColor edge,
                  qreal edgeWidth) {
  QPainterPath path;
  const QFontMetricsF metrics(font);
  const qreal width = metrics.horizontalAdvance(text);
  // The text is centred horizontally by its advance, and its baseline is offset by half of ascent
  // minus descent around the area's vertical centre. Turning the text into a path lets one
  // drawPath stroke the outline with the pen and fill the letters with the brush.
  const QPointF origin(area.center().x() - width / 2, area.center().y() + (metrics.ascent() - metrics.descent()) / 2);
  path.addText(origin, font, text);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(edge, edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(path);
}

// The title and club pictures carry the word table's texts, for the languages with pictures
// of their own (the others show the English ones).
QString Word(WordId id, int language) {
  // Text returns a UTF-8 string_view. It is converted with its explicit length, so no terminating
  // zero is needed.
  const std::string_view text = Text(id, language);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString PictureCode(int language) {
  // Languages that share a picture code share one set of pictures, and MakePictures skips any code
  // it has already drawn.
  const std::string_view code = LanguageOf(language).pictureCode;
  return QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
}

// The title picture is mainly red so that every title colour variant shows a change.
QImage Title(int language) {
  QImage picture = Blank(420, 110);
  QPainter p(&picture);
  // The name fills the top 78 pixels and the localised subtitle fills a 34-pixel band starting at
  // y 74, so the two bands overlap by four pixels.
  OutlinedText(p, QRectF(0, 0, 420, 78), QStringLiteral("Corvane"), Font(66), QColor(210, 30, 30), QColor(60, 0, 0), 3);
  OutlinedText(p, QRectF(0, 74, 420, 34), Word(WordId::CardGame, language), Font(24, false), QColor(230, 180, 40),
               QColor(60, 30, 0), 1.5);
  return picture;
}

QImage Plaque(const QString& text, QColor colour) {
  QImage picture = Blank(300, 60);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // A vertical gradient runs from a lighter to a darker shade of the given colour, under a gold
  // rim.
  QLinearGradient g(0, 0, 0, 60);
  g.setColorAt(0, colour.lighter(140));
  g.setColorAt(1, colour.darker(140));
  p.setPen(QPen(QColor(230, 190, 60), 3));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(2, 2, 296, 56), 14, 14);
  OutlinedText(p, QRectF(0, 0, 300, 60), text, Font(28), QColor(255, 235, 160), QColor(60, 20, 0), 1.5);
  return picture;
}

QImage Flag(const char* country) {
  // Flags are read by lower-case country code from a system folder of 16×11 PNGs, and a missing
  // file throws. Nearest-neighbour scaling to exactly twice the size keeps the pixels sharp.
  QImage flag(QStringLiteral("/usr/share/flags/countries/16x11/%1.png").arg(QLatin1String(country)));
  if (flag.isNull()) throw std::runtime_error(std::string("no flag picture for ") + country);
  return flag.convertToFormat(QImage::Format_ARGB32).scaled(32, 22, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage Board(int w, int h, QColor colour) {
  QImage picture = Blank(w, h);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(255, 252, 235));
  g.setColorAt(1, QColor(225, 215, 185));
  // The rim width grows with the image width, with a minimum of 2. A board 155 wide gets 2 and one
  // 310 wide gets 5; the corner radius is w/16.
  p.setPen(QPen(colour, std::max(2, w / 60)));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), w / 16.0, w / 16.0);
  return picture;
}

QImage PointingHand(bool up) {
  QImage picture = Blank(32, 32);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // Mirrors vertically about y 16 (y becomes 32 − y), so the down hand is the up hand flipped.
  if (!up) p.setTransform(QTransform(1, 0, 0, -1, 0, 32));
  p.setPen(QPen(QColor(80, 40, 10), 1.5));
  p.setBrush(QColor(250, 210, 160));
  p.drawRoundedRect(QRectF(13, 3, 6, 16), 3, 3);   // finger
  p.drawRoundedRect(QRectF(8, 14, 17, 15), 5, 5);  // palm
  return picture;
}

QImage Coins() {
  QImage picture = Blank(48, 40);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // Four coins, each 3 pixels right of and 6 pixels above the one before it. Later coins are
  // painted on top, so the pile rises to the right.
  for (int i = 0; i < 4; ++i) {
    QRadialGradient g(20 + i * 3, 28 - i * 6, 16);
    g.setColorAt(0, QColor(255, 235, 120));
    g.setColorAt(1, QColor(190, 140, 20));
    p.setPen(QPen(QColor(120, 80, 0), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(8 + i * 3, 22 - i * 6, 30, 14));
  }
  return picture;
}

QImage NamePlate(QColor colour) {
  QImage picture = Blank(160, 20);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 20);
  g.setColorAt(0, colour.lighter(150));
  g.setColorAt(0.5, colour);
  g.setColorAt(1, colour.darker(150));
  p.setPen(QPen(colour.darker(200), 1));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(0.5, 0.5, 159, 19), 9, 9);
  return picture;
}

// Seven-segment digits of the menu clock.
QImage ClockDigit(int digit) {
  // Bit i of a digit's entry lights bars[i]. Unlit bars are still drawn in a dim, translucent
  // green. digit must be 0 to 9 because it indexes the table directly.
  static const std::array<int, 10> segments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  QImage picture = Blank(24, 40);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const std::array<QRectF, 7> bars = {QRectF(5, 2, 14, 4),  QRectF(18, 5, 4, 14), QRectF(18, 21, 4, 14),
                                      QRectF(5, 34, 14, 4), QRectF(2, 21, 4, 14), QRectF(2, 5, 4, 14),
                                      QRectF(5, 18, 14, 4)};
  for (int i = 0; i < 7; ++i) {
    const bool on = (segments[static_cast<std::size_t>(digit)] >> i) & 1;
    p.setPen(Qt::NoPen);
    p.setBrush(on ? QColor(60, 230, 90) : QColor(40, 70, 45, 90));
    p.drawRoundedRect(bars[static_cast<std::size_t>(i)], 2, 2);
  }
  return picture;
}

// An analogue clock face in one of the seven styles, showing ten past ten.
QImage ClockFace(QColor rim, QColor face, int size, int style) {
  QImage picture = Blank(size, size);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(size / 2.0, size / 2.0);
  // The rim's stroke lies half outside its outline: the outline keeps half a stroke and a
  // pixel from the edge, so no side of the rim is cut off.
  const qreal rimWidth = size / 16.0;
  // For size 160, rimWidth is 10 and r is 80 − 5 − 1 = 74.
  const qreal r = size / 2.0 - rimWidth / 2 - 1;
  QRadialGradient g(c, r);
  g.setColorAt(0, face.lighter(120));
  g.setColorAt(1, face.darker(110));
  p.setPen(QPen(rim, rimWidth));
  p.setBrush(g);
  // Odd styles give a round face and even styles a rounded square, so the seven clocks alternate.
  if (style % 2)
    p.drawEllipse(c, r, r);
  else
    p.drawRoundedRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), size / 6.0, size / 6.0);
  p.setPen(QPen(rim.darker(150), std::max(1.0, size / 50.0)));
  // Twelve hour marks every 30 degrees, drawn from 0.75 to 0.88 of the radius.
  for (int i = 0; i < 12; ++i) {
    const qreal a = i * M_PI / 6;
    p.drawLine(QPointF(c.x() + std::cos(a) * r * 0.75, c.y() + std::sin(a) * r * 0.75),
               QPointF(c.x() + std::cos(a) * r * 0.88, c.y() + std::sin(a) * r * 0.88));
  }
  p.setPen(QPen(QColor(20, 20, 20), size / 28.0, Qt::SolidLine, Qt::RoundCap));
  // The hour hand points up and to the left and the minute hand up and to the right, both 30
  // degrees above horizontal. At 0.45 r and 0.7 r long, they show ten past ten.
  p.drawLine(c, QPointF(c.x() - r * 0.45 * std::cos(M_PI / 6), c.y() - r * 0.45 * std::sin(M_PI / 6)));
  p.drawLine(c, QPointF(c.x() + r * 0.7 * std::cos(M_PI / 6), c.y() - r * 0.7 * std::sin(M_PI / 6)));
  return picture;
}

QImage TurnClock(QColor colour) {
  QImage picture = Blank(48, 48);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour.darker(170), 3));
  p.setBrush(colour);
  p.drawEllipse(QRectF(4, 6, 40, 40));
  p.setBrush(QColor(250, 250, 245));
  p.drawEllipse(QRectF(9, 11, 30, 30));
  p.setBrush(colour.darker(130));
  p.drawRect(QRectF(20, 0, 8, 6));
  return picture;
}

// An arrow pointer: the normal cursor.
QImage Arrow() {
  QImage picture = Blank(32, 32);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // The outline starts at (1,1), so half the 1.2-pixel pen still falls inside the image at the
  // tip.
  QPolygonF arrow{{1, 1}, {1, 22}, {6, 17}, {10, 26}, {13, 25}, {9, 16}, {16, 16}};
  // The program's own arrow is the red one of the "Red mouse cursor" option.
  p.setPen(QPen(QColor(70, 0, 0), 1.2));
  p.setBrush(QColor(215, 30, 30));
  p.drawPolygon(arrow);
  return picture;
}

// Animated cursors are kept as a strip of square frames side by side.
QImage Strip(int frames, const std::function<void(QPainter&, int)>& draw) {
  // Frame i is drawn with the origin moved to x 32·i, inside save and restore, so a transform or
  // pen set by one frame does not carry into the next. For example, 8 frames give a 256×32 image.
  QImage picture = Blank(32 * frames, 32);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < frames; ++i) {
    p.save();
    p.translate(32 * i, 0);
    draw(p, i);
    p.restore();
  }
  return picture;
}

QImage Medal() {
  QImage picture = Blank(96, 128);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 30, 40));
  // Two crossing quadrilaterals, red and blue, form the ribbon above the disc; they are drawn
  // first so the disc covers their lower ends.
  p.drawPolygon(QPolygonF{{30, 0}, {48, 0}, {60, 50}, {42, 50}});
  p.setBrush(QColor(30, 60, 170));
  p.drawPolygon(QPolygonF{{66, 0}, {48, 0}, {36, 50}, {54, 50}});
  QRadialGradient g(40, 78, 40);
  g.setColorAt(0, QColor(255, 240, 150));
  g.setColorAt(1, QColor(190, 140, 20));
  p.setPen(QPen(QColor(130, 90, 0), 3));
  p.setBrush(g);
  p.drawEllipse(QRectF(14, 50, 68, 68));
  OutlinedText(p, QRectF(14, 50, 68, 68), QString(QChar(u'\u2605')), Font(44), QColor(255, 250, 210),
               QColor(130, 90, 0), 1.5);
  return picture;
}

QImage Place(int place) {
  QImage picture = Blank(96, 96);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // Places 1 to 3 get gold, silver and bronze tones; every other place is blue.
  const QColor colour = place == 1   ? QColor(230, 180, 30)
                        : place == 2 ? QColor(180, 185, 195)
                        : place == 3 ? QColor(190, 110, 50)
                                     : QColor(60, 120, 190);
  QRadialGradient g(40, 40, 50);
  g.setColorAt(0, colour.lighter(140));
  g.setColorAt(1, colour.darker(130));
  p.setPen(QPen(colour.darker(170), 3));
  p.setBrush(g);
  p.drawEllipse(QRectF(4, 4, 88, 88));
  // Place 10 has two digits, so it uses a 40-pixel font instead of 50 to fit the 88-pixel disc.
  OutlinedText(p, QRectF(4, 4, 88, 88), QString::number(place), Font(place == 10 ? 40 : 50), Qt::white,
               colour.darker(200), 2);
  return picture;
}

QImage Account() {
  QImage picture = Blank(48, 48);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(30, 60, 120), 2));
  p.setBrush(QColor(90, 140, 210));
  p.drawEllipse(QRectF(15, 4, 18, 18));
  // Qt angles are in sixteenths of a degree, so 0 to 180·16 draws the upper half of an ellipse
  // centred at y 44. This forms the shoulders below the head.
  p.drawChord(QRectF(6, 24, 36, 40), 0, 180 * 16);
  return picture;
}

QImage Face(bool male) {
  QImage picture = Blank(96, 120);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(picture.rect(), QColor(220, 225, 235));
  p.setPen(Qt::NoPen);
  p.setBrush(male ? QColor(90, 110, 150) : QColor(170, 90, 130));
  p.drawEllipse(QRectF(26, 18, 44, 50));
  p.drawChord(QRectF(10, 72, 76, 90), 0, 180 * 16);
  return picture;
}

// A small head and shoulders for the rows of the top tens and the chat.
QImage SmallFace(bool male) {
  QImage picture = Blank(16, 16);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colour = male ? QColor(50, 90, 170) : QColor(200, 60, 130);
  p.setPen(QPen(colour.darker(160), 1));
  p.setBrush(QColor(250, 215, 180));
  p.drawEllipse(QRectF(4.5, 1.5, 7, 8));
  p.setBrush(colour);
  p.drawChord(QRectF(1.5, 10, 13, 12), 0, 180 * 16);
  if (!male) {
    p.setPen(QPen(colour, 1.6));
    // Only the female figure gets a short arc over the head.
    p.drawArc(QRectF(3.5, 0.5, 9, 9), 20 * 16, 140 * 16);
  }
  return picture;
}

// A signal lamp in four frames (the beam turns) for the news and chat signals of the menu.
QImage Siren(QColor colour) {
  // Frame i turns a translucent 50-degree beam by a further 90 degrees from its 45-degree start,
  // so four frames go once round the lamp.
  return Strip(4, [colour](QPainter& p, int i) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor beam = colour.lighter(150);
    beam.setAlpha(110);
    p.setBrush(beam);
    p.drawPie(QRectF(0, 0, 32, 32), (i * 90 + 45) * 16, 50 * 16);
    p.setPen(QPen(colour.darker(180), 1));
    p.setBrush(colour);
    p.drawChord(QRectF(9, 8, 14, 18), 0, 180 * 16);
    p.drawRect(QRectF(9, 17, 14, 6));
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(7, 23, 18, 5));
  });
}

// "NEW" on a small red tag, for chat messages not seen yet.
QImage NewTag() {
  QImage picture = Blank(28, 14);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(210, 30, 30));
  p.drawRoundedRect(QRectF(0, 0, 28, 14), 3, 3);
  // Starts from the painter's default font and changes only its size and weight.
  QFont font = p.font();
  font.setPixelSize(10);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, 28, 14), Qt::AlignCenter, QStringLiteral("NEW"));
  return picture;
}

QImage Lamp(QColor colour) {
  QImage picture = Blank(24, 24);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient centre lies above and to the left of the disc centre (12,12), giving an
  // off-centre highlight.
  QRadialGradient g(9, 9, 12);
  g.setColorAt(0, colour.lighter(170));
  g.setColorAt(1, colour.darker(120));
  p.setPen(QPen(colour.darker(200), 1));
  p.setBrush(g);
  p.drawEllipse(QRectF(2, 2, 20, 20));
  return picture;
}

QImage Star(QColor colour) {
  QImage picture = Blank(32, 32);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // Ten points alternate between the outer radius 15 and the inner radius 6.5, starting straight
    // up at −90 degrees. The centre at y 16.5 moves the star half a pixel down.
    const qreal a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 6.5 : 15;
    star << QPointF(16 + std::cos(a) * r, 16.5 + std::sin(a) * r);
  }
  p.setPen(QPen(colour.darker(180), 1.2));
  p.setBrush(colour);
  p.drawPolygon(star);
  return picture;
}

}  // namespace

void MakePictures(ResourceList& out) {
  QStringList drawn;
  // Walks every language but draws each picture code only once. Names are a prefix followed by the
  // code.
  for (int language = 0; language < kLanguageCount; ++language) {
    const QString code = PictureCode(language);
    if (drawn.contains(code)) continue;
    drawn << code;
    out.AddPng(QStringLiteral("Cap") + code, Title(language));
    out.AddPng(QStringLiteral("Elite") + code, Plaque(Word(WordId::EliteClub, language), QColor(170, 30, 30)));
    out.AddPng(QStringLiteral("Net__") + code, Plaque(Word(WordId::NetworkClub, language), QColor(180, 40, 20)));
  }
  const std::array<std::pair<const char*, const char*>, 10> flags = {{{"Eng", "gb"},
                                                                      {"Rus", "ru"},
                                                                      {"Deu", "de"},
                                                                      {"Fra", "fr"},
                                                                      {"Spa", "es"},
                                                                      {"Chi", "cn"},
                                                                      {"Ita", "it"},
                                                                      {"Cze", "cz"},
                                                                      {"Jap", "jp"},
                                                                      {"Kor", "kr"}}};
  // Each flag is stored as FlagO plus the resource code and loaded by the paired country name; any
  // missing file stops the run.
  for (const auto& [code, country] : flags) out.AddPng(QStringLiteral("FlagO") + QLatin1String(code), Flag(country));

  // Menu decorations: a fan of the four suits, and a scroll line.
  {
    QImage fan = Blank(200, 60);
    QPainter p(&fan);
    static const char16_t suits[] = {u'\u2660', u'\u2665', u'\u2663', u'\u2666'};
    // Suits alternate black and red by index, each centred in its own 45-pixel column.
    for (int i = 0; i < 4; ++i)
      OutlinedText(p, QRectF(10 + i * 45, 0, 45, 60), QString(QChar(suits[i])), Font(40),
                   i % 2 ? QColor(200, 20, 20) : QColor(20, 20, 20), QColor(240, 220, 150), 1.5);
    out.AddPng(QStringLiteral("PngMenu1"), fan);
    QImage line = Blank(300, 16);
    QPainter q(&line);
    QLinearGradient g(0, 0, 300, 0);
    g.setColorAt(0, QColor(230, 190, 60, 0));
    g.setColorAt(0.5, QColor(230, 190, 60));
    g.setColorAt(1, QColor(230, 190, 60, 0));
    // The horizontal gradient fades from transparent at both ends to full gold in the middle and
    // fills a 4-pixel band.
    q.fillRect(QRectF(0, 6, 300, 4), g);
    out.AddPng(QStringLiteral("PngMenu2"), line);
  }

  out.AddPng(QStringLiteral("TabloSm"), Board(155, 95, QColor(120, 70, 20)));
  out.AddPng(QStringLiteral("TabloBg"), Board(310, 190, QColor(120, 70, 20)));
  out.AddPng(QStringLiteral("Hand_Up"), PointingHand(true));
  out.AddPng(QStringLiteral("Hand_Down"), PointingHand(false));
  out.AddPng(QStringLiteral("RamkaBBSm"), Board(120, 150, QColor(30, 60, 120)));
  out.AddPng(QStringLiteral("RamkaBBBg"), Board(240, 300, QColor(30, 60, 120)));
  out.AddPng(QStringLiteral("GBank"), Coins());
  out.AddPng(QStringLiteral("SPBlue"), NamePlate(QColor(40, 80, 190)));
  out.AddPng(QStringLiteral("SPGreen"), NamePlate(QColor(30, 140, 50)));
  out.AddPng(QStringLiteral("SPRed"), NamePlate(QColor(190, 30, 30)));
  out.AddPng(QStringLiteral("SPYellow"), NamePlate(QColor(200, 160, 20)));
  out.AddPng(QStringLiteral("SPFiolet"), NamePlate(QColor(120, 40, 160)));
  {
    QImage bar = Board(350, 80, QColor(150, 20, 20));
    out.AddPng(QStringLiteral("AdvBar3"), bar);
  }
  out.AddJpeg(QStringLiteral("GIFBackGr"), MakeBackground(2, 5, QSize(760, 500)));

  // Adds the ten digit pictures GBClock0 to GBClock9.
  for (int d = 0; d <= 9; ++d) out.AddPng(QStringLiteral("GBClock%1").arg(d), ClockDigit(d));
  {
    QImage ground = Blank(130, 50);
    QPainter p(&ground);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(QColor(15, 25, 15));
    p.drawRoundedRect(QRectF(1, 1, 128, 48), 8, 8);
    out.AddPng(QStringLiteral("GClockBG"), ground);
    QImage dots = Blank(10, 40);
    QPainter q(&dots);
    q.setRenderHint(QPainter::Antialiasing);
    q.setPen(Qt::NoPen);
    q.setBrush(QColor(60, 230, 90));
    q.drawEllipse(QRectF(2, 10, 6, 6));
    q.drawEllipse(QRectF(2, 24, 6, 6));
    out.AddPng(QStringLiteral("GBClockP"), dots);
  }
  const std::array<std::pair<const char*, QColor>, 7> clocks = {{{"GRClock", QColor(180, 30, 30)},
                                                                 {"GAClock", QColor(40, 120, 200)},
                                                                 {"GGClock", QColor(30, 140, 60)},
                                                                 {"GYClock", QColor(210, 170, 20)},
                                                                 {"GVClock", QColor(120, 50, 160)},
                                                                 {"GLClock", QColor(120, 200, 230)},
                                                                 {"GNClock", QColor(20, 30, 90)}}};
  int style = 0;
  // Each colour gets a 160-pixel face and a 64-pixel face with an M suffix, in the same style.
  // Styles run from 0 to 6, so the odd ones are round.
  for (const auto& [name, colour] : clocks) {
    out.AddPng(QString::fromLatin1(name), ClockFace(colour, QColor(250, 248, 235), 160, style));
    out.AddPng(QString::fromLatin1(name) + QLatin1Char('M'), ClockFace(colour, QColor(250, 248, 235), 64, style));
    ++style;
  }
  out.AddPng(QStringLiteral("GTimerY"), TurnClock(QColor(220, 180, 20)));
  out.AddPng(QStringLiteral("GTimerR"), TurnClock(QColor(200, 30, 30)));

  out.AddPng(QStringLiteral("CURARROW"), Arrow());
  out.AddPng(QStringLiteral("CURHAND"), Strip(4, [](QPainter& p, int i) {
               // Odd frames are drawn 2 pixels lower, so the hand bobs; Strip's restore undoes
               // this translation.
               p.translate(0, (i % 2) * 2);
               p.setPen(QPen(QColor(60, 30, 10), 1.2));
               p.setBrush(QColor(250, 215, 170));
               p.drawRoundedRect(QRectF(10, 2, 6, 16), 3, 3);
               p.drawRoundedRect(QRectF(6, 13, 18, 15), 5, 5);
             }));
  out.AddPng(QStringLiteral("CURWAIT"), Strip(8, [](QPainter& p, int i) {
               // Eight dots on a 10-pixel circle. Frame i shows dot i opaque and the others faint,
               // so the bright dot moves round.
               for (int k = 0; k < 8; ++k) {
                 const qreal a = k * M_PI / 4;
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(30, 60, 150, k == i ? 255 : 70));
                 p.drawEllipse(QPointF(16 + std::cos(a) * 10, 16 + std::sin(a) * 10), 3, 3);
               }
             }));
  out.AddPng(QStringLiteral("CUREDIT"), Strip(2, [](QPainter& p, int i) {
               // Frame 1 draws the text cursor faintly, so the two frames blink.
               p.setPen(QPen(QColor(20, 20, 20, i ? 90 : 255), 2));
               p.drawLine(QPointF(16, 5), QPointF(16, 27));
               p.drawLine(QPointF(12, 5), QPointF(20, 5));
               p.drawLine(QPointF(12, 27), QPointF(20, 27));
             }));

  out.AddPng(QStringLiteral("GMedal"), Medal());
  for (int place = 1; place <= 10; ++place)
    out.AddPng(QStringLiteral("GPlace%1").arg(place, 2, 10, QLatin1Char('0')), Place(place));
  out.AddPng(QStringLiteral("Account48"), Account());
  out.AddPng(QStringLiteral("GAcNoM"), Face(true));
  out.AddPng(QStringLiteral("GAcNoF"), Face(false));
  out.AddPng(QStringLiteral("FaceMan16"), SmallFace(true));
  out.AddPng(QStringLiteral("FaceWoman16"), SmallFace(false));
  out.AddPng(QStringLiteral("GSirenaB"), Siren(QColor(40, 90, 210)));
  out.AddPng(QStringLiteral("GSirenaR"), Siren(QColor(210, 30, 30)));
  out.AddPng(QStringLiteral("GNew"), NewTag());
  out.AddPng(QStringLiteral("LampR24"), Lamp(QColor(210, 30, 30)));
  out.AddPng(QStringLiteral("LampY24"), Lamp(QColor(230, 200, 30)));
  out.AddPng(QStringLiteral("LampG24"), Lamp(QColor(40, 180, 60)));
  out.AddPng(QStringLiteral("StarR0"), Star(QColor(210, 30, 30)));
  out.AddPng(QStringLiteral("StarY0"), Star(QColor(230, 200, 30)));
  out.AddPng(QStringLiteral("StarG0"), Star(QColor(40, 180, 60)));
}

}  // namespace corvane::assets
