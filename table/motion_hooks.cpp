// The main window's moving parts: the card flight, the speed window, the menu clocks and the
// recording of a game as an animated GIF.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "settings/resource_pack.h"
#include "table/main_window.h"
#include "table/speed_window.h"

namespace corvane {

void TForm1::StartFlight(int seat, int place, int row, int column) {
  if (!settings_.FlyCards || screen_ != Screen::Table || !isVisible()) return;
  const TableScene& scene = Scene();
  const CardCode code = state_.Table[row][column];
  const FlightEnds ends = FlightEndsFor(scale_, scene.card, seat, place, state_.CardCount[seat] + 1, row, column);
  // The window as it looks without the flying card: it has left the hand, but not landed.
  HandState before = state_;
  before.Table[row][column] = kEmptyCard;
  TableScene backdrop = scene;
  backdrop.state = &before;
  QPixmap picture(size());
  {
    QPainter p(&picture);
    p.drawPixmap(0, 0, TableBackground());
    PaintTable(p, backdrop);
  }
  const QPixmap card = pictures_->Face(code, QSize(scene.card.width - 2, scene.card.height - 2));
  // The game waits for the card to land; input and ticks queue up meanwhile.
  gate_.Block();
  flight_.Start(picture, card, ends.start, ends.target, settings_.FlightSpeed);
}

void TForm1::ChooseSpeed() {
  PlayMenuSound();
  TFormSpeed window(settings_.Language, settings_.FlightSpeed, this);
  if (window.exec() == QDialog::Accepted) settings_.FlightSpeed = window.Speed();
}

void TForm1::BuildMenuClocks() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QSize screenSize = screen ? screen->size() : QSize(kDesignWidth, kDesignHeight);
  const Scale menu{scale_.x, scale_.y, 1.0};
  // The digital clock at the top right, the picture clock at the top left; both keep their size.
  const QRect digital(PlaceX(menu, 615, 130), PlaceY(menu, 15, 50), 130, 50);
  const QRect picture(PlaceX(menu, 7, 160), PlaceY(menu, 10, 160) < 0 ? 0 : PlaceY(menu, 10, 160), 160, 160);
  clocks_.Build(QTime::currentTime(), digital, picture, ScreenFitsPictureClock(screenSize));
}

void TForm1::TickMenuClocks() {
  const QRect dirty = clocks_.Changed(QTime::currentTime());
  if (!dirty.isEmpty()) update(dirty);
}

QPixmap TForm1::TableBackground() {
  if (!recordingActive_) return pictures_->Background(size());
  // Recorded games play on their own background, which keeps the GIF small and clear.
  if (gifBackground_.size() != size()) {
    const QImage picture = ResourceContainer::BuiltIn()->Picture("GIFBackGr");
    gifBackground_ = picture.isNull() ? pictures_->Background(size())
                                      : QPixmap::fromImage(picture.scaled(size(), Qt::IgnoreAspectRatio,
                                                                          Qt::SmoothTransformation));
  }
  return gifBackground_;
}

void TForm1::StartRecording() {
  if (!settings_.SaveGif) return;
  // A hand still in the recording is saved before the next one starts.
  if (recordingActive_ && !recording_.Empty()) SaveRecording();
  recording_.Restart(settings_.GifDelay);
  recordingActive_ = true;
  gifBackground_ = QPixmap();
  timerGif_.start(100);
  repaint();
  AddRecordingFrame();
}

void TForm1::AddRecordingFrame() {
  if (!recordingActive_) return;
  if (recording_.FrameCount() >= kMaxRecordingFrames) return;
  QImage frame;
  if (settings_.GifArea == 2) {
    // The screen under the whole window, frame included, where the platform lets us read it.
    QScreen* screen = this->screen();
    const QString platform = QGuiApplication::platformName();
    if (screen && platform != "offscreen" && platform != "wayland" && platform != "minimal") {
      const QRect area = frameGeometry();
      frame = screen->grabWindow(0, area.x() - screen->geometry().x(), area.y() - screen->geometry().y(), area.width(),
                                 area.height())
                  .toImage();
    }
  }
  if (frame.isNull()) frame = grab().toImage();
  recording_.AddFrame(frame.convertToFormat(QImage::Format_RGB32));
}

void TForm1::SaveRecording() {
  if (!recordingActive_) return;
  timerGif_.stop();
  recordingActive_ = false;
  if (recording_.Empty()) return;
  waitingText_ = Word(WordId::CreatingGif);
  repaint();
  const QByteArray gif = recording_.Finish();
  const QString folder = QString::fromStdString(paths_.InGame("GIFGame"));
  QDir().mkpath(folder);
  const QString path = folder + "/" + RecordingFileName(QDateTime::currentDateTime());
  QFile file(path);
  if (!gif.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size()) lastRecordingFile_ = path;
  waitingText_.clear();
  gifBackground_ = QPixmap();
  update();
}

}  // namespace corvane
