// The state machine that carries a hand from the deal to its booked result.
#pragma once

#include <array>

#include "engine/deal.h"
#include "engine/deck_rng.h"
#include "engine/engine_events.h"
#include "engine/hand_state.h"
#include "engine/seat_input.h"

namespace corvane {

enum class GameMode { SinglePlayer, NetworkHost, NetworkClient, Tournament };

enum class ButtonCaption { ToBegin, Pass, TotalOfGame, NextGame, ExitToMenu };

struct GameButton {
  ButtonCaption caption = ButtonCaption::ToBegin;
  bool enabled = false;
  bool visible = false;
};

// How the program takes part in the game; set before the first deal.
struct EngineSetup {
  GameMode mode = GameMode::SinglePlayer;
  bool ratedSeries = false;           // a rated online series (3 hands) is running
  bool tournamentFirstPlace = false;  // this program holds the tournament table's first place
  int connectedClients = 0;           // network host: joiners connected
  // Network host: seats of players who left, played on by the computer player as the host chose.
  std::array<bool, kSeatCount + 1> standIn{};
  bool hints = false;  // outline the player's playable cards
};

// What a click on one of the player's cards did.
enum class ClickResult { Ignored, Refused, Laid };

constexpr int kCycleLength = 30;
constexpr int kNetworkSeriesLength = 3;
constexpr int kNetworkPauseMs = 2000;
constexpr int kTimerDealtMs = 200;
constexpr int kTimerPlayMs = 300;

// Every public operation checks its input and the state; a request that does not fit is
// refused (false) and changes nothing.
class TurnEngine {
 public:
  TurnEngine(HandState& state, DeckRng& rng, EngineEvents* events = nullptr);

  EngineSetup& Setup() { return setup_; }
  const EngineSetup& Setup() const { return setup_; }
  const HandState& State() const { return state_; }
  void SetEvents(EngineEvents* events);
  EngineEvents* Events() const { return events_; }
  // Who moves a seat on the engine tick; seats 1 and 2 default to the computer player.
  // nullptr leaves the seat to moves that arrive from outside (the local player's clicks).
  void SetSeatInput(int seat, SeatInput* input);

  // The dealing program: shuffle and deal. continuing false starts a new game (scores reset);
  // KonCount, StartKon, StartScore and Rating must already hold the player's record.
  // Refused on a network client and in a tournament game, which receive their deck.
  bool DealHand(bool continuing);
  // A deck received from the dealing program, already in seat order (1..12 seat 1, ...).
  bool DealGivenDeck(const DeckCards& deck, bool continuing);

  bool StartPlay(bool notify);
  bool LayCard(int seat, int place, bool notify);
  bool PassTurn(int seat, bool notify, bool advance);
  bool EndHand();
  bool BookResult(bool notify);
  void EngineTick();

  // The player's input.
  ClickResult PlayerLay(int place);
  bool PressButton7();
  // True when leaving the game is allowed now; the caller books the end of the game.
  bool PressButton8();
  // Network game: the pause after a booked result is over.
  void FinishPause();
  // A network player who left comes back to a running game: the scores by seat and the hands
  // dealt so far; the next deal received continues the game.
  void ResumeGame(const Array1<int, kSeatCount>& scores, int handsDealt);
  // Seat 3 to move: "Pass" is enabled exactly when it has no card to lay.
  void UpdatePassButton();
  void SetShowAllHands(bool on);
  // The game is left: no hand, no timer, the game buttons hidden.
  void CloseGame();
  // A tournament hand ended by the server or the clock (a player left, ran out of time, or the
  // connection broke): the game is over where it stands and only "Exit to menu" is left.
  void StopHand();

  const GameButton& Button7() const { return button7_; }
  const GameButton& Button8() const { return button8_; }
  bool Timer1Enabled() const { return timer1Enabled_; }
  int Timer1Interval() const { return timer1Interval_; }
  bool Paused() const { return pausePending_; }
  // The number after " / " on the hand counter.
  int HandsPerGame() const { return setup_.mode == GameMode::Tournament ? 1 : kCycleLength; }
  // The seat whose hand is empty once the hand is over, else 0.
  int Winner() const;
  bool HandFaceUp(int seat) const;
  // Seat 3 is to lay a card now (the hand is in play and it is its turn).
  bool PlayerToMove() const { return InPlay() && state_.Turn == kLocalSeat; }
  // The card at the player's hand place would be accepted now.
  bool PlayerMayLay(int place) const;

 private:
  // The host's computer player moves this seat (its own stand-in seats of a network game).
  bool HostMoves(int seat) const;
  bool IsNetworkGame() const { return setup_.mode == GameMode::NetworkHost || setup_.mode == GameMode::NetworkClient; }
  bool InPlay() const;
  void FinishDeal(bool continuing);
  void SetButton7(ButtonCaption caption, bool enabled);
  void SetTimer(bool enabled, int interval);
  void RedrawHands();
  void Pay(int seat, int amount);
  void Advance();

  HandState& state_;
  DeckRng& rng_;
  EngineEvents* events_;
  EngineSetup setup_;
  GameButton button7_;
  GameButton button8_{ButtonCaption::ExitToMenu, false, false};
  bool timer1Enabled_ = false;
  int timer1Interval_ = kTimerDealtMs;
  bool pausePending_ = false;
  std::array<SeatInput*, kSeatCount + 1> inputs_{};
};

}  // namespace corvane
