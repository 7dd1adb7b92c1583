// Consistency checks of a hand in progress, for the simulator and the tests.
#pragma once

#include <string>

#include "engine/hand_state.h"

namespace corvane {

// Empty when every card of the deck is in exactly one hand place or table cell, every table
// cell holds its own card, every row is one unbroken run through its nine and each CardCount
// matches its hand; otherwise a description of the first fault found.
std::string FindCardFault(const HandState& state);

}  // namespace corvane
