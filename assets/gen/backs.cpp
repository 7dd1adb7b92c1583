/*
 * Makes card back pictures for each back set, back number and size, and stores them as PNG
 * resources. MakeBack picks the source by set. Sets 0 to 2 recolour a deck's own back by a hue
 * turn, set 8 crops a court card into a medallion, and set 11 takes another deck's back unchanged.
 * Every other set is painted by Pattern inside the rim that DrawCardBody draws. MakeBacks runs a
 * list of BackJob entries through ParallelFor, and MakeBuiltInBacks and MakePackBacks only choose
 * which jobs to run; back numbers count from 1 throughout.
 */
#include "assets/gen/backs.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "assets/gen/deck.h"
#include "resources/resource_names.h"

namespace corvane::assets {
namespace {

// One colour per back of a set (Monday first, then the three extra backs).
const std::array<QColor, 10> kBackColours = {
    QColor(170, 30, 40),  QColor(30, 70, 160), QColor(20, 120, 60), QColor(120, 40, 140), QColor(200, 110, 20),
    QColor(20, 120, 140), QColor(60, 60, 70),  QColor(150, 80, 40), QColor(90, 110, 20),  QColor(180, 60, 120)};

// back counts from 1, so back 1 takes the first colour; only 1 to 10 are valid.
QColor BackColour(int back) { return kBackColours[static_cast<std::size_t>(back - 1)]; }

// The white rim and rounded corners every back shares; returns the inner panel.
QRectF DrawCardBody(QPainter& p, QSize size) {
  // The corner radius is a twelfth of the width and the panel margin a fourteenth: at 140 pixels
  // wide the radius is about 11.7 and the panel is 120 wide, inset 10 on each side.
  const qreal r = size.width() / 12.0;
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(QColor(252, 252, 250));
  p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), r, r);
  const qreal m = size.width() / 14.0;
  return QRectF(m, m, size.width() - 2 * m, size.height() - 2 * m);
}

void Glyph(QPainter& p, const QRectF& area, const QString& text, QColor colour, qreal scale) {
  QFont font(QStringLiteral("DejaVu Sans"));
  // Text height is the area's height times scale, never below 6 pixels: a 40-pixel area at 0.8
  // gets 32.
  font.setPixelSize(std::max(6, static_cast<int>(area.height() * scale)));
  p.setFont(font);
  p.setPen(colour);
  p.drawText(area, Qt::AlignCenter, text);
}

// A card deck's own back, turned to the colour of the weekday.
QImage DeckBack(const Deck& deck, const QString& id, QSize size, int hueTurn) {
  QImage back = deck.Element(id, size);
  if (hueTurn == 0) return back;
  for (int y = 0; y < back.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(back.scanLine(y));
    for (int x = 0; x < back.width(); ++x) {
      QColor c = QColor::fromRgba(line[x]);
      // Transparent and weakly coloured pixels are left alone, so white, grey and black parts keep
      // their look and only the coloured areas turn.
      if (c.alpha() == 0 || c.hsvSaturation() < 40) continue;
      // The hue wraps modulo 360: hue 300 turned by 102 becomes 42.
      c.setHsv((c.hsvHue() + hueTurn) % 360, c.hsvSaturation(), c.value(), c.alpha());
      line[x] = c.rgba();
    }
  }
  return back;
}

