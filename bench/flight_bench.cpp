// Figures of the moving parts, offscreen: the cost of one flight step (the card's old and new
// rectangles repainted) at the small and the large window, how long 300-pixel flights take at
// each speed, and the cost of the recording's frames and of writing the GIF.
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <filesystem>

#include "net/password_dialog.h"
#include "settings/settings_file.h"
#include "table/main_window.h"

namespace {

using namespace corvane;

void Measure(int windowSize) {
  // The folder name carries the process id, and any leftover folder of that name is removed before
  // the game folder is prepared.
  const auto root = std::filesystem::temp_directory_path() / ("corvane-flight-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  const GamePaths paths = GamePathsFrom((root / "Vesk").string(), "", "");
  PrepareGameFolder(paths);
  // Each entry of the build's pack folder is linked beside the game folder.
  for (const auto& pack : std::filesystem::directory_iterator(CORVANE_PACK_DIR)) {
    std::filesystem::create_symlink(pack.path(), root / pack.path().filename());
  }
  Settings settings;
  settings.WindowSize = windowSize;
  SaveSettings(paths, settings);

  TForm1::Setup setup;
  setup.paths = paths;
  setup.seed = 1;
  TForm1 window(std::move(setup));
  window.show();
  // The window counts as started once it is exposed and Vesk.clb exists in the game folder,
  // waiting up to 10 s.
  if (!QTest::qWaitForWindowExposed(&window) ||
      !QTest::qWaitFor([&] { return std::filesystem::exists(paths.InGame("Vesk.clb")); }, 10000)) {
    std::printf("the window did not start\n");
    return;
  }
  QTest::qWait(1);
  QTest::keyClick(&window, Qt::Key_Space);
  // The poll runs every 10 ms and accepts the password dialog once it is the active modal widget.
  // It is started before the club click so that it is already running when the click opens that
  // dialog.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&poll] {
    if (QDialog* dialog = qobject_cast<TFormPassword*>(QApplication::activeModalWidget())) {
      poll.stop();
      dialog->accept();
    }
  });
  poll.start(10);
  QTest::mouseClick(window.ClubButton(6), Qt::LeftButton);
  if (!QTest::qWaitFor([&] { return window.CurrentScreen() == Screen::Table; }, 10000)) {
    std::printf("no game started\n");
    return;
  }
  QTest::qWait(200);
  std::printf("window %dx%d\n", window.width(), window.height());

  const TableScene& scene = window.Scene();
  const QPixmap background = window.grab();
  // A window region the card's size less 2 pixels serves as the card image.
  const QPixmap card = window.grab(QRect(0, 0, scene.card.width - 2, scene.card.height - 2));
  const Rect table = TableRect(scene);
  const Point from{table.left, table.top + table.height / 2};
  // From the table's left edge at mid height to 300 pixels right and 40 up, which is about 303
  // pixels of path.
  const Point to{from.x + 300, from.y - 40};
  CardFlight& flight = window.Flight();

  // One step: the window repaints the card's old and new rectangles at once.
  flight.Start(background, card, from, to, 5);
  QElapsedTimer clock;
  clock.start();
  int steps = 0;
  // Advancing by hand outside the event loop times the drawing alone, without the flight's pauses.
  // stepMs is the mean over all steps.
  while (flight.Active()) {
    flight.Advance();
    ++steps;
  }
  const double stepMs = clock.nsecsElapsed() / 1e6 / steps;
  std::printf("  one flight step (two card rectangles repainted): %.4f ms over %d steps\n", stepMs, steps);

  // Whole flights of 300 pixels through the event loop, as in a game.
  for (int speed = 1; speed <= 6; ++speed) {
    // The spy exists before Start, so an arrival is caught even if it comes at once; it only waits
    // when nothing has arrived yet.
    QSignalSpy arrived(&flight, &CardFlight::Arrived);
    clock.restart();
    flight.Start(background, card, from, to, speed);
    if (arrived.count() == 0) arrived.wait(10000);
    const double ms = clock.nsecsElapsed() / 1e6;
    // The expected pauses come from the same step count as the measured flight, so the printout
    // can set them beside the elapsed time.
    const FlightPauses pauses = PausesOf(speed, static_cast<int>(FlightSteps(from, to, speed).size()));
    std::printf("  300-pixel flight at speed %d: %.1f ms (pauses %d, %d ms; drawing alone %.1f ms)\n", speed, ms,
                pauses.count, pauses.totalMs, stepMs * static_cast<double>(FlightSteps(from, to, speed).size()));
  }

  // The recording: one frame grabbed and compared, a frame encoded, the GIF written.
  GameRecording recording(1000);
  constexpr int kFrames = 20;
  double grabMs = 0;
  for (int i = 0; i < kFrames; ++i) {
    clock.restart();
    const QImage frame = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    grabMs += clock.nsecsElapsed() / 1e6;
    QImage changed = frame;
    // One pixel of row 0 is changed per frame, so each frame differs from the one before.
    changed.setPixel(i, 0, qRgb(i * 10, 0, 0));
    recording.AddFrame(changed);
  }
  clock.restart();
  // These frames are unchanged, so this times a grab plus the comparison.
  for (int i = 0; i < 5; ++i) recording.AddFrame(window.grab().toImage().convertToFormat(QImage::Format_RGB32));
  const double unchangedMs = clock.nsecsElapsed() / 1e6 / 5;
  GameRecording encoded(1000);
  const QImage frame = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  GameRecording whole(1000);
  // A one-frame recording's Finish times the encoding of a whole frame.
  whole.AddFrame(frame);
  clock.restart();
  const QByteArray wholeGif = whole.Finish();
  std::printf("  recording: a whole frame encoded in %.2f ms, %lld KB\n", clock.nsecsElapsed() / 1e6,
              static_cast<long long>(wholeGif.size() / 1024));
  encoded.AddFrame(frame);
  clock.restart();
  for (int i = 0; i < kFrames; ++i) {
    QImage changed = frame;
    changed.setPixel(i, 0, qRgb(i * 10, 0, 0));
    encoded.AddFrame(changed);  // encodes the frame before it
  }
  // The 20 changed frames each make AddFrame encode the one before, so this is the mean per
  // encode. Finish covers the last, giving kFrames + 1 frames in all.
  const double encodeMs = clock.nsecsElapsed() / 1e6 / kFrames;
  clock.restart();
  const QByteArray gif = encoded.Finish();
  std::printf(
      "  recording: grab %.2f ms, an unchanged frame (grab and compare) %.2f ms, "
      "encoding a frame with a small change %.2f ms, finishing %.1f ms, %d frames in %lld KB\n",
      grabMs / kFrames, unchangedMs, encodeMs, clock.nsecsElapsed() / 1e6, kFrames + 1,
      static_cast<long long>(gif.size() / 1024));

  window.Gate().Clear();
  std::filesystem::remove_all(root);
}

}  // namespace

int main(int argc, char** argv) {
  // Line buffering makes each figure appear as soon as it is printed, even when output is piped.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The platform must be set before QApplication is constructed, because that is when it is
  // chosen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Measure(1);
  Measure(5);
  return 0;
}
