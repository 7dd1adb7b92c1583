// Shows the connection windows of network play one after another on the display it runs on
// and saves a picture of each, to check by eye that no text is cut off:
//
//   corvane-lan-shots <language number> <output folder>
//
// The welcome dialog in network mode (server and client choice, with the address list filled),
// the waiting window of a host with both players seated and of a joiner, and the notice window.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "net/lan_windows.h"
#include "net/password_dialog.h"
#include "words/word_qt.h"

namespace {

using namespace corvane;

int failures = 0;

void Save(QWidget& window, const QString& path) {
  window.show();
  window.raise();
  if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "%s was not shown\n", qPrintable(path));
  QTest::qWait(300);
  if (!window.grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    ++failures;
  }
  std::printf("%s %dx%d\n", qPrintable(path), window.width(), window.height());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: corvane-lan-shots <language number> <output folder>\n");
    return 2;
  }
  const int language = QString::fromLocal8Bit(argv[1]).toInt();
  const QString out = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(out);
  const QString tag = QStringLiteral("_%1.png").arg(language);

  LanFields lan;
  lan.address = QStringLiteral("192.168.100.200");
  lan.port = QStringLiteral("25666");
  lan.rememberedName = QStringLiteral("Olga");
  lan.interfaces = [] { return QStringList{QStringLiteral("192.168.100.101"), QStringLiteral("10.20.30.40")}; };
  lan.externalAddress = [] { return QStringLiteral("203.0.113.250"); };
  {
    TFormPassword dialog(language, true, QString(), std::string(), nullptr, lan);
    Save(dialog, out + QStringLiteral("/welcome_server") + tag);
    dialog.ClientChoice()->setChecked(true);
    dialog.AddressesButton()->click();
    Save(dialog, out + QStringLiteral("/welcome_client") + tag);
  }
  {
    TFormWait wait;
    wait.Prepare(true, language);
    wait.ShowJoiner(0);
    wait.ShowJoiner(1);
    Save(wait, out + QStringLiteral("/wait_host") + tag);
    wait.Prepare(false, language);
    wait.SetFailedProbe([] { return true; });
    QTest::qWait(1200);  // the one-second tick: no game found
    Save(wait, out + QStringLiteral("/wait_joiner") + tag);
    wait.reject();
  }
  {
    TFormLink notice(language, Tr(WordId::CantFindFile, language) + QStringLiteral(" ZelCards06A.dll"),
                     Tr(WordId::PressOkForMenu, language), QStringLiteral("http://127.0.0.1:25680/help/router.html"));
    Save(notice, out + QStringLiteral("/notice") + tag);
  }
  return failures == 0 ? 0 : 1;
}
