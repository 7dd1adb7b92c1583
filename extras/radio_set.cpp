/*
 * A hidden, fixed-size label that paints the radio picture from the built-in pictures on each Draw
 * call and keeps the lamp state it was drawn with. It turns left and right presses into two
 * separate signals.
 */
#include "extras/radio_set.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include "resources/resource_pack.h"

namespace corvane {

RadioSet::RadioSet(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("ImageRadio"));
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_TranslucentBackground);
  setCursor(Qt::PointingHandCursor);
  hide();
}

void RadioSet::Draw(RadioLamp lamp, const QString& hint) {
  lamp_ = lamp;
  InitBuiltInResources();
  const auto pictures = ResourceContainer::BuiltIn();
  QImage set(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  set.fill(Qt::transparent);
  {
    QPainter p(&set);
    p.drawImage(0, 71, pictures->Picture("GPolkaNw"));
    p.drawImage(37, 6, pictures->Picture("GRadioA"));
    // On, Off and Missing each pick one lamp picture, drawn over the radio at the same spot.
    const char* lampName = lamp == RadioLamp::On ? "GRadioG" : (lamp == RadioLamp::Off ? "GRadioR" : "GRadioB");
    p.drawImage(37, 6, pictures->Picture(lampName));
  }
  setPixmap(QPixmap::fromImage(set));
  setToolTip(hint);
}

void RadioSet::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit LeftPressed();
  if (event->button() == Qt::RightButton) emit RightPressed();
  // The press is accepted for every button, so it does not travel on to the parent widget.
  event->accept();
}

void RadioSet::contextMenuEvent(QContextMenuEvent* event) {
  // The right button opens the radio window, not the window's menu.
  event->accept();
}

}  // namespace corvane
