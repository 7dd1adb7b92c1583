/*
 * Turns key presses into play on the table and on the menu, working only through the hooks the
 * window supplies for the screen, the engine, actions, buttons and redraws. Hand focus is stored
 * as a place and settled against the current hand whenever it is read, so a laid card never leaves
 * it on an empty place. Menu focus is an index into the visible, enabled menu buttons and is
 * clamped when fewer are shown.
 */
#include "table/table_keyboard.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <vector>

#include "engine/turn_engine.h"

namespace corvane {
namespace {

bool Holds(const HandPlaces& hand, int place) { return place >= 1 && place <= kHandCapacity && IsCard(hand[place]); }

// Buttons a key may press: those the player sees and may press.
std::vector<QPushButton*> Pressable(std::vector<QPushButton*> buttons) {
  // A button counts only when it exists, is visible and is enabled; the rest keep their order.
  std::erase_if(buttons, [](const QPushButton* b) { return !b || !b->isVisible() || !b->isEnabled(); });
  return buttons;
}

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

int StepHandFocus(const HandPlaces& hand, int from, int step) {
  // Any step is reduced to one place in its direction.
  step = step > 0 ? 1 : -1;
  if (from == 0) {
    for (int p = step > 0 ? 1 : kHandCapacity; p >= 1 && p <= kHandCapacity; p += step) {
      if (Holds(hand, p)) return p;
    }
    return 0;
  }
  for (int p = from + step; p >= 1 && p <= kHandCapacity; p += step) {
    if (Holds(hand, p)) return p;
  }
  // With no card beyond, the focus stays where it was instead of vanishing.
  return from;
}

int SettleHandFocus(const HandPlaces& hand, int place) {
  if (Holds(hand, place)) return place;
  // Falls back leftward, so after the rightmost card is laid the focus moves to its left
  // neighbour; with cards at 2 and 5 and focus 6, this settles on 5.
  for (int p = std::min(place, kHandCapacity); p >= 1; --p) {
    if (Holds(hand, p)) return p;
  }
  return StepHandFocus(hand, 0, 1);
}

int TableKeyboard::HandFocus() const {
  // A handFocus_ of 0 keeps the focus hidden until an arrow key sets it, and none is reported off
  // the table.
  if (handFocus_ == 0 || !hooks_.onTable()) return 0;
  return SettleHandFocus(hooks_.engine().State().Hand[kLocalSeat], handFocus_);
}

bool TableKeyboard::KeyPressed(const QKeyEvent& event) {
  // Keys with Ctrl or Alt belong to others (the window menu, the system).
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  return hooks_.onTable() ? TableKey(event.key()) : MenuKey(event.key());
}

void TableKeyboard::MoveHand(int step) {
  const HandPlaces& hand = hooks_.engine().State().Hand[kLocalSeat];
  const int from = HandFocus();
  const int to = StepHandFocus(hand, from, step);
  // An empty hand gives 0 and leaves the focus as it was.
  if (to == 0) return;
  handFocus_ = to;
  hooks_.redraw();
  if (hooks_.handFocusMoved) hooks_.handFocusMoved(to);
}

bool TableKeyboard::TableKey(int key) {
  const TurnEngine& engine = hooks_.engine();
  switch (key) {
    case Qt::Key_Left: MoveHand(-1); return true;
    case Qt::Key_Right: MoveHand(1); return true;
    case Qt::Key_Escape: hooks_.leave(); return true;
    case Qt::Key_P: {
      const GameButton& seven = engine.Button7();
      // P presses only when Button7 shows Pass and is enabled, then clicks the first game button
      // if it is pressable; the key is consumed either way.
      if (seven.caption != ButtonCaption::Pass || !seven.enabled) return true;
      const std::vector<QPushButton*> buttons = hooks_.gameButtons();
      if (!buttons.empty() && !Pressable({buttons.front()}).empty()) buttons.front()->click();
      return true;
    }
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const int place = HandFocus();
      // The card in focus while the player is to move; a card the table refuses sounds so.
      if (place != 0 && engine.PlayerToMove()) {
        hooks_.lay(place);
        return true;
      }
      if (!IsEnter(key)) return true;
      const std::vector<QPushButton*> buttons = Pressable(hooks_.gameButtons());
      if (!buttons.empty()) buttons.front()->click();
      return true;
    }
    default: return false;
  }
}

QPushButton* TableKeyboard::MenuFocus() const {
  if (hooks_.onTable()) return nullptr;
  const std::vector<QPushButton*> buttons = Pressable(hooks_.menuButtons());
  if (menuFocus_ < 0 || buttons.empty()) return nullptr;
  return buttons[static_cast<std::size_t>(std::min<int>(menuFocus_, static_cast<int>(buttons.size()) - 1))];
}

bool TableKeyboard::MenuKey(int key) {
  const std::vector<QPushButton*> buttons = Pressable(hooks_.menuButtons());
  if (buttons.empty()) return false;
  const int count = static_cast<int>(buttons.size());
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const int step = key == Qt::Key_Down ? 1 : -1;
      // Clamping to count - 1 covers a menu that shrank since the focus was set; from -1, Down
      // starts at the top and Up at the bottom, and the modulo wraps at both ends, so with 4
      // buttons, focus 3 and Down gives 0.
      const int now = std::min(menuFocus_, count - 1);
      menuFocus_ = now < 0 ? (step > 0 ? 0 : count - 1) : (now + step + count) % count;
      hooks_.redraw();
      return true;
    }
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (QPushButton* button = MenuFocus()) {
        button->click();
        return true;
      }
      return false;
    default: return false;
  }
}

void TableKeyboard::PaintMenuFocus(QPainter& p) const {
  if (hooks_.onTable()) return;
  const QPushButton* button = MenuFocus();
  if (!button) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(255, 200, 0), 3));
  p.setBrush(Qt::NoBrush);
  // The frame is drawn 3 pixels outside the button's geometry so it surrounds the button instead
  // of covering its edge.
  p.drawRoundedRect(QRectF(button->geometry()).adjusted(-3, -3, 3, 3), 4, 4);
  p.restore();
}

}  // namespace corvane
