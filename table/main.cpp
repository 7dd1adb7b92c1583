// corvane: the card game.
#include <QApplication>
#include <QFont>

#include "table/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Corvane");
  // The font names of the settings, by the fonts the setup installs.
  QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
  QFont::insertSubstitution("FixedSys", "DejaVu Sans Mono");
  QFont::insertSubstitution("Courier New", "DejaVu Sans Mono");
  corvane::TForm1::Setup setup;
  setup.paths = corvane::LocateGamePaths();
  corvane::TForm1 window(std::move(setup));
  window.show();
  return app.exec();
}
