/*
 * Drives one hand over a shared HandState: the deal, the ante, each lay and pass, the end of the
 * hand and the booking of its pot. Every visible change goes out through EngineEvents, and in
 * network and tournament modes moves also go out as NetEvents. Turn moves through the seats, then
 * to kTurnHandOver and kTurnBooked.
 */
#include "engine/turn_engine.h"

#include <algorithm>

#include "engine/computer_player.h"
#include "engine/rules.h"

namespace corvane {
namespace {

// Used whenever no events object is given, so events_ is never null.
EngineEvents& NoEvents() {
  static EngineEvents none;
  return none;
}

// One fixed computer player, shared by every engine.
ComputerSeat& DefaultComputer() {
  static ComputerSeat computer;
  return computer;
}

// What a seat pays into the bank for each pass and for the ante at the start of play.
constexpr int kPassAmount = 2;

}  // namespace

TurnEngine::TurnEngine(HandState& state, DeckRng& rng, EngineEvents* events)
    : state_(state), rng_(rng), events_(events ? events : &NoEvents()) {
  inputs_[1] = &DefaultComputer();
  inputs_[2] = &DefaultComputer();
}

void TurnEngine::SetEvents(EngineEvents* events) { events_ = events ? events : &NoEvents(); }

// Seats outside 1..kSeatCount are ignored; a null input is allowed, and EngineTick then moves
// nothing for that seat.
void TurnEngine::SetSeatInput(int seat, SeatInput* input) {
  if (seat >= 1 && seat <= kSeatCount) inputs_[seat] = input;
}

void ComputerSeat::TakeTurn(TurnEngine& engine, int seat) {
  const HandState& state = engine.State();
  // A place of 0 means nothing may be laid, so the seat passes.
  const int place = ChooseCard(state.Hand[seat], state.Table, state.MoveNumber);
  if (place != 0) {
    engine.LayCard(seat, place, true);
  } else {
    engine.PassTurn(seat, true, true);
  }
}

bool TurnEngine::InPlay() const {
  return state_.HandActive && state_.Phase == kPhasePlay && state_.Turn >= 1 && state_.Turn <= kSeatCount;
}

int TurnEngine::Winner() const {
  // Only after the hand is over or booked; the winner is the first seat with an empty hand.
  if (state_.Turn != kTurnHandOver && state_.Turn != kTurnBooked) return 0;
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    if (state_.CardCount[seat] == 0) return seat;
  }
  return 0;
}

bool TurnEngine::HandFaceUp(int seat) const {
  return seat == kLocalSeat || state_.ShowAllHands || state_.Turn == kTurnHandOver || state_.Turn == kTurnBooked;
}

void TurnEngine::SetButton7(ButtonCaption caption, bool enabled) {
  button7_.caption = caption;
  button7_.enabled = enabled;
  button7_.visible = true;
  events_->ButtonsChanged();
}

void TurnEngine::SetTimer(bool enabled, int interval) {
  if (timer1Enabled_ == enabled && timer1Interval_ == interval) return;
  timer1Enabled_ = enabled;
  timer1Interval_ = interval;
  events_->TimerChanged();
}

void TurnEngine::RedrawHands() {
  for (int seat = 1; seat <= kSeatCount; ++seat) events_->RedrawHand(seat, HandFaceUp(seat));
}

bool TurnEngine::DealHand(bool continuing) {
  // In network-client and tournament mode the engine does not shuffle and returns false.
  if (setup_.mode == GameMode::NetworkClient || setup_.mode == GameMode::Tournament) return false;
  ClearHands(state_);
  Shuffle(state_, rng_);
  DistributeDeck(state_);
  // The host reports the deal before FinishDeal resets the hand.
  if (setup_.mode == GameMode::NetworkHost) events_->SendNetworkEvent(NetEvent::Deal, 0);
  FinishDeal(continuing);
  return true;
}

