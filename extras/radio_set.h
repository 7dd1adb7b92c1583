// The radio set on the main menu: a shelf with an old radio whose lamp shows whether the radio
// is missing, off or on. The left button switches the radio, the right one opens its window.
#pragma once

#include <QLabel>

namespace corvane {

enum class RadioLamp { Missing, Off, On };

class RadioSet : public QLabel {
  Q_OBJECT
 public:
  static constexpr int kWidth = 220, kHeight = 125;
  explicit RadioSet(QWidget* parent);
  // DrawRadioPanel: the pictures of the program with the lamp, and the hint.
  void Draw(RadioLamp lamp, const QString& hint);
  RadioLamp Lamp() const { return lamp_; }

 signals:
  void LeftPressed();
  void RightPressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  RadioLamp lamp_ = RadioLamp::Missing;
};

}  // namespace corvane
