/*
 * Loads, paints and schedules the main menu's two clocks: a four-digit hours-and-minutes clock
 * built from digit pictures, whose separator is lit in the second half of each second, and
 * optionally an analogue picture clock. The analogue clock has the hands in its picture covered,
 * and draws hands for the actual time. Build loads the pictures, places both clocks and picks the
 * style once. Paint draws both and records the face and second it showed. Changed compares a time
 * against that record to give the area to redraw, and MsUntilChange says when the next visible
 * change comes. Build clears painted_, so the first Changed after it returns both areas.
 */
#include "table/menu_clocks.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "resources/resource_pack.h"

namespace corvane {

// 09:47 gives {0, 9, 4, 7}. The separator is on for 501..999 ms.
DigitalClockFace DigitalFaceAt(QTime time) {
  DigitalClockFace face;
  face.digits = {time.hour() / 10, time.hour() % 10, time.minute() / 10, time.minute() % 10};
  face.separator = time.msec() > 500;
  return face;
}

// The style follows the seconds since midnight: 00:01:10 is 70 s, and 70 % 7 gives style 0.
int ClockStyleAt(QTime time) { return (time.msecsSinceStartOfDay() / 1000) % kClockStyles; }

const char* ClockStyleName(int style, bool small) {
  static const char* const kLarge[kClockStyles] = {"GRClock", "GAClock", "GGClock", "GYClock",
                                                   "GVClock", "GLClock", "GNClock"};
  static const char* const kSmall[kClockStyles] = {"GRClockM", "GAClockM", "GGClockM", "GYClockM",
                                                   "GVClockM", "GLClockM", "GNClockM"};
  // Any int maps into 0..6, negatives included: -1 becomes 6.
  const int i = ((style % kClockStyles) + kClockStyles) % kClockStyles;
  return small ? kSmall[i] : kLarge[i];
}

// The clock pictures show their hands at ten past ten; the middle of the dial is painted over
// with its own shading so the clock can draw the hands of the real time.
QImage HandlessFace(QImage face) {
  // A null image comes back unchanged. Two colours are sampled straight below the centre, at 0.2
  // and 0.62 of the radius. A disc of 0.7 radius is then filled with a radial gradient between
  // them.
  if (face.isNull()) return face;
  face = face.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QPointF centre(face.width() / 2.0, face.height() / 2.0);
  const double radius = std::min(face.width(), face.height()) / 2.0;
  const QColor inner =
      face.pixelColor(QPoint(static_cast<int>(centre.x()), static_cast<int>(centre.y() + radius * 0.2)));
  const QColor outer =
      face.pixelColor(QPoint(static_cast<int>(centre.x()), static_cast<int>(centre.y() + radius * 0.62)));
  QPainter p(&face);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient shade(centre, radius * 0.7);
  shade.setColorAt(0.0, inner);
  shade.setColorAt(1.0, outer);
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  p.drawEllipse(centre, radius * 0.7, radius * 0.7);
  return face;
}

bool ScreenFitsPictureClock(QSize screen) { return screen.width() > 1290 && screen.height() > 850; }

void MenuClocks::Build(QTime now, QRect digital, QRect picture, bool pictureClock) {
  const auto resources = ResourceContainer::BuiltIn();
  // The digit pictures are indexed by the digit itself, which Paint relies on.
  for (int d = 0; d <= 9; ++d) digits_[static_cast<std::size_t>(d)] = resources->Picture("GBClock" + std::to_string(d));
  separator_ = resources->Picture("GBClockP");
  background_ = resources->Picture("GClockBG");
  digital_ = digital;
  picture_ = picture;
  pictureClock_ = pictureClock;
  style_ = ClockStyleAt(now);
  // Clocks narrower than 100 px use the small picture. Without the picture clock, face_ stays
  // empty.
  face_ = pictureClock ? HandlessFace(resources->Picture(ClockStyleName(style_, picture.width() < 100))) : QImage();
  painted_ = false;
}

QRect MenuClocks::Changed(QTime now) const {
  // Before the first paint, both areas count as changed. PictureArea is empty without a picture
  // clock, so the union then adds nothing.
  if (!painted_) return digital_.united(PictureArea());
  QRect dirty;
  if (DigitalFaceAt(now) != shownFace_) dirty = digital_;
  if (pictureClock_ && now.second() != shownSecond_) dirty = dirty.united(picture_);
  return dirty;
}

int MenuClocks::MsUntilChange(QTime now) {
  // DigitalFaceAt lights the separator above 500 ms: the changes come at 501 and at 0.
  const int ms = now.msec();
  // 200 ms waits 301 ms, until 501. 700 ms waits 300 ms, until the next second. 500 ms waits 1.
  return ms <= 500 ? 501 - ms : 1000 - ms;
}

void MenuClocks::Paint(QPainter& painter, QTime now) {
  const DigitalClockFace face = DigitalFaceAt(now);
  // The digital clock on its background: two digits, the separator, two digits.
  if (!background_.isNull()) painter.drawImage(digital_, background_);
  // Proportions of a 130x50 design: in a 130x50 area, digits are 24x40 and the separator is 10
  // wide. The row is 4*24+10 = 106 wide, so it starts 12 px in and 5 px down.
  const int digitW = digital_.width() * 24 / 130;
  const int digitH = digital_.height() * 40 / 50;
  const int sepW = digital_.width() * 10 / 130;
  int x = digital_.left() + (digital_.width() - 4 * digitW - sepW) / 2;
  const int y = digital_.top() + (digital_.height() - digitH) / 2;
  for (int i = 0; i < 4; ++i) {
    // Space for the separator is kept even when it is unlit, so the digits don't shift every half
    // second.
    if (i == 2) {
      if (face.separator && !separator_.isNull()) painter.drawImage(QRect(x, y, sepW, digitH), separator_);
      x += sepW;
    }
    const QImage& digit = digits_[static_cast<std::size_t>(face.digits[static_cast<std::size_t>(i)])];
    if (!digit.isNull()) painter.drawImage(QRect(x, y, digitW, digitH), digit);
    x += digitW;
  }
  shownFace_ = face;
  // The picture clock: its face with the hands drawn over it.
  if (pictureClock_) {
    if (!face_.isNull()) painter.drawImage(picture_, face_);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(picture_).center());
    const double radius = picture_.width() / 2.0;
    // Rotation is clockwise from 12 o'clock, since negative y points up. Each hand starts a little
    // behind the centre.
    auto hand = [&](double turns, double length, double width, const QColor& colour) {
      painter.save();
      painter.rotate(turns * 360.0);
      painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(0, radius * 0.12), QPointF(0, -radius * length));
      painter.restore();
    };
    const double seconds = now.second();
    const double minutes = now.minute() + seconds / 60.0;
    // 15:30:00 gives 3 + 0.5 = 3.5 hours, a turn of 3.5/12, which is 105 degrees.
    const double hours = now.hour() % 12 + minutes / 60.0;
    hand(hours / 12.0, 0.45, std::max(2.0, radius * 0.06), QColor(30, 30, 30));
    hand(minutes / 60.0, 0.68, std::max(1.5, radius * 0.04), QColor(30, 30, 30));
    hand(seconds / 60.0, 0.75, 1.0, QColor(200, 20, 20));
    painter.restore();
    shownSecond_ = now.second();
  }
  painted_ = true;
}

}  // namespace corvane
