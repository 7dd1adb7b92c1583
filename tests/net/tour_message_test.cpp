// The tournament game server's messages: their exact bytes, reading them back from a stream cut
// anywhere, the seats of each game place, and whole hands played by three programs through the
// receive dispatch.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/computer_player.h"
#include "engine/rules.h"
#include "engine/turn_engine.h"
#include "lan_test_support.h"
#include "net/lan_message.h"
#include "net/tour_play.h"

namespace corvane::tour {
namespace {

using lan::test::Cp;

// Builds a tournament deal with the LAN deal encoding, so both protocols share one deal layout;
// the tests below read it back through the tournament parser.
std::string DealBytes(const DeckCards& deck) { return lan::Encode(lan::DealMessage{deck}); }

// Every sender pads with '#' to kMessageLength and ends in the place digit. For example,
// MoveMessage(7, 2) gives "hhod07", then 13 '#', then "2", 20 bytes in all. Totals right-align
// each score in five characters, and chat keeps its first fifteen characters.
TEST(TournamentMessages, WhatTheGameSendsIsTwentyBytesEndingInItsPlace) {
  const struct {
    std::string sent, expected;
  } cases[] = {
      {ConnectMessage(2), "connect2###########2"},
      {StartMessage(1), "hbegin#############1"},
      {MoveMessage(7, 2), "hhod07#############2"},
      {MoveMessage(12, 3), "hhod12#############3"},
      {PassMessage(3), "hpass0#############3"},
      {ResultMessage(1), "hitogs#############1"},
      {TotalsMessage({12, -6, -6}, 1), "o   12   -6   -6###1"},
      {TimeOutMessage(3), "TOut###############3"},
      {GiveUpMessage(2), "disA###############2"},
      {ChatMessage(Cp("Привет!"), 2), "s" + Cp("Привет!") + "###########2"},
      {ChatMessage("a line far longer than fifteen", 1), "sa line far long###1"},
      {StartMessage(7), "hbegin#############3"},  // a place out of range is held at 1..3
  };
  // Both the exact bytes and the fixed length are checked, so a change to padding or clamping
  // shows up in either.
  for (const auto& c : cases) {
    EXPECT_EQ(c.sent, c.expected);
    EXPECT_EQ(c.sent.size(), kMessageLength);
  }
}

// The round trip goes sender, then ParseMessage, then the Received variant. Totals read back with
// only their place, so the scores are not compared. "abort" has no sender here, so its bytes are
// written by hand, as the server would relay them.
TEST(TournamentMessages, EveryMessageTheServerRelaysOrSendsReadsBack) {
  const DeckCards deck = lan::test::SampleDeck();
  const struct {
    std::string bytes;
    Received expected;
  } cases[] = {
      {StartMessage(2), Start{2}},
      {MoveMessage(7, 2), Move{7, 2}},
      {PassMessage(3), Pass{3}},
      {ResultMessage(1), Result{1}},
      {TotalsMessage({5, 0, -5}, 1), Totals{1}},
      {TimeOutMessage(3), TimeOut{3}},
      {"abort2#############2", Left{2}},
      {ChatMessage(Cp("Привет"), 3), Chat{3, Cp("Привет")}},
      {ChatMessage("gg#x", 1), Chat{1, "gg"}},  // a line ends at its first "#"
      {DealBytes(deck), Deal{deck}},
  };
  // The parsed length must equal the whole input, so no message leaves bytes behind for the next
  // one.
  for (const auto& c : cases) {
    const ParseResult r = ParseMessage(c.bytes);
    ASSERT_EQ(r.status, ParseStatus::Complete) << c.bytes;
    EXPECT_EQ(r.length, c.bytes.size());
    EXPECT_EQ(r.message, c.expected) << c.bytes;
  }
}

TEST(TournamentMessages, MalformedMessagesAreRefusedAndShortOnesWaited) {
  // This is a deal of the right length whose deck repeats a card, so the parser must check the
  // cards and not just the byte count.
  std::string twiceNine = DealBytes(lan::test::SampleDeck());
  twiceNine[3] = twiceNine[1];  // a card twice
  twiceNine[4] = twiceNine[2];
  // Each case is Bad for a different reason: move 13, a non-digit move, an unknown verb, place 4,
  // place 0, abort of place 9, a connect arriving at a program, one stray byte, and the duplicated
  // deck.
  for (const std::string& bad :
       {std::string("hhod13#############1"), std::string("hhod0x#############1"), std::string("hfold0#############1"),
        std::string("hbegin#############4"), std::string("sHello#############0"), std::string("abort9#############2"),
        std::string("connect1###########1"), std::string("x"), twiceNine}) {
    EXPECT_EQ(ParseMessage(bad).status, ParseStatus::Bad) << bad;
  }
  // These are prefixes of valid messages (a move, a deal, a time-out), so the parser waits for
  // more bytes rather than refusing them.
  for (const std::string& early : {std::string("hhod07"), std::string("b9"), std::string("T")}) {
    EXPECT_EQ(ParseMessage(early).status, ParseStatus::Incomplete) << early;
  }
}

TEST(TournamentMessages, AStreamCutAnywhereGivesTheSameMessages) {
  const std::string stream = DealBytes(lan::test::SampleDeck()) + StartMessage(1) + MoveMessage(3, 1) +
                             ChatMessage("hi", 2) + PassMessage(2) + "abort3#############3";
  // Feeding the whole stream at once gives the reference list of six messages, ending with the
  // relayed abort as Left{3}.
  Splitter whole;
  const std::vector<Received> all = whole.Feed(stream);
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[5], Received(Left{3}));
  Splitter bytewise;
  std::vector<Received> one;
  // One byte at a time must give the same messages in the same order.
  for (char c : stream) {
    for (Received& m : bytewise.Feed(std::string_view(&c, 1))) one.push_back(std::move(m));
    // The buffer never grows to a full deal's length, so each complete message is taken out as
    // soon as its last byte arrives.
    EXPECT_LT(bytewise.Pending(), kDealLength);
  }
  EXPECT_EQ(one, all);

