// The deck, the deal into the seats and the order in which a hand is held.
#pragma once

#include <array>

#include "engine/deck_rng.h"
#include "engine/hand_state.h"

namespace corvane {

using DeckCards = std::array<CardCode, kDeckSize>;  // deal order, position 1 at index 0

// Fills DeckCode, DeckRank and DeckMark with a uniformly random order of the 36 cards.
void Shuffle(HandState& state, DeckRng& rng);

// Takes a deck received from the dealing program. Refuses, changing nothing, unless the
// cards are the 36 different cards of the deck.
bool SetDeck(HandState& state, const DeckCards& deck);

// Every hand place "##" with rank and mark 99; every CardCount 0.
void ClearHands(HandState& state);

// Seat 1 takes deck positions 1..12, seat 2 13..24, seat 3 25..36, in deck order.
void DistributeDeck(HandState& state);

// Hearts, clubs, diamonds, spades (red and black alternate), each ascending by rank,
// compacted into places 1..k of the first 12; CardCount becomes k.
void SortHand(HandState& state, int seat);

// Takes the card at a place 1..CardCount out of a hand, closing the gap. For a hand kept sorted, as every
// hand is from the deal on, this gives exactly what emptying the place and SortHand would.
void RemoveFromHand(HandState& state, int seat, int place);

// Place 1..18 of the code in the hand, 0 when absent; with duplicates the last place wins.
int FindCard(CardCode code, const HandPlaces& hand);
bool HasCard(CardCode code, const HandPlaces& hand);

// The seat holding the nine of diamonds in places 1..12, 0 when none does.
int SeatWithNineOfDiamonds(const HandState& state);

inline constexpr CardCode kNineOfDiamonds = MakeCard(kNineRank, 2);

}  // namespace corvane
