/*
 * Turns local-network game events into encoded messages for peers, and turns each received message
 * into a Reaction that the caller carries out. Seats are numbered two ways: network seats (1 the
 * host, 2 and 3 the joiners) and each program's on-screen seats. NetworkSeatAt and
 * SeatOfNetworkSeat convert between the two. The Send functions copy the incoming LanState into a
 * Sending, change it where the event requires, and address the encoded bytes through PeersToSend.
 * Dispatch hands each message to a Dispatcher, which checks the sending connection, the LAN phase
 * and the hand's turn before choosing an action; only the host relays moves, passes and chat.
 */
#include "net/lan_play.h"

#include "engine/deck_text.h"
#include "engine/rules.h"
#include "net/lan_text.h"

namespace corvane::lan {

// The host deals block g of kHandMax cards to its seat g, which holds network seat g % 3 + 1; each
// block is moved to the seat where this program shows that network seat. For own network seat 2,
// block 1 (network seat 2) goes to seat 3, block 2 (network seat 3) to seat 1, and block 3 (the
// host) to seat 2. On the host the order comes out unchanged.
DeckCards DeckForSeats(const DeckCards& hostOrder, int ownNetworkSeat) {
  // Starting from a copy keeps any cards past the kSeatCount dealt blocks in host order.
  DeckCards deck = hostOrder;
  for (int group = 1; group <= kSeatCount; ++group) {
    // The host deals group g to its seat g.
    const int seat = SeatOfNetworkSeat(ownNetworkSeat, NetworkSeatAt(1, group));
    // An own seat outside 1..3 makes this 0, and the deck is returned just as the host sent it.
    if (seat == 0) return hostOrder;
    for (int i = 0; i < kHandMax; ++i) deck[(seat - 1) * kHandMax + i] = hostOrder[(group - 1) * kHandMax + i];
  }
  return deck;
}

// On the host this gives every seated joiner except the origin: joinerCount -1 gives none, 0 gives
// seat 2, and 1 gives seats 2 and 3. A joiner sends only to the host, whatever the origin; role 0
// sends nowhere.
std::vector<int> PeersToSend(const LanState& lan, int origin) {
  if (origin < 1 || origin > 3) return {};
  if (lan.role == 1) {
    std::vector<int> seats;
    for (int seat = 2; seat <= lan.joinerCount + 2 && seat <= 3; ++seat) {
      if (seat != origin) seats.push_back(seat);
    }
    return seats;
  }
  if (OwnNetworkSeat(lan) >= 2) return {1};
  return {};
}

namespace {

std::vector<Outgoing> ToPeers(const LanState& lan, int origin, const Message& message) {
  std::vector<Outgoing> out;
  // The message is encoded once, and every peer gets the same bytes.
  const std::string bytes = Encode(message);
  for (int seat : PeersToSend(lan, origin)) out.push_back({seat, bytes});
  return out;
}

}  // namespace

Sending SendEvent(const LanState& lan, const HandState& state, NetEvent event, int place) {
  Sending out{{}, lan};
  const int own = OwnNetworkSeat(lan);
  // Outside a network game nothing is sent and the state is returned unchanged.
  if (own == 0) return out;
  const bool host = own == 1;
  switch (event) {
    case NetEvent::Deal:
      // A joiner receives the deal from the host, so its own Deal event sends nothing.
      if (!host) return out;
      out.send = ToPeers(lan, own, DealMessage{DeckOf(state)});
      // Phase 3 makes any later handshake on the host go to rejoin handling instead of seating.
      out.lan.phase = 3;
      return out;
    case NetEvent::Begin:
      if (host) out.send = ToPeers(lan, own, StartMessage{});
      return out;
    // Moves and passes go out from every program under its own network seat; on the host this
    // includes its computer player's seats, which receivers resolve through SenderOfSeat.
    case NetEvent::Move: out.send = ToPeers(lan, own, MoveMessage{place, own}); return out;
    case NetEvent::Pass: out.send = ToPeers(lan, own, PassMessage{own}); return out;
    case NetEvent::Result:
      if (host) out.send = ToPeers(lan, own, ResultMessage{});
      return out;
  }
  // Reached only for an event value outside the cases above.
  return out;
}

Sending SendChat(const LanState& lan, std::string_view utf8Line) {
  Sending out{{}, lan};
  const std::string text = WireChatText(utf8Line);
  // Text is converted and cut before this check, so a line of nothing or only blanks becomes empty
  // and sends nothing.
  if (text.empty() || OwnNetworkSeat(lan) == 0) return out;
  out.send = ToPeers(lan, OwnNetworkSeat(lan), ChatMessage{OwnNetworkSeat(lan), text});
  return out;
}

Sending SendAbort(const LanState& lan, int droppedNetworkSeat) {
  Sending out{{}, lan};
  if (lan.role != 1 || droppedNetworkSeat < 2 || droppedNetworkSeat > 3) return out;
  // The dropped seat is passed as the origin so PeersToSend leaves it out; with joiners at 2 and 3
  // and seat 3 dropped, only seat 2 is told.
  out.send = ToPeers(lan, droppedNetworkSeat, AbortMessage{});
  return out;
}

Sending SendStandIn(const LanState& lan, int networkSeat, bool computer) {
  Sending out{{}, lan};
  if (lan.role != 1 || networkSeat < 2 || networkSeat > 3) return out;
  if (computer) {
    // Bit n of hostPlays marks network seat n; seat 3 adds the value 8.
    out.lan.hostPlays |= 1 << networkSeat;
  } else {
    out.lan.hostPlays &= ~(1 << networkSeat);
  }
  // Built from the updated state with origin 1, which is never a joiner, so every seated joiner is
  // addressed before the seat itself is removed below.
  out.send = ToPeers(out.lan, 1, StandInMessage{networkSeat, computer});
  // The seat's own player learns the state from the resume message.
  std::erase_if(out.send, [networkSeat](const Outgoing& o) { return o.networkSeat == networkSeat; });
  return out;
}

Sending SendRejoin(const LanState& lan, const HandState& state, int networkSeat) {
  Sending out{{}, lan};
  // Only a seat the host's computer plays at this moment can be given back.
  if (lan.role != 1 || !HostPlays(lan, networkSeat)) return out;
  std::array<std::string, 3> names;
  ResumeMessage resume;
  resume.handsDealt = state.SessionKon;
  for (int n = 1; n <= 3; ++n) {
    // On the host, network seats 1, 2 and 3 are shown at seats 3, 1 and 2, so names and scores are
    // gathered into network seat order.
    const int seat = SeatOfNetworkSeat(1, n);
    names[static_cast<std::size_t>(n - 1)] = NameField(state.SeatName[seat]);
    resume.scores[static_cast<std::size_t>(n - 1)] = state.Score[seat];
  }
  // Network seat 3 is the host's computer's anyway while only one person joined.
  const Sending back = SendStandIn(lan, networkSeat, false);
  // The returning seat's own bit is already cleared in back.lan, and the receiver ignores its own
  // flag anyway.
  resume.hostPlays = {HostPlays(back.lan, 2), HostPlays(back.lan, 3) || !ThreePeople(lan)};
  // The order matters on the joiner: the seat grant moves it to phase 2, which the third-player
  // notice requires, and the resume needs it seated before its first hand.
  out.send.push_back({networkSeat, Encode(SeatGrant{networkSeat, names})});
  // Network seat 2 learns of network seat 3 as when the third person first joined.
  if (networkSeat == 2 && ThreePeople(lan)) out.send.push_back({2, Encode(ThirdPlayerNotice{names})});
  out.send.push_back({networkSeat, Encode(resume)});
  for (const Outgoing& o : back.send) out.send.push_back(o);
  // The returned state no longer marks the seat as host-played.
  out.lan = back.lan;
  return out;
}

namespace {

Reaction Violation(const LanState& lan, std::string_view reason) {
  Reaction r;
  r.action = Action::Violation;
  r.lan = lan;
  r.reason = reason;
  return r;
}

// SeatName of the program at `own` from names in network seat order.
Array1<std::string, kSeatCount> SeatNames(int own, const std::array<std::string, 3>& names) {
  Array1<std::string, kSeatCount> seatNames{};
  // Example: at own seat 2, the names of network seats 1, 2 and 3 go to seats 2, 3 and 1.
  for (int n = 1; n <= 3; ++n) seatNames[SeatOfNetworkSeat(own, n)] = names[n - 1];
  return seatNames;
}

// The network seat whose program sends the moves of `seat`: the host's computer player plays
// network seat 3 while only one person has joined, and its moves carry the host's digit.
int SenderOfSeat(const LanState& lan, int seat) {
  // On the host, seat 2 is network seat 3; it returns 1 while one joiner plays, and 3 when two do,
  // unless the host's computer plays that seat.
  const int networkSeat = NetworkSeatAt(OwnNetworkSeat(lan), seat);
  if (HostPlays(lan, networkSeat)) return 1;
  return networkSeat == 3 && !ThreePeople(lan) ? 1 : networkSeat;
}

// A visitor for one received message. It holds references to the caller's state and builds its
// answer in reaction_, which starts from the current LanState.
class Dispatcher {
 public:
  Dispatcher(const LanState& lan, const HandState& state, int from) : lan_(lan), state_(state), from_(from) {
    // Every action returns this state unless a handler changes it.
    reaction_.lan = lan;
  }

