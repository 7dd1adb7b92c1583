// What the turn engine tells the window, the sound player and the network layer.
#pragma once

#include <string_view>

namespace corvane {

// Sound effects the engine asks for, by resource name.
namespace effect {
inline constexpr std::string_view kDeal = "WTasoKo";
inline constexpr std::string_view kCardLaid = "WHodsDo";
inline constexpr std::string_view kPass = "WHodBer";
inline constexpr std::string_view kResultBooked = "WHodOtb";
inline constexpr std::string_view kComputerWon = "WKoBadX";
inline constexpr std::string_view kPlayerWon = "WKoGutX";
inline constexpr std::string_view kWrongCard = "WWrongs";
inline constexpr std::string_view kGameLeftAhead = "WKoGood";
inline constexpr std::string_view kGameLeftBehind = "WKoBads";
}  // namespace effect

// Game events handed to the network layer. Deal carries the deck; the others are the
// seven-character messages "hbegin", "hhod" + place, "hpass0" and "hitogs".
enum class NetEvent { Deal, Begin, Move, Pass, Result };

constexpr std::string_view NetEventName(NetEvent event) {
  switch (event) {
    case NetEvent::Deal: return "b";
    case NetEvent::Begin: return "hbegin";
    case NetEvent::Move: return "hhod";
    case NetEvent::Pass: return "hpass0";
    case NetEvent::Result: return "hitogs";
  }
  return "";
}

// Every method has an empty default so a listener overrides only what it shows.
class EngineEvents {
 public:
  virtual ~EngineEvents() = default;

  virtual void RedrawHand(int /*seat*/, bool /*faceUp*/) {}
  virtual void RedrawTable() {}
  // highlightedSeat 0: no seat highlighted.
  virtual void RedrawBoards(int /*highlightedSeat*/, bool /*showPenalties*/) {}
  virtual void RedrawPot() {}
  // wait: the next engine step may start only when the sound has finished.
  virtual void PlayEffect(std::string_view /*name*/, bool /*wait*/) {}
  // A laid card travels from the hand place it left to its table cell; the engine moves on
  // only when it has arrived.
  virtual void FlyCard(int /*seat*/, int /*place*/, int /*row*/, int /*column*/) {}
  // A seat to move had no card to lay and passed (not the ante of a deal).
  virtual void SeatPassed(int /*seat*/) {}
  // place is the hand place for Move, 0 otherwise.
  virtual void SendNetworkEvent(NetEvent /*event*/, int /*place*/) {}
  virtual void ButtonsChanged() {}
  virtual void TimerChanged() {}
  // A new hand is on the table (the hand counter changed).
  virtual void HandDealt() {}
  // Outline the player's cards the table accepts (the hint option is on).
  virtual void OutlinePlayableCards() {}
  // Tournament: a card or pass restarted the turn clock.
  virtual void RestartTurnClock() {}
  // The result of a hand is booked (recording, tournament report).
  virtual void HandBooked() {}
  // Network game: hold everything for this long, then call TurnEngine::FinishPause.
  virtual void Pause(int /*milliseconds*/) {}
};

}  // namespace corvane
