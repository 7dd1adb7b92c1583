// The card table for screen readers. The table is painted, not built of widgets, so the main
// window's accessible object carries children of its own beside its buttons: whose turn it
// is, the last move, the pot, the three score boards, the four table rows and the cards of the
// player's hand. Moves are told through the last-move object's name changes.
#pragma once

#include <QString>

namespace corvane {

class TForm1;

// Gives every main window its accessible table; once per program.
void InstallTableAccessibility();
// The last-move object says `text` (its name changes) for assistive technology.
void AnnounceOnTable(TForm1& window);
// The card at the hand place has the keyboard focus now.
void FocusHandCardOnTable(TForm1& window, int place);

}  // namespace corvane