  Reaction operator()(const Handshake& m) {
    // Once the host's game runs, a handshake can only be a player coming back.
    if (Host() && lan_.phase == 3) return Rejoin(m);
    // Seating happens only while the host waits, for a connection not seated yet, and for at
    // most two joiners: network seats stop at 3.
    if (!Host() || lan_.phase != 1 || from_ != 0 || lan_.joinerCount >= 1) return Ignored();
    // A wrong game or protocol number is ignored, not treated as a violation.
    if (m.gameNumber != kGameNumber || m.protocol != kProtocolNumber) return Ignored();
    reaction_.lan.joinerCount = lan_.joinerCount + 1;
    // A joinerCount of -1 becomes 0 and gives seat 2; 0 becomes 1 and gives seat 3.
    const int seat = reaction_.lan.joinerCount + 2;
    auto& names = reaction_.seatNames;
    for (int s = 1; s <= kSeatCount; ++s) names[s] = NameField(state_.SeatName[s]);
    // While only the first joiner is seated, network seat 3 (the host's seat 2) is shown under the
    // computer player's name.
    if (seat == 2) names[SeatOfNetworkSeat(1, 3)] = std::string(kComputerName);
    names[SeatOfNetworkSeat(1, seat)] = NameField(m.name);
    const std::array<std::string, 3> byNetworkSeat = {names[SeatOfNetworkSeat(1, 1)], names[SeatOfNetworkSeat(1, 2)],
                                                      names[SeatOfNetworkSeat(1, 3)]};
    // Answered on the connection that asked, whatever order the connections came in.
    reaction_.send.push_back({seat, Encode(SeatGrant{seat, byNetworkSeat})});
    // The first joiner learns the third person's name and that three now play.
    if (seat == 3) reaction_.send.push_back({2, Encode(ThirdPlayerNotice{byNetworkSeat})});
    reaction_.networkSeat = seat;
    return Done(Action::SeatJoiner);
  }

