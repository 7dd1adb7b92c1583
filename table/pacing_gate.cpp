/*
 * Queues work as closures and runs it only while neither a timed hold nor a block is active. Hold
 * pushes a deadline on an elapsed-time clock, and a single-shot timer wakes at that deadline.
 * Block lasts until Unblock is called. Submit and SubmitTick append to the queue, and Drain runs
 * steps in order until a step holds or blocks again. When the queue has been run with no new hold,
 * Released is emitted.
 */
#include "table/pacing_gate.h"

#include <algorithm>

namespace corvane {

PacingGate::PacingGate(QObject* parent) : QObject(parent) {
  clock_.start();
  release_.setSingleShot(true);
  connect(&release_, &QTimer::timeout, this, [this] {
    if (blocked_) return;  // Unblock takes over
    if (Held()) {
      // The deadline lies ahead of this timeout, so the timer is armed again for the milliseconds
      // that remain.
      release_.start(static_cast<int>(holdUntil_ - clock_.elapsed()));
      return;
    }
    Drain();
    // A step run by Drain may have held or blocked again, and then Released waits for that hold to
    // end.
    if (!Held()) emit Released();
  });
}

bool PacingGate::Held() const { return blocked_ || clock_.elapsed() < holdUntil_; }

void PacingGate::Block() { blocked_ = true; }

void PacingGate::Unblock() {
  if (!blocked_) return;
  blocked_ = false;
  if (Held()) {
    release_.start(static_cast<int>(holdUntil_ - clock_.elapsed()));
    return;
  }
  Drain();
  if (!Held()) emit Released();
}

void PacingGate::Hold(int ms) {
  if (ms <= 0) return;
  // Starting from the later of the deadline and now makes holds follow one another. For example,
  // at 1000 ms with the deadline at 1200, Hold(300) sets 1500 and the timer is set to 500 ms. A
  // deadline already past, such as 800, gives 1300.
  holdUntil_ = std::max(holdUntil_, clock_.elapsed()) + ms;
  release_.start(static_cast<int>(holdUntil_ - clock_.elapsed()));
}

void PacingGate::Submit(std::function<void()> step) {
  queue_.push_back(Step{std::move(step), false});
  if (!Held()) Drain();
}

void PacingGate::SubmitTick(std::function<void()> tick) {
  for (const Step& step : queue_) {
    if (step.tick) return;
  }
  queue_.push_back(Step{std::move(tick), true});
  if (!Held()) Drain();
}

void PacingGate::Clear() {
  queue_.clear();
  holdUntil_ = 0;
  blocked_ = false;
  release_.stop();
}

void PacingGate::Drain() {
  if (draining_) return;  // a step that submits more lets this loop run it
  draining_ = true;
  while (!queue_.empty() && !Held()) {
    Step step = std::move(queue_.front());
    queue_.pop_front();
    step.run();
  }
  draining_ = false;
}

}  // namespace corvane
