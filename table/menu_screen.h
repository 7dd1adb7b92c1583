// The main menu's controls: the club list (Button1..Button6 under Panel4), the command
// buttons and the menu clocks; and the painting of the intro and menu screens.
#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>

#include <array>
#include <vector>

#include "engine/club_file.h"
#include "settings/settings.h"
#include "engine/game_paths.h"
#include "extras/calendar_cards.h"
#include "extras/radio_set.h"
#include "extras/web_player.h"
#include "table/menu_clocks.h"
#include "table/table_layout.h"

class QLabel;
class QPainter;
class QPushButton;
class QWidget;

namespace corvane {

class TablePictures;

class MenuScreen : public QObject {
  Q_OBJECT
 public:
  explicit MenuScreen(QWidget& window);

  QPushButton* ClubButton(int slot) const { return clubButtons_[slot]; }
  // The club list's buttons, then the menu's commands, in the order the keys walk them.
  std::vector<QPushButton*> KeyOrder() const;
  const MenuClocks& Clocks() const { return clocks_; }

  void Layout(const Scale& scale);
  // The fonts of the font roles and the button style of the settings.
  void ApplyLook(const Settings& settings, const Scale& scale);
  void Relabel(const Settings& settings);
  // The club's record lines as the captions of Button1..Button5 (every slot empty when the
  // file could not be read).
  void Fill(const ClubLines* lines, const Settings& settings);
  void SetVisible(bool visible);
  // Places the clocks for the window's scale and screen; the clock areas repaint on ticks.
  void BuildClocks(const Scale& scale, QSize screenSize);
  void TickClocks();
  // The calendar cards for today, in the interface language (hidden without the calendar pack).
  void BuildCalendar(const GamePaths& paths, const Settings& settings, CivilDate today);
  const MenuCalendar& Calendar() const { return *calendar_; }
  RadioSet* Radio() const { return radioSet_; }
  WebPlayer& Player() const { return *webPlayer_; }

  void PaintIntro(QPainter& p, TablePictures& pictures, const Settings& settings, const Scale& scale) const;
  void PaintMenu(QPainter& p, TablePictures& pictures, const Settings& settings, const Scale& scale);
  // Where the title picture lies; a click there changes the title colour.
  QRect TitleArea(const Scale& scale) const;
  // The tournament picture (the right menu decoration): a click opens the tournament.
  QRect TournamentArea(const Scale& scale) const;

 signals:
  void ClubClicked(int slot);
  void TopTenClicked();
  void HistoryClicked();
  void OptionsClicked();
  void ModeClicked();
  void ExitClicked();

 private:
  QWidget& window_;
  std::array<QPushButton*, 7> clubButtons_{};  // Button1..Button6
  QLabel* panel4_ = nullptr;
  QPushButton* button9_ = nullptr;  // Top Ten
  QPushButton* bHistory_ = nullptr;
  QPushButton* button10_ = nullptr;  // Options
  QPushButton* bMode_ = nullptr;
  QPushButton* button11_ = nullptr;  // Exit
  MenuClocks clocks_;
  Settings fonts_;  // the settings of the last look applied
  // The menu decorations at their drawn size, with the key of the picture they were made from.
  struct Scaled {
    qint64 source = 0;
    QPixmap picture;
  };
  std::array<Scaled, 2> decorations_;
  const QPixmap& Decoration(TablePictures& pictures, const QString& name, int side);
  // The title and club pictures in the title colour of the settings.
  QPixmap InTitleColour(TablePictures& pictures, const QString& name, int variant);
  QHash<QString, QPixmap> recoloured_;
  MenuCalendar* calendar_ = nullptr;
  RadioSet* radioSet_ = nullptr;
  WebPlayer* webPlayer_ = nullptr;
  double cardScale_ = 1.0;
  bool radioFits_ = false;  // the radio set shows only on large windows
  bool visible_ = false;
};

// A hidden push button of the main window with its component name; input goes by mouse.
QPushButton* MakeWindowButton(QWidget& window, const char* name);

}  // namespace corvane
