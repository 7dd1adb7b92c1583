// The session's file side: each kind of game keeps its members in its own club file, and
// the other club file is never touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/computer_player.h"
#include "engine/fixed_text.h"
#include "engine/rules.h"
#include "records/history_store.h"
#include "session/game_session.h"
#include "tests/support/session_play.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

// Reads a whole file as raw bytes, so a club file can be compared exactly before and after; a file
// that cannot be opened reads as empty.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A club member with KonCount hands and a rating of score per hand, or 0 for no hands: Member("Net
// Nikolai", 50, -9) rates -0.18. The name is padded to kPlayerNameLength and the password is five
// characters.
PlayerRecord Member(const std::string& name, int hands, int score) {
  PlayerRecord record;
  record.Name = PadRight(name, kPlayerNameLength);
  record.Rating = hands ? static_cast<double>(score) / hands : 0;
  record.KonCount = hands;
  record.Score = score;
  record.Password = "pw   ";
  return record;
}

// networkClub picks the game kind through MenuGameKind; ownFile is the club file that kind must
// write, and otherFile is the one that must stay the same byte for byte.
struct KindCase {
  const char* name;
  bool networkClub;
  const char* ownFile;
  const char* otherFile;
};

class SessionClubFiles : public test::TempRoot, public ::testing::WithParamInterface<KindCase> {
 protected:
  void SetUp() override {
    TempRoot::SetUp();
    ASSERT_TRUE(PrepareGameFolder(paths_));
    // Both clubs have a member in slot 1 (different players), so a write to the wrong file shows.
    ASSERT_EQ(UpdateClubFile(paths_.InGame(kClubFileName),
                             [](ClubLines& lines) { InsertRecord(lines, Member("Local Lena", 40, 12), false); }),
              ClubWrite::Written);
    ASSERT_EQ(UpdateClubFile(paths_.InGame(kNetClubFileName),
                             [](ClubLines& lines) { InsertRecord(lines, Member("Net Nikolai", 50, -9), false); }),
              ClubWrite::Written);
  }

  // Starts a game as the slot 1 member of the parameter's club, using that record's name and
  // password, and checks that the session chose ownFile.
  void Start(GameSession& session) {
    const GameKind kind = MenuGameKind(GetParam().networkClub);
    StartRequest request;
    request.kind = kind;
    request.slot = 1;
    request.record = session.Member(kind, 1);
    ASSERT_TRUE(request.record);
    request.name = request.record->Name;
    request.password = request.record->Password;
    session.Start(request);
    ASSERT_TRUE(session.Active());
    EXPECT_EQ(session.ClubPath(), paths_.InGame(GetParam().ownFile));
  }
};

TEST_P(SessionClubFiles, FinishingAGameRewritesOnlyTheClubOfItsKind) {
  const std::string other = Bytes(paths_.InGame(GetParam().otherFile));
  const std::string own = Bytes(paths_.InGame(GetParam().ownFile));
  GameSession session(paths_, 7);
  Start(session);
  const std::string memberName = session.Player().name;
  ASSERT_TRUE(test::PlayHandToBookedResult(session));
  const EndGameOutcome outcome = session.Finish(0);
  EXPECT_TRUE(outcome.clubTouched);
  EXPECT_EQ(outcome.club, ClubWrite::Written);
  EXPECT_FALSE(session.Active());

  EXPECT_EQ(Bytes(paths_.InGame(GetParam().otherFile)), other);
  EXPECT_NE(Bytes(paths_.InGame(GetParam().ownFile)), own);
  const auto record = session.Member(session.Kind(), 1);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Name, memberName);
  // One finished hand: 40 becomes 41 in the local club, and 50 becomes 51 in the network club.
  EXPECT_EQ(record->KonCount, (GetParam().networkClub ? 50 : 40) + 1);
  // The history records the kind of game that was played.
  const auto rows = ReadHistoryFileRows(paths_.InGame("History"), 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].kind, GetParam().networkClub ? 'N' : 'L');
}

TEST_P(SessionClubFiles, AbandoningAGameRemovesTheMemberOnlyFromTheClubOfItsKind) {
  const std::string other = Bytes(paths_.InGame(GetParam().otherFile));
  GameSession session(paths_, 7);
  Start(session);
  ASSERT_TRUE(session.Engine().PressButton7());
  EXPECT_EQ(session.Abandon(), ClubWrite::Written);
  EXPECT_FALSE(session.Active());
  EXPECT_EQ(Bytes(paths_.InGame(GetParam().otherFile)), other);
  EXPECT_FALSE(session.Member(session.Kind(), 1));
}

