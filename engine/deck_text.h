// A deck written as text: 36 card codes in deal order, for reproducing a deal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/deal.h"

namespace corvane {

// Code page 1251 text; blanks and commas between codes are ignored. Gives nothing unless it
// holds exactly the 36 different cards.
std::optional<DeckCards> ParseDeckText(std::string_view cp1251);

// The codes separated by single spaces, in code page 1251.
std::string FormatDeckText(const DeckCards& deck);

// The deck of a state in deal order.
DeckCards DeckOf(const HandState& state);

}  // namespace corvane
