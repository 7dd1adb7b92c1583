// Play without a mouse: the arrow keys walk a focus over the player's hand and the main
// menu's buttons, Enter and Space lay the card or press the button in focus, P passes and
// Escape leaves the table. The focus shows only once a key has moved it, so a mouse player
// sees the table as always.
#pragma once

#include <QRect>

#include <functional>
#include <vector>

#include "engine/hand_state.h"

class QKeyEvent;
class QPainter;
class QPushButton;

namespace corvane {

class TurnEngine;

// The hand place holding the card `step` places (+1 right, -1 left) beyond `from`, skipping
// empty places; from 0 (no focus) the first or the last card. `from` when nothing lies beyond.
int StepHandFocus(const HandPlaces& hand, int from, int step);
// `place` while it holds a card, else the nearest card left of it, else the first; 0 for an
// empty hand.
int SettleHandFocus(const HandPlaces& hand, int place);

class TableKeyboard {
 public:
  struct Hooks {
    std::function<bool()> onTable;  // the card table is up (else the main menu)
    std::function<const TurnEngine&()> engine;
    std::function<void(int place)> lay;
    std::function<void()> leave;                             // Escape on the table: the usual question, then the menu
    std::function<std::vector<QPushButton*>()> menuButtons;  // in their order on the menu
    std::function<std::vector<QPushButton*>()> gameButtons;  // Button7, Button8
    std::function<void()> redraw;
    std::function<void(int place)> handFocusMoved;  // for the screen reader
  };
  explicit TableKeyboard(Hooks hooks) : hooks_(std::move(hooks)) {}

  // True when the key was used.
  bool KeyPressed(const QKeyEvent& event);
  // The hand place in focus, 0 while the focus is not shown.
  int HandFocus() const;
  // The menu button in focus, nullptr while the focus is not shown.
  QPushButton* MenuFocus() const;
  // The frame around the menu button in focus, when one is.
  void PaintMenuFocus(QPainter& p) const;
  // A new screen: the menu's focus starts at its top again.
  void ScreenChanged() { menuFocus_ = -1; }

 private:
  bool TableKey(int key);
  bool MenuKey(int key);
  void MoveHand(int step);

  Hooks hooks_;
  int handFocus_ = 0;   // 0: not shown
  int menuFocus_ = -1;  // index into the shown menu buttons, -1 not shown
};

}  // namespace corvane
