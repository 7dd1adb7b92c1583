// Draws the card table from the hand state: hands, laid cards, score boards, the hand counter
// with the pot, and the name plates. Only draws; the window decides when.
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

#include <array>

#include "engine/hand_state.h"
#include "table/table_layout.h"
#include "table/table_pictures.h"

namespace corvane {

struct TableScene {
  const HandState* state = nullptr;
  Scale scale;
  CardMetrics card;
  TablePictures* pictures = nullptr;
  Array1<bool, kSeatCount> faceUp{};
  int highlightedSeat = 0;  // the seat to move, 0 none
  bool showPenalties = false;
  bool outlinePlayable = false;  // the hint frames on the player's cards
  int keyFocus = 0;              // the player's card the keys have in focus, 0 none
  int handsPerGame = 30;
  QString gameWord;  // "Game"
  QString bankWord;  // "Bank"
  QFont decorFont;   // names and numbers
  QFont serifFont;   // small texts
};

// Where the cards of a seat lie, in window pixels.
HandSpread SeatSpread(const TableScene& scene, int seat);
Rect SeatHandRect(const TableScene& scene, int seat);
Rect TableRect(const TableScene& scene);

void PaintTable(QPainter& painter, const TableScene& scene);

}  // namespace corvane