  Reaction operator()(const SeatGrant& m) {
    // Only a waiting joiner with role 2 accepts a grant; the grant then replaces role, phase and
    // joinerCount together.
    if (!FromHost() || lan_.role != 2 || lan_.phase != 1) return Ignored();
    reaction_.lan = LanState{m.networkSeat, 2, m.networkSeat == 3 ? 1 : 0};
    reaction_.networkSeat = m.networkSeat;
    reaction_.seatNames = SeatNames(m.networkSeat, m.names);
    return Done(Action::TakeSeat);
  }

  Reaction operator()(const ThirdPlayerNotice& m) {
    // Only the joiner at network seat 2 hears of a third player, and only once.
    if (!FromHost() || lan_.role != 2 || lan_.phase != 2 || lan_.joinerCount != 0) return Ignored();
    reaction_.lan.joinerCount = 1;
    reaction_.seatNames = SeatNames(2, m.names);
    return Done(Action::LearnThirdPlayer);
  }

  Reaction operator()(const DealMessage& m) {
    if (!FromHost() || !Seated()) return Ignored();
    // A deal is accepted before the first hand or after a booked result; at any other turn the
    // host is out of step.
    if (state_.Turn != kTurnNoHand && state_.Turn != kTurnBooked) return Violation(lan_, "deal during a hand");
    reaction_.deck = DeckForSeats(m.deck, OwnNetworkSeat(lan_));
    reaction_.newGame = state_.Turn == kTurnNoHand;
    return Done(Action::Deal);
  }

