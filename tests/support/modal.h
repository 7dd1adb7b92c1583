// Helpers for window tests: answering modal windows and waiting without blocking the event loop.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

namespace corvane::test {

// Answers the next modal window of type T (a dialog or a message box) once it is up.
template <typename T>
void AnswerNextModal(std::function<void(T*)> answer) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    T* modal = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!modal) return;
    poll->stop();
    poll->deleteLater();
    answer(modal);
  });
  poll->start();
}

// Runs the event loop until done() holds; false after the time-out.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 60000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QTest::qWait(5);
  }
  return true;
}

// Answers every message box while alive and keeps its text.
class Messages {
 public:
  Messages() {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      texts << box->text();
      box->accept();
    });
    poll_.start(10);
  }
  QStringList texts;

 private:
  QTimer poll_;
};

}  // namespace corvane::test
