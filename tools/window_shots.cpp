// Pictures of the auxiliary windows in their designs and of the main window with the purple
// menu and a narrow face set on the table, at the small and the large window, to check by eye:
//
//   corvane-window-shots <pack folder> <output folder> <language number>
//
// Run it on a screen of at least 1520 x 1020, e.g. the offscreen platform with a large screen.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <filesystem>

#include "extras/about_window.h"
#include "net/password_dialog.h"
#include "online/passport_window.h"
#include "records/history_viewer.h"
#include "records/record_windows.h"
#include "settings/options_window.h"
#include "settings/settings_file.h"
#include "settings/window_design.h"
#include "table/main_window.h"
#include "tests/support/modal.h"

namespace {

using namespace corvane;

// Counts pictures that could not be written. The run still goes on to the remaining pictures, but
// main exits with 1 if the count is above zero. A window that never became exposed is only
// reported and does not count here.
int failures = 0;

// Shows the window, waits until it is exposed, then waits another 400 ms before grabbing. The
// printed size is the window's logical width and height, not the grabbed image's pixels.
void Save(QWidget& window, const QString& path) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "%s was not shown\n", qPrintable(path));
  QTest::qWait(400);
  if (!window.grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    ++failures;
  }
  std::printf("%s %dx%d\n", qPrintable(path), window.width(), window.height());
}

// One look to photograph: tag goes into the file names, while style and dark are passed both to
// ShareWindowLook and to the Settings given to the windows.
struct Design {
  const char* tag;
  int style;
  bool dark;
};
// Only the entries with style 2 (aristocratic and purple) go past the options window to the other
// windows.
constexpr Design kDesigns[] = {{"aristocratic", 2, false}, {"concise", 1, false}, {"ribbons", 3, false},
                               {"purple", 2, true}};

// Each row is a fixed-width line: the name padded to 20 columns, then the score, then padding to
// 26 columns. For row 3, "Li Wei" plus 14 spaces, then 9000 - 2100 = "6900", then 2 spaces.
ClubLines SampleClub() {
  ClubLines club{};
  const char* names[] = {"Olga", "Ivan", "Marta", "Li Wei", "Pavel", "Anna", "Jiri", "Kenji", "Minsu", "Rosa"};
  for (int row = 0; row < kTopTenSize; ++row) {
    std::string line = names[row];
    line.resize(20, ' ');
    line += std::to_string(9000 - 700 * row);
    line.resize(26, ' ');
    club[kTopTenFirstLine + row] = line;
  }
  return club;
}

// Sets the shared look before building any window of a design. Each window lives in its own block,
// so it is destroyed before the next one is built.
void AuxiliaryWindows(const GamePaths& paths, const QString& out, int language, const QString& lang) {
  for (const Design& design : kDesigns) {
    const QString tag = QStringLiteral("_%1_%2.png").arg(QLatin1String(design.tag), lang);
    ShareWindowLook(WindowLook{design.style, design.dark, true, paths, false, false});
    Settings settings;
    settings.Language = language;
    settings.DialogStyle = design.style;
    settings.DialogDark = design.dark;
    {
      TFormOptions window(settings, paths, QSize(1920, 1200), OptionsHooks{});
      Save(window, out + QStringLiteral("/options") + tag);
      // The same options window is saved a second time, after switching to the tab at index 8.
      window.Tabs()->setCurrentIndex(8);
      Save(window, out + QStringLiteral("/options_design_tab") + tag);
    }
    // The other windows in the grey aristocratic and the purple designs.
    if (design.style != 2) continue;
    {
      TFormServerInfo window(settings);
      Save(window, out + QStringLiteral("/passport") + tag);
    }
    {
      TFormAbout window(language);
      Save(window, out + QStringLiteral("/about") + tag);
    }
    {
      TFHistory window(language, paths.InGame("History"));
      Save(window, out + QStringLiteral("/history") + tag);
    }
    {
      TFormTopTen window(language, SampleClub(), false);
      Save(window, out + QStringLiteral("/topten") + tag);
    }
    {
      TCount count{"47", "17", "1200", "-35", "1165", "  1,25", "  1,31"};
      TFormCount window(language, QStringLiteral("Olga"), count, nullptr, 2);
      Save(window, out + QStringLiteral("/count") + tag);
    }
    // Three end-game windows: places 1, 4 and 0, saved as endgame_place1, endgame_place4 and
    // endgame_place0.
    for (const int place : {1, 4, 0}) {
      TFormEndGame window(language, place, 1234, TFormEndGame::Mode::Computer);
      Save(window, out + QStringLiteral("/endgame_place%1").arg(place) + tag);
    }
  }
}

