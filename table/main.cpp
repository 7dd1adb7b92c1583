// corvane: the card game.
#include <QApplication>

#include "table/font_roles.h"
#include "table/main_window.h"

// Sets up the application and its font substitutions, builds the main window from the located game
// paths, and leaves the event loop with code 1 when the window reports a failed start-up.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Corvane"));
  corvane::SubstituteFonts();
  corvane::TForm1::Setup setup;
  setup.paths = corvane::LocateGamePaths();
  corvane::TForm1 window(std::move(setup));
  QObject::connect(
      &window, &corvane::TForm1::StartupFailed, &app, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
  window.show();
  return app.exec();
}
