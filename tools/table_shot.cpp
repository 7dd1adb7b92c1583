// A hand in play on the real main window, for a look at the cards by eye at a screen density:
//
//   QT_SCALE_FACTOR=2 corvane-table-shot <game folder> <picture.png> [seconds to stay] [--focus | --menu]
//
// With --focus the Right key moves the keyboard focus to the third card first; with --menu
// the picture shows the main menu with the Down key's focus on its second button instead.
// Starts a new player in the game folder, begins the first (seeded) hand, waits for the
// player's turn and saves the window as the screen shows it, in device pixels. The window
// stays up for the given seconds, for a screenshot of the whole screen.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

#include "net/password_dialog.h"
#include "table/main_window.h"

namespace {

bool WaitFor(const std::function<bool()>& done, int timeoutMs = 30000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QTest::qWait(10);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  using namespace corvane;
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: corvane-table-shot <game folder> <picture.png> [seconds to stay]\n");
    return 2;
  }
  const std::string folder = args[1].toStdString();
  TForm1::Setup setup;
  setup.paths = GamePaths{folder + "/Vesk", folder};
  setup.seed = 7;
  TForm1 window(std::move(setup));
  window.show();
  if (!WaitFor([&] { return window.Started(); })) return 1;
  QTest::keyClick(&window, Qt::Key_Space);
  if (args.contains(QStringLiteral("--menu"))) {
    QTest::keyClick(&window, Qt::Key_Down);
    QTest::keyClick(&window, Qt::Key_Down);
    QTest::qWait(300);
    return window.grab().save(args[2]) ? 0 : 1;
  }
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&answer] {
    auto* dialog = qobject_cast<TFormPassword*>(QApplication::activeModalWidget());
    if (!dialog) return;
    answer.stop();
    dialog->NameBox()->setText(QStringLiteral("Shot"));
    dialog->PasswordBox()->setText(QStringLiteral("pw"));
    dialog->RepeatBox()->setText(QStringLiteral("pw"));
    QTest::keyClick(dialog->RepeatBox(), Qt::Key_Return);
  });
  answer.start(20);
  window.ClubButton(6)->click();
  if (!WaitFor([&] { return window.CurrentScreen() == Screen::Table && window.Button7()->isEnabled(); })) return 1;
  QTest::keyClick(&window, Qt::Key_Return);  // "To Begin"
  const HandState& s = window.State();
  if (!WaitFor([&] {
        return s.Turn == kLocalSeat && s.MoveNumber > 0 && !window.Gate().Held() && window.Gate().Pending() == 0;
      })) {
    return 1;
  }
  if (args.contains(QStringLiteral("--focus"))) {
    for (int i = 0; i < 3; ++i) QTest::keyClick(&window, Qt::Key_Right);
  }
  QTest::qWait(300);
  if (!window.grab().save(args[2])) return 1;
  std::printf("%s: %dx%d device pixels, ratio %.2f\n", qPrintable(args[2]), window.grab().width(),
              window.grab().height(), window.devicePixelRatioF());
  std::fflush(stdout);
  QTest::qWait(args.size() > 3 ? args[3].toInt() * 1000 : 0);  // not a number (--focus): 0
  return 0;
}
