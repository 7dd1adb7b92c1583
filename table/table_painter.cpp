/*
 * Draws one frame of the card table from a TableScene: the laid cards first, then each seat's
 * hand, score board and name plate, then the hand counter with the pot. Every position comes from
 * design rectangles placed through scene.scale. SeatSpread, SeatHandRect and TableRect are
 * exported, so hit tests use the same geometry the painter draws. Where a named picture is
 * missing, a plain shape is drawn instead, and nothing is drawn when the scene lacks its state or
 * its pictures.
 */
#include "table/table_painter.h"

#include <QFontMetrics>

#include <cmath>

#include "engine/codepage.h"
#include "engine/rules.h"

namespace corvane {
namespace {

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

// Cards are drawn two pixels smaller than their pitch, leaving a gap between neighbours; the
// default 71 x 96 metrics give 69 x 94 pictures.
QSize CardSize(const TableScene& scene) { return QSize(scene.card.width - 2, scene.card.height - 2); }

QFont Sized(QFont font, double pixels) {
  // Pixel sizes are rounded and floored at 6; for example 17 * 0.3 = 5.1 gives 6.
  font.setPixelSize(std::max(6, static_cast<int>(std::lround(pixels))));
  return font;
}

// A named picture stretched over the box, or a plain panel when the picture is missing.
void Panel(QPainter& p, TablePictures& pictures, const QString& name, const QRect& box, QColor fill) {
  const QPixmap picture = pictures.Named(name);
  if (!picture.isNull()) {
    p.drawPixmap(box, picture);
    return;
  }
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(230, 200, 120), 2));
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), 8, 8);
  p.restore();
}

// The card the keys have in focus: a frame on its visible strip, lifted above the hint frames.
void PaintKeyFocus(QPainter& p, const TableScene& scene, const HandSpread& spread, int top, QSize size) {
  const int place = scene.keyFocus;
  if (place < 1 || place > spread.count) return;
  // An overlapped card's visible strip ends where the next card starts, while the last card shows
  // its full width. For example, starts 100 and 140 give place 1 the strip 100..140.
  const int right = place < spread.count ? spread.start[place + 1] : spread.start[place] + size.width();
  p.save();
  p.setPen(QPen(QColor(255, 200, 0), 3));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(spread.start[place] - 1, top - 1, right - spread.start[place] + 1, size.height() + 1));
  p.restore();
}

void PaintHand(QPainter& p, const TableScene& scene, int seat) {
  const HandState& s = *scene.state;
  const HandSpread spread = SeatSpread(scene, seat);
  const Rect area = SeatHandRect(scene, seat);
  const QSize size = CardSize(scene);
  const int top = area.top + (area.height - size.height()) / 2;
  for (int place = 1; place <= spread.count; ++place) {
    const CardCode code = s.Hand[seat][place];
    if (code == kEmptyCard) continue;
    const QPixmap picture = scene.faceUp[seat] ? scene.pictures->Face(code, size) : scene.pictures->Back(size);
    p.drawPixmap(spread.start[place], top, picture);
  }
  if (seat != kLocalSeat) return;
  if (scene.outlinePlayable) {
    // Hint frames in inverting mode, on the visible strip of each playable card.
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    for (int place = 1; place <= spread.count; ++place) {
      const CardCode code = s.Hand[seat][place];
      if (code == kEmptyCard || !CanLay(s, code)) continue;
      const int right = place < spread.count ? spread.start[place + 1] : spread.start[place] + size.width();
      // The frame is inset one pixel and made 3 pixels narrower than the strip, so it stays on its
      // own card and never touches the next one.
      p.drawRect(QRect(spread.start[place] + 1, top + 1, right - spread.start[place] - 3, size.height() - 3));
    }
    p.restore();
  }
  // Over the hint frames, so their inverting pen does not change its colour.
  PaintKeyFocus(p, scene, spread, top, size);
}

void PaintLaidCards(QPainter& p, const TableScene& scene) {
  const Rect table = TableRect(scene);
  const QSize size = CardSize(scene);
  for (int row = kTableRows; row >= 1; --row) {  // spades on top, hearts overlapping them
    for (int column = 1; column <= kTableColumns; ++column) {
      const CardCode code = scene.state->Table[row][column];
      if (code == kEmptyCard) continue;
      const Point cell = TableCell(row, column, scene.scale.card);
      p.drawPixmap(table.left + cell.x, table.top + cell.y, scene.pictures->Face(code, size));
    }
  }
}

// Positive values get an explicit plus sign; zero and negatives print as QString::number gives
// them, so 0 and -5 stay "0" and "-5".
QString Signed(int value) { return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value); }