void Pattern(QPainter& p, const QRectF& panel, int backSet, int back) {
  const QColor main = BackColour(back);
  const QColor light = main.lighter(170);
  const qreal w = panel.width(), h = panel.height();
  // Tile size is a seventh of the panel width, at least 4 pixels; a 120-wide panel gives tiles of
  // about 17.
  const qreal cell = std::max(4.0, w / 7.0);
  p.save();
  // Every case may draw past the panel; the clip cuts that off, and the save/restore pair removes
  // the clip again before the closing outline.
  p.setClipRect(panel);
  // Set 12 paints on near black instead of the back colour.
  p.fillRect(panel, backSet == 12 ? QColor(20, 15, 10) : main);
  switch (backSet) {
    case 3: {  // Carpet: nested diamonds around a medallion
      // Diamonds go from largest to smallest, so each smaller one stays on top; the largest
      // reaches 0.6 of the size from the centre, past the panel edge, and is clipped.
      for (int i = 9; i >= 1; --i) {
        const qreal k = i / 9.0;
        QPolygonF diamond{{panel.center().x(), panel.center().y() - h * k * 0.6},
                          {panel.center().x() + w * k * 0.6, panel.center().y()},
                          {panel.center().x(), panel.center().y() + h * k * 0.6},
                          {panel.center().x() - w * k * 0.6, panel.center().y()}};
        p.setPen(QPen(QColor(240, 220, 150), 1));
        p.setBrush(i % 2 ? main.darker(130) : light);
        p.drawPolygon(diamond);
      }
      break;
    }
    case 4: {  // Cross: a lattice of small crosses
      p.setPen(Qt::NoPen);
      p.setBrush(light);
      for (qreal y = panel.top(); y < panel.bottom(); y += cell)
        for (qreal x = panel.left(); x < panel.right(); x += cell) {
          // Each cross is two bars 0.2 cell thick and 0.7 cell long, centred in its tile.
          p.drawRect(QRectF(x + cell * 0.4, y + cell * 0.15, cell * 0.2, cell * 0.7));
          p.drawRect(QRectF(x + cell * 0.15, y + cell * 0.4, cell * 0.7, cell * 0.2));
        }
      break;
    }
    case 5: {  // Chess: a board with one piece in the middle
      p.setPen(Qt::NoPen);
      p.setBrush(light);
      for (int j = 0; j * cell < h; ++j)
        for (int i = 0; i * cell < w; ++i)
          if ((i + j) % 2 == 0) p.drawRect(QRectF(panel.left() + i * cell, panel.top() + j * cell, cell, cell));
      // Both sides are taken from the width, so the medallion stays round on a tall panel.
      const QRectF middle(panel.center().x() - w * 0.33, panel.center().y() - w * 0.33, w * 0.66, w * 0.66);
      p.setBrush(QColor(250, 250, 245));
      p.setPen(QPen(main.darker(150), 1));
      p.drawEllipse(middle);
      static const char16_t pieces[] = {u'\u265A', u'\u265B', u'\u265C', u'\u265D', u'\u265E', u'\u265F', u'\u2654'};
      Glyph(p, middle, QString(QChar(pieces[back - 1])), main.darker(160), 0.8);
      break;
    }
    case 6: {  // Diamond: an argyle lattice
      p.setPen(QPen(light, 1));
      // Loops start at -1 so the left and top edges are covered; since -1 % 2 is -1, row -1 counts
      // as odd and is shifted half a cell like the other odd rows.
      for (int j = -1; j * cell < h + cell; ++j)
        for (int i = -1; i * cell < w + cell; ++i) {
          const QPointF c(panel.left() + i * cell + ((j % 2) ? cell / 2 : 0), panel.top() + j * cell * 0.8);
          QPolygonF d{{c.x(), c.y() - cell * 0.4},
                      {c.x() + cell * 0.5, c.y()},
                      {c.x(), c.y() + cell * 0.4},
                      {c.x() - cell * 0.5, c.y()}};
          p.setBrush((i + j) % 2 ? main.darker(140) : main.lighter(130));
          p.drawPolygon(d);
        }
      break;
    }
    case 7: {  // Knightly: a shield with a knight
      QLinearGradient g(panel.topLeft(), panel.bottomRight());
      g.setColorAt(0, main.darker(150));
      g.setColorAt(1, main.darker(110));
      p.fillRect(panel, g);
      QPainterPath shield;
      // The shield is 0.7 of the width by 0.6 of the height, centred; its straight top and sides
      // run down to 55% of its height before two curves meet at the bottom middle.
      const qreal sw = w * 0.7, sh = h * 0.6;
      const QPointF o(panel.center().x() - sw / 2, panel.center().y() - sh / 2);
      shield.moveTo(o);
      shield.lineTo(o.x() + sw, o.y());
      shield.lineTo(o.x() + sw, o.y() + sh * 0.55);
      shield.quadTo(o.x() + sw, o.y() + sh * 0.9, o.x() + sw / 2, o.y() + sh);
      shield.quadTo(o.x(), o.y() + sh * 0.9, o.x(), o.y() + sh * 0.55);
      shield.closeSubpath();
      p.setPen(QPen(QColor(230, 200, 90), std::max(1.0, w / 40)));
      p.setBrush(QColor(240, 235, 220));
      p.drawPath(shield);
      Glyph(p, QRectF(o, QSizeF(sw, sh * 0.9)), QString(QChar(u'\u265E')), main.darker(130), 0.75);
      break;
    }
    case 9: {  // Flowers: a field of small blossoms around a large one
      static const char16_t flowers[] = {u'\u273F', u'\u2740', u'\u2741', u'\u273E', u'\u273D',
                                         u'\u2743', u'\u274B', u'\u273B', u'\u2766', u'\u2767'};
      const QString f(QChar(flowers[back - 1]));
      for (int j = 0; j * cell < h; ++j)
        for (int i = 0; i * cell < w; ++i)
          Glyph(p, QRectF(panel.left() + i * cell, panel.top() + j * cell, cell, cell), f, light, 0.8);
      const QRectF middle(panel.center().x() - w * 0.4, panel.center().y() - w * 0.4, w * 0.8, w * 0.8);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(250, 248, 240));
      p.drawEllipse(middle);
      Glyph(p, middle, f, main, 0.8);
      break;
    }
    case 10: {  // Places: a landscape under a sky of the back's colour
      // Backs 6 and above are night scenes; (back - 1) % 5 picks the landscape, so back 1 and back
      // 6 show the same mountains by day and by night.
      const bool night = back > 5;
      QLinearGradient sky(panel.topLeft(), panel.bottomLeft());
      sky.setColorAt(0, night ? QColor(10, 20, 60) : main.lighter(190));
      sky.setColorAt(1, night ? main.darker(200) : main.lighter(120));
      p.fillRect(panel, sky);
      p.setPen(Qt::NoPen);
      p.setBrush(night ? QColor(240, 240, 200) : QColor(255, 220, 80));
      p.drawEllipse(QPointF(panel.left() + w * 0.72, panel.top() + h * 0.22), w * 0.1, w * 0.1);
      p.setBrush(night ? QColor(15, 15, 25) : main.darker(220));
      const qreal base = panel.top() + h * 0.65;
      QPolygonF land;
      // The outline starts at the bottom left and ends at the bottom right, so each skyline closes
      // along the panel's bottom edge.
      land << QPointF(panel.left(), panel.bottom());
      switch ((back - 1) % 5) {
        case 0:  // mountains
          land << QPointF(panel.left(), base) << QPointF(panel.left() + w * 0.3, base - h * 0.3)
               << QPointF(panel.left() + w * 0.5, base - h * 0.1) << QPointF(panel.left() + w * 0.75, base - h * 0.4)
               << QPointF(panel.right(), base - h * 0.05);
          break;
        case 1:  // pyramids
          land << QPointF(panel.left(), base + h * 0.1) << QPointF(panel.left() + w * 0.3, base - h * 0.2)
               << QPointF(panel.left() + w * 0.55, base + h * 0.05) << QPointF(panel.left() + w * 0.75, base - h * 0.12)
               << QPointF(panel.right(), base + h * 0.1);
          break;
        case 2:  // a town
          for (int i = 0; i < 8; ++i) {
            const qreal x = panel.left() + w * i / 8.0;
            // Building heights step through (i * 5) % 7: the first three blocks are 0.05, 0.25 and
            // 0.17 of the height tall.
            const qreal top = base - h * (0.05 + 0.04 * ((i * 5) % 7));
            land << QPointF(x, top) << QPointF(x + w / 8.0, top);
          }
          break;
        case 3:  // a tower
          land << QPointF(panel.left(), base + h * 0.05) << QPointF(panel.left() + w * 0.42, base + h * 0.05)
               << QPointF(panel.left() + w * 0.45, base - h * 0.45) << QPointF(panel.left() + w * 0.5, base - h * 0.55)
               << QPointF(panel.left() + w * 0.55, base - h * 0.45) << QPointF(panel.left() + w * 0.58, base + h * 0.05)
               << QPointF(panel.right(), base + h * 0.05);
          break;
        default:  // the sea with a sail
          land << QPointF(panel.left(), base) << QPointF(panel.right(), base);
          break;
      }
      land << QPointF(panel.right(), panel.bottom());
      p.drawPolygon(land);
      // Only the sea scene gets a sail, drawn over the flat water line.
      if ((back - 1) % 5 == 4) {
        p.setBrush(QColor(245, 245, 240));
        QPolygonF sail{{panel.left() + w * 0.45, base - h * 0.02},
                       {panel.left() + w * 0.5, base - h * 0.3},
                       {panel.left() + w * 0.62, base - h * 0.02}};
        p.drawPolygon(sail);
      }
      break;
    }
    case 12: {  // Russian: red and gold berries and leaves on black
      const QColor red(200, 20, 20), gold(230, 170, 40);
      // The leaf colour is gold for odd backs and red for even ones, darkened by 110 + 10 * (back
      // % 3); back 1 gives 120.
      const QColor accent = back % 2 ? gold : red;
      for (int j = 0; j * cell < h + cell; ++j)
        for (int i = 0; i * cell < w + cell; ++i) {
          // Odd rows shift half a cell, and each berry gets a flat leaf to its lower right.
          const QPointF c(panel.left() + i * cell + (j % 2) * cell / 2, panel.top() + j * cell);
          p.setPen(Qt::NoPen);
          p.setBrush((i + j + back) % 3 ? gold : red);
          p.drawEllipse(c, cell * 0.18, cell * 0.18);
          p.setBrush(accent.darker(110 + 10 * (back % 3)));
          p.drawEllipse(QPointF(c.x() + cell * 0.3, c.y() + cell * 0.15), cell * 0.22, cell * 0.1);
        }
      p.setPen(QPen(gold, std::max(1.0, w / 35)));
      p.setBrush(Qt::NoBrush);
      p.drawRect(panel.adjusted(w * 0.06, w * 0.06, -w * 0.06, -w * 0.06));
      break;
    }
    default: break;
  }
  p.restore();
  // The outline is drawn after restore, so it is not clipped and lies on the panel edge.
  p.setPen(QPen(main.darker(160), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(panel);
}

// A framed medallion cut from a court card of a deck (the animal backs).
QImage Medallion(const Deck& deck, const QString& element, QSize size, int back) {
  QImage card(size, QImage::Format_ARGB32);
  card.fill(Qt::transparent);
  QPainter p(&card);
  const QRectF panel = DrawCardBody(p, size);
  Pattern(p, panel, 4, back);
  // The court card is rendered at twice the back's size, so the cropped part keeps detail when
  // drawn into the oval.
  const QImage art = deck.Element(element, QSize(size.width() * 2, size.height() * 2));
  const QRectF oval(panel.left() + panel.width() * 0.08, panel.top() + panel.height() * 0.12, panel.width() * 0.84,
                    panel.height() * 0.76);
  QPainterPath clip;
  clip.addEllipse(oval);
  p.setClipPath(clip);
  p.fillRect(oval, QColor(250, 250, 245));
  // The upper middle of the card holds the figure.
  const QRectF source(art.width() * 0.22, art.height() * 0.12, art.width() * 0.56, art.height() * 0.5);
  // The source rectangle is the middle 56% of the width, from 12% to 62% of the height.
  p.drawImage(oval, art, source);
  // Clipping is turned off so the gold rim is drawn whole, not cut in half by the oval.
  p.setClipping(false);
  p.setPen(QPen(QColor(230, 200, 90), std::max(1.0, size.width() / 40.0)));
  p.drawEllipse(oval);
  return card;
}

struct DeckBackSource {
  const char* deck;
  const char* element;
};
// The "Other" set: the backs of ten card decks.
const std::array<DeckBackSource, 10> kOtherBacks = {{{"svg-nicu-white", "back_c6"},
                                                     {"svg-oxygen", "back"},
                                                     {"svg-oxygen-air", "back"},
                                                     {"svg-oxygen-white", "back"},
                                                     {"svg-jolly-royal", "back"},
                                                     {"svg-tigullio-international", "green_back"},
                                                     {"svg-gm-paris", "back"},
                                                     {"svg-xskat-french", "back"},
                                                     {"svg-nicu-white", "back_c3"},
                                                     {"svg-ancient-egyptians", "back"}}};
// Court cards for set 8, indexed by back - 1; each entry names a deck and the element that
// Medallion crops.
const std::array<DeckBackSource, 10> kAnimals = {{{"svg-penguins", "jack_club"},
                                                  {"svg-penguins", "queen_heart"},
                                                  {"svg-penguins", "king_spade"},
                                                  {"svg-penguins", "jack_diamond"},
                                                  {"svg-penguins", "king_heart"},
                                                  {"svg-konqi-modern", "jack_heart"},
                                                  {"svg-konqi-modern", "queen_club"},
                                                  {"svg-konqi-modern", "king_diamond"},
                                                  {"svg-konqi-modern", "queen_spade"},
                                                  {"svg-konqi-modern", "king_club"}}};

QImage MakeBack(int backSet, int back, QSize size) {
  // Multiplying before dividing spreads the turns over the circle in sevenths: back 1 turns by 0
  // and back 4 by 154 degrees; only sets 0 to 2 use it.
  const int hueTurn = (back - 1) * 360 / 7;
  switch (backSet) {
    // A new Deck is made on every call, so parallel jobs share no Deck object.
    case 0: return DeckBack(Deck(QStringLiteral("svg-standard")), QStringLiteral("back"), size, hueTurn);
    case 1: return DeckBack(Deck(QStringLiteral("svg-nicu-ornamental")), QStringLiteral("back"), size, hueTurn);
    case 2: return DeckBack(Deck(QStringLiteral("svg-dondorf")), QStringLiteral("back"), size, hueTurn);
    case 8: {
      const auto& src = kAnimals[static_cast<std::size_t>(back - 1)];
      return Medallion(Deck(QString::fromLatin1(src.deck)), QString::fromLatin1(src.element), size, back);
    }
    case 11: {
      const auto& src = kOtherBacks[static_cast<std::size_t>(back - 1)];
      // Set 11 is the other deck's back as it is, with no rim or hue turn.
      return Deck(QString::fromLatin1(src.deck)).Element(QString::fromLatin1(src.element), size);
    }
    default: break;
  }
  // All remaining sets are painted: the rim first, then the pattern inside the panel that the rim
  // returns.
  QImage card(size, QImage::Format_ARGB32);
  card.fill(Qt::transparent);
  QPainter p(&card);
  const QRectF panel = DrawCardBody(p, size);
  Pattern(p, panel, backSet, back);
  return card;
}

struct BackJob {
  // sizeClass 1 is the normal card size and any other value is the big size, where wide picks the
  // width; wide goes into the name in both cases.
  int backSet, back, sizeClass;
  bool wide;
};

void MakeBacks(ResourceList& out, const std::vector<BackJob>& jobs) {
  // Jobs run in parallel; each builds its own back and adds it under the name made from the job's
  // four fields.
  ParallelFor(static_cast<int>(jobs.size()), [&](int i) {
    const BackJob& job = jobs[static_cast<std::size_t>(i)];
    const QSize size = job.sizeClass == 1 ? QSize(kCardWidth, kCardHeight)
                                          : QSize(job.wide ? kBigWideWidth : kBigNarrowWidth, kBigHeight);
    out.AddPng(QString::fromStdString(BackPictureName(job.backSet, job.back, job.sizeClass, job.wide)),
               MakeBack(job.backSet, job.back, size));
  });
}

}  // namespace

void MakeBuiltInBacks(ResourceList& out) {
  std::vector<BackJob> jobs;
  // Seven classic backs, each at card size and at big wide size, give 14 jobs.
  for (int back = 1; back <= 7; ++back) {
    jobs.push_back({0, back, 1, true});
    jobs.push_back({0, back, 2, true});
  }
  MakeBacks(out, jobs);
}

void MakePackBacks(ResourceList& out) {
  std::vector<BackJob> jobs;
  for (int set = 0; set < kBackSetCount; ++set)
    for (int back = 1; back <= BackCount(set); ++back) {
      if (set == 0) {  // the classic backs of wide cards are built in
        // Set 0 adds only its big narrow backs; the rest come from MakeBuiltInBacks.
        jobs.push_back({0, back, 2, false});
        continue;
      }
      // Every other set gets three pictures per back: card size, big wide and big narrow.
      jobs.push_back({set, back, 1, true});
      jobs.push_back({set, back, 2, true});
      jobs.push_back({set, back, 2, false});
    }
  MakeBacks(out, jobs);
}

}  // namespace corvane::assets