  Splitter broken;
  EXPECT_EQ(broken.Feed(StartMessage(1) + "??").size(), 1u);
  EXPECT_TRUE(broken.Broken());
  EXPECT_TRUE(broken.Feed(StartMessage(1)).empty()) << "nothing is read after bad bytes";
}

// Every program sees itself at seat 3, and SeatOfTablePlace undoes TablePlaceAt for every seat of
// every place.
TEST(TournamentSeats, EachGamePlaceShowsItselfAtSeatThree) {
  for (int g = 1; g <= 3; ++g) {
    EXPECT_EQ(TablePlaceAt(g, 3), g);
    for (int seat = 1; seat <= 3; ++seat) EXPECT_EQ(SeatOfTablePlace(g, TablePlaceAt(g, seat)), seat);
  }
  // Table place 3's program: cards 1-12 (table place 1) to seat 1, 13-24 to seat 2, 25-36 to seat 3.
  const DeckCards deck = lan::test::SampleDeck();
  // Table place 3 already sits at seat 3, so its deck is unchanged. Table place 1 gets its own
  // twelve cards moved to indexes 24 to 35.
  EXPECT_EQ(DeckForSeats(deck, 3), deck);
  const DeckCards atOne = DeckForSeats(deck, 1);
  for (int i = 0; i < kHandMax; ++i) {
    EXPECT_EQ(atOne[2 * kHandMax + i], deck[i]) << "table place 1's own cards are its seat 3";
    EXPECT_EQ(atOne[i], deck[kHandMax + i]) << "table place 2 sits at seat 1 of table place 1";
  }
  // Places and seats outside 1 to 3 map to 0.
  EXPECT_EQ(SeatOfTablePlace(0, 1), 0);
  EXPECT_EQ(TablePlaceAt(2, 4), 0);
}

// Three programs at game places 1, 2 and 3 behind a server that deals and relays each message
// to the other two, the bytes cut into random chunks.
class Table : public ::testing::Test {
 protected:
  // Each Program is one game program. Its engine works on its own state and rng, which are
  // declared before it because members are built in declaration order. Each event the engine
  // raises becomes tournament messages, which are handed to the table.
  struct Program : EngineEvents {
    Table* table = nullptr;
    int place = 0;
    HandState state;
    DeckRng rng{1};
    TurnEngine engine{state, rng, this};
    Splitter splitter;
    std::vector<std::string> violations, chats;
    void SendNetworkEvent(NetEvent event, int handPlace) override {
      for (const std::string& m : SendEvent(state, place, event, handPlace)) table->FromProgram(place, m);
    }
  };

  // Only place 1 is marked tournamentFirstPlace. The test calls SetUp again before each hand.
  void SetUp() override {
    for (int g = 1; g <= 3; ++g) {
      programs_[g].table = this;
      programs_[g].place = g;
      programs_[g].engine.Setup().mode = GameMode::Tournament;
      programs_[g].engine.Setup().tournamentFirstPlace = g == 1;
    }
  }

  // Like the server, this relays each message to the other two places and never back to its
  // sender. It also counts totals lines (leading 'o') so a test can check how many were sent.
  void FromProgram(int place, const std::string& message) {
    ASSERT_EQ(message.size(), kMessageLength);
    EXPECT_EQ(message.back(), '0' + place);
    if (message[0] == 'o') ++totals_;
    for (int g = 1; g <= 3; ++g) {
      if (g != place) pipes_[g] += message;
    }
  }
  void FromServer(const std::string& bytes) {
    for (int g = 1; g <= 3; ++g) pipes_[g] += bytes;
  }