void PaintBoard(QPainter& p, const TableScene& scene, int seat) {
  const HandState& s = *scene.state;
  const QRect box = ToQRect(Place(scene.scale, ScoreBoardArea(seat)));
  // Any size class other than 1 uses the big board picture.
  const bool big = scene.card.sizeClass != 1;
  Panel(p, *scene.pictures, big ? QStringLiteral("TabloBg") : QStringLiteral("TabloSm"), box, QColor(250, 245, 225));
  const double k = scene.scale.card;
  if (scene.highlightedSeat == seat) {
    const QPixmap hand =
        scene.pictures->Named(seat == kLocalSeat ? QStringLiteral("Hand_Down") : QStringLiteral("Hand_Up"));
    // The marker is 28 design pixels square times the card factor, 6 in from the top and 6 in from
    // the right edge (34 - 28).
    const QRect corner(box.right() - int(34 * k), box.top() + int(6 * k), int(28 * k), int(28 * k));
    if (!hand.isNull()) {
      p.drawPixmap(corner, hand);
    } else {
      p.save();
      p.setRenderHint(QPainter::Antialiasing);
      p.setBrush(QColor(230, 120, 20));
      p.setPen(Qt::NoPen);
      p.drawEllipse(corner.adjusted(4, 4, -4, -4));
      p.restore();
    }
  }
  p.save();
  p.setFont(Sized(scene.decorFont, 34 * k));
  p.setPen(QColor(200, 0, 200));
  // The score fills the upper half of the board; the paid-in figure and, optionally, the penalty
  // share the lower half, left and right.
  p.drawText(box.adjusted(int(10 * k), int(4 * k), 0, -box.height() / 2), Qt::AlignLeft | Qt::AlignVCenter,
             Signed(s.Score[seat]));
  p.setFont(Sized(scene.serifFont, 17 * k));
  const QRect lower = box.adjusted(int(10 * k), box.height() / 2, -int(10 * k), -int(6 * k));
  p.setPen(QColor(0, 0, 220));
  p.drawText(lower, Qt::AlignLeft | Qt::AlignVCenter, QString::number(s.PaidIn[seat]));
  if (scene.showPenalties) {
    p.setPen(QColor(0, 0, 128));
    p.drawText(lower, Qt::AlignRight | Qt::AlignVCenter, QString::number(s.Penalty[seat]));
  }
  p.restore();
}

void PaintCounter(QPainter& p, const TableScene& scene) {
  const HandState& s = *scene.state;
  const QRect box = ToQRect(Place(scene.scale, Rect{CounterArea()}));
  Panel(p, *scene.pictures, scene.card.sizeClass != 1 ? QStringLiteral("RamkaBBBg") : QStringLiteral("RamkaBBSm"), box,
        QColor(250, 245, 225));
  const double k = scene.scale.card;
  p.save();
  p.setFont(Sized(scene.decorFont, 18 * k));
  p.setPen(QColor(0, 0, 220));
  p.drawText(QRect(box.left(), box.top() + int(8 * k), box.width(), int(26 * k)), Qt::AlignCenter,
             scene.gameWord + QStringLiteral(": ") + QString::number(s.KonCount));
  p.setPen(QColor(0, 0, 128));
  p.drawText(QRect(box.left(), box.top() + int(36 * k), box.width(), int(26 * k)), Qt::AlignCenter,
             scene.bankWord + QStringLiteral(": ") + QString::number(s.Bank));
  // The pot picture appears only while the bank is non-zero; without the picture, two overlapping
  // ellipses are drawn.
  if (s.Bank != 0) {
    const QRect pot(box.center().x() - int(28 * k), box.top() + int(70 * k), int(56 * k), int(56 * k));
    const QPixmap bank = scene.pictures->Named(QStringLiteral("GBank"));
    if (!bank.isNull()) {
      p.drawPixmap(pot, bank);
    } else {
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(QColor(150, 110, 0), 2));
      p.setBrush(QColor(240, 200, 60));
      p.drawEllipse(pot.adjusted(6, 10, -6, -2));
      p.drawEllipse(pot.adjusted(6, 2, -6, -10));
    }
  }
  p.restore();
}

void PaintNamePlate(QPainter& p, const TableScene& scene, int seat) {
  // Entry 0 is unused, so that the seat number 1..3 indexes these arrays directly.
  static constexpr const char* kPlate[] = {"", "SPBlue", "SPGreen", "SPRed"};
  static const QColor kFill[] = {QColor(), QColor(30, 70, 170), QColor(20, 120, 50), QColor(170, 30, 30)};
  const QRect box = ToQRect(Place(scene.scale, NamePlateArea(seat)));
  Panel(p, *scene.pictures, QLatin1String(kPlate[seat]), box, kFill[seat]);
  // The seat name is converted from code page 1251; a failed conversion shows as an empty name.
  const QString name = QString::fromStdString(Cp1251ToUtf8(scene.state->SeatName[seat]).value_or("")).trimmed();
  p.save();
  // 18 points, then 16 and 14 while the name is wider than 150 design pixels.
  QFont font = scene.decorFont;
  // If even 14 points is too wide, the loop ends with the 14-point font, and the name is drawn at
  // that size anyway.
  for (int points : {18, 16, 14}) {
    font = Sized(scene.decorFont, points * scene.scale.card);
    if (QFontMetrics(font).horizontalAdvance(name) <= 150 * scene.scale.card) break;
  }
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(box, Qt::AlignCenter, name);
  p.restore();
}

}  // namespace

Rect SeatHandRect(const TableScene& scene, int seat) { return Place(scene.scale, HandArea(seat)); }

Rect TableRect(const TableScene& scene) { return Place(scene.scale, TableArea()); }

HandSpread SeatSpread(const TableScene& scene, int seat) {
  const Rect area = SeatHandRect(scene, seat);
  // The spread uses the seat's card count and the card pitch rather than the picture width, so
  // painting and hit tests agree on where each card starts.
  return SpreadHand(scene.state->CardCount[seat], area.left, area.width, scene.card.width);
}

void PaintTable(QPainter& painter, const TableScene& scene) {
  if (!scene.state || !scene.pictures) return;
  PaintLaidCards(painter, scene);
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    PaintHand(painter, scene, seat);
    PaintBoard(painter, scene, seat);
    PaintNamePlate(painter, scene, seat);
  }
  PaintCounter(painter, scene);
}

}  // namespace corvane