TEST_P(SessionClubFiles, RenamingRewritesTheRecordInTheClubOfItsKind) {
  const std::string other = Bytes(paths_.InGame(GetParam().otherFile));
  GameSession session(paths_, 7);
  Start(session);
  EXPECT_EQ(session.Rename("Renamed", "new"), ClubWrite::Written);
  EXPECT_EQ(Bytes(paths_.InGame(GetParam().otherFile)), other);
  const auto record = session.Member(session.Kind(), 1);
  ASSERT_TRUE(record);
  EXPECT_EQ(TrimRight(record->Name), "Renamed");
  EXPECT_EQ(record->Password, "new  ");  // the club file keeps five characters
  EXPECT_EQ(session.State().SeatName[kLocalSeat], PadRight("Renamed", kPlayerNameLength));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SessionClubFiles,
                         ::testing::Values(KindCase{"LocalClub", false, kClubFileName, kNetClubFileName},
                                           KindCase{"NetworkClub", true, kNetClubFileName, kClubFileName}),
                         [](const auto& info) { return std::string(info.param.name); });

// The computer seats' cards in hands the session plays, and how many of them ChooseCard
// would not have laid.
int ComputerMovesOtherThanTheFixedPlayer(bool strong) {
  // Paths that do not exist and a fixed seed of 17; the local seat also plays by ChooseCard,
  // laying a card or pressing button 7 when ChooseCard returns no place.
  GameSession session(GamePaths{"/nonexistent/Vesk", "/nonexistent"}, 17);
  StartRequest request;
  request.name = "Tester";
  request.strongComputer = strong;
  session.Start(request);
  TurnEngine& engine = session.Engine();
  int differ = 0;
  for (int hand = 0; hand < 12; ++hand) {
    // Start deals the first hand; later ones are dealt here.
    if (hand > 0) engine.DealHand(true);
    engine.PressButton7();
    // Turn holds a seat number from 1 to kSeatCount while the hand is in play; any other value
    // ends the loop.
    while (session.State().Turn >= 1 && session.State().Turn <= kSeatCount) {
      const HandState& s = session.State();
      if (engine.PlayerToMove()) {
        const int place = ChooseCard(s.Hand[kLocalSeat], s.Table, s.MoveNumber);
        if (place)
          session.PlayerLay(place);
        else
          engine.PressButton7();
        continue;
      }
      const int seat = s.Turn;
      const int fixed = ChooseCard(s.Hand[seat], s.Table, s.MoveNumber);
      // ChooseCard returns place 0 for no card, so a pass by the fixed player is expected as
      // kEmptyCard.
      const CardCode expected = fixed ? s.Hand[seat][fixed] : kEmptyCard;
      const int before = s.CardCount[seat];
      // The hand is copied before the tick because s refers to the live state that the tick
      // changes.
      const HandPlaces hand = s.Hand[seat];
      engine.EngineTick();
      // The card that left the hand: the one place whose card is no longer held.
      CardCode laid = kEmptyCard;
      // If the count fell, the laid card is the one from the old hand that is no longer held; if
      // not, laid stays kEmptyCard and matches an expected pass.
      if (s.CardCount[seat] < before) {
        for (int p = 1; p <= before; ++p) {
          if (!HasCard(hand[p], s.Hand[seat])) laid = hand[p];
        }
      }
      differ += !(laid == expected);
    }
  }
  return differ;
}

TEST(SessionComputer, TheFixedPlayerUnlessTheStrongOneIsChosen) {
  // The fixed player is the default and must match ChooseCard on every move; the strong one must
  // differ at least once in the twelve hands.
  EXPECT_EQ(ComputerMovesOtherThanTheFixedPlayer(false), 0);
  EXPECT_GT(ComputerMovesOtherThanTheFixedPlayer(true), 0);
}

TEST(SessionKinds, OneDecisionNamesTheClubFileOfEveryKind) {
  const GamePaths paths{"/g", "/"};
  const struct {
    GameKind kind;
    const char* file;
  } cases[] = {{GameKind::Computer, "Vesk.clb"},
               {GameKind::RatedSeries, "Vesk.clb"},
               {GameKind::Tournament, "Vesk.clb"},
               {GameKind::Network, "Vesk.net"}};
  // Computer, rated series and tournament games share Vesk.clb; only network games use Vesk.net.
  for (const auto& c : cases) EXPECT_EQ(ClubPath(paths, c.kind), paths.InGame(c.file));
  EXPECT_EQ(MenuGameKind(true), GameKind::Network);
  EXPECT_EQ(MenuGameKind(false), GameKind::Computer);
}

}  // namespace
}  // namespace corvane