  // The loop runs until all three pipes are empty. Applying a message can make an engine send
  // more, which refills pipes during the same flush.
  void Flush() {
    std::uniform_int_distribution<std::size_t> size(1, 45);
    for (bool moved = true; moved;) {
      moved = false;
      for (int g = 1; g <= 3; ++g) {
        if (pipes_[g].empty()) continue;
        moved = true;
        // Chunks of 1 to 45 bytes from a fixed-seed generator split or join the 20-byte messages,
        // and the run is the same each time.
        const std::size_t n = std::min(pipes_[g].size(), size(chunks_));
        const std::string chunk = pipes_[g].substr(0, n);
        pipes_[g].erase(0, n);
        Program& p = programs_[g];
        for (const Received& m : p.splitter.Feed(chunk)) Apply(p, m);
        // While a splitter stays broken, every later pass adds another entry, so any bad bytes
        // make ExpectSameGame fail.
        if (p.splitter.Broken()) p.violations.push_back("bad bytes");
      }
    }
  }

  void Apply(Program& p, const Received& m) {
    // The game-over flag is true only once the game is over and the hand is booked, which is when
    // Dispatch ignores late leavers and time-outs.
    const Reaction r = Dispatch(p.state, p.place, p.state.GameOver && p.state.Turn == kTurnBooked, m);
    switch (r.action) {
      case Action::Ignore: break;
      case Action::Violation: p.violations.push_back(r.reason); break;
      case Action::Deal: EXPECT_TRUE(p.engine.DealGivenDeck(r.deck, !r.newGame)); break;
      case Action::StartPlay: EXPECT_TRUE(p.engine.StartPlay(false)); break;
      case Action::LayCard:
        EXPECT_TRUE(p.engine.LayCard(r.seat, r.handPlace, false));
        // No message carries the end of a hand. Each receiver ends it itself when the mover's last
        // card is laid, as the mover does in PlayHand.
        if (p.state.CardCount[r.seat] == 0) {
          EXPECT_TRUE(p.engine.EndHand());
        }
        break;
      case Action::PassTurn: EXPECT_TRUE(p.engine.PassTurn(r.seat, false, true)); break;
      case Action::BookResult: EXPECT_TRUE(p.engine.BookResult(false)); break;
      case Action::ShowChat: p.chats.push_back(std::to_string(r.place) + ":" + r.chat); break;
      case Action::PlayerLeft: p.chats.push_back("left " + std::to_string(r.place)); break;
      case Action::TimeUp: p.chats.push_back("time " + std::to_string(r.place)); break;
    }
  }

  // The three tables agree: the same rows, pot and, place by place, the same hands and scores.
  void ExpectSameGame() {
    // Seat numbers differ per program, so hands and scores are compared by table place through
    // SeatOfTablePlace against place 1's view.
    for (int g = 1; g <= 3; ++g) {
      const HandState& s = programs_[g].state;
      const HandState& one = programs_[1].state;
      EXPECT_TRUE(programs_[g].violations.empty()) << programs_[g].violations.front();
      EXPECT_EQ(s.Table, one.Table);
      EXPECT_EQ(s.Bank, one.Bank);
      for (int place = 1; place <= 3; ++place) {
        EXPECT_EQ(s.Hand[SeatOfTablePlace(g, place)], one.Hand[SeatOfTablePlace(1, place)]) << g << "/" << place;
        EXPECT_EQ(s.Score[SeatOfTablePlace(g, place)], one.Score[SeatOfTablePlace(1, place)]) << g << "/" << place;
      }
    }
  }

  // The program whose own seat has the turn moves as the computer player would for it.
  void PlayHand(const DeckCards& deck) {
    FromServer(DealBytes(deck));
    Flush();
    ExpectSameGame();
    // At most one program has the turn at its own seat. When none has it, the hand is over and the
    // loop stops; 200 steps is a bound for a stuck hand.
    for (int step = 0; step < 200; ++step) {
      int mover = 0;
      for (int g = 1; g <= 3; ++g) {
        if (programs_[g].state.Turn == kLocalSeat) mover = g;
      }
      if (mover == 0) break;
      Program& p = programs_[mover];
      // In the dealt phase the mover's button 7 starts play. After that, a choice of 0 from
      // ChooseCard means pass.
      if (p.state.Phase == kPhaseDealt) {
        ASSERT_TRUE(p.engine.PressButton7());
      } else {
        const int choice = ChooseCard(p.state.Hand[kLocalSeat], p.state.Table, p.state.MoveNumber);
        if (choice == 0) {
          ASSERT_TRUE(p.engine.PassTurn(kLocalSeat, true, true));
        } else {
          ASSERT_TRUE(p.engine.LayCard(kLocalSeat, choice, true));
          if (p.state.CardCount[kLocalSeat] == 0) {
            ASSERT_TRUE(p.engine.EndHand());
          }
        }
      }
      Flush();
      ExpectSameGame();
    }
    // Table place 1 books the hand; the others follow its result.
    ASSERT_EQ(programs_[1].state.Turn, kTurnHandOver);
    ASSERT_TRUE(programs_[1].engine.PressButton7());
    Flush();
    for (int g = 1; g <= 3; ++g) EXPECT_EQ(programs_[g].state.Turn, kTurnBooked) << g;
    ExpectSameGame();
  }