bool TurnEngine::DealGivenDeck(const DeckCards& deck, bool continuing) {
  if (!SetDeck(state_, deck)) return false;
  ClearHands(state_);
  DistributeDeck(state_);
  FinishDeal(continuing);
  return true;
}

void TurnEngine::FinishDeal(bool continuing) {
  if (!continuing) {
    state_.Score = {};
    state_.SessionKon = 0;
    state_.PlayerScore = 0;
    state_.TotalScore = state_.StartScore;
    state_.ShowAllHands = false;
  }
  // KonCount counts every deal; BookResult reads it to find the end of a cycle or series.
  ++state_.KonCount;
  ++state_.SessionKon;

  state_.SuitOrder = '#';
  state_.MoveNumber = 1;
  state_.Phase = kPhaseDealt;
  state_.HandActive = true;
  state_.Bank = 0;
  state_.PaidIn = {};
  state_.Penalty = {};
  state_.GameOver = false;
  // The seat holding the nine of diamonds moves first, matching the first-move rule of CanLay.
  state_.Turn = SeatWithNineOfDiamonds(state_);
  for (int row = 1; row <= kTableRows; ++row) state_.Table[row].fill(kEmptyCard);
  for (int seat = 1; seat <= kSeatCount; ++seat) SortHand(state_, seat);
  pausePending_ = false;

  SetTimer(false, kTimerDealtMs);
  bool canBegin = true;
  if (setup_.mode == GameMode::NetworkClient) canBegin = false;
  // In a tournament only the local seat may begin, and only when it holds the nine.
  if (setup_.mode == GameMode::Tournament) canBegin = state_.Turn == kLocalSeat;
  button8_ = GameButton{ButtonCaption::ExitToMenu, false, true};
  SetButton7(ButtonCaption::ToBegin, canBegin);

  RedrawHands();
  events_->RedrawTable();
  events_->RedrawBoards(state_.Turn, false);
  events_->RedrawPot();
  events_->HandDealt();
  events_->PlayEffect(effect::kDeal, false);
}

bool TurnEngine::StartPlay(bool notify) {
  if (!state_.HandActive || state_.Phase != kPhaseDealt || state_.Turn < 1 || state_.Turn > kSeatCount) {
    return false;
  }
  // The phase must be play before the ante loop, since PassTurn refuses any other phase.
  state_.Phase = kPhasePlay;
  SetButton7(ButtonCaption::Pass, false);
  if (notify && (setup_.mode == GameMode::NetworkHost || setup_.mode == GameMode::Tournament)) {
    events_->SendNetworkEvent(NetEvent::Begin, 0);
  }
  // Ante: each seat pays kPassAmount with no turn change or message, so every PaidIn starts at -2.
  for (int seat = 1; seat <= kSeatCount; ++seat) PassTurn(seat, false, false);
  state_.PlayerScore = state_.Score[kLocalSeat];
  SetTimer(true, timer1Interval_);
  if (setup_.hints && state_.Turn == kLocalSeat) events_->OutlinePlayableCards();
  return true;
}

void TurnEngine::Advance() {
  state_.Turn = NextSeat(state_.Turn);
  events_->RedrawBoards(state_.Turn, false);
}

bool TurnEngine::LayCard(int seat, int place, bool notify) {
  if (!InPlay() || seat != state_.Turn || place < 1 || place > state_.CardCount[seat]) return false;
  const CardCode code = state_.Hand[seat][place];
  if (!CanLay(state_, code)) return false;

  // Read before removal: in a tournament the turn clock restarts after every lay except the one
  // that empties the hand.
  const bool lastCard = state_.CardCount[seat] == 1;
  if (notify) {
    // The place is sent while it still names the card, before RemoveFromHand changes the hand.
    if (setup_.mode != GameMode::SinglePlayer) events_->SendNetworkEvent(NetEvent::Move, place);
    if (setup_.mode == GameMode::Tournament && !lastCard) events_->RestartTurnClock();
  }
  RemoveFromHand(state_, seat, place);
  const int row = CardSuit(code);
  const int column = CardRank(code);
  state_.Table[row][column] = code;

  events_->FlyCard(seat, place, row, column);
  events_->RedrawHand(seat, HandFaceUp(seat));
  events_->RedrawTable();
  events_->PlayEffect(effect::kCardLaid, true);
  // LayCard never ends the hand; EngineTick and PlayerLay call EndHand when a hand is empty.
  Advance();
  // Counted after the lay, so only the hand's first lay faces the nine-of-diamonds rule.
  ++state_.MoveNumber;
  return true;
}