// The main window with the purple menu, then at the table with a narrow face set.
void MainWindow(const std::filesystem::path& root, const QString& packs, const QString& out, int language,
                const QString& lang) {
  // Window size 1 gives the "small" pictures and 5 the "large" ones. Each round wipes the
  // temporary root and copies every .dll from the pack folder, so each size starts with a new game
  // folder.
  for (const int size : {1, 5}) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    for (const auto& entry : std::filesystem::directory_iterator(packs.toStdString()))
      if (entry.path().extension() == ".dll") std::filesystem::copy_file(entry.path(), root / entry.path().filename());
    GamePaths paths{(root / "Vesk").string(), root.string()};
    PrepareGameFolder(paths);
    Settings settings;
    settings.Language = language;
    settings.WindowSize = size;
    settings.MenuDesign = 1;
    settings.CardFaceSet = 35;  // narrow cards
    settings.SoundOn = false;
    settings.MusicOn = false;
    // The settings are written into the game folder before TForm1 is built on the same paths.
    SaveSettings(paths, settings);
    TForm1::Setup setup;
    setup.paths = paths;
    setup.sounds = [](const QString&) { return QString(); };
    TForm1 window(std::move(setup));
    window.show();
    // The result is not checked: when the 20 s run out, the menu picture is taken anyway.
    test::WaitFor([&] { return window.Started(); }, 20000);
    QTest::keyClick(&window, Qt::Key_Space);
    const QString tag = QStringLiteral("_%1_%2.png").arg(size == 1 ? QStringLiteral("small") : QStringLiteral("large"), lang);
    Save(window, out + QStringLiteral("/menu_purple") + tag);
    // Registered before the club button is clicked, so the answer is ready for the TFormPassword
    // that the click leads to.
    test::AnswerNextModal<TFormPassword>([](TFormPassword* dialog) {
      // Cleared first, so that the typed name is exactly "Olga".
      dialog->NameBox()->clear();
      QTest::keyClicks(dialog->NameBox(), QStringLiteral("Olga"));
      QTest::keyClicks(dialog->PasswordBox(), QStringLiteral("pw"));
      QTest::keyClicks(dialog->RepeatBox(), QStringLiteral("pw"));
      QTest::keyClick(dialog->RepeatBox(), Qt::Key_Return);
    });
    QTest::mouseClick(window.ClubButton(6), Qt::LeftButton);
    test::WaitFor([&] { return window.CurrentScreen() == Screen::Table; }, 20000);
    QTest::qWait(1500);
    Save(window, out + QStringLiteral("/table_narrow") + tag);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: corvane-window-shots <pack folder> <output folder> <language number>\n");
    return 2;
  }
  const QString packs = QString::fromLocal8Bit(argv[1]);
  const QString out = QString::fromLocal8Bit(argv[2]);
  const int language = QString::fromLocal8Bit(argv[3]).toInt();
  const QString lang = QString::number(language);
  QDir().mkpath(out);
  // The process id in the folder name keeps runs that happen at the same time apart.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("corvane-window-shots-" + std::to_string(QCoreApplication::applicationPid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Vesk");
  // The auxiliary windows get only this one library. MainWindow later rebuilds the root and copies
  // every .dll from the pack folder.
  std::filesystem::copy_file(std::filesystem::path(packs.toStdString()) / "ZelCGraph1.dll", root / "ZelCGraph1.dll");
  GamePaths paths{(root / "Vesk").string(), root.string()};
  AuxiliaryWindows(paths, out, language, lang);
  MainWindow(root, packs, out, language, lang);
  // The temporary game folder is removed even when some pictures failed; the exit code reports the
  // failures.
  std::filesystem::remove_all(root);
  return failures == 0 ? 0 : 1;
}
