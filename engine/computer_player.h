// The computer seat's fixed choice of card.
#pragma once

#include "engine/hand_state.h"

namespace corvane {

// Preference classes, best first.
enum class MoveClass { BridgeMoves, RunMoves, SingleMoves, DoubleMoves, DeepMoves };

// The class of an accepted card for a seat holding `hand` (places 1..18).
MoveClass ClassifyMove(CardCode code, const HandPlaces& hand);

// The place (1..18) of the card to lay, or 0 to pass. Looks only at the seat's own hand,
// the table and the move number; deterministic and allocation-free.
int ChooseCard(const HandPlaces& hand, const TableGrid& table, int moveNumber);

}  // namespace corvane