void TurnEngine::Pay(int seat, int amount) {
  state_.Score[seat] -= amount;
  state_.Bank += amount;
}

bool TurnEngine::PassTurn(int seat, bool notify, bool advance) {
  if (!state_.HandActive || state_.Phase != kPhasePlay || seat < 1 || seat > kSeatCount) return false;
  if (state_.Turn < 1 || state_.Turn > kSeatCount) return false;
  // A seat passes only when it has nothing to lay; the ante (advance off) is not a choice.
  if (advance && (seat != state_.Turn || HasLegalMove(state_, seat))) return false;

  if (notify) {
    if (setup_.mode != GameMode::SinglePlayer) events_->SendNetworkEvent(NetEvent::Pass, 0);
    if (setup_.mode == GameMode::Tournament) events_->RestartTurnClock();
  }
  Pay(seat, kPassAmount);
  // PaidIn falls by 2 per payment, so after the ante a PaidIn of -6 means the seat has passed
  // twice.
  state_.PaidIn[seat] -= kPassAmount;
  state_.PlayerScore = state_.Score[kLocalSeat];
  events_->RedrawPot();
  events_->RedrawBoards(state_.Turn, false);
  // Only a real pass, not the ante, is reported as a pass and moves the turn on.
  if (advance) events_->SeatPassed(seat);
  events_->PlayEffect(effect::kPass, true);
  if (advance) Advance();
  return true;
}

bool TurnEngine::EndHand() {
  // Runs once per hand, right after the move that emptied a hand.
  if (!InPlay()) return false;
  // The last seat found with no cards is the winner.
  int winner = 0;
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    if (state_.CardCount[seat] == 0) winner = seat;
  }
  if (winner == 0) return false;

  for (int seat = 1; seat <= kSeatCount; ++seat) {
    if (seat == winner) continue;
    const int left = state_.CardCount[seat];
    // Each loser pays one point per card left: 3 cards give Penalty -3, Score -3 and 3 more in the
    // bank.
    state_.Penalty[seat] = -left;
    Pay(seat, left);
  }
  state_.PlayerScore = state_.Score[kLocalSeat];
  events_->RedrawPot();
  events_->PlayEffect(winner == kLocalSeat ? effect::kPlayerWon : effect::kComputerWon, false);
  events_->RedrawBoards(0, true);

  bool canBook = true;
  if (setup_.mode == GameMode::NetworkClient) canBook = false;
  if (setup_.mode == GameMode::Tournament) canBook = setup_.tournamentFirstPlace;
  SetButton7(ButtonCaption::TotalOfGame, canBook);
  // Leaving play makes InPlay false, so a second call returns false and penalties are not charged
  // twice.
  state_.Turn = kTurnHandOver;
  for (int seat = 1; seat < kLocalSeat; ++seat) events_->RedrawHand(seat, true);
  return true;
}

