/*
 * Builds the flight-speed dialog: a caption, a horizontal slider over the flight speed range with
 * one tick and one number label per step, and a default OK button that accepts. The caller reads
 * the chosen value through Speed() once the dialog closes.
 */
#include "table/speed_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

#include "table/flight_path.h"
#include "words/word_qt.h"

namespace corvane {

TFormSpeed::TFormSpeed(int language, int speed, QWidget* parent) : QDialog(parent) {
  setObjectName("FormSpeed");
  setWindowTitle(Tr(WordId::ChoiceOfSpeed, language));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Tr(WordId::SelectFlightSpeed, language), this));
  trackBar_ = new QSlider(Qt::Horizontal, this);
  trackBar_->setObjectName("TrackBar1");
  trackBar_->setRange(kSlowestFlight, kFastestFlight);
  trackBar_->setPageStep(1);
  trackBar_->setTickPosition(QSlider::TicksBelow);
  trackBar_->setTickInterval(1);
  // An incoming speed outside the range is clamped onto its nearest end before it reaches the
  // slider.
  trackBar_->setValue(std::clamp(speed, kSlowestFlight, kFastestFlight));
  trackBar_->setMinimumWidth(240);
  layout->addWidget(trackBar_);
  // The labels 1..6 under the ticks.
  auto* labels = new QGridLayout();
  for (int value = kSlowestFlight; value <= kFastestFlight; ++value) {
    auto* label = new QLabel(QString::number(value), this);
    // The end labels align outward so they sit under the slider's first and last ticks; the labels
    // between are centred in their grid columns.
    label->setAlignment(value == kSlowestFlight   ? Qt::AlignLeft
                        : value == kFastestFlight ? Qt::AlignRight
                                                  : Qt::AlignHCenter);
    labels->addWidget(label, 0, value - 1);
  }
  layout->addLayout(labels);
  auto* ok = new QPushButton(Tr(WordId::Ok, language), this);
  ok->setObjectName("ButtonOk");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
}

int TFormSpeed::Speed() const { return trackBar_->value(); }

}  // namespace corvane