  Reaction operator()(const StartMessage&) {
    if (!FromHost() || !Seated()) return Ignored();
    if (!state_.HandActive || state_.Phase != kPhaseDealt || !IsSeat(state_.Turn)) {
      return Violation(lan_, "start outside a dealt hand");
    }
    return Done(Action::StartPlay);
  }

  Reaction operator()(const MoveMessage& m) {
    if (!Playing()) return Ignored();
    // CheckMover returns null or a reason, and the reason becomes the violation text.
    if (auto refusal = CheckMover(m.origin)) return Violation(lan_, refusal);
    const int seat = state_.Turn;
    // The place is checked against the mover's card count and the rules before anything is
    // relayed, so a refused card never reaches the other joiner.
    if (m.place > state_.CardCount[seat] || !CanLay(state_, state_.Hand[seat][m.place])) {
      return Violation(lan_, "card the table does not take");
    }
    Relay(m.origin, m);
    reaction_.seat = seat;
    reaction_.place = m.place;
    return Done(Action::LayCard);
  }

  Reaction operator()(const PassMessage& m) {
    if (!Playing()) return Ignored();
    if (auto refusal = CheckMover(m.origin)) return Violation(lan_, refusal);
    // A pass is legal only when the seat at the turn has no card it may lay.
    if (HasLegalMove(state_, state_.Turn)) return Violation(lan_, "pass with a card to lay");
    Relay(m.origin, m);
    reaction_.seat = state_.Turn;
    return Done(Action::PassTurn);
  }

  Reaction operator()(const ResultMessage&) {
    if (!FromHost() || !Seated()) return Ignored();
    if (state_.Turn != kTurnHandOver) return Violation(lan_, "result before the hand is over");
    return Done(Action::BookResult);
  }

  Reaction operator()(const ChatMessage& m) {
    // The host takes chat only from a seated joiner's connection; a joiner takes it only from the
    // host.
    if (Host() ? !SeatedJoiner() : (!FromHost() || !Seated())) return Ignored();
    if (Host() && m.origin != from_) return Violation(lan_, "chat in another seat's name");
    // An echo of this program's own line, or text that is empty or only blanks, is dropped without
    // being relayed.
    if (m.origin == OwnNetworkSeat(lan_) || m.text.find_first_not_of(' ') == std::string::npos) return Ignored();
    Relay(m.origin, m);
    reaction_.networkSeat = m.origin;
    reaction_.chat = WireTextToUtf8(m.text);
    return Done(Action::ShowChat);
  }

  Reaction operator()(const AbortMessage&) {
    if (!FromHost() || !Seated()) return Ignored();
    return Done(Action::Interrupted);
  }

  Reaction operator()(const StandInMessage& m) {
    // A notice about this program's own seat never changes its flags.
    if (!FromHost() || !Seated() || m.networkSeat == OwnNetworkSeat(lan_)) return Ignored();
    if (m.computer) {
      reaction_.lan.hostPlays |= 1 << m.networkSeat;
    } else {
      reaction_.lan.hostPlays &= ~(1 << m.networkSeat);
    }
    reaction_.networkSeat = m.networkSeat;
    return Done(Action::StandIn);
  }