bool TurnEngine::BookResult(bool notify) {
  if (!state_.HandActive || state_.Turn != kTurnHandOver) return false;
  const int winner = Winner();
  if (winner == 0) return false;

  // The winner takes the whole bank: antes, passes and penalties of the hand.
  state_.Score[winner] += state_.Bank;
  state_.PlayerScore = state_.Score[kLocalSeat];
  state_.TotalScore = state_.StartScore + state_.Score[kLocalSeat];
  state_.Bank = 0;
  state_.PaidIn = {};
  state_.Penalty = {};
  events_->RedrawPot();
  events_->PlayEffect(effect::kResultBooked, false);
  events_->RedrawBoards(0, false);

  const bool sendsResult =
      setup_.mode == GameMode::NetworkHost || (setup_.mode == GameMode::Tournament && setup_.tournamentFirstPlace);
  if (notify && sendsResult) events_->SendNetworkEvent(NetEvent::Result, 0);

  const int kon = state_.KonCount;
  button7_.caption = ButtonCaption::NextGame;
  if (setup_.mode == GameMode::Tournament) {
    button7_.enabled = false;
    button8_.enabled = true;
    state_.GameOver = true;
  } else if (IsNetworkGame()) {
    // Button states follow when the pause is over.
    button7_.enabled = false;
    button8_.enabled = false;
    // In a network game every kNetworkSeriesLength-th deal ends the series; the buttons wait for
    // FinishPause.
    state_.GameOver = kon % kNetworkSeriesLength == 0;
    pausePending_ = true;
  } else {
    // Next game is refused on every kCycleLength-th deal; a rated series instead allows it until
    // the series ends, then only leaving.
    button7_.enabled = kon % kCycleLength != 0;
    button8_.enabled = true;
    if (setup_.ratedSeries) {
      const bool seriesDone = kon % kNetworkSeriesLength == 0;
      button7_.enabled = !seriesDone;
      button8_.enabled = seriesDone;
    }
    state_.GameOver = true;
  }
  events_->ButtonsChanged();
  // Set after the buttons, so PressButton7 now deals the next hand.
  state_.Turn = kTurnBooked;
  events_->HandBooked();
  if (pausePending_) events_->Pause(kNetworkPauseMs);
  return true;
}

void TurnEngine::FinishPause() {
  if (!pausePending_) return;
  pausePending_ = false;
  const bool seriesDone = state_.KonCount % kNetworkSeriesLength == 0;
  // Only the host may deal the next hand, and only while the series goes on; leaving is possible
  // once it ends.
  button7_.enabled = setup_.mode == GameMode::NetworkHost && !seriesDone;
  button8_.enabled = seriesDone;
  events_->ButtonsChanged();
}

void TurnEngine::UpdatePassButton() {
  if (!InPlay() || state_.Turn != kLocalSeat) return;
  const bool mustPass = !HasLegalMove(state_, kLocalSeat);
  if (button7_.caption != ButtonCaption::Pass || button7_.enabled != mustPass) {
    SetButton7(ButtonCaption::Pass, mustPass);
  }
}

void TurnEngine::EngineTick() {
  if (!state_.HandActive) return;
  // In tournament and network-client mode the tick moves nothing and changes no timer.
  if (setup_.mode == GameMode::Tournament || setup_.mode == GameMode::NetworkClient) return;
  const bool hostStandsIn = setup_.mode == GameMode::NetworkHost;
  if (hostStandsIn && !HostMoves(state_.Turn)) return;
  if (state_.Turn != kTurnNoHand) SetTimer(timer1Enabled_, kTimerPlayMs);

  if (InPlay()) {
    const int seat = state_.Turn;
    const bool movesOnTick = hostStandsIn ? HostMoves(seat) : seat != kLocalSeat;
    if (movesOnTick && inputs_[seat]) inputs_[seat]->TakeTurn(*this, seat);
  }
  UpdatePassButton();
  // Only seats 1 and 2 are checked here; the local seat's empty hand is ended in PlayerLay.
  if (InPlay() && (state_.CardCount[1] == 0 || state_.CardCount[2] == 0)) EndHand();
  if (setup_.hints && InPlay() && state_.Turn == kLocalSeat) events_->OutlinePlayableCards();
}

