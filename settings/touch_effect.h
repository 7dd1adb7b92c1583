// The touch effect ("salute"): the graphics pack's spark strip "GTouch" played once where the
// player pressed a button or a card.
#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include "engine/game_paths.h"

namespace corvane {

// The frames of the effect; null when the graphics pack or its picture is missing.
QImage TouchFrames(const GamePaths& paths);

// One run of the effect over a window, centred on a point of it; it removes itself after the
// last frame. Nothing is shown (and nullptr returned) without the graphics pack.
class TouchEffect : public QWidget {
  Q_OBJECT
 public:
  static TouchEffect* Play(QWidget* window, QPoint at, const GamePaths& paths);
  int Frame() const { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TouchEffect(QWidget* window, QImage frames);
  QImage frames_;
  QTimer timer_;
  int frame_ = 0;
};

// Plays the effect on every button press of the program while the shared window look asks
// for it (the touch setting for buttons).
class TouchOnButtons : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace corvane