  // Only before the first deal of a player who came back.
  Reaction operator()(const ResumeMessage& m) {
    if (!FromHost() || !Seated() || state_.Turn != kTurnNoHand) return Ignored();
    const int own = OwnNetworkSeat(lan_);
    // hostPlays[0] and hostPlays[1] stand for network seats 2 and 3, and the program's own seat is
    // never marked. Example: joiner 2 given true, true keeps only bit 3, the value 8.
    reaction_.lan.hostPlays = (m.hostPlays[0] && own != 2 ? 1 << 2 : 0) | (m.hostPlays[1] && own != 3 ? 1 << 3 : 0);
    for (int n = 1; n <= 3; ++n)
      reaction_.scores[SeatOfNetworkSeat(own, n)] = m.scores[static_cast<std::size_t>(n - 1)];
    reaction_.handsDealt = m.handsDealt;
    return Done(Action::Resume);
  }

 private:
  // A player who left comes back under his name to the seat the host's computer keeps for him;
  // anyone else is not answered.
  Reaction Rejoin(const Handshake& m) {
    // Only an unseated connection with matching game and protocol numbers can reclaim a seat.
    if (from_ != 0 || m.gameNumber != kGameNumber || m.protocol != kProtocolNumber) return Ignored();
    for (int n = 2; n <= 3; ++n) {
      // Names are compared as padded six-byte fields, so trailing blanks don't matter; the first
      // matching host-played seat wins.
      if (HostPlays(lan_, n) && NameField(m.name) == NameField(state_.SeatName[SeatOfNetworkSeat(1, n)])) {
        reaction_.networkSeat = n;
        return Done(Action::Rejoin);
      }
    }
    return Ignored();
  }

  bool Host() const { return lan_.role == 1; }
  // The host is never Seated; only a joiner after its seat grant is.
  bool Seated() const { return OwnNetworkSeat(lan_) >= 2 && lan_.phase == 2; }
  bool FromHost() const { return !Host() && from_ == 1; }
  // With one joiner only connection 2 counts; with two, connections 2 and 3 both count.
  bool SeatedJoiner() const { return from_ >= 2 && from_ <= 3 && from_ <= lan_.joinerCount + 2; }
  static bool IsSeat(int seat) { return seat >= 1 && seat <= kSeatCount; }

  // Moves and passes come from a seated joiner to the host, or from the host to a joiner.
  bool Playing() const { return Host() ? SeatedJoiner() : (FromHost() && Seated()); }

  // Nothing when the seat at the turn may move with this origin digit; else why not.
  const char* CheckMover(int origin) const {
    if (!state_.HandActive || state_.Phase != kPhasePlay || !IsSeat(state_.Turn)) return "move outside play";
    // The network seat allowed to speak for the seat at the turn.
    const int mover = SenderOfSeat(lan_, state_.Turn);
    // A joiner's seat is its connection's, whatever digit it writes.
    if (Host() && origin != from_) return "move in another seat's name";
    // On a joiner, a message claiming its own seat's turn is refused, because those moves are made
    // locally. Origin 1 is accepted for the host's seat or for a seat the host's computer plays.
    if (origin != mover || mover == OwnNetworkSeat(lan_)) return "move out of turn";
    return nullptr;
  }

  void Relay(int origin, const Message& message) {
    // Only the host forwards, to every seated joiner but the origin; a joiner just applies what
    // the host sent.
    if (Host()) reaction_.send = ToPeers(lan_, origin, message);
  }

  Reaction Ignored() { return Done(Action::Ignore); }
  Reaction Done(Action action) {
    reaction_.action = action;
    // Moving out leaves reaction_ empty, so a Dispatcher serves a single message only.
    return std::move(reaction_);
  }

  const LanState& lan_;
  const HandState& state_;
  int from_;
  Reaction reaction_;
};

}  // namespace

Reaction Dispatch(const LanState& lan, const HandState& state, int from, const Message& message) {
  // A fresh Dispatcher is built for each message, and std::visit calls the operator matching the
  // message's alternative.
  return std::visit(Dispatcher(lan, state, from), message);
}

}  // namespace corvane::lan
