// The main window's keys and its screen-reader side: the keyboard's hooks into the game and
// the telling of moves.
#include <QPushButton>

#include "table/main_window.h"
#include "table/menu_screen.h"
#include "table/table_accessible.h"
#include "table/table_keyboard.h"
#include "table/table_screen.h"

namespace corvane {

void TForm1::SetupKeyboard() {
  InstallTableAccessibility();
  TableKeyboard::Hooks hooks;
  hooks.onTable = [this] { return screen_ == Screen::Table; };
  hooks.engine = [this]() -> const TurnEngine& { return Engine(); };
  hooks.lay = [this](int place) { gate_.Submit([this, place] { session_.PlayerLay(place); }); };
  hooks.leave = [this] {
    PlayMenuSound();
    AbandonToMenu();
  };
  hooks.menuButtons = [this] { return menu_->KeyOrder(); };
  hooks.gameButtons = [this] { return std::vector<QPushButton*>{table_->Button7(), table_->Button8()}; };
  hooks.redraw = [this] { update(); };
  hooks.handFocusMoved = [this](int place) { FocusHandCardOnTable(*this, place); };
  keyboard_ = std::make_unique<TableKeyboard>(std::move(hooks));
  // The window takes the keys itself: its buttons never hold the focus.
  setFocusPolicy(Qt::StrongFocus);
}

int TForm1::KeyHandFocus() const { return keyboard_ ? keyboard_->HandFocus() : 0; }
QPushButton* TForm1::KeyMenuButton() const { return keyboard_ ? keyboard_->MenuFocus() : nullptr; }

void TForm1::Announce(const QString& text) {
  announcement_ = text;
  AnnounceOnTable(*this);
  emit Announced(text);
}

}  // namespace corvane