bool TurnEngine::HostMoves(int seat) const {
  // Only seats below the local seat; seat 2 when exactly one client is connected, or any seat
  // whose standIn flag is set.
  if (seat < 1 || seat >= kLocalSeat) return false;
  return (seat == 2 && setup_.connectedClients == 1) || setup_.standIn[static_cast<std::size_t>(seat)];
}

void TurnEngine::ResumeGame(const Array1<int, kSeatCount>& scores, int handsDealt) {
  for (int seat = 1; seat <= kSeatCount; ++seat) state_.Score[seat] = scores[seat];
  handsDealt = std::max(0, handsDealt);
  state_.KonCount += handsDealt;
  state_.SessionKon = handsDealt;
  state_.PlayerScore = state_.Score[kLocalSeat];
  state_.TotalScore = state_.StartScore + state_.Score[kLocalSeat];
  // As after a booked hand: the next deal continues the game.
  state_.Turn = kTurnBooked;
  events_->RedrawBoards(kLocalSeat, false);
}

bool TurnEngine::PlayerMayLay(int place) const {
  if (!PlayerToMove() || place < 1 || place > kSearchPlaces) return false;
  const CardCode code = state_.Hand[kLocalSeat][place];
  return IsCard(code) && CanLay(state_, code);
}

ClickResult TurnEngine::PlayerLay(int place) {
  if (!InPlay() || state_.Turn != kLocalSeat || place < 1 || place > kSearchPlaces) return ClickResult::Ignored;
  const CardCode code = state_.Hand[kLocalSeat][place];
  if (!IsCard(code)) return ClickResult::Ignored;
  // A card that cannot go down is Refused with the wrong-card effect; an empty place is Ignored.
  if (!CanLay(state_, code)) {
    events_->PlayEffect(effect::kWrongCard, false);
    return ClickResult::Refused;
  }
  LayCard(kLocalSeat, place, true);
  // Ended at once, since EngineTick only checks seats 1 and 2.
  if (state_.CardCount[kLocalSeat] == 0) EndHand();
  return ClickResult::Laid;
}

bool TurnEngine::PressButton7() {
  if (!button7_.visible || !button7_.enabled || !state_.HandActive) return false;
  // The button follows the state: begin while dealt, pass on the local turn, book once over, deal
  // once booked.
  if (state_.Phase == kPhaseDealt) return StartPlay(true);
  if (state_.Turn == kLocalSeat) {
    if (!PassTurn(kLocalSeat, true, true)) return false;
    button7_.enabled = false;
    events_->ButtonsChanged();
    return true;
  }
  if (state_.Turn == kTurnHandOver) return BookResult(true);
  if (state_.Turn == kTurnBooked) {
    SetTimer(false, timer1Interval_);
    return DealHand(true);
  }
  return false;
}

bool TurnEngine::PressButton8() {
  return button8_.visible && button8_.enabled && state_.HandActive && state_.GameOver && !pausePending_;
}

void TurnEngine::SetShowAllHands(bool on) {
  if (state_.ShowAllHands == on) return;
  state_.ShowAllHands = on;
  RedrawHands();
}

void TurnEngine::CloseGame() {
  state_.HandActive = false;
  state_.Turn = kTurnNoHand;
  pausePending_ = false;
  SetTimer(false, kTimerDealtMs);
  button7_ = GameButton{};
  button8_ = GameButton{ButtonCaption::ExitToMenu, false, false};
  events_->ButtonsChanged();
}

void TurnEngine::StopHand() {
  // Ends the hand where it stands: no penalties are paid, the bank is left as it is, and only
  // leaving is enabled.
  state_.GameOver = true;
  state_.Turn = kTurnHandOver;
  pausePending_ = false;
  SetTimer(false, timer1Interval_);
  button7_.enabled = false;
  button8_ = GameButton{ButtonCaption::ExitToMenu, true, true};
  events_->ButtonsChanged();
}

}  // namespace corvane
