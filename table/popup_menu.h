// PopupMenu1, the main window's context menu: its commands, their captions in the interface
// language, and the commands that only a game on the table enables.
#pragma once

#include <QMenu>

namespace corvane {

class GamePopupMenu : public QMenu {
  Q_OBJECT
 public:
  explicit GamePopupMenu(QWidget* parent);
  void Relabel(int language);
  // "General score", "Exit to menu" and "To change a name" work only while a game is on.
  void SetInGame(bool inGame);
  // The radio entry works once the start screen is left.
  void EnableRadio();

 signals:
  void GeneralScore();
  void ExitToMenu();
  void ChangeName();
  void Speed();
  void Help();
  void About();
  void Account();
  void Radio();
  void WorldTop();
  void WorldStats();
  void Chat();
  void News();

 private:
  QAction* genCount_ = nullptr;
  QAction* quit_ = nullptr;
  QAction* changeName_ = nullptr;
  QAction* speed_ = nullptr;
  QAction* convention_ = nullptr;
  QAction* help_ = nullptr;
  QAction* comment_ = nullptr;
  QAction* about_ = nullptr;
  QAction* account_ = nullptr;
  QAction* worldTop_ = nullptr;
  QAction* worldStats_ = nullptr;
  QAction* radio_ = nullptr;
  QAction* chat_ = nullptr;
  QAction* news_ = nullptr;
};

}  // namespace corvane
