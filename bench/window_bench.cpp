// Figures of the main window, offscreen: time to the first painted main menu, idle CPU on the
// menu, and the cost of a full repaint of the table at the small and the large window.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <filesystem>

#include "net/password_dialog.h"
#include "settings/settings_file.h"
#include "table/main_window.h"

namespace {

using namespace corvane;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void Measure(int windowSize, bool menuFigures) {
  const auto root = std::filesystem::temp_directory_path() / ("corvane-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  const GamePaths paths = GamePathsFrom((root / "Vesk").string(), "", "");
  PrepareGameFolder(paths);
  // The packs of the build, where the game looks for them.
  for (const auto& pack : std::filesystem::directory_iterator(CORVANE_PACK_DIR)) {
    std::filesystem::create_symlink(pack.path(), root / pack.path().filename());
  }
  Settings settings;
  settings.WindowSize = windowSize;
  SaveSettings(paths, settings);

  QElapsedTimer clock;
  clock.start();
  TForm1::Setup setup;
  setup.paths = paths;
  setup.seed = 1;
  TForm1 window(std::move(setup));
  window.show();
  if (!QTest::qWaitForWindowExposed(&window) ||
      !QTest::qWaitFor([&] { return std::filesystem::exists(paths.InGame("Vesk.clb")); }, 10000)) {
    std::printf("the window did not start\n");
    return;
  }
  QTest::qWait(1);
  QTest::keyClick(&window, Qt::Key_Space);
  window.grab();  // the menu painted once
  const double menuMs = clock.nsecsElapsed() / 1e6;

  if (menuFigures) {
    const double before = CpuSeconds();
    QTest::qWait(10000);
    const double idle = CpuSeconds() - before;
    std::printf("start to first painted main menu: %.1f ms\n", menuMs);
    std::printf("idle CPU on the main menu over 10 s: %.1f ms (%.2f %%)\n", idle * 1000, idle * 10);
  }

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
  QTest::mouseClick(window.Button7(), Qt::LeftButton);
  QTest::qWait(3000);  // a few cards on the table
  constexpr int kRepaints = 50;
  QElapsedTimer paint;
  paint.start();
  for (int i = 0; i < kRepaints; ++i) window.grab();
  std::printf("full repaint of the table at %dx%d: %.2f ms\n", window.width(), window.height(),
              paint.nsecsElapsed() / 1e6 / kRepaints);

  std::filesystem::remove_all(root);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Measure(1, true);
  Measure(5, false);
  return 0;
}
