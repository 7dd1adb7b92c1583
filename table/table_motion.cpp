/*
 * Runs the card flight and sound effects against the pacing gate, and records the window into a
 * GIF. Fly shuts the gate before the flight starts. While a flight is active, PlayEffect queues
 * effects; the Arrived handler then plays them in order, holds the gate for each waiting one, and
 * only then unblocks it. Recording runs on a timer: StartRecording restarts the buffer and the 100
 * ms timer, each tick grabs one frame, and SaveRecording stops the timer, encodes the GIF and
 * writes the file.
 */
#include "table/table_motion.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "resources/resource_pack.h"
#include "table/pacing_gate.h"
#include "table/sound_player.h"
#include "table/table_pictures.h"

namespace corvane {

TableMotion::TableMotion(QWidget& window, PacingGate& gate, SoundPlayer& sounds,
                         std::function<void(const QString&)> waiting)
    : QObject(&window), window_(window), gate_(gate), sounds_(sounds), waiting_(std::move(waiting)) {
  // A flight repaints only the card's old and new places and lets the game go on on arrival.
  connect(&flight_, &CardFlight::Moved, this, [this](QRect dirty) { window_.repaint(dirty); });
  // std::exchange takes the queue out before it is played, so it is empty afterwards; the holds
  // are set before Unblock lets the game go on.
  connect(&flight_, &CardFlight::Arrived, this, [this] {
    window_.update();
    for (const auto& [name, wait] : std::exchange(effectsAfterFlight_, {})) {
      const int ms = sounds_.Play(name, wait);
      if (wait) gate_.Hold(ms);
    }
    gate_.Unblock();
  });
  connect(&timerGif_, &QTimer::timeout, this, &TableMotion::AddRecordingFrame);
}

void TableMotion::Fly(QPixmap backdrop, QPixmap card, Point from, Point to, int speed) {
  gate_.Block();
  flight_.Start(std::move(backdrop), std::move(card), from, to, speed);
}

void TableMotion::PlayEffect(const QString& name, bool wait) {
  if (flight_.Active()) {
    effectsAfterFlight_.emplace_back(name, wait);
    return;
  }
  const int ms = sounds_.Play(name, wait);
  if (wait) gate_.Hold(ms);
}

void TableMotion::CancelFlight() {
  flight_.Cancel();
  effectsAfterFlight_.clear();
}

QPixmap TableMotion::Background(TablePictures& pictures, QSize size) {
  if (!recordingActive_) return pictures.Background(size);
  // The recording picture is loaded and scaled only when the requested size changes; clearing
  // gifBackground_ forces a reload, and without the built-in picture the normal background is
  // used.
  if (gifBackground_.size() != size) {
    const QImage picture = ResourceContainer::BuiltIn()->Picture("GIFBackGr");
    gifBackground_ = picture.isNull()
                         ? pictures.Background(size)
                         : QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  return gifBackground_;
}

void TableMotion::StartRecording(const GamePaths& paths, const QString& creatingText, int gifDelay,
                                 bool wholeWindowFrame) {
  // A second StartRecording while a non-empty recording runs writes that recording to disk before
  // Restart discards it.
  if (recordingActive_ && !recording_.Empty()) SaveRecording(paths, creatingText);
  recording_.Restart(gifDelay);
  recordingActive_ = true;
  wholeWindowFrame_ = wholeWindowFrame;
  gifBackground_ = QPixmap();
  timerGif_.start(100);
  window_.repaint();
  AddRecordingFrame();
}

void TableMotion::AddRecordingFrame() {
  // Past kMaxRecordingFrames the timer keeps ticking, but no frames are added.
  if (!recordingActive_ || recording_.FrameCount() >= kMaxRecordingFrames) return;
  QImage frame;
  if (wholeWindowFrame_) {
    // The screen under the whole window, frame included, where the platform lets us read it.
    QScreen* screen = window_.screen();
    const QString platform = QGuiApplication::platformName();
    if (screen && platform != QLatin1String("offscreen") && platform != QLatin1String("wayland") &&
        platform != QLatin1String("minimal")) {
      const QRect area = window_.frameGeometry();
      frame = screen
                  ->grabWindow(0, area.x() - screen->geometry().x(), area.y() - screen->geometry().y(), area.width(),
                               area.height())
                  .toImage();
    }
  }
  // Falls back to the widget's own contents when the platform is excluded, there is no screen, or
  // the grab comes back null.
  if (frame.isNull()) frame = window_.grab().toImage();
  recording_.AddFrame(frame.convertToFormat(QImage::Format_RGB32));
}

void TableMotion::SaveRecording(const GamePaths& paths, const QString& creatingText) {
  if (!recordingActive_) return;
  timerGif_.stop();
  recordingActive_ = false;
  if (recording_.Empty()) return;
  waiting_(creatingText);
  const QByteArray gif = recording_.Finish();
  const QString folder = QString::fromStdString(paths.InGame("GIFGame"));
  QDir().mkpath(folder);
  const QString path = folder + QLatin1Char('/') + RecordingFileName(QDateTime::currentDateTime());
  QFile file(path);
  // lastRecordingFile_ changes only when the whole byte array was written; a failed or partial
  // write keeps the previous name.
  if (!gif.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size()) lastRecordingFile_ = path;
  waiting_(QString());
  gifBackground_ = QPixmap();
  window_.update();
}

}  // namespace corvane
