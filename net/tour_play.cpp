/*
 * Maps the tournament server's table places onto this program's seats and turns traffic in both
 * directions into plain data. A server deal is regrouped into seat order, and an engine event
 * becomes the strings to send. Each received message is checked against the HandState, which is
 * only read, by a visitor that fills one Reaction for the caller to carry out.
 */
#include "net/tour_play.h"

#include "engine/rules.h"
#include "net/lan_text.h"

namespace corvane::tour {

DeckCards DeckForSeats(const DeckCards& serverOrder, int gamePlace) {
  // The deck starts as a copy, so any position outside the three groups keeps the server's card.
  DeckCards deck = serverOrder;
  for (int place = 1; place <= 3; ++place) {
    const int seat = SeatOfTablePlace(gamePlace, place);
    // SeatOfTablePlace gives 0 only for a game place outside 1..3; then the server's order is
    // returned untouched.
    if (seat == 0) return serverOrder;
    // At game place 2, table place 1 goes to seat 2, place 2 to seat 3 (own) and place 3 to seat
    // 1, so the first kHandMax server cards fill the seat-2 block.
    for (int i = 0; i < kHandMax; ++i) deck[(seat - 1) * kHandMax + i] = serverOrder[(place - 1) * kHandMax + i];
  }
  return deck;
}

std::vector<std::string> SendEvent(const HandState& state, int gamePlace, NetEvent event, int place) {
  switch (event) {
    case NetEvent::Deal: return {};  // the server deals
    case NetEvent::Begin: return {StartMessage(gamePlace)};
    case NetEvent::Move: return {MoveMessage(place, gamePlace)};
    case NetEvent::Pass: return {PassMessage(gamePlace)};
    case NetEvent::Result: {
      // Only table place 1 books the hand, so every other place sends nothing for a result.
      if (gamePlace != 1) return {};
      std::array<long long, 3> totals{};
      // totals is indexed by table place; at game place 1, table places 1, 2 and 3 sit at seats 3,
      // 1 and 2.
      for (int p = 1; p <= 3; ++p) totals[p - 1] = state.Score[SeatOfTablePlace(gamePlace, p)];
      return {ResultMessage(gamePlace), TotalsMessage(totals, gamePlace)};
    }
  }
  return {};
}

namespace {

bool IsSeat(int seat) { return seat >= 1 && seat <= kSeatCount; }

// Visitor for one message: each handler fills r_ and Done moves it out, so an instance answers
// once, and Dispatch builds a new one per call.
class Dispatcher {
 public:
  Dispatcher(const HandState& state, int gamePlace, bool finished)
      : state_(state), own_(gamePlace), finished_(finished) {}

  Reaction operator()(const Deal& m) {
    if (finished_) return Ignored();
    // One hand a game: a second deal while the first is being played is not the server's way.
    if (state_.HandActive && state_.Turn != kTurnHandOver) return Violation("deal during a hand");
    r_.deck = DeckForSeats(m.deck, own_);
    // newGame is set only while no hand has been dealt yet; a deal after a finished hand continues
    // the game.
    r_.newGame = state_.Turn == kTurnNoHand;
    return Done(Action::Deal);
  }
  Reaction operator()(const Start& m) {
    if (finished_) return Ignored();
    if (!state_.HandActive || state_.Phase != kPhaseDealt || !IsSeat(state_.Turn)) {
      return Violation("start outside a dealt hand");
    }
    // The starter must be another player, and the seat its place maps to must hold the turn.
    if (m.place == own_ || SeatOfTablePlace(own_, m.place) != state_.Turn) return Violation("start out of turn");
    return Done(Action::StartPlay);
  }
  Reaction operator()(const Move& m) {
    if (finished_) return Ignored();
    if (const char* refusal = CheckMover(m.place)) return Violation(refusal);
    const int seat = state_.Turn;
    // handPlace is checked against that seat's card count before the card at that place is read.
    if (m.handPlace > state_.CardCount[seat] || !CanLay(state_, state_.Hand[seat][m.handPlace])) {
      return Violation("card the table does not take");
    }
    r_.seat = seat;
    r_.handPlace = m.handPlace;
    return Done(Action::LayCard);
  }
  Reaction operator()(const Pass& m) {
    if (finished_) return Ignored();
    if (const char* refusal = CheckMover(m.place)) return Violation(refusal);
    if (HasLegalMove(state_, state_.Turn)) return Violation("pass with a card to lay");
    r_.seat = state_.Turn;
    return Done(Action::PassTurn);
  }
  Reaction operator()(const Result& m) {
    if (finished_) return Ignored();
    // Table place 1 books the hand and tells the others.
    if (m.place != 1 || own_ == 1) return Violation("result from a place that does not book");
    if (state_.Turn != kTurnHandOver) return Violation("result before the hand is over");
    return Done(Action::BookResult);
  }
  // The totals are ignored whether or not the game has finished.
  Reaction operator()(const Totals&) { return Ignored(); }
  Reaction operator()(const TimeOut& m) { return Ended(Action::TimeUp, m.place); }
  Reaction operator()(const Left& m) { return Ended(Action::PlayerLeft, m.place); }
  Reaction operator()(const Chat& m) {
    // An empty text counts as blank too, since find_first_not_of finds nothing in it.
    if (m.place == own_ || m.text.find_first_not_of(' ') == std::string::npos) return Ignored();
    r_.place = m.place;
    r_.chat = lan::WireTextToUtf8(m.text);
    return Done(Action::ShowChat);
  }

 private:
  // Shared by Move and Pass: returns the refusal text, or nullptr when the mover may act.
  const char* CheckMover(int place) const {
    if (!state_.HandActive || state_.Phase != kPhasePlay || !IsSeat(state_.Turn)) return "move outside play";
    if (place == own_ || SeatOfTablePlace(own_, place) != state_.Turn) return "move out of turn";
    return nullptr;
  }
  Reaction Ended(Action action, int place) {
    // A report about this program's own place is ignored; for the others the seat is worked out
    // for the caller.
    if (finished_ || place == own_) return Ignored();
    r_.place = place;
    r_.seat = SeatOfTablePlace(own_, place);
    return Done(action);
  }
  Reaction Ignored() { return Done(Action::Ignore); }
  Reaction Violation(const char* reason) {
    r_.reason = reason;
    return Done(Action::Violation);
  }
  Reaction Done(Action action) {
    r_.action = action;
    return std::move(r_);
  }

  const HandState& state_;
  int own_;
  bool finished_;
  Reaction r_;
};

}  // namespace

Reaction Dispatch(const HandState& state, int gamePlace, bool finished, const Received& message) {
  // Checked before visiting because SeatOfTablePlace answers 0 for any game place outside 1..3,
  // and the handlers would then compare against seat 0.
  if (gamePlace < 1 || gamePlace > 3) {
    Reaction r;
    r.action = Action::Violation;
    r.reason = "no game place";
    return r;
  }
  return std::visit(Dispatcher(state, gamePlace, finished), message);
}

}  // namespace corvane::tour
