/*
 * Tests TurnEngine's turn flow, buttons, timer and events: dealing, starting play with the ante,
 * laying and passing, ending and booking a hand, and how each GameMode changes which buttons are
 * enabled and which network events are sent. Recorder turns every EngineEvents callback into a
 * text line so a test can compare whole sequences. Table bundles the state, rng, recorder and
 * engine. Positions are either dealt from a seed or built mid-hand by SetPosition. Many tests copy
 * the state before a refused call and compare it afterwards to show nothing changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/computer_player.h"
#include "engine/rules.h"
#include "engine/turn_engine.h"
#include "test_cards.h"

namespace corvane {
namespace {

using test::Card;

// Writes every engine event as a short line.
class Recorder : public EngineEvents {
 public:
  void RedrawHand(int seat, bool faceUp) override { Add("hand " + std::to_string(seat) + (faceUp ? " up" : " down")); }
  void RedrawTable() override { Add("table"); }
  void RedrawBoards(int seat, bool penalties) override {
    Add("boards " + std::to_string(seat) + (penalties ? " penalties" : ""));
  }
  void RedrawPot() override { Add("pot"); }
  void PlayEffect(std::string_view name, bool wait) override { Add(std::string(name) + (wait ? " wait" : "")); }
  void FlyCard(int seat, int place, int row, int column) override {
    Add("fly " + std::to_string(seat) + ":" + std::to_string(place) + " to " + std::to_string(row) + "," +
        std::to_string(column));
  }
  void SendNetworkEvent(NetEvent event, int place) override {
    // The place is appended only when it is non-zero, for example "send hhod1".
    Add("send " + std::string(NetEventName(event)) + (place ? std::to_string(place) : ""));
  }
  void OutlinePlayableCards() override { Add("hints"); }
  void RestartTurnClock() override { Add("clock"); }
  void Pause(int ms) override { Add("pause " + std::to_string(ms)); }

  // rfind with position 0 matches only at the start, so this keeps the lines that begin with the
  // prefix.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : lines) {
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
  }
  std::vector<std::string> lines;

 private:
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

// Engine, state and recorder together.
struct Table {
  // state, rng and events are declared before engine, so they exist before the engine takes
  // references to them.
  explicit Table(GameMode mode = GameMode::SinglePlayer, std::uint64_t seed = 1)
      : rng(seed), engine(state, rng, &events) {
    engine.Setup().mode = mode;
  }
  void Deal(bool continuing = false) {
    // Client and tournament modes refuse DealHand. Instead, a deck is shuffled into a separate
    // donor state by an rng seeded from this table's rng and handed over through DealGivenDeck.
    // DeckCode is 1-based and the deck array is 0-based.
    if (engine.Setup().mode == GameMode::NetworkClient || engine.Setup().mode == GameMode::Tournament) {
      HandState donor;
      DeckRng other(rng.Below(1000));
      Shuffle(donor, other);
      DeckCards deck{};
      for (int p = 1; p <= kDeckSize; ++p) deck[p - 1] = donor.DeckCode[p];
      ASSERT_TRUE(engine.DealGivenDeck(deck, continuing));
    } else {
      ASSERT_TRUE(engine.DealHand(continuing));
    }
  }
  // Plays every seat by the computer's choice, as peers' messages would arrive, to the hand's end.
  void PlayToHandOver() {
    // Lays are passed with false as the third argument, unlike the player's own moves. EndHand is
    // called once a seat empties its hand, which moves Turn to kTurnHandOver and ends the loop.
    while (state.Turn >= 1 && state.Turn <= kSeatCount) {
      const int seat = state.Turn;
      const int place = ChooseCard(state.Hand[seat], state.Table, state.MoveNumber);
      if (place) {
        ASSERT_TRUE(engine.LayCard(seat, place, false));
        if (state.CardCount[seat] == 0) {
          ASSERT_TRUE(engine.EndHand());
        }
      } else {
        ASSERT_TRUE(engine.PassTurn(seat, false, true));
      }
    }
    ASSERT_EQ(state.Turn, kTurnHandOver);
  }
  HandState state;
  DeckRng rng;
  Recorder events;
  TurnEngine engine;
};

// A hand in play built by hand: seat `turn` to move at move 5, nines of hearts and diamonds laid.
void SetPosition(HandState& s, int turn, std::vector<std::vector<const char*>> hands) {
  // Resets the whole state, then fills each seat's places from 1 with the given cards. CardCount
  // is the number given, so unused places stay empty.
  s = HandState{};
  s.Table = test::TableOf({"9б", "9ч"});
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    s.Hand[seat].fill(kEmptyCard);
    s.HandRank[seat].fill(kEmptyRank);
    s.HandMark[seat].fill(kEmptyRank);
    int place = 0;
    for (const char* card : hands[seat - 1]) {
      ++place;
      s.Hand[seat][place] = Card(card);
      s.HandRank[seat][place] = static_cast<std::uint8_t>(CardRank(Card(card)));
      s.HandMark[seat][place] = 0;
    }
    s.CardCount[seat] = place;
  }
  s.Turn = turn;
  s.Phase = kPhasePlay;
  s.MoveNumber = 5;
  s.HandActive = true;
  s.KonCount = 1;
}

TEST(TurnEngine, DealShowsToBeginAndPlaysTheShuffle) {
  Table t;
  // After a deal the phase waits for a start. Button7 reads ToBegin, Button8 is visible but
  // disabled, and the timer is off with the dealt interval. Seats 1 and 2 are drawn face down and
  // seat 3 face up.
  t.Deal();
  EXPECT_EQ(t.engine.Button7().caption, ButtonCaption::ToBegin);
  EXPECT_TRUE(t.engine.Button7().enabled);
  EXPECT_EQ(t.engine.Button8().caption, ButtonCaption::ExitToMenu);
  EXPECT_TRUE(t.engine.Button8().visible);
  EXPECT_FALSE(t.engine.Button8().enabled);
  EXPECT_FALSE(t.engine.Timer1Enabled());
  EXPECT_EQ(t.engine.Timer1Interval(), kTimerDealtMs);
  EXPECT_EQ(t.events.Only("WTasoKo"), std::vector<std::string>{"WTasoKo"});
  EXPECT_EQ(t.events.Only("hand"), (std::vector<std::string>{"hand 1 down", "hand 2 down", "hand 3 up"}));
  EXPECT_EQ(t.state.KonCount, 1);
  EXPECT_EQ(t.state.SessionKon, 1);
  EXPECT_TRUE(t.state.HandActive);
}

TEST(TurnEngine, ToBeginEnabledByModeAfterTheDeal) {
  struct Case {
    GameMode mode;
    bool seat3Starts;
    bool enabled;
  };
  // A client can never start play. In a tournament, only a deal that lets seat 3 begin enables the
  // button.
  const Case cases[] = {
      {GameMode::SinglePlayer, false, true},   {GameMode::NetworkHost, false, true},
      {GameMode::NetworkClient, false, false}, {GameMode::NetworkClient, true, false},
      {GameMode::Tournament, true, true},      {GameMode::Tournament, false, false},
  };
  for (const Case& c : cases) {
    // Find a seed whose deal gives seat 3 the nine of diamonds, or not, as the case needs.
    for (std::uint64_t seed = 1;; ++seed) {
      Table t(c.mode, seed);
      t.Deal();
      if ((t.state.Turn == kLocalSeat) != c.seat3Starts) continue;
      EXPECT_EQ(t.engine.Button7().enabled, c.enabled) << static_cast<int>(c.mode) << " " << c.seat3Starts;
      if (!c.enabled) {
        const HandState before = t.state;
        EXPECT_FALSE(t.engine.PressButton7());
        EXPECT_EQ(t.state, before);
      }
      break;
    }
  }
}

TEST(TurnEngine, DealingIsRefusedWhereTheDeckIsReceived) {
  // Both modes that receive their deck refuse DealHand. A deck made of one repeated card is
  // refused too, and neither refusal touches the state.
  for (GameMode mode : {GameMode::NetworkClient, GameMode::Tournament}) {
    Table t(mode);
    const HandState before = t.state;
    EXPECT_FALSE(t.engine.DealHand(false));
    EXPECT_EQ(t.state, before);
  }
  Table t;
  DeckCards bad{};
  bad.fill(kNineOfDiamonds);
  const HandState before = t.state;
  EXPECT_FALSE(t.engine.DealGivenDeck(bad, false));
  EXPECT_EQ(t.state, before);
}

TEST(TurnEngine, StartPlayTakesTheAnteWithThreeWaitingPassSounds) {
  Table t;
  t.Deal();
  t.events.lines.clear();
  // Starting play takes 2 from each seat into the bank, so Bank is 6, Score and PaidIn are −2
  // each, and PlayerScore mirrors seat 3. The button turns into a disabled Pass and the timer
  // starts. A single-player game sends nothing.
  ASSERT_TRUE(t.engine.PressButton7());
  EXPECT_EQ(t.state.Phase, kPhasePlay);
  EXPECT_EQ(t.state.Bank, 6);
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    EXPECT_EQ(t.state.Score[seat], -2);
    EXPECT_EQ(t.state.PaidIn[seat], -2);
  }
  EXPECT_EQ(t.state.PlayerScore, -2);
  EXPECT_EQ(t.events.Only("WHodBer"), std::vector<std::string>(3, "WHodBer wait"));
  EXPECT_EQ(t.engine.Button7().caption, ButtonCaption::Pass);
  EXPECT_FALSE(t.engine.Button7().enabled);
  EXPECT_TRUE(t.engine.Timer1Enabled());
  EXPECT_TRUE(t.events.Only("send").empty());
  // Starting twice is refused.
  const HandState before = t.state;
  EXPECT_FALSE(t.engine.StartPlay(true));
  EXPECT_EQ(t.state, before);
}

TEST(TurnEngine, NetworkEventsGoOutOnlyFromTheOriginatingProgram) {
  {
    // The host sends "b" when it deals, "hbegin" when play starts and "hhod" with the place when a
    // card is laid by this program.
    Table host(GameMode::NetworkHost);
    host.Deal();
    EXPECT_EQ(host.events.Only("send"), std::vector<std::string>{"send b"});
    host.engine.PressButton7();
    const int seat = host.state.Turn;
    const int place = FindCard(kNineOfDiamonds, host.state.Hand[seat]);
    ASSERT_TRUE(host.engine.LayCard(seat, place, true));
    EXPECT_EQ(host.events.Only("send"),
              (std::vector<std::string>{"send b", "send hbegin", "send hhod" + std::to_string(place)}));
  }
  {
    // A client replaying the host's moves with false sends nothing, and neither does a
    // single-player game.
    Table client(GameMode::NetworkClient);
    client.Deal();
    ASSERT_TRUE(client.engine.StartPlay(false));
    client.PlayToHandOver();
    ASSERT_TRUE(client.engine.BookResult(false));
    EXPECT_TRUE(client.events.Only("send").empty());
  }
  {
    Table single;
    single.Deal();
    single.engine.PressButton7();
    single.PlayToHandOver();
    single.engine.PressButton7();
    EXPECT_TRUE(single.events.Only("send").empty());
  }
}

TEST(TurnEngine, TournamentSendsMovesAndRestartsTheClockExceptForTheLastCard) {
  Table t(GameMode::Tournament);
  SetPosition(t.state, 3, {{"6п", "7п"}, {"Тп"}, {"8ч", "Кп"}});
  // Each sent move and each pass restarts the turn clock, except a lay that empties the mover's
  // hand.
  ASSERT_TRUE(t.engine.LayCard(3, 1, true));  // 8ч: not the last card
  EXPECT_EQ(t.events.Only("send"), std::vector<std::string>{"send hhod1"});
  EXPECT_EQ(t.events.Only("clock").size(), 1u);
  ASSERT_TRUE(t.engine.PassTurn(1, true, true));
  EXPECT_EQ(t.events.Only("clock").size(), 2u);
  // Fills the spade row from 9п to Кп so that seat 2's Тп becomes layable.
  t.state.Table[4][4] = Card("9п");
  t.state.Table[4][5] = Card("1п");
  t.state.Table[4][6] = Card("Вп");
  t.state.Table[4][7] = Card("Дп");
  t.state.Table[4][8] = Card("Кп");
  ASSERT_TRUE(t.engine.LayCard(2, 1, true));  // Тп: seat 2's last card
  EXPECT_EQ(t.events.Only("clock").size(), 2u);
  EXPECT_EQ(t.events.Only("send").back(), "send hhod1");
}

TEST(TurnEngine, RefusesBadInputWithoutChangingAnything) {
  Table t;
  SetPosition(t.state, 1, {{"8ч", "6п"}, {"Кп"}, {"7б", "Тп"}});
  const HandState before = t.state;
  struct Attempt {
    const char* what;
    bool accepted;
  };
  // A braced initializer list is evaluated left to right, so the calls run in this order. Each one
  // must be refused.
  const Attempt attempts[] = {
      {"place 0", t.engine.LayCard(1, 0, true)},
      {"place past the cards", t.engine.LayCard(1, 3, true)},
      {"place 99", t.engine.LayCard(1, 99, true)},
      {"negative place", t.engine.LayCard(1, -1, true)},
      {"seat 0", t.engine.LayCard(0, 1, true)},
      {"seat 4", t.engine.LayCard(4, 1, true)},
      {"not this seat's turn", t.engine.LayCard(3, 1, true)},
      {"a card the table refuses", t.engine.LayCard(1, 2, true)},
      {"pass while holding a playable card", t.engine.PassTurn(1, true, true)},
      {"pass out of turn", t.engine.PassTurn(2, true, true)},
      {"pass by seat 7", t.engine.PassTurn(7, true, false)},
      {"end a hand nobody emptied", t.engine.EndHand()},
      {"book a hand not over", t.engine.BookResult(true)},
      {"start a hand already in play", t.engine.StartPlay(true)},
  };
  for (const Attempt& a : attempts) EXPECT_FALSE(a.accepted) << a.what;
  // PlayerLay acts for seat 3, and it is seat 1's turn here.
  EXPECT_EQ(t.engine.PlayerLay(1), ClickResult::Ignored);  // not the player's turn
  EXPECT_EQ(t.state, before);
  EXPECT_TRUE(t.events.lines.empty());

  // A stray code in a hand place is not a card and cannot be laid.
  t.state.Hand[1][2] = CardCode{'x', 'y'};
  const HandState stray = t.state;
  EXPECT_FALSE(t.engine.LayCard(1, 2, true));
  EXPECT_EQ(t.state, stray);
}

TEST(TurnEngine, RefusedClickPlaysWrongAndChangesNothing) {
  Table t;
  SetPosition(t.state, 3, {{"6п"}, {"Кп"}, {"7б", "8ч"}});
  const HandState before = t.state;
  // A refused click plays only the WWrongs effect. An empty place is Ignored without any effect.
  EXPECT_EQ(t.engine.PlayerLay(1), ClickResult::Refused);  // 7б: the eight of diamonds is not laid
  EXPECT_EQ(t.events.lines, std::vector<std::string>{"WWrongs"});
  EXPECT_EQ(t.state, before);
  EXPECT_EQ(t.engine.PlayerLay(5), ClickResult::Ignored);  // an empty place
  // 8ч goes beside 9ч in row 1. Turn moves from seat 3 around to seat 1, and MoveNumber goes from
  // 5 to 6.
  EXPECT_EQ(t.engine.PlayerLay(2), ClickResult::Laid);
  EXPECT_EQ(t.state.Table[1][3], Card("8ч"));
  EXPECT_EQ(t.state.Turn, 1);
  EXPECT_EQ(t.state.MoveNumber, 6);
}

TEST(TurnEngine, LayingFliesTheCardThenRedrawsAndWaitsForItsSound) {
  Table t;
  SetPosition(t.state, 3, {{"6п"}, {"Кп"}, {"7б", "8ч", "Тп"}});
  ASSERT_EQ(t.engine.PlayerLay(2), ClickResult::Laid);
  // The card flies first, then the hand and table are redrawn and the lay sound is awaited. The
  // boards are then drawn for seat 1, the next to move.
  EXPECT_EQ(t.events.lines,
            (std::vector<std::string>{"fly 3:2 to 1,3", "hand 3 up", "table", "WHodsDo wait", "boards 1"}));
  // The remaining cards close up from place 1, leaving the freed place empty.
  EXPECT_EQ(test::Texts(t.state.Hand[3], 1, 3), (std::vector<std::string>{"7б", "Тп", "##"}));
  EXPECT_EQ(t.state.CardCount[3], 2);
}

// The end-of-hand example: seat 2 goes out holding nothing while seat 1 keeps 3 cards and seat 3
// keeps 5, after the ante and two passes by seat 3.
TEST(TurnEngine, EndOfHandPaymentsAndBooking) {
  Table t;
  SetPosition(t.state, 2, {{"6п", "7п", "Тп"}, {"8ч"}, {"Кк", "Дк", "Вк", "1к", "6к"}});
  t.state.Bank = 10;
  t.state.Score = {0, -2, -2, -6};
  t.state.PaidIn = {0, -2, -2, -6};
  ASSERT_TRUE(t.engine.LayCard(2, 1, true));
  ASSERT_TRUE(t.engine.EndHand());
  // Seat 2 empties its hand, and each loser pays one per card held into the bank: 10 + 3 + 5 = 18,
  // with Penalty −3 for seat 1 and −5 for seat 3.
  EXPECT_EQ(t.state.Bank, 18);
  EXPECT_EQ(t.state.Penalty[1], -3);
  EXPECT_EQ(t.state.Penalty[2], 0);
  EXPECT_EQ(t.state.Penalty[3], -5);
  EXPECT_EQ(t.state.Turn, kTurnHandOver);
  EXPECT_EQ(t.events.Only("WKo"), std::vector<std::string>{"WKoBadX"});
  EXPECT_EQ(t.events.Only("hand 1"), std::vector<std::string>{"hand 1 up"});  // the losers' cards shown
  EXPECT_EQ(t.engine.Button7().caption, ButtonCaption::TotalOfGame);
  EXPECT_TRUE(t.engine.Button7().enabled);
  // The hand is settled once: another EndHand or a timer tick changes nothing.
  const HandState over = t.state;
  EXPECT_FALSE(t.engine.EndHand());
  t.engine.EngineTick();
  EXPECT_EQ(t.state, over);

  ASSERT_TRUE(t.engine.PressButton7());
  // Booking gives seat 2 the bank, −2 + 18 = 16. Seat 1 ends at −2 − 3 = −5 and seat 3 at −6 − 5 =
  // −11. Bank, PaidIn and Penalty are then cleared.
  EXPECT_EQ(t.state.Score[2], 16);
  EXPECT_EQ(t.state.Score[1], -5);
  EXPECT_EQ(t.state.Score[3], -11);
  EXPECT_EQ(t.state.PlayerScore, -11);
  EXPECT_EQ(t.state.Bank, 0);
  EXPECT_EQ(t.state.PaidIn, (Array1<int, kSeatCount>{}));
  EXPECT_EQ(t.state.Penalty, (Array1<int, kSeatCount>{}));
  EXPECT_EQ(t.state.Turn, kTurnBooked);
  EXPECT_EQ(t.engine.Button7().caption, ButtonCaption::NextGame);
  EXPECT_EQ(t.events.Only("WHodOtb"), std::vector<std::string>{"WHodOtb"});
}

TEST(TurnEngine, PlayerLayingTheLastCardEndsTheHandAtOnce) {
  Table t;
  SetPosition(t.state, 3, {{"6п", "7п"}, {"Кп"}, {"8ч"}});
  t.state.Bank = 6;
  // Seat 3 goes out, so seats 1 and 2 pay for their cards: 6 + 2 + 1 = 9. Every place of seat 3 is
  // emptied.
  ASSERT_EQ(t.engine.PlayerLay(1), ClickResult::Laid);
  EXPECT_EQ(t.state.Turn, kTurnHandOver);
  EXPECT_EQ(t.state.Bank, 9);
  EXPECT_EQ(t.events.Only("WKo"), std::vector<std::string>{"WKoGutX"});
  for (int place = 1; place <= kHandMax; ++place) EXPECT_EQ(t.state.Hand[3][place], kEmptyCard);
  EXPECT_EQ(t.state.CardCount[3], 0);
}

TEST(TurnEngine, ComputerSeatLayingItsLastCardEndsTheHandInTheSameTick) {
  Table t;
  SetPosition(t.state, 1, {{"8ч"}, {"Кп"}, {"6п", "7п"}});
  // Seat 1's tick lays 8ч and ends the hand at once. Seat 3's two cards give Penalty −2.
  t.engine.EngineTick();
  EXPECT_EQ(t.state.Turn, kTurnHandOver);
  EXPECT_EQ(t.state.Penalty[3], -2);
  EXPECT_EQ(t.engine.Timer1Interval(), kTimerPlayMs);
}

TEST(TurnEngine, PassButtonFollowsThePlayersCards) {
  Table t;
  // Only 9б and 9ч are down, so spades and clubs are closed, and seats 1 and 2 hold no playable
  // card.
  SetPosition(t.state, 1, {{"6п"}, {"Кп"}, {"Тп", "7к"}});  // seat 1 and seat 3 must pass
  t.engine.Setup().hints = true;
  t.engine.EngineTick();  // seat 1 passes; the turn reaches the player
  EXPECT_EQ(t.state.Turn, 2);
  t.engine.EngineTick();  // seat 2 passes too
  EXPECT_EQ(t.state.Turn, 3);
  EXPECT_EQ(t.engine.Button7().caption, ButtonCaption::Pass);
  EXPECT_TRUE(t.engine.Button7().enabled);
  EXPECT_EQ(t.events.Only("hints").size(), 1u);
  // Two passes of 2 each bring the bank to 4, and hints are outlined once when the turn reaches
  // seat 3 with hints on.
  EXPECT_EQ(t.state.Bank, 4);
  // The player's pass costs 2 as well, bringing Score[3] to −2, and the turn moves on to seat 1.
  ASSERT_TRUE(t.engine.PressButton7());
  EXPECT_FALSE(t.engine.Button7().enabled);
  EXPECT_EQ(t.state.Score[3], -2);
  EXPECT_EQ(t.state.Turn, 1);

  // Holding a playable card, the player may not pass.
  SetPosition(t.state, 2, {{"6п"}, {"Кп"}, {"8ч", "7к"}});
  t.engine.EngineTick();
  EXPECT_EQ(t.state.Turn, 3);
  EXPECT_FALSE(t.engine.Button7().enabled);
  EXPECT_FALSE(t.engine.PressButton7());
}

struct BookingCase {
  const char* name;
  GameMode mode;
  bool ratedSeries;
  int konCount;
  bool button7;
  bool button8;
  bool gameOver;
};

TEST(TurnEngine, ButtonsAfterBookingByModeAndHandCount) {
  // The cases show when play continues. A single-player game stops at each multiple of 30 hands, a
  // rated series at 6, a host series at 3 and a client series at 6. A tournament stops after 1
  // hand. Button8 is enabled mid-series only in a single-player game outside a rated series.
  const BookingCase cases[] = {
      {"single, mid cycle", GameMode::SinglePlayer, false, 17, true, true, true},
      {"single, cycle complete", GameMode::SinglePlayer, false, 30, false, true, true},
      {"single, second cycle complete", GameMode::SinglePlayer, false, 60, false, true, true},
      {"rated series, mid series", GameMode::SinglePlayer, true, 4, true, false, true},
      {"rated series, complete", GameMode::SinglePlayer, true, 6, false, true, true},
      {"host, mid series", GameMode::NetworkHost, false, 2, true, false, false},
      {"host, series complete", GameMode::NetworkHost, false, 3, false, true, true},
      {"client, mid series", GameMode::NetworkClient, false, 4, false, false, false},
      {"client, series complete", GameMode::NetworkClient, false, 6, false, true, true},
      {"tournament", GameMode::Tournament, false, 1, false, true, true},
  };
  for (const BookingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t(c.mode);
    t.engine.Setup().ratedSeries = c.ratedSeries;
    t.engine.Setup().tournamentFirstPlace = true;
    // KonCount is preset one lower because the deal under test counts the next hand, which brings
    // it to c.konCount.
    t.state.KonCount = c.konCount - 1;
    t.Deal(true);
    ASSERT_TRUE(t.engine.StartPlay(false));
    t.PlayToHandOver();
    ASSERT_TRUE(t.engine.BookResult(true));
    ASSERT_EQ(t.state.KonCount, c.konCount);
    const bool network = c.mode == GameMode::NetworkHost || c.mode == GameMode::NetworkClient;
    // Host and client pause 2000 ms after booking, with both buttons disabled until FinishPause.
    if (network) {
      // Everything waits 2000 ms first, with both buttons off.
      EXPECT_EQ(t.events.Only("pause"), std::vector<std::string>{"pause 2000"});
      EXPECT_FALSE(t.engine.Button7().enabled);
      EXPECT_FALSE(t.engine.Button8().enabled);
      EXPECT_FALSE(t.engine.PressButton8());
      t.engine.FinishPause();
    } else {
      EXPECT_TRUE(t.events.Only("pause").empty());
    }
    EXPECT_EQ(t.engine.Button7().caption, ButtonCaption::NextGame);
    EXPECT_EQ(t.engine.Button7().enabled, c.button7);
    EXPECT_EQ(t.engine.Button8().enabled, c.button8);
    EXPECT_EQ(t.state.GameOver, c.gameOver);
    // Button8 is accepted only when it is enabled and the game is over.
    EXPECT_EQ(t.engine.PressButton8(), c.button8 && c.gameOver);
    const bool sent = !t.events.Only("send hitogs").empty();
    // Only the host and tournament modes send the "hitogs" event.
    EXPECT_EQ(sent, c.mode == GameMode::NetworkHost || c.mode == GameMode::Tournament);
  }
}

TEST(TurnEngine, NextGameDealsAgainAndKeepsTheScores) {
  Table t;
  t.Deal();
  t.engine.PressButton7();
  t.PlayToHandOver();
  t.engine.PressButton7();
  const Array1<int, kSeatCount> scores = t.state.Score;
  // Next game deals again with the scores kept, KonCount 2 and the timer off.
  ASSERT_TRUE(t.engine.PressButton7());
  EXPECT_EQ(t.state.KonCount, 2);
  EXPECT_EQ(t.state.Score, scores);
  EXPECT_EQ(t.state.Phase, kPhaseDealt);
  EXPECT_FALSE(t.engine.Timer1Enabled());
  // A new game starts the scores again.
  t.state.StartScore = 40;
  // A deal that does not continue the game clears Score. It also restarts SessionKon at 1 and
  // takes TotalScore from StartScore.
  ASSERT_TRUE(t.engine.DealHand(false));
  EXPECT_EQ(t.state.Score, (Array1<int, kSeatCount>{}));
  EXPECT_EQ(t.state.SessionKon, 1);
  EXPECT_EQ(t.state.TotalScore, 40);
}

TEST(TurnEngine, HostStandsInForAMissingPlayerAtSeatTwoOnly) {
  Table t(GameMode::NetworkHost);
  SetPosition(t.state, 2, {{"6п"}, {"8ч", "Кп"}, {"Тп"}});
  // The host plays seat 2 only when just one client is connected. With two clients the tick leaves
  // the state unchanged.
  t.engine.Setup().connectedClients = 2;
  const HandState before = t.state;
  t.engine.EngineTick();
  EXPECT_EQ(t.state, before);
  t.engine.Setup().connectedClients = 1;
  t.engine.EngineTick();
  EXPECT_EQ(t.state.Turn, 3);
  EXPECT_EQ(t.state.Table[1][3], Card("8ч"));
  EXPECT_EQ(t.events.Only("send"), std::vector<std::string>{"send hhod1"});
  SetPosition(t.state, 1, {{"8ч"}, {"Кп"}, {"Тп"}});
  const HandState seatOne = t.state;
  // The host never plays seat 1, even with one client connected.
  t.engine.EngineTick();  // seat 1 is a joiner's: the host waits for its message
  EXPECT_EQ(t.state, seatOne);
}

TEST(TurnEngine, TicksDoNothingWithoutAnActiveHandOrOnAClient) {
  Table idle;
  // With no hand dealt, a tick draws nothing. A client's tick never moves a seat.
  idle.engine.EngineTick();
  EXPECT_TRUE(idle.events.lines.empty());
  Table client(GameMode::NetworkClient);
  SetPosition(client.state, 1, {{"8ч"}, {"Кп"}, {"Тп"}});
  const HandState before = client.state;
  client.engine.EngineTick();
  EXPECT_EQ(client.state, before);
}

TEST(TurnEngine, CloseGameStopsEverything) {
  Table t;
  t.Deal();
  t.engine.PressButton7();
  // CloseGame deactivates the hand, stops the timer and hides Button7. After that, ticks, clicks
  // and button presses all leave the state unchanged.
  t.engine.CloseGame();
  EXPECT_FALSE(t.state.HandActive);
  EXPECT_FALSE(t.engine.Timer1Enabled());
  EXPECT_FALSE(t.engine.Button7().visible);
  const HandState before = t.state;
  t.engine.EngineTick();
  EXPECT_EQ(t.engine.PlayerLay(1), ClickResult::Ignored);
  EXPECT_FALSE(t.engine.PressButton7());
  EXPECT_EQ(t.state, before);
}

}  // namespace
}  // namespace corvane
