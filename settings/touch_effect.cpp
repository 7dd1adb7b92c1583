/*
 * Plays a short spark animation over a window. TouchFrames loads the strip and caches it, and Play
 * puts a child widget over the given point. That widget steps through the strip on its own timer
 * and deletes itself after the last frame. TouchOnButtons watches mouse presses and starts a run
 * at the pressed point of any enabled button while the shared window look has the button touch
 * setting on.
 */
#include "settings/touch_effect.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>

#include "resources/graphics_names.h"
#include "resources/resource_names.h"
#include "resources/resource_pack.h"
#include "settings/window_design.h"

namespace corvane {

QImage TouchFrames(const GamePaths& paths) {
  // The strip is read once per pack file: a press must not open the pack every time.
  static QString loadedFrom;
  static QImage frames;
  const auto pack = FindPack(paths, kPackGraphics);
  if (!pack) return QImage();
  // The strip is read again when the pack path changes, and also when the last read gave a null
  // picture.
  if (loadedFrom != pack->PackPath() || frames.isNull()) {
    frames = pack->Picture("GTouch");
    loadedFrom = pack->PackPath();
  }
  return frames;
}

TouchEffect* TouchEffect::Play(QWidget* window, QPoint at, const GamePaths& paths) {
  if (!window) return nullptr;
  QImage frames = TouchFrames(paths);
  if (frames.isNull()) return nullptr;
  auto* effect = new TouchEffect(window, std::move(frames));
  effect->move(at - QPoint(kTouchFrameSize / 2, kTouchFrameSize / 2));
  effect->show();
  effect->raise();
  return effect;
}

TouchEffect::TouchEffect(QWidget* window, QImage frames) : QWidget(window), frames_(std::move(frames)) {
  setObjectName("TouchEffect");
  // Clicks pass through the effect to the widgets under it, and the widget is raised so it shows
  // above its siblings.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  resize(kTouchFrameSize, kTouchFrameSize);
  timer_.setInterval(40);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // The strip holds width / kTouchFrameSize frames. When frame_ goes past the last index, the
    // timer stops and the widget deletes itself. With four frames, frames 0 to 3 each show for 40
    // ms.
    if (++frame_ >= frames_.width() / kTouchFrameSize) {
      timer_.stop();
      deleteLater();
      return;
    }
    update();
  });
  timer_.start();
}

void TouchEffect::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(QPoint(0, 0), frames_, QRect(kTouchFrameSize * frame_, 0, kTouchFrameSize, kTouchFrameSize));
}

bool TouchOnButtons::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && SharedWindowLook().touchButtons) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button && button->isEnabled() && button->window()) {
      const auto* press = static_cast<QMouseEvent*>(event);
      QWidget* window = button->window();
      // The press position is in the button's coordinates; mapTo turns it into the window's
      // coordinates, where the effect is placed.
      TouchEffect::Play(window, button->mapTo(window, press->position().toPoint()), SharedWindowLook().paths);
    }
  }
  // The event is never consumed, so the button still receives its press.
  return QObject::eventFilter(watched, event);
}

}  // namespace corvane
