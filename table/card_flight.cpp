#include "table/card_flight.h"

#include <QPainter>

#include <algorithm>

namespace corvane {

CardFlight::CardFlight(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &CardFlight::Advance);
}

void CardFlight::Start(QPixmap background, QPixmap card, Point from, Point to, int speed) {
  if (active_) Land();
  background_ = std::move(background);
  card_ = std::move(card);
  from_ = from;
  speed_ = std::clamp(speed, kSlowestFlight, kFastestFlight);
  steps_ = FlightSteps(from, to, speed_);
  timeline_ = FlightTimeline(speed_, static_cast<int>(steps_.size()));
  arrivalMs_ = PausesOf(speed_, static_cast<int>(steps_.size())).totalMs;
  done_ = 0;
  active_ = true;
  clock_.start();
  emit Moved(SpriteRect());
  if (steps_.empty()) {
    Land();
    return;
  }
  // Without pauses the card moves one step per turn of the event loop, as fast as drawing
  // allows; with pauses the timer wakes every millisecond and catches up with the schedule.
  timer_.start(speed_ >= 5 ? 0 : 1);
}

QRect CardFlight::SpriteRect() const {
  const Point at = done_ == 0 || steps_.empty() ? from_ : steps_[static_cast<std::size_t>(done_ - 1)];
  return QRect(QPoint(at.x, at.y), card_.deviceIndependentSize().toSize());
}

void CardFlight::Paint(QPainter& painter, const QRect& area) const {
  // The source rectangle counts the picture's own pixels, which a dense screen multiplies.
  const qreal ratio = background_.devicePixelRatio();
  painter.drawPixmap(QRectF(area), background_,
                     QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
  const QRect sprite = SpriteRect();
  if (sprite.intersects(area)) painter.drawPixmap(sprite.topLeft(), card_);
}

void CardFlight::Advance() {
  if (!active_) return;
  const int steps = static_cast<int>(steps_.size());
  const qint64 elapsed = clock_.elapsed();
  if (done_ < steps) {
    int reached = done_;
    if (speed_ >= 5) {
      reached = done_ + 1;
    } else {
      while (reached < steps && timeline_[static_cast<std::size_t>(reached)] <= elapsed) ++reached;
    }
    if (reached > done_) MoveTo(reached);
  }
  // The pause after the last step belongs to the flight too.
  if (done_ == steps && elapsed >= arrivalMs_) Finish();
}

void CardFlight::MoveTo(int done) {
  const QRect old = SpriteRect();
  done_ = done;
  emit Moved(old.united(SpriteRect()));
}

void CardFlight::Finish() {
  timer_.stop();
  active_ = false;
  background_ = QPixmap();
  emit Arrived();
}

void CardFlight::Land() {
  if (!active_) return;
  MoveTo(static_cast<int>(steps_.size()));
  Finish();
}

void CardFlight::Cancel() {
  timer_.stop();
  active_ = false;
  background_ = QPixmap();
}

}  // namespace corvane
