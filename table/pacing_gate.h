// Keeps the pace of the game without ever blocking the event loop: while a waiting sound or
// a card flight runs, input, timer ticks and network messages are held back and delivered
// afterwards, in the order they arrived.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

namespace corvane {

class PacingGate : public QObject {
  Q_OBJECT
 public:
  explicit PacingGate(QObject* parent = nullptr);

  // Holds for `ms` more milliseconds after the current hold ends (waits play one after another).
  void Hold(int ms);
  bool Held() const;
  // Holds until Unblock, however long that takes (a card flight until it has landed).
  void Block();
  void Unblock();
  // Runs the step now, or after the hold and everything queued before it.
  void Submit(std::function<void()> step);
  // Like Submit, but a tick already waiting in the queue makes another one unnecessary,
  // as repeated timer events collapse into one.
  void SubmitTick(std::function<void()> tick);
  // Drops everything held (the game was left).
  void Clear();
  int Pending() const { return static_cast<int>(queue_.size()); }

 signals:
  void Released();

 private:
  void Drain();

  struct Step {
    std::function<void()> run;
    bool tick = false;
  };
  std::deque<Step> queue_;
  QElapsedTimer clock_;
  qint64 holdUntil_ = 0;
  bool blocked_ = false;
  QTimer release_;
  bool draining_ = false;
};

}  // namespace corvane
