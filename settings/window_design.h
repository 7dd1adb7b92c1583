// The designs of the auxiliary windows: the header of each design ("Gray concise", "Gray
// aristocratic", "Gray with red ribbons", "Purple") and the purple ground with its animated
// icon. The main window shares the chosen design once; every window built afterwards uses it.
#pragma once

#include <QImage>
#include <QMargins>
#include <optional>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <string>
#include <string_view>

#include "engine/game_paths.h"

class QLabel;

namespace corvane {

struct WindowLook {
  int style = 2;        // DialogStyle: 1 concise, 2 aristocratic, 3 ribbons
  bool dark = false;    // DialogDark: the purple design
  bool animations = true;  // GifAnimation
  GamePaths paths;      // where the graphics pack is looked for
  bool touchButtons = false;  // the touch effect on button presses
  bool touchCards = false;    // and on the cards of the table
};

// The design the windows use from now on, and the one in use.
void ShareWindowLook(const WindowLook& look);
const WindowLook& SharedWindowLook();

// The header strip of an auxiliary window. It draws the design's pictures, falls back to the
// aristocratic grey design when the graphics pack or one of its pictures is missing and, in the
// purple design, paints the window's ground and turns the icon strip.
class WindowHeader : public QWidget {
  Q_OBJECT
 public:
  // stem: the window's name in the graphics pack ("Opt", "Pass", "About", ...).
  WindowHeader(std::string_view stem, QString title, int language, QWidget* window);

  // Lays out again for another design or language.
  void Apply(const WindowLook& look, QString title, int language);
  // The design in effect: 1..3 for the grey designs, 4 for purple.
  int Design() const { return design_; }
  // The purple ground scaled to the window (null in the grey designs), for windows that paint
  // their own background.
  QImage Ground() const;
  int IconFrame() const { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintWindowGround();
  std::string stem_;
  QString title_;
  int design_ = 2;
  QImage plaque_, ribbon_, title_picture_, icons_, ground_, strip_;
  QPointer<QWidget> window_;
  std::optional<QMargins> margins_;  // the window layout's own margins
  QTimer timer_;
  int frame_ = 0;
};

// The program's (built-in) animated picture by name, playing in a label, or stopped at the
// still frame when animations are off; loops unless stopAt is given (the frame it halts on).
QLabel* AnimatedPicture(std::string_view name, bool animate, int stillFrame, QWidget* parent, int stopAt = -1);

}  // namespace corvane
