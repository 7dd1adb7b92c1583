// What a screen reader says of the card table: card, seat and row names, the boards, the pot,
// whose turn it is and each move, in the interface language.
#pragma once

#include <QString>

#include "engine/card.h"
#include "engine/hand_state.h"

namespace corvane {

// "nine of diamonds"
QString CardSpeech(CardCode code, int language);
// "West", "East", "South" (the player)
QString SeatSpeech(int seat, int language);
// "nine of diamonds, playable" when the table takes the card now
QString HandCardSpeech(CardCode code, bool playable, int language);
// "Hearts: six to jack", "Hearts: empty"
QString RowSpeech(const TableGrid& table, int row, int language);
// "West: Score 4"
QString BoardSpeech(const HandState& state, int seat, int language);
// "Bank: 6"
QString PotSpeech(const HandState& state, int language);
// "West to move"; empty while no seat is to move
QString TurnSpeech(const HandState& state, int language);
// "West lays the ten of hearts"
QString LaySpeech(int seat, CardCode code, int language);
// "East passes"
QString PassSpeech(int seat, int language);

}  // namespace corvane
