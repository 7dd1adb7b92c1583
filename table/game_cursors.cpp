/*
 * Picks the main window's cursor from two flags, own cursors and hand wanted, and steps the own
 * hand through its frames on a timer. Apply alone decides, and each setter calls it.
 */
#include "table/game_cursors.h"

#include <QPixmap>
#include <QWidget>

#include "resources/resource_pack.h"

namespace corvane {
namespace {

constexpr int kFrameSize = 32;  // the animated cursors are strips of square frames
constexpr int kHandFrameMs = 150;

}  // namespace

GameCursors::GameCursors(QWidget& window) : QObject(&window), window_(window) {
  const auto resources = ResourceContainer::BuiltIn();
  const QImage arrow = resources->Picture("CURARROW");
  // A missing arrow picture falls back to the desktop arrow; the hot spot is at 1,1.
  arrow_ = arrow.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(QPixmap::fromImage(arrow), 1, 1);
  const QImage strip = resources->Picture("CURHAND");
  // A strip 100 pixels wide gives three 32-pixel frames; a narrower rest is dropped, and a strip
  // under 32 pixels gives none, which makes Apply show the desktop hand.
  for (int x = 0; x + kFrameSize <= strip.width(); x += kFrameSize) {
    handFrames_.emplace_back(QPixmap::fromImage(strip.copy(x, 0, kFrameSize, strip.height())), 13, 2);
  }
  animation_.setInterval(kHandFrameMs);
  connect(&animation_, &QTimer::timeout, this, [this] {
    frame_ = (frame_ + 1) % HandFrames();
    window_.setCursor(handFrames_[static_cast<std::size_t>(frame_)]);
  });
  Apply();
}

void GameCursors::SetOwn(bool own) {
  own_ = own;
  Apply();
}

void GameCursors::ShowHand(bool hand) {
  // The same cursor again: a running animation keeps its frame.
  if (hand == hand_) return;
  hand_ = hand;
  Apply();
}

void GameCursors::Apply() {
  const bool ownHand = own_ && hand_ && !handFrames_.empty();
  if (!ownHand) {
    animation_.stop();
    frame_ = 0;
  }
  if (hand_) {
    if (!ownHand) {
      window_.setCursor(Qt::PointingHandCursor);
    } else if (!animation_.isActive()) {
      frame_ = 0;
      window_.setCursor(handFrames_.front());
      // The timer runs only with two or more frames, so its modulo never meets zero frames.
      if (HandFrames() > 1) animation_.start();
    }
    return;
  }
  window_.setCursor(own_ ? arrow_ : QCursor(Qt::ArrowCursor));
}

}  // namespace corvane
