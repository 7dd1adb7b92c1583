// The clocks of the main menu: the digital "hh nn" clock from the digit pictures and, on
// large screens, a picture clock in one of seven styles. Only the clock areas are redrawn.
#pragma once

#include <QImage>
#include <QRect>
#include <QTime>

#include <array>

class QPainter;

namespace corvane {

constexpr int kClockStyles = 7;

// What the digital clock shows: the four digits and whether the separator is lit (the second
// half of every second).
struct DigitalClockFace {
  std::array<int, 4> digits{};
  bool separator = false;
  bool operator==(const DigitalClockFace&) const = default;
};
DigitalClockFace DigitalFaceAt(QTime time);

// The picture clock's style for the time the menu is built, 0..6, and its picture name.
int ClockStyleAt(QTime time);
const char* ClockStyleName(int style, bool small);

// The picture clock is shown only on screens wider than 1290 and higher than 850 pixels.
bool ScreenFitsPictureClock(QSize screen);

class MenuClocks {
 public:
  // Chooses the picture clock's style and places both clocks (the picture clock only when
  // `pictureClock`); the pictures come from the built-in resources.
  void Build(QTime now, QRect digital, QRect picture, bool pictureClock);
  // The areas whose picture changed since the last paint at `now`.
  QRect Changed(QTime now) const;
  // Milliseconds from `now` to the next moment a clock's picture changes: the separator turns
  // on and off at the half seconds, the digits and the second hand move at whole seconds.
  static int MsUntilChange(QTime now);
  void Paint(QPainter& painter, QTime now);
  int Style() const { return style_; }
  QRect DigitalArea() const { return digital_; }
  QRect PictureArea() const { return pictureClock_ ? picture_ : QRect(); }

 private:
  QRect digital_;
  QRect picture_;
  bool pictureClock_ = false;
  int style_ = 0;
  DigitalClockFace shownFace_;
  int shownSecond_ = -1;
  bool painted_ = false;
  std::array<QImage, 10> digits_;
  QImage separator_;
  QImage background_;
  QImage face_;
};

}  // namespace corvane
