// The card table's controls and geometry: the game buttons Button7 and Button8, the scene the
// table painter draws, and what lies under a point of the window.
#pragma once

#include <QObject>
#include <QPoint>

#include <vector>

#include "engine/turn_engine.h"
#include "table/table_painter.h"

class QPushButton;
class QWidget;

namespace corvane {

struct Settings;

class TableScreen : public QObject {
  Q_OBJECT
 public:
  explicit TableScreen(QWidget& window);

  QPushButton* Button7() const { return button7_; }
  QPushButton* Button8() const { return button8_; }

  void Layout(const Scale& scale);
  // The game buttons as the engine says, shown only while the table is up.
  void SyncButtons(const TurnEngine& engine, int language, bool onTable);
  // The board of the seat to move and whether the penalties show, as the engine last said.
  void SetBoards(int highlightedSeat, bool showPenalties);
  void ResetBoards() { SetBoards(0, false); }
  // The hand place the keys have in focus, 0 for none.
  void SetKeyFocus(int place) { keyFocus_ = place; }

  const TableScene& Scene(const TurnEngine& engine, const Settings& settings, TablePictures& pictures,
                          const Scale& scale);

  // The place of the player's card under a point, 0 for none.
  int PlayerPlaceAt(const TableScene& scene, QPoint at) const;
  // The cards a right click at a point names: a card of a face-up hand, or the table's cards there.
  std::vector<CardCode> CardsToSpeak(const TableScene& scene, QPoint at) const;
  // Over a hand or the table the right button speaks cards instead of opening the menu.
  bool OverCards(const TableScene& scene, QPoint at) const;
  QPoint CardCentre(const TableScene& scene, int seat, int place) const;

 signals:
  void Button7Clicked();
  void Button8Clicked();

 private:
  QPushButton* button7_ = nullptr;
  QPushButton* button8_ = nullptr;
  int highlightedSeat_ = 0;
  bool showPenalties_ = false;
  int keyFocus_ = 0;
  TableScene scene_;
};

}  // namespace corvane
