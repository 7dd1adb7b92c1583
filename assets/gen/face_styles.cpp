/*
 * Keeps one look per face set and applies it to card pictures rendered from a deck. StyleOfSet
 * picks a table entry by set index. ApplyFaceStyle recolours a card pixel by pixel and then may
 * draw a frame. MakeSuitMark draws a suit glyph in the colours the same style implies. The pixel
 * pass treats near-white as card paper, leaves fully transparent pixels alone, and limits hue,
 * sepia and kept-red changes to ranks 6 and up. Nothing is cached: each call uses only its
 * arguments and the constant style table.
 */
#include "assets/gen/face_styles.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <array>

#include "resources/resource_names.h"

namespace corvane::assets {
namespace {

// Folder names of the card decks under CardDeckFolder. Several sets share one deck and differ only
// in the fields that follow it in their table entry.
constexpr const char* kStd = "svg-standard";
constexpr const char* kDon = "svg-dondorf";
constexpr const char* kPar = "svg-gm-paris";
constexpr const char* kJol = "svg-jolly-royal";
constexpr const char* kKon = "svg-konqi-modern";
constexpr const char* kOrn = "svg-nicu-ornamental";
constexpr const char* kWhi = "svg-nicu-white";
constexpr const char* kOxy = "svg-oxygen";
constexpr const char* kAir = "svg-oxygen-air";
constexpr const char* kOxw = "svg-oxygen-white";
constexpr const char* kPen = "svg-penguins";
constexpr const char* kTig = "svg-tigullio-international";
constexpr const char* kXsf = "svg-xskat-french";
constexpr const char* kXsg = "svg-xskat-german";
constexpr const char* kEgy = "svg-ancient-egyptians";

// deck, paper, frame, court hue turn, sepia, four colours
const std::array<FaceStyle, kFaceSetCount> kStyles = {{
    {kStd},                                                   // 0 Classical-1
    {kOrn, qRgb(250, 240, 215), qRgb(120, 70, 30)},           // 1 Medieval-1
    {kKon},                                                   // 2 Modern
    {kEgy},                                                   // 3 Ancient Egypt
    {kOrn, qRgb(252, 236, 240), qRgb(140, 20, 40), 300},      // 4 Baronesse
    {kWhi, qRgb(232, 248, 232), qRgb(20, 100, 40), 120},      // 5 Celtic
    {kOxy, 0, qRgb(200, 160, 40)},                            // 6 Corona
    {kPar, 0, qRgb(20, 30, 110)},                             // 7 Crown
    {kTig, qRgb(248, 248, 238), qRgb(30, 50, 140)},           // 8 English Pattern
    {kDon},                                                   // 9 Frankfurt
    {kPar, qRgb(245, 235, 215), 0, 0, true},                  // 10 Historical costumes
    {kJol, qRgb(245, 230, 205), qRgb(110, 60, 20), 30},       // 11 Native Americans
    {kWhi, qRgb(255, 235, 238), qRgb(190, 60, 90), 330},      // 12 Old Garden Roses
    {kPen, qRgb(235, 250, 250), qRgb(0, 120, 120)},           // 13 Parrots
    {kJol},                                                   // 14 Royal
    {kOxw, qRgb(242, 240, 230), qRgb(20, 90, 40)},            // 15 Shakespeare
    {kAir, 0, qRgb(90, 90, 110)},                             // 16 Big Ben
    {kDon, qRgb(250, 240, 220), qRgb(130, 20, 20), 0, true},  // 17 Four Reigns
    {kXsf, 0, qRgb(0, 0, 0)},                                 // 18 Large Print London
    {kStd, qRgb(250, 245, 230), qRgb(140, 20, 20)},           // 19 Classical-2
    {kWhi, qRgb(255, 236, 242), qRgb(200, 30, 60), 340},      // 20 Hearts
    {kOxy, qRgb(240, 245, 255), qRgb(70, 140, 210)},          // 21 Seasons
    {kTig, qRgb(245, 240, 225), qRgb(30, 90, 30), 90},        // 22 Rhine Style
    {kOrn, qRgb(240, 225, 195), qRgb(80, 50, 20), 0, true},   // 23 Medieval-2
    {kKon, 0, qRgb(110, 40, 140), 180},                       // 24 Doods
    {kAir, qRgb(255, 240, 248), qRgb(220, 50, 140), 280},     // 25 Playboy
    {kJol, qRgb(235, 235, 245), qRgb(0, 0, 0), 210},          // 26 Epic
    {kOxy, qRgb(255, 245, 230), qRgb(180, 0, 0)},             // 27 USSR
    {kAir, qRgb(240, 250, 255), qRgb(30, 80, 200), 150},      // 28 Plastic
    {kXsg},                                                   // 29 Skat - German suits
    {kXsf, 0, qRgb(0, 110, 0), 0, false, true},               // 30 Skat - Tournament suits
    {kXsf},                                                   // 31 Skat - French suits
    {kWhi},                                                   // 32 White palekh
    {kPar, qRgb(250, 245, 255), qRgb(110, 40, 160), 270},     // 33 Diana
    {kDon, 0, qRgb(20, 30, 110), 200},                        // 34 Princely
    {kStd, qRgb(255, 255, 248), qRgb(0, 110, 60)},            // 35 For solitaires
    {kOxw, qRgb(250, 240, 245), qRgb(200, 90, 140), 330},     // 36 Satin
    {kOrn, qRgb(255, 248, 230), qRgb(190, 20, 20), 20},       // 37 Slavic
    {kEgy, qRgb(240, 235, 215), qRgb(20, 90, 50), 90},        // 38 Maya
    {kTig, qRgb(240, 225, 200), qRgb(110, 70, 30), 0, true},  // 39 Bast
    {kPar},                                                   // 40 French
    {kTig, qRgb(252, 246, 226), qRgb(200, 150, 0), 40},       // 41 Spanish 1
    {kDon, qRgb(252, 242, 232), qRgb(170, 20, 20), 20},       // 42 Spanish 2
    {kJol, qRgb(250, 244, 230), qRgb(210, 110, 0), 60},       // 43 Spanish 3
    {kOxy, qRgb(244, 250, 238), qRgb(40, 120, 40), 0, true},  // 44 Spanish 4
    {kKon, qRgb(255, 240, 220), qRgb(190, 20, 20), 330},      // 45 Chinese
    {kTig},                                                   // 46 Italian
    {kXsg, qRgb(248, 244, 230), qRgb(20, 80, 40), 60},        // 47 Czech
}};

// Multiplies each channel by the paper channel scaled to 0..1 and keeps alpha. White 255 on paper
// red 250 gives 250, and a red of 240 gives 240*250/255 = 235.
QRgb Tint(QRgb pixel, QRgb paper) {
  return qRgba(qRed(pixel) * qRed(paper) / 255, qGreen(pixel) * qGreen(paper) / 255, qBlue(pixel) * qBlue(paper) / 255,
               qAlpha(pixel));
}

// A pixel counts as card paper only when all three channels exceed 232, so only the ground and its
// lightest edges are tinted.
bool NearWhite(QRgb p) { return qRed(p) > 232 && qGreen(p) > 232 && qBlue(p) > 232; }

// The red of hearts and diamonds stays red whatever the set does to its pictures.
bool SuitRed(const QColor& c) {
  // Accepts hues within 12 to 15 degrees of red with strong saturation and enough brightness.
  // QColor(200, 0, 0) has hue 0, saturation 255 and value 200, so it passes; a red of value 100
  // does not.
  return (c.hsvHue() <= 12 || c.hsvHue() >= 345) && c.hsvSaturation() > 140 && c.value() > 110;
}

}  // namespace

// at() throws std::out_of_range for a set outside 0..kFaceSetCount-1 rather than reading past the
// table.
const FaceStyle& StyleOfSet(int set) { return kStyles.at(static_cast<std::size_t>(set)); }

void ApplyFaceStyle(QImage& card, const FaceStyle& style, int rank, int suit) {
  // After the conversion each scan line is a run of non-premultiplied QRgb values, which the loop
  // reads and writes in place.
  card = card.convertToFormat(QImage::Format_ARGB32);
  const bool art = rank >= 6;  // court cards and aces carry the pictures
  for (int y = 0; y < card.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(card.scanLine(y));
    for (int x = 0; x < card.width(); ++x) {
      QRgb p = line[x];
      // Fully transparent pixels, such as those outside the rounded card corners, are left as they
      // are.
      if (qAlpha(p) == 0) continue;
      // Near-white pixels skip every other change. With paper 0 they stay white; otherwise they
      // are tinted.
      if (NearWhite(p)) {
        if (style.paper) line[x] = Tint(p, style.paper);
        continue;
      }
      QColor c = QColor::fromRgba(p);
      // Four-colour recolouring applies to every rank, not only the art. Red-hued diamond pixels
      // move to hue 42 with a value of at least 200, and dark spade pixels turn green. A spade
      // pixel of value 0 becomes green 110; one of value 60 becomes 110*195/255 + 20 = 104.
      if (style.fourColour) {
        // Gold diamonds and green spades keep the four suits apart at a glance.
        if (suit == 2 && c.hsvSaturation() > 90 && (c.hsvHue() < 25 || c.hsvHue() > 330))
          c.setHsv(42, c.hsvSaturation(), std::max(c.value(), 200), c.alpha());
        else if (suit == 4 && c.value() < 90)
          c = QColor(0, 110 * (255 - c.value()) / 255 + c.value() / 3, 0, c.alpha());
      }
      // The branches are exclusive and tried in order, only on art. Suit red is kept unless the
      // set is four-colour, sepia comes next, and the hue turn last. The hue turn only touches
      // colours with saturation above 60, so greys and blacks keep their tone.
      if (art && SuitRed(c) && !style.fourColour) {
        // keep the suit colour
      } else if (art && style.sepia) {
        // A grey level g maps to (g+40, g+20, g-20), clamped to 0..255. A mid grey of 128 becomes
        // (168, 148, 108).
        const int grey = qGray(c.rgb());
        c = QColor(std::min(255, grey + 40), std::min(255, grey + 20), std::max(0, grey - 20), c.alpha());
      } else if (art && style.courtHue != 0 && c.hsvSaturation() > 60) {
        // The hue turn wraps at 360: hue 300 turned by 120 gives 60. Achromatic colours, whose hue
        // is -1, never reach this line because their saturation is 0.
        c.setHsv((c.hsvHue() + style.courtHue) % 360, c.hsvSaturation(), c.value(), c.alpha());
      }
      line[x] = c.rgba();
    }
  }
  // The frame is drawn after the pixel pass, so its colour is neither tinted nor turned.
  if (style.frame) {
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    // Cards wider than 100 pixels get a 2-pixel line inset by 5, smaller cards a 1-pixel line
    // inset by 3. The corner radius equals the inset.
    const qreal width = card.width() > 100 ? 2.0 : 1.0;
    const qreal inset = card.width() > 100 ? 5.0 : 3.0;
    painter.setPen(QPen(QColor::fromRgb(style.frame), width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(card.rect()).adjusted(inset, inset, -inset, -inset), inset, inset);
  }
}

QImage MakeSuitMark(const FaceStyle& style, int suit, int size, QRgb keyColour, bool transparent) {
  QImage mark(size, size, QImage::Format_ARGB32);
  // Small marks are filled with the caller's key colour. Big marks start fully transparent, so
  // keyColour does not affect them.
  mark.fill(transparent ? QColor(Qt::transparent) : QColor::fromRgb(keyColour));
  static const char16_t glyphs[] = {u'\u2665', u'\u2666', u'\u2663', u'\u2660'};
  // Suits 1 and 2 are red and suits 3 and 4 black. Four-colour sets make diamonds orange-gold and
  // spades green. Framed sets that are not four-colour draw clubs and spades in the frame colour
  // passed through darker(150).
  QColor colour = suit <= 2 ? QColor(200, 0, 0) : QColor(0, 0, 0);
  if (style.fourColour && suit == 2) colour = QColor(230, 150, 0);
  if (style.fourColour && suit == 4) colour = QColor(0, 120, 0);
  if (style.frame && suit > 2 && !style.fourColour) colour = QColor::fromRgb(style.frame).darker(150);
  QPainter painter(&mark);
  // Key-colour marks are drawn without smoothing so that no blended pixel is left around them.
  painter.setRenderHint(QPainter::Antialiasing, transparent);
  painter.setRenderHint(QPainter::TextAntialiasing, transparent);
  QFont font(QStringLiteral("DejaVu Sans"));
  // The glyph is 90 percent of the square, for example 18 pixels on a 20-pixel mark, centred both
  // ways.
  font.setPixelSize(size * 9 / 10);
  font.setStyleStrategy(transparent ? QFont::PreferAntialias : QFont::NoAntialias);
  painter.setFont(font);
  painter.setPen(colour);
  // suit is one-based and indexes the glyphs in the order heart, diamond, club, spade.
  painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(QChar(glyphs[suit - 1])));
  return mark;
}

}  // namespace corvane::assets
