// The moving card of a flight: a picture of the window taken before the flight, the card's
// picture and its path. Each step asks the window to redraw only the card's old and new
// rectangles; a repaint during the flight shows the saved picture with the card on it.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QTimer>

#include <vector>

#include "table/flight_path.h"

class QPainter;

namespace corvane {

class CardFlight : public QObject {
  Q_OBJECT
 public:
  explicit CardFlight(QObject* parent = nullptr);

  // Starts a flight; one still running lands first.
  void Start(QPixmap background, QPixmap card, Point from, Point to, int speed);
  bool Active() const { return active_; }
  QRect SpriteRect() const;
  int StepsDone() const { return done_; }
  int StepCount() const { return static_cast<int>(steps_.size()); }
  // Draws the saved picture inside `area` and the card at its position.
  void Paint(QPainter& painter, const QRect& area) const;
  // Puts the card on its target at once (the flight still reports its arrival).
  void Land();
  // Drops the flight without an arrival (the game was left).
  void Cancel();

  // Moves on to the step the pause schedule has reached (without pauses: the next step) and
  // lands once the last pause is over. Called by the flight's own timer; public for the
  // measurements.
  void Advance();

 signals:
  // The rectangle that changed: the card's old and new places.
  void Moved(QRect dirty);
  void Arrived();

 private:
  void MoveTo(int done);
  void Finish();

  QPixmap background_;
  QPixmap card_;
  Point from_;
  std::vector<Point> steps_;
  std::vector<int> timeline_;
  int speed_ = 4;
  int done_ = 0;
  int arrivalMs_ = 0;  // all pauses, the one after the last step included
  bool active_ = false;
  QElapsedTimer clock_;
  QTimer timer_;
};

}  // namespace corvane
