// "Choice of speed": the flight speed of the cards on a track bar from 1 to 6.
#pragma once

#include <QDialog>

class QSlider;

namespace corvane {

class TFormSpeed : public QDialog {
  Q_OBJECT
 public:
  TFormSpeed(int language, int speed, QWidget* parent = nullptr);
  // The track bar's position, 1..6.
  int Speed() const;
  QSlider* TrackBar() const { return trackBar_; }

 private:
  QSlider* trackBar_ = nullptr;
};

}  // namespace corvane
