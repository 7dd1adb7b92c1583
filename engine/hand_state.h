// The record of the running game. Seats, places, rows and columns count from 1, as they do in
// the wire messages and the files, so every array has an unused element 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/card.h"

namespace corvane {

constexpr int kSeatCount = 3;
constexpr int kLocalSeat = 3;      // the local player always sits at seat 3
constexpr int kHandCapacity = 64;  // places per seat in the shared card engine
constexpr int kHandMax = 12;       // cards dealt to a seat; places sorted
constexpr int kSearchPlaces = 18;  // places searched by code
constexpr int kTableRows = kSuits;
constexpr int kTableColumns = kRanks;

template <typename T, int N>
using Array1 = std::array<T, N + 1>;  // indices 1..N; element 0 unused

using HandPlaces = Array1<CardCode, kHandCapacity>;
using TableGrid = Array1<Array1<CardCode, kTableColumns>, kTableRows>;  // Table[row = suit][column = rank]

// Turn values beyond the three seats.
constexpr int kTurnNoHand = 0;
constexpr int kTurnHandOver = 4;  // a hand has been emptied; the result waits to be booked
constexpr int kTurnBooked = 5;    // the result is booked; the next deal waits

constexpr int kPhaseDealt = 1;
constexpr int kPhasePlay = 2;

struct HandState {
  Array1<CardCode, kDeckSize> DeckCode{};
  Array1<std::uint8_t, kDeckSize> DeckRank{};
  Array1<std::uint8_t, kDeckSize> DeckMark{};

  Array1<HandPlaces, kSeatCount> Hand{};
  Array1<Array1<std::uint8_t, kHandCapacity>, kSeatCount> HandRank{};
  Array1<Array1<std::uint8_t, kHandCapacity>, kSeatCount> HandMark{};
  Array1<int, kSeatCount> CardCount{};

  char SuitOrder = '#';
  TableGrid Table{};

  int Turn = kTurnNoHand;
  int Phase = 0;
  int MoveNumber = 0;
  bool HandActive = false;

  int Bank = 0;
  Array1<int, kSeatCount> PaidIn{};   // negative: what each seat put into the pot
  Array1<int, kSeatCount> Penalty{};  // negative: cards left at the end of the hand

  int KonCount = 0;
  Array1<int, kSeatCount> Score{};
  int SessionKon = 0;
  int StartScore = 0;
  int StartKon = 0;
  int PlayerScore = 0;
  int TotalScore = 0;
  double Rating = 0.0;
  bool GameOver = false;
  bool ShowAllHands = false;

  Array1<std::string, kSeatCount> SeatName{};

  bool operator==(const HandState&) const = default;
};

constexpr int NextSeat(int seat) { return seat % kSeatCount + 1; }

}  // namespace corvane
