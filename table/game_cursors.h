// The mouse cursors of the main window: the program's own red arrow and animated hand (the
// "Red mouse cursor" option), or the desktop's arrow and pointing hand.
#pragma once

#include <QCursor>
#include <QObject>
#include <QTimer>

#include <vector>

class QWidget;

namespace corvane {

class GameCursors : public QObject {
  Q_OBJECT
 public:
  explicit GameCursors(QWidget& window);

  void SetOwn(bool own);
  bool Own() const { return own_; }
  // The arrow of the setting, for the program's other windows.
  QCursor Arrow() const { return own_ ? arrow_ : QCursor(Qt::ArrowCursor); }
  // The hand over a card that may be laid, the arrow anywhere else.
  void ShowHand(bool hand);
  bool HandShown() const { return hand_; }
  // The frame of the animated hand on show (0 while the arrow or the desktop's hand shows).
  int HandFrame() const { return frame_; }
  int HandFrames() const { return static_cast<int>(handFrames_.size()); }

 private:
  void Apply();

  QWidget& window_;
  bool own_ = true;
  bool hand_ = false;
  int frame_ = 0;
  QCursor arrow_;
  std::vector<QCursor> handFrames_;
  // Turns the hand's frames while the own hand is on show, and only then.
  QTimer animation_;
};

}  // namespace corvane
