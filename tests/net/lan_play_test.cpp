/*
 * Tests the LAN layer that sits between wire messages and the turn engine. Each program numbers
 * the seats its own way, with itself at seat 3. NetworkSeatAt, SeatOfNetworkSeat and DeckForSeats
 * translate between those local seats and the network seats on the wire: 1 for the host, then 2
 * and 3. The Send functions turn local events into Outgoing lists keyed by network seat. Dispatch
 * turns a received message and the sender's connection into a Reaction: an action, a seat, a new
 * lan state and forwards. LanState is built as {role, phase, joiner count, kept-seat bits}, with
 * joiner count -1, 0 or 1 for none, one or two joiners seated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/deal.h"
#include "engine/turn_engine.h"
#include "lan_test_support.h"
#include "net/lan_play.h"

namespace corvane::lan {
namespace {

using test::Cp;

TEST(NetworkSeats, EachProgramShowsItselfAtSeatThreeAndTheOthersInTurnOrder) {
  // Rows: the program's network seat; columns: seats 1, 2, 3.
  const int expected[4][4] = {{}, {0, 2, 3, 1}, {0, 3, 1, 2}, {0, 1, 2, 3}};
  // By row: on the host (1), seat 1 shows network seat 2, seat 2 shows 3 and seat 3 shows 1; a
  // joiner at 3 sees them unmoved. SeatOfNetworkSeat must undo NetworkSeatAt for every pair.
  for (int own = 1; own <= 3; ++own) {
    for (int seat = 1; seat <= 3; ++seat) {
      EXPECT_EQ(NetworkSeatAt(own, seat), expected[own][seat]) << own << "," << seat;
      EXPECT_EQ(SeatOfNetworkSeat(own, expected[own][seat]), seat) << own << "," << seat;
    }
  }
  // Play passes the network seats in the same order on every program: 1, 2, 3, 1.
  for (int own = 1; own <= 3; ++own) {
    for (int seat = 1; seat <= 3; ++seat) {
      // Example: a joiner at 2 shows network seat 1 at seat 2, so the seat that plays after seat 2
      // must show network seat 2, which is its seat 3.
      EXPECT_EQ(NetworkSeatAt(own, NextSeat(seat)), NetworkSeatAt(own, seat) % 3 + 1) << own << "," << seat;
    }
  }
}

TEST(NetworkSeats, NumbersFromOutsideTheGameGiveNoSeat) {
  // Both arguments are checked; an own seat or a seat outside 1..3 gives 0 in either direction.
  for (int bad : {-1, 0, 4, 100}) {
    EXPECT_EQ(NetworkSeatAt(bad, 1), 0);
    EXPECT_EQ(NetworkSeatAt(1, bad), 0);
    EXPECT_EQ(SeatOfNetworkSeat(bad, 1), 0);
    EXPECT_EQ(SeatOfNetworkSeat(2, bad), 0);
  }
}

// The deal message's groups go to the seat that shows their network seat.
TEST(DeckForSeats, PutsEachGroupAtTheSeatOfItsNetworkSeat) {
  const DeckCards wire = test::SampleDeck();
  // For each receiving network seat: the wire group that lands at seats 1, 2, 3.
  const int groupAt[4][4] = {{}, {0, 1, 2, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}};
  // Read through NetworkSeatAt, wire group 1 is network seat 2's hand, group 2 is network seat 3's
  // and group 3 is the host's. The wire deck therefore follows the host's local seat order.
  for (int own = 1; own <= 3; ++own) {
    const DeckCards local = DeckForSeats(wire, own);
    for (int seat = 1; seat <= 3; ++seat) {
      for (int i = 0; i < kHandMax; ++i) {
        // Seat s holds the cards from index (s - 1) * kHandMax onward, in both decks.
        ASSERT_EQ(local[(seat - 1) * kHandMax + i], wire[(groupAt[own][seat] - 1) * kHandMax + i])
            << own << "," << seat;
      }
    }
  }
}

TEST(PeersToSend, HostForwardsToEverySeatedJoinerButTheOrigin) {
  struct Case {
    LanState lan;
    int origin;
    std::vector<int> seats;
  } cases[] = {
      {{1, 3, 0}, 1, {2}},  // one joiner: the host's own messages
      {{1, 3, 0}, 2, {}},   // one joiner: nobody to forward to
      {{1, 3, 1}, 1, {2, 3}}, {{1, 3, 1}, 2, {3}}, {{1, 3, 1}, 3, {2}}, {{1, 1, -1}, 1, {}},  // nobody seated yet
      {{1, 3, 1}, 100, {}},                         // an origin beyond the seats goes nowhere
      {{1, 3, 1}, 0, {}},     {{2, 2, 1}, 2, {1}},  // a joiner sends to the host
      {{3, 2, 1}, 3, {1}},    {{0, 0, -1}, 1, {}},  // no network game
  };
  // Only seated joiners count: joiner count 0 means seat 2 alone, 1 means seats 2 and 3, and -1
  // means nobody. The origin is never sent its own message, origins outside 1..3 reach nobody, and
  // a joiner sends only to the host.
  for (const Case& c : cases) {
    EXPECT_EQ(PeersToSend(c.lan, c.origin), c.seats)
        << "role " << c.lan.role << " joiners " << c.lan.joinerCount << " origin " << c.origin;
  }
}

TEST(SendEvent, EachRoleSendsOnlyItsOwnEvents) {
  HandState state;
  // A fixed seed gives a repeatable shuffle, and the expected deal bytes are built from its deck.
  DeckRng rng(5);
  Shuffle(state, rng);
  // The deal on the wire is the host's own deck order, DeckOf(state), unchanged.
  const std::string deal = Encode(DealMessage{DeckOf(state)});
  struct Case {
    const char* label;
    LanState lan;
    NetEvent event;
    int place;
    std::vector<Outgoing> send;
  } cases[] = {
      {"host deal, two joiners", {1, 1, 1}, NetEvent::Deal, 0, {{2, deal}, {3, deal}}},
      {"host start, one joiner", {1, 3, 0}, NetEvent::Begin, 0, {{2, "hbegin1"}}},
      {"host move (also its computer's)", {1, 3, 1}, NetEvent::Move, 4, {{2, "hhod041"}, {3, "hhod041"}}},
      {"host result", {1, 3, 1}, NetEvent::Result, 0, {{2, "hitogs1"}, {3, "hitogs1"}}},
      {"joiner at 3 moves", {3, 2, 1}, NetEvent::Move, 11, {{1, "hhod113"}}},
      {"joiner at 2 passes", {2, 2, 0}, NetEvent::Pass, 0, {{1, "hpass02"}}},
      {"joiner does not start", {2, 2, 0}, NetEvent::Begin, 0, {}},
      {"joiner does not book", {3, 2, 1}, NetEvent::Result, 0, {}},
      {"joiner does not deal", {2, 2, 0}, NetEvent::Deal, 0, {}},
      {"no network game", {0, 0, -1}, NetEvent::Move, 1, {}},
  };
  for (const Case& c : cases) {
    // place is read only for a move. The seat digit in the bytes is the sender's role, 1 for the
    // host and its computer, so "hhod113" is place 11 from network seat 3.
    const Sending out = SendEvent(c.lan, state, c.event, c.place);
    EXPECT_EQ(out.send, c.send) << c.label;
    LanState after = c.lan;
    if (c.lan.role == 1 && c.event == NetEvent::Deal) after.phase = 3;  // the game is running
    // Apart from the host's deal, sending leaves the lan state as it was.
    EXPECT_EQ(out.lan, after) << c.label;
  }
}

TEST(SendChat, GoesToThePeersInTheWireForm) {
  const std::string line = Cp("Ну что, ещё раз");
  // The 16-character line loses its final '?', because chat text is cut to 15 bytes; the digit
  // after "s" is the sender's role.
  EXPECT_EQ(SendChat({1, 3, 1}, "Ну что, ещё раз?").send, (std::vector<Outgoing>{{2, "s1" + line}, {3, "s1" + line}}));
  EXPECT_EQ(SendChat({3, 2, 1}, "gg").send, (std::vector<Outgoing>{{1, "s3gg"}}));
  // A line made only of blanks sends nothing.
  EXPECT_TRUE(SendChat({2, 2, 0}, "   ").send.empty());
}

TEST(SendAbort, OnlyTheJoinerStillThereHearsOfTheDropOut) {
  // The second argument is the network seat that dropped out; only the other joiner is told.
  EXPECT_EQ(SendAbort({1, 3, 1}, 2).send, (std::vector<Outgoing>{{3, "abort"}}));
  EXPECT_EQ(SendAbort({1, 3, 1}, 3).send, (std::vector<Outgoing>{{2, "abort"}}));
  EXPECT_TRUE(SendAbort({1, 3, 0}, 2).send.empty()) << "the only joiner left";
  EXPECT_TRUE(SendAbort({1, 3, 1}, 1).send.empty()) << "the host does not drop out of its own game";
  EXPECT_TRUE(SendAbort({2, 2, 1}, 3).send.empty()) << "a joiner sends no abort";
}

// ---- Seating ----

HandState HostNamed(const std::string& name) {
  HandState state;
  // SeatName is indexed 1..3 with slot 0 unused; the host's own name sits at seat 3 and both other
  // seats start as "PC".
  state.SeatName = {"", "PC", "PC", name};
  return state;
}

TEST(DispatchSeating, HostSeatsTwoJoinersAndTellsTheFirstAboutTheSecond) {
  HandState host = HostNamed(Cp("Хозяин"));
  // A host waiting for joiners: role 1, phase 1, nobody seated.
  const LanState waiting{1, 1, -1};

  // Connection 0 has no seat yet, and a handshake is how such a connection gets one.
  const Reaction first = Dispatch(waiting, host, 0, Handshake{45, 25, "Ivan  "});
  ASSERT_EQ(first.action, Action::SeatJoiner);
  EXPECT_EQ(first.networkSeat, 2);
  EXPECT_EQ(first.lan, (LanState{1, 1, 0}));
  // The grant lists names in network order: host, Ivan, then the computer's "PC" padded to six
  // bytes. The host's name is sent as it stands because it already fills six bytes.
  EXPECT_EQ(first.send, (std::vector<Outgoing>{{2, "connect2+2" + Cp("Хозяин") + "Ivan  PC    "}}));
  // On the host, Ivan sits at seat 1 (network seat 2), the computer at seat 2 (network seat 3) and
  // the host at seat 3.
  EXPECT_EQ(first.seatNames[1], "Ivan  ");
  EXPECT_EQ(first.seatNames[2], "PC    ");
  EXPECT_EQ(first.seatNames[3], Cp("Хозяин"));

  // The second joiner's grant takes Ivan's name from the hand state, so the first reaction's names
  // must be stored before the second handshake.
  host.SeatName = first.seatNames;
  const Reaction second = Dispatch(first.lan, host, 0, Handshake{45, 25, "Anna  "});
  ASSERT_EQ(second.action, Action::SeatJoiner);
  EXPECT_EQ(second.networkSeat, 3);
  EXPECT_EQ(second.lan, (LanState{1, 1, 1}));
  const std::string names = Cp("Хозяин") + "Ivan  Anna  ";
  // The grant to the new joiner comes before the notice to the first, and both carry the same
  // three names.
  EXPECT_EQ(second.send, (std::vector<Outgoing>{{3, "connect2+3" + names}, {2, "connect3+" + names}}));
  EXPECT_EQ(second.seatNames[1], "Ivan  ");
  EXPECT_EQ(second.seatNames[2], "Anna  ");
}

TEST(DispatchSeating, HostLeavesUnfitHandshakesUnanswered) {
  const HandState host = HostNamed("Host");
  struct Case {
    const char* label;
    LanState lan;
    int from;
    Handshake handshake;
  } cases[] = {
      {"another game", {1, 1, -1}, 0, {44, 25, "Ivan  "}},
      {"another protocol", {1, 1, -1}, 0, {45, 24, "Ivan  "}},
      {"a third joiner", {1, 1, 1}, 0, {45, 25, "Carl  "}},
      {"the game is running", {1, 3, 0}, 0, {45, 25, "Late  "}},
      {"a seated joiner again", {1, 1, 0}, 2, {45, 25, "Ivan  "}},
      {"a joiner does not seat anybody", {2, 1, -1}, 1, {45, 25, "Ivan  "}},
  };
  // An unfit handshake gets no answer and leaves the lan state as it was. The cases are game 44,
  // protocol 24, a third joiner, a running game, an already seated connection, and a joiner
  // receiving it.
  for (const Case& c : cases) {
    const Reaction r = Dispatch(c.lan, host, c.from, c.handshake);
    EXPECT_EQ(r.action, Action::Ignore) << c.label;
    EXPECT_TRUE(r.send.empty()) << c.label;
    EXPECT_EQ(r.lan, c.lan) << c.label;
  }
}

TEST(DispatchSeating, JoinerTakesItsSeatAndNames) {
  const HandState joiner;
  // Connection 1 is the host, seen from a joiner.
  const Reaction third = Dispatch({2, 1, -1}, joiner, 1, SeatGrant{3, {"Host  ", "Ivan  ", "Anna  "}});
  ASSERT_EQ(third.action, Action::TakeSeat);
  // A grant of seat 3 sets role 3, phase 2 and joiner count 1, since seat 3 is given only when a
  // first joiner is already there.
  EXPECT_EQ(third.lan, (LanState{3, 2, 1}));
  // At network seat 3 the local seats equal the network seats, so the names stay in wire order.
  EXPECT_EQ(third.seatNames, (Array1<std::string, 3>{"", "Host  ", "Ivan  ", "Anna  "}));

  const Reaction second = Dispatch({2, 1, -1}, joiner, 1, SeatGrant{2, {"Host  ", "Ivan  ", "PC    "}});
  ASSERT_EQ(second.action, Action::TakeSeat);
  EXPECT_EQ(second.lan, (LanState{2, 2, 0}));
  // At network seat 2 the names rotate: seat 1 shows network seat 3 (the computer), seat 2 the
  // host and seat 3 itself.
  EXPECT_EQ(second.seatNames, (Array1<std::string, 3>{"", "PC    ", "Host  ", "Ivan  "}));

  // A third player joins later: only the computer's name changes.
  const Reaction notice = Dispatch(second.lan, joiner, 1, ThirdPlayerNotice{{"Host  ", "Ivan  ", "Anna  "}});
  ASSERT_EQ(notice.action, Action::LearnThirdPlayer);
  // The notice raises the joiner count to 1 and replaces only seat 1's name, the seat that shows
  // network seat 3.
  EXPECT_EQ(notice.lan, (LanState{2, 2, 1}));
  EXPECT_EQ(notice.seatNames, (Array1<std::string, 3>{"", "Anna  ", "Host  ", "Ivan  "}));

  // A grant is taken only before a seat is held, and a notice only once and only at network seat
  // 2.
  EXPECT_EQ(Dispatch(second.lan, joiner, 1, SeatGrant{3, {"X     ", "Y     ", "Z     "}}).action, Action::Ignore)
      << "a seat grant once seated";
  EXPECT_EQ(Dispatch(third.lan, joiner, 1, ThirdPlayerNotice{{"X     ", "Y     ", "Z     "}}).action, Action::Ignore)
      << "a notice at network seat 3";
  EXPECT_EQ(Dispatch(notice.lan, joiner, 1, ThirdPlayerNotice{{"X     ", "Y     ", "Z     "}}).action, Action::Ignore)
      << "a second notice";
}

// ---- Play ----

// A program of the game after the deal of `hostOrder` and, with `start`, the start of play.
struct Side {
  // engine(state, rng) relies on state and rng being built first, which holds because members are
  // built in declaration order and both are declared before engine.
  Side(int own, const DeckCards& hostOrder, bool start) : rng(1), engine(state, rng) {
    // Network seat 1 runs as host, and any other seat as client.
    engine.Setup().mode = own == 1 ? GameMode::NetworkHost : GameMode::NetworkClient;
    // Each side deals the one wire deck rearranged for its own seat, as a joiner does after a deal
    // message.
    EXPECT_TRUE(engine.DealGivenDeck(DeckForSeats(hostOrder, own), false));
    if (start) {
      EXPECT_TRUE(engine.StartPlay(false));
    }
  }
  int PlaceOf(std::string_view utf8) const {
    const std::string code = Cp(utf8);
    // The first two bytes of Cp's result form the card code, and the card is looked up in the hand
    // of the seat at the turn. The place found is what a MoveMessage carries.
    return FindCard(CardCode{code[0], code[1]}, state.Hand[state.Turn]);
  }
  HandState state;
  DeckRng rng;
  TurnEngine engine;
};

// The sample deck with its groups swapped so that network seat 3 holds the nine of diamonds.
DeckCards ThirdSeatStarts() {
  const DeckCards sample = test::SampleDeck();
  DeckCards deck = sample;
  // Group 1 (network seat 2's hand) and group 2 (network seat 3's) trade places, which moves the
  // nine from network seat 2 to network seat 3.
  for (int i = 0; i < kHandMax; ++i) std::swap(deck[i], deck[kHandMax + i]);
  return deck;
}

struct PlayCase {
  const char* label;
  // Run by Check; the lambdas below refer to their Side, so the Side must outlive the case list.
  std::function<Reaction()> dispatch;
  Action action;
  // Local seat expected for LayCard and PassTurn; Check ignores it for other actions.
  int seat = 0;
  std::vector<Outgoing> send = {};
};

void Check(const std::vector<PlayCase>& cases) {
  for (const PlayCase& c : cases) {
    const Reaction r = c.dispatch();
    // r.reason is printed on failure to show why Dispatch chose its action.
    EXPECT_EQ(r.action, c.action) << c.label << " (" << r.reason << ")";
    if (c.action == Action::LayCard || c.action == Action::PassTurn) {
      EXPECT_EQ(r.seat, c.seat) << c.label;
    }
    EXPECT_EQ(r.send, c.send) << c.label;
  }
}

// The sample deck gives the nine of diamonds to network seat 2, which moves first.
TEST(DispatchPlay, HostTakesOnlyTheMoveOfTheJoinerAtTheTurn) {
  const Side host(1, test::SampleDeck(), true);
  const LanState three{1, 3, 1};
  const LanState two{1, 3, 0};
  // On the host, local seat 1 shows network seat 2, so Turn 1 means the first joiner is at the
  // turn.
  ASSERT_EQ(host.state.Turn, 1);
  const int nine = host.PlaceOf("9б");
  // Any other place in the same hand, used for a first card that is not the nine.
  const int other = nine == 1 ? 2 : 1;
  // The forward to seat 3 is the received move byte for byte, with seat digit 2 kept.
  const std::string move = Encode(MoveMessage{nine, 2});
  const auto at = [&](LanState lan, int from, Message m) {
    // Each thunk copies lan, from and m and refers to host, which outlives the Check call.
    return [=, &host] { return Dispatch(lan, host.state, from, m); };
  };
  // A move counts only from the connection at the turn, written with its own digit; a wrong seat
  // or a wrong first card is a Violation. Unseated connections, and messages only the host may
  // send, are ignored.
  Check({
      {"the joiner at the turn lays the nine", at(three, 2, MoveMessage{nine, 2}), Action::LayCard, 1, {{3, move}}},
      {"with one joiner nothing is forwarded", at(two, 2, MoveMessage{nine, 2}), Action::LayCard, 1},
      {"the other joiner moves out of turn", at(three, 3, MoveMessage{nine, 3}), Action::Violation},
      {"a joiner writes another seat's digit", at(three, 2, MoveMessage{nine, 3}), Action::Violation},
      {"a joiner writes the host's digit", at(three, 3, MoveMessage{nine, 1}), Action::Violation},
      {"first card other than the nine", at(three, 2, MoveMessage{other, 2}), Action::Violation},
      {"pass while holding the nine", at(three, 2, PassMessage{2}), Action::Violation},
      {"a connection not seated", at(three, 0, MoveMessage{nine, 2}), Action::Ignore},
      {"seat 3 while only one joined", at(two, 3, MoveMessage{nine, 3}), Action::Ignore},
      {"a joiner's start is not forwarded", at(three, 2, StartMessage{}), Action::Ignore},
      {"a joiner's result is not forwarded", at(three, 3, ResultMessage{}), Action::Ignore},
      {"a joiner's deal", at(three, 2, DealMessage{test::SampleDeck()}), Action::Ignore},
      {"the host ignores abort", at(three, 2, AbortMessage{}), Action::Ignore},
      {"a joiner's grant", at(three, 2, SeatGrant{}), Action::Ignore},
  });
}

TEST(DispatchPlay, JoinerTakesTheMoveOfTheSeatAtTheTurnOnly) {
  // Network seat 3 of a three-person game: network seat 2 (its seat 2) is at the turn.
  const Side third(3, test::SampleDeck(), true);
  const LanState threeAt3{3, 2, 1};
  // At network seat 3 the local seats equal the network seats, so Turn 2 is network seat 2.
  ASSERT_EQ(third.state.Turn, 2);
  const int nine = third.PlaceOf("9б");
  // Network seat 2 of a two-person game where the host's computer (network seat 3) starts.
  const Side second(2, ThirdSeatStarts(), true);
  // For network seat 2, network seat 3 shows at seat 1, so Turn 1 is the seat that now holds the
  // nine.
  ASSERT_EQ(second.state.Turn, 1);
  const int computerNine = second.PlaceOf("9б");
  const auto at = [](const Side& side, LanState lan, Message m) {
    // Every message here comes from connection 1, the host; the digit inside the move says whose
    // move it is.
    return [&side, lan, m] { return Dispatch(lan, side.state, 1, m); };
  };
  // With joiner count 0, network seat 3 is the host's computer and its moves carry digit 1; with
  // count 1 a person sits there and writes 3.
  Check({
      {"network seat 2's move relayed by the host", at(third, threeAt3, MoveMessage{nine, 2}), Action::LayCard, 2},
      {"the move claims the host", at(third, threeAt3, MoveMessage{nine, 1}), Action::Violation},
      {"its own move comes back", at(third, threeAt3, MoveMessage{nine, 3}), Action::Violation},
      {"the computer's move carries the host's digit", at(second, {2, 2, 0}, MoveMessage{computerNine, 1}),
       Action::LayCard, 1},
      {"a person's digit for the computer's seat", at(second, {2, 2, 0}, MoveMessage{computerNine, 3}),
       Action::Violation},
      {"with three people network seat 3 moves itself", at(second, {2, 2, 1}, MoveMessage{computerNine, 3}),
       Action::LayCard, 1},
      {"start during play", at(third, threeAt3, StartMessage{}), Action::Violation},
      {"result before the hand is over", at(third, threeAt3, ResultMessage{}), Action::Violation},
      {"deal during a hand", at(third, threeAt3, DealMessage{test::SampleDeck()}), Action::Violation},
      {"abort", at(third, threeAt3, AbortMessage{}), Action::Interrupted},
      {"a move before being seated", at(third, {2, 1, -1}, MoveMessage{nine, 2}), Action::Ignore},
  });
}

// A seat whose player left, played on by the host's computer: its moves carry the host's digit
// on the joiner still there; the player who left may ask for it back under his name only.
TEST(DispatchKeptSeat, MovesCarryTheHostsDigitAndOnlyItsPlayerComesBack) {
  const Side third(3, test::SampleDeck(), true);
  const int nine = third.PlaceOf("9б");  // network seat 2 (its seat 2) is at the turn
  // The fourth field marks kept seats by bit, so 1 << 2 is network seat 2.
  const LanState kept{3, 2, 1, 1 << 2};
  const auto at = [&third](LanState lan, Message m) {
    return [&third, lan, m] { return Dispatch(lan, third.state, 1, m); };
  };
  // While seat 2 is kept, its moves arrive with the host's digit 1, and its own digit 2 is
  // refused.
  Check({
      {"the host's computer lays for network seat 2", at(kept, MoveMessage{nine, 1}), Action::LayCard, 2},
      {"network seat 2's own digit is out of turn now", at(kept, MoveMessage{nine, 2}), Action::Violation},
      {"the notice that the seat is kept", at(LanState{3, 2, 1}, StandInMessage{2, true}), Action::StandIn},
      {"a notice about its own seat", at(kept, StandInMessage{3, true}), Action::Ignore},
      {"the game so far, in the middle of a hand", at(kept, ResumeMessage{}), Action::Ignore},
  });
  const Reaction told = Dispatch(LanState{3, 2, 1}, third.state, 1, StandInMessage{2, true});
  // HostPlays reads the kept bit back: a notice with true sets it and a notice with false clears
  // it.
  EXPECT_TRUE(HostPlays(told.lan, 2));
  EXPECT_FALSE(HostPlays(Dispatch(kept, third.state, 1, StandInMessage{2, false}).lan, 2));

  HandState host = HostNamed("Host  ");
  host.SeatName[1] = "Ivan  ";
  host.SeatName[2] = "Anna  ";
  // A running host (phase 3) whose network seat 3 is kept; Anna is the name at seat 2, which shows
  // network seat 3 on the host.
  const LanState running{1, 3, 1, 1 << 3};
  // A handshake with the kept seat's name gets Rejoin for that network seat, but no bytes yet.
  const Reaction back = Dispatch(running, host, 0, Handshake{45, 25, "Anna  "});
  EXPECT_EQ(back.action, Action::Rejoin);
  EXPECT_EQ(back.networkSeat, 3);
  EXPECT_TRUE(back.send.empty()) << "the seat is given at the next deal";
  EXPECT_EQ(Dispatch(running, host, 0, Handshake{45, 25, "Boris "}).action, Action::Ignore);
  EXPECT_EQ(Dispatch(running, host, 0, Handshake{45, 25, "Ivan  "}).action, Action::Ignore)
      << "a seat played by its person is nobody else's";
  EXPECT_EQ(Dispatch(running, host, 0, Handshake{44, 25, "Anna  "}).action, Action::Ignore);
  EXPECT_EQ(Dispatch(LanState{1, 3, 1}, host, 0, Handshake{45, 25, "Anna  "}).action, Action::Ignore)
      << "no seat was kept";

  // At the next deal: the grant and the game so far for Anna, the seat given back for Ivan.
  host.SessionKon = 2;
  // Scores are kept by local seat but sent in network order, host first: seat 3's -5, seat 1's -4
  // and seat 2's 9 give "-0005-0004+0009", after SessionKon 2 as "002".
  host.Score = {0, -4, 9, -5};
  const Sending rejoin = SendRejoin(running, host, 3);
  EXPECT_FALSE(HostPlays(rejoin.lan, 3));
  // The returning joiner gets a grant and then the game so far, and the other joiner hears that
  // seat 3 is no longer kept.
  EXPECT_EQ(rejoin.send, (std::vector<Outgoing>{
                             {3, "connect2+3Host  Ivan  Anna  "}, {3, "rgame002-0005-0004+000900"}, {2, "kseat30"}}));
  // Keeping a seat tells the other joiner with flag 1 and sets the bit that HostPlays reads.
  const Sending keep = SendStandIn(LanState{1, 3, 1}, 3, true);
  EXPECT_EQ(keep.send, (std::vector<Outgoing>{{2, "kseat31"}}));
  EXPECT_TRUE(HostPlays(keep.lan, 3));
}

TEST(DispatchPlay, JoinerStartsADealtHandAndTakesDealsBetweenHands) {
  const Side dealt(2, test::SampleDeck(), false);
  // The hand is dealt but not started, so a start message from the host begins play.
  EXPECT_EQ(Dispatch({2, 2, 0}, dealt.state, 1, StartMessage{}).action, Action::StartPlay);

  const HandState fresh;
  // A deal on an empty hand state is a new game, and its deck comes rearranged for network seat 3.
  const Reaction first = Dispatch({3, 2, 1}, fresh, 1, DealMessage{test::SampleDeck()});
  ASSERT_EQ(first.action, Action::Deal);
  EXPECT_TRUE(first.newGame);
  EXPECT_EQ(first.deck, DeckForSeats(test::SampleDeck(), 3));

  HandState booked = dealt.state;
  // Once the hand is booked, the next deal continues the game instead of starting a new one.
  booked.Turn = kTurnBooked;
  const Reaction next = Dispatch({2, 2, 0}, booked, 1, DealMessage{test::SampleDeck()});
  ASSERT_EQ(next.action, Action::Deal);
  EXPECT_FALSE(next.newGame);
}

TEST(DispatchChat, ShownEverywhereAndForwardedOnlyToTheOtherJoiner) {
  const HandState any;
  const ChatMessage fromSecond{2, Cp("Привет")};
  // A chat from connection 2 that names seat 2 is shown and, on a host with two joiners, forwarded
  // unchanged to seat 3.
  const Reaction atHost = Dispatch({1, 3, 1}, any, 2, fromSecond);
  ASSERT_EQ(atHost.action, Action::ShowChat);
  // The text is handed on as UTF-8 for display, while the wire carries the line as Cp gives it.
  EXPECT_EQ(atHost.chat, "Привет");
  EXPECT_EQ(atHost.networkSeat, 2);
  EXPECT_EQ(atHost.send, (std::vector<Outgoing>{{3, Encode(fromSecond)}}));

  EXPECT_TRUE(Dispatch({1, 3, 0}, any, 2, fromSecond).send.empty()) << "nobody else joined";
  // The seat digit must match the connection it came from, otherwise the line is a Violation.
  EXPECT_EQ(Dispatch({1, 3, 1}, any, 3, fromSecond).action, Action::Violation) << "written in another seat's name";
  EXPECT_EQ(Dispatch({1, 3, 1}, any, 0, fromSecond).action, Action::Ignore) << "not seated";

  // A joiner at 3 shows a line relayed by the host and forwards nothing.
  const Reaction atThird = Dispatch({3, 2, 1}, any, 1, fromSecond);
  EXPECT_EQ(atThird.action, Action::ShowChat);
  EXPECT_TRUE(atThird.send.empty());
  // A joiner at 2 ignores a line marked with its own seat.
  EXPECT_EQ(Dispatch({2, 2, 1}, any, 1, fromSecond).action, Action::Ignore) << "its own line again";
  EXPECT_EQ(Dispatch({3, 2, 1}, any, 1, ChatMessage{1, "   "}).action, Action::Ignore) << "blanks only";
}

}  // namespace
}  // namespace corvane::lan