  Program programs_[4];
  std::string pipes_[4];
  std::mt19937 chunks_{5};
  int totals_ = 0;
};

TEST_F(Table, ThreeProgramsPlayDealtHandsToTheSameEnd) {
  DeckRng rng(99);
  for (int hand = 0; hand < 20; ++hand) {
    SCOPED_TRACE("hand " + std::to_string(hand));
    HandState dealer;
    Shuffle(dealer, rng);
    DeckCards deck{};
    // DeckCode is 1-based, so code i + 1 becomes deck[i] of the 0-based DeckCards.
    for (int i = 0; i < kDeckSize; ++i) deck[i] = dealer.DeckCode[i + 1];
    // Each of the 20 hands starts from fresh states and a fresh totals count, so the hands don't
    // depend on each other.
    SetUp();
    for (int g = 1; g <= 3; ++g) programs_[g].state = HandState{};
    totals_ = 0;
    PlayHand(deck);
    EXPECT_EQ(totals_, 1) << "table place 1 sends its totals once";
    // The test stops at the first hand that fails, so later hands don't bury the first difference.
    if (HasFailure()) return;
  }
}

TEST_F(Table, MovesOutOfTurnOrInAnotherPlacesNameAreRefused) {
  FromServer(DealBytes(lan::test::SampleDeck()));
  Flush();
  const int starter = [&] {
    for (int g = 1; g <= 3; ++g) {
      if (programs_[g].state.Turn == kLocalSeat) return g;
    }
    return 0;
  }();
  ASSERT_NE(starter, 0);
  // The watcher is the next place after the starter: starter 3 gives watcher 1, and starter 1
  // gives watcher 2.
  const int other = starter % 3 + 1;
  const struct {
    Received message;
    Action expected;
  } cases[] = {
      {Start{other}, Action::Violation},        // only the seat at turn starts
      {Move{1, starter}, Action::Violation},    // no move before the start
      {Result{1}, Action::Violation},           // no result before the end
      {Start{starter}, Action::StartPlay},      //
      {Left{starter}, Action::PlayerLeft},      //
      {TimeOut{starter}, Action::TimeUp},       //
      {Chat{starter, "hi"}, Action::ShowChat},  //
      {Totals{1}, Action::Ignore},
  };
  // These cases are dispatched in the dealt phase, before anyone has started.
  Program& watcher = programs_[other];
  for (const auto& c : cases) {
    EXPECT_EQ(Dispatch(watcher.state, watcher.place, false, c.message).action, c.expected) << c.message.index();
  }
  // The program's own place never arrives from the server.
  EXPECT_EQ(Dispatch(watcher.state, watcher.place, false, Chat{other, "me"}).action, Action::Ignore);
  EXPECT_EQ(Dispatch(watcher.state, watcher.place, false, Left{other}).action, Action::Ignore);
  // After the game is over, a late leaver or time-out changes nothing.
  EXPECT_EQ(Dispatch(watcher.state, watcher.place, true, Left{starter}).action, Action::Ignore);

  ASSERT_TRUE(programs_[starter].engine.PressButton7());
  Flush();
  const HandState& s = watcher.state;
  const int seatAtTurn = s.Turn;
  ASSERT_NE(seatAtTurn, kLocalSeat);
  // This turns the watcher's seat at turn into the table place that may move from it.
  const int mover = TablePlaceAt(other, seatAtTurn);
  int refused = 0;
  // This keeps the last card in the mover's hand that CanLay refuses, to use as an illegal move.
  for (int place = 1; place <= s.CardCount[seatAtTurn]; ++place) {
    if (!CanLay(s, s.Hand[seatAtTurn][place])) refused = place;
  }
  ASSERT_NE(refused, 0);
  EXPECT_EQ(Dispatch(s, other, false, Move{refused, mover}).action, Action::Violation) << "a card the table refuses";
  EXPECT_EQ(Dispatch(s, other, false, Move{1, other}).action, Action::Violation) << "a move in this program's name";
  // A pass is refused only when the seat has a legal card, so that case is checked only then.
  if (HasLegalMove(s, seatAtTurn)) {
    EXPECT_EQ(Dispatch(s, other, false, Pass{mover}).action, Action::Violation) << "a pass with a card to lay";
  }
}

}  // namespace
}  // namespace corvane::tour
