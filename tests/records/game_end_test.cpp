/*
 * Tests how a finished or abandoned game is booked, using real files in a temporary game folder.
 * EndGame and AbandonGame update the club file ("Vesk.clb", or "Vesk.net" for network games) and
 * append to the history folder. PrepareGameFolder, CheckClubFileOnDisk and UpdateClubFile protect
 * those files. The GameEnd fixture prepares the folder before each test, seeds members through
 * UpdateClubFile, and builds a finished HandState with Played and an EndGameInput with Input. Each
 * test then books the state and reads the files back as ClubLines, where indexes 1 to kClubSlots
 * are the member slots and ParsePlayerRecord yields a record or nothing for each.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/file_io.h"
#include "engine/fixed_text.h"
#include "records/game_end.h"
#include "tests/support/file_faults.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

class GameEnd : public test::TempRoot {
 protected:
  void SetUp() override {
    TempRoot::SetUp();
    // Every test starts from a folder that already holds both initial club files. A failure here
    // stops the test before any booking touches the disk.
    ASSERT_TRUE(PrepareGameFolder(paths_));
  }
  // Reads the file back through the same check the game runs at startup, so every read in a test
  // also proves that the previous write left a file that passes.
  ClubLines Club(const char* name = kClubFileName) {
    const ClubStartup club = CheckClubFileOnDisk(paths_.InGame(name));
    EXPECT_EQ(club.state, ClubFileState::Ok);
    return club.lines;
  }
  // All records go in through one UpdateClubFile call, so seeding is a single rewrite. The
  // assertion fails the test unless that rewrite was actually written.
  void SeedClub(const std::vector<PlayerRecord>& records, const char* name = kClubFileName) {
    ASSERT_EQ(UpdateClubFile(paths_.InGame(name),
                             [&](ClubLines& lines) {
                               for (const auto& r : records) InsertRecord(lines, r, false);
                             }),
              ClubWrite::Written);
  }
  // The state after `hands` hands of this run that brought the player `score` points.
  HandState Played(const PlayerRecord* record, int hands, int score) {
    // The record may be null, as it is for a new player. In that case nothing from a member is
    // loaded into the state.
    HandState state;
    LoadPlayer(state, record);
    // KonCount adds this run's hands to those already on the record, while SessionKon counts only
    // this run. TotalScore likewise adds the run's points to StartScore. For example, Ann with 20
    // hands who plays 10 more ends at KonCount 30.
    state.KonCount += hands;
    state.SessionKon = hands;
    // Seat 3 is the player's own seat, the one HistoryName puts first for network games.
    state.Score[3] = score;
    state.PlayerScore = score;
    state.TotalScore = state.StartScore + score;
    // HandActive starts true so that tests can see EndGame and AbandonGame clear it.
    state.HandActive = true;
    state.GameOver = true;
    return state;
  }
  EndGameInput Input(int slot, const std::string& name, GameKind kind = GameKind::Computer) {
    EndGameInput input;
    input.slot = slot;
    input.kind = kind;
    // The name is padded to 20 characters, the width stored record names use. The five-character
    // password is checked again after booking.
    input.playerName = PadRight(name, 20);
    input.password = "pw   ";
    input.timeText = "09:05";
    input.dateText = "12.12.2026";
    return input;
  }
};

// SetUp has already prepared the folder, so both club files exist and pass. Preparing a second
// time after Ann is seeded must leave her record in slot 1.
TEST_F(GameEnd, FreshInstallationWritesClubFilesThatPassOnce) {
  EXPECT_EQ(CheckClubFileOnDisk(paths_.InGame(kClubFileName)).state, ClubFileState::Ok);
  EXPECT_EQ(CheckClubFileOnDisk(paths_.InGame(kNetClubFileName)).state, ClubFileState::Ok);
  SeedClub({{"Ann", 1.0, 5, 3, ""}});
  ASSERT_TRUE(PrepareGameFolder(paths_));  // the folder exists: nothing is rewritten
  EXPECT_TRUE(ParsePlayerRecord(Club()[1]));
}

// A first start cut short leaves some of the initial files; the next start completes them. A
// folder with a played club or a history is never written: its missing file is reported.
TEST(FirstStart, AnInterruptedFirstStartIsCompletedOnTheNextStart) {
  struct Case {
    const char* name;
    bool clb, net;   // initial club files present before the start
    bool playedClb;  // "Vesk.clb" holds a member
    bool history;    // a history file exists
    bool written;    // the start writes the missing files
  };
  const Case cases[] = {
      {"empty folder", false, false, false, false, true},
      {"only Vesk.clb written", true, false, false, false, true},
      {"only Vesk.net written", false, true, false, false, true},
      {"played club, Vesk.net lost", true, false, true, false, false},
      {"both lost but a history kept", false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own root named after the process id. The root is cleared before and after
    // the case, so one case's files never reach the next.
    const auto root = std::filesystem::temp_directory_path() / ("corvane-first-start-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    const GamePaths paths{(root / "Vesk").string(), root.string()};
    ASSERT_TRUE(MakeFolders(paths.gameFolder));
    ClubLines club = NewClubLines();
    // A club with Ann in slot 1 marks the folder as already played.
    if (c.playedClb) InsertRecord(club, PlayerRecord{"Ann", 1.0, 5, 3, ""}, false);
    if (c.clb) {
      ASSERT_TRUE(WriteFileAtomic(paths.InGame(kClubFileName), BuildClubFile(club)));
    }
    if (c.net) {
      ASSERT_TRUE(WriteFileAtomic(paths.InGame(kNetClubFileName), BuildClubFile(NewClubLines())));
    }
    if (c.history) {
      const HisStr game{"Ann", 1, 1, 1, GameKind::Computer};
      ASSERT_TRUE(WriteHistoryRecords(paths.InGame("History"), {game}, "09:05", "x").ok);
    }
    // Read before the start so that cases with a club file can prove it was not rewritten. The
    // value is empty when the file does not exist.
    const std::string clbBefore = ReadWholeFile(paths.InGame(kClubFileName)).value_or("");
    EXPECT_TRUE(PrepareGameFolder(paths));
    const bool bothThere = FileExists(paths.InGame(kClubFileName)) && FileExists(paths.InGame(kNetClubFileName));
    // Both files exist afterwards only if the start wrote them or both were already there. With a
    // played club or a kept history, the missing file stays missing.
    EXPECT_EQ(bothThere, c.written || (c.clb && c.net));
    if (c.written) {
      EXPECT_EQ(CheckClubFileOnDisk(paths.InGame(kClubFileName)).state, ClubFileState::Ok);
      EXPECT_EQ(CheckClubFileOnDisk(paths.InGame(kNetClubFileName)).state, ClubFileState::Ok);
    }
    if (c.clb) {
      // An existing club file keeps its bytes, even in cases where its missing partner is written.
      EXPECT_EQ(ReadWholeFile(paths.InGame(kClubFileName)), clbBefore);
    }
    std::filesystem::remove_all(root);
  }
}

TEST_F(GameEnd, NewPlayerLeavingMidCycleKeepsTheScoreAndWritesHistory) {
  // A new player ends after 17 hands with 8 points. The rating is 8 / 17 = 0.470588. Seventeen
  // hands do not complete the cycle, so the score is kept, no end-game window opens, and the
  // positive result selects "WKoGood".
  HandState state = Played(nullptr, 17, 8);
  const EndGameOutcome outcome = EndGame(state, paths_, Input(kSlotNewPlayer, "Neo"));
  EXPECT_DOUBLE_EQ(outcome.newRating, 0.470588);
  EXPECT_FALSE(outcome.cycleComplete);
  EXPECT_EQ(outcome.effect, "WKoGood");
  EXPECT_FALSE(outcome.showEndGameWindow);
  EXPECT_EQ(outcome.club, ClubWrite::Written);
  EXPECT_TRUE(outcome.historyWritten);
  EXPECT_FALSE(state.HandActive);

  // As the only member, the new player lands in slot 1.
  const auto record = ParsePlayerRecord(Club()[1]);
  ASSERT_TRUE(record);
  EXPECT_EQ(TrimRight(record->Name), "Neo");
  EXPECT_EQ(record->KonCount, 17);
  EXPECT_EQ(record->Score, 8);
  EXPECT_EQ(record->Password, "pw   ");
  const auto rows = ReadHistoryFileRows(paths_.InGame("History"), 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Neo");
  EXPECT_EQ(rows[0].hands, "17");
  EXPECT_EQ(rows[0].result, "8");
  // The history shows the rating with a comma and two decimals, so 0.470588 becomes "0,47".
  EXPECT_EQ(rows[0].rating, "0,47");
}

TEST_F(GameEnd, CompletedCycleEntersTheTopTenAndStartsAgainFromZero) {
  SeedClub({{"Ann", 2.0, 20, 10, "pw"}, {"Bob", 0.5, 40, 1, ""}});
  const auto ann = ParsePlayerRecord(Club()[1]);
  // Ann's record starts at 20 hands, rating 2.0 and score 10. Ten more hands bring her to 30,
  // which completes the cycle; 17 hands did not in the test above.
  HandState state = Played(&*ann, 10, 5);  // hands 21..30 of Ann's first cycle
  const EndGameOutcome outcome = EndGame(state, paths_, Input(1, "Ann"));
  EXPECT_TRUE(outcome.cycleComplete);
  EXPECT_TRUE(outcome.showEndGameWindow);
  EXPECT_TRUE(outcome.effect.empty());
  EXPECT_EQ(outcome.topTen.place, 1);
  // The cycle's score of 10 + 5 = 15 enters the top ten at place 1.
  EXPECT_EQ(outcome.topTen.score, 15);
  const ClubLines club = Club();
  // Index 6 is the first line after the member slots. It holds top-ten place 1: the padded name
  // followed by the score.
  EXPECT_EQ(club[6], "Ann                     15");
  const auto stored = ParsePlayerRecord(club[1]);
  // The completed cycle resets the score to 0 but keeps the 30 hands.
  EXPECT_EQ(stored->Score, 0);
  EXPECT_EQ(stored->KonCount, 30);
  EXPECT_DOUBLE_EQ(stored->Rating, 1.5);  // (20 x 2 + 5) / 30
  EXPECT_EQ(TrimRight(ParsePlayerRecord(club[2])->Name), "Bob");
  // Bob stays in slot 2 and slot 3 is empty, so Ann's record was replaced, not added beside the
  // old one.
  EXPECT_FALSE(ParsePlayerRecord(club[3]));  // Ann's old line did not stay behind
}

TEST_F(GameEnd, NetworkGamesUseTheNetworkClubFile) {
  // A result of -4 selects "WKoBads". The record goes to Vesk.net only, and the history name joins
  // the trimmed seat names from seat 3 down to seat 1.
  HandState state = Played(nullptr, 3, -4);
  state.SeatName = {"", "Cy", "Bob", "Ann"};
  const EndGameOutcome outcome = EndGame(state, paths_, Input(kSlotNewPlayer, "Ann", GameKind::Network));
  EXPECT_EQ(outcome.effect, "WKoBads");
  EXPECT_TRUE(ParsePlayerRecord(Club(kNetClubFileName)[1]));
  EXPECT_FALSE(ParsePlayerRecord(Club(kClubFileName)[1]));
  const auto rows = ReadHistoryFileRows(paths_.InGame("History"), 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Ann/Bob/Cy");
  EXPECT_EQ(rows[0].kind, 'N');
}

TEST_F(GameEnd, RatedSeriesAndTournamentLeaveTheClubAlone) {
  const std::string before = *ReadWholeFile(paths_.InGame(kClubFileName));
  HandState series = Played(nullptr, 3, 6);
  EndGameInput input = Input(kSlotAccount, "Ann", GameKind::RatedSeries);
  input.account = AccountState::RatedSeries;
  input.accountRating = 4.5;
  // A rated series reports the accountRating passed in as its new rating and does not touch the
  // club.
  const EndGameOutcome rated = EndGame(series, paths_, input);
  EXPECT_DOUBLE_EQ(rated.newRating, 4.5);
  EXPECT_FALSE(rated.clubTouched);
  HandState tour = Played(nullptr, 1, 6);
  EXPECT_FALSE(EndGame(tour, paths_, Input(kSlotAccount, "Ann", GameKind::Tournament)).clubTouched);
  EXPECT_EQ(*ReadWholeFile(paths_.InGame(kClubFileName)), before);
  // Neither game touches the club file, yet each adds a history record, so there are two.
  EXPECT_EQ(CheckHistoryFileOnDisk(paths_.InGame("History"), 1).records, 2);
}

// A tournament game of a signed-in player is booked by the tournament service: the history
// holds the service's rating and score change, not a rating computed here.
TEST_F(GameEnd, TournamentHistoryHoldsTheServicesFigures) {
  PlayerRecord account;
  account.Name = PadRight("Ann", 20);
  account.KonCount = 40;
  account.Score = 30;
  account.Rating = 0.75;
  HandState state = Played(&account, 1, 9);
  EndGameInput input = Input(kSlotAccount, "Ann", GameKind::Tournament);
  input.account = AccountState::SignedIn;
  input.tournamentRating = 2.5;
  input.tournamentResult = -4;  // the service charged more than the table showed
  // The service's 2.5 and -4 replace both the computed rating and the table score of 9 in the
  // history.
  EXPECT_DOUBLE_EQ(EndGame(state, paths_, input).newRating, 2.5);
  // Without the service's figures the rating stays the one the game started from.
  HandState unread = Played(&account, 1, 9);
  EXPECT_DOUBLE_EQ(EndGame(unread, paths_, Input(kSlotAccount, "Ann", GameKind::Tournament)).newRating, 0.75);
  // rows[0] is the first game booked: the one with the service's figures.
  const auto rows = ReadHistoryFileRows(paths_.InGame("History"), 1);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].kind, 'T');
  EXPECT_EQ(rows[0].rating, "2,50");
  EXPECT_EQ(rows[0].result, "-4");
  EXPECT_EQ(rows[1].rating, "0,75");
  EXPECT_EQ(rows[1].result, "9");
}

// A network joiner plays under slot 8: its own record is found by what it holds wherever it
// stands in "Vesk.net", replaced when the game is booked and removed when it is abandoned.
TEST_F(GameEnd, SlotEightFindsTheJoinersOwnRecordInTheNetworkClub) {
  // The records are seeded in falling rating, so the joiner's own record lands in slot 2 between
  // the other two.
  const PlayerRecord high{PadRight("Zed", 20), 3.0, 10, 30, "zz   "};
  const PlayerRecord own{PadRight("Ivan", 20), 1.0, 6, 6, "pw   "};
  const PlayerRecord low{PadRight("Ada", 20), -1.0, 4, -4, "aa   "};
  SeedClub({high, own, low}, kNetClubFileName);
  ASSERT_EQ(FindRecordSlot(Club(kNetClubFileName), own), 2);
  // FindRecordSlot compares the whole record and returns 0 when no slot matches.
  EXPECT_EQ(FindRecordSlot(Club(kNetClubFileName), PlayerRecord{PadRight("Ivan", 20), 1.0, 7, 6, "pw   "}), 0)
      << "another hand count is another record";

  struct Case {
    const char* what;
    bool abandon;
    std::optional<PlayerRecord> record;
    int records;  // afterwards, among the five slots
  } cases[] = {
      {"booked", false, own, 3},
      {"abandoned", true, own, 2},
      {"a new player is only added", false, std::nullopt, 4},
      {"a new player abandons: nothing to remove", true, std::nullopt, 3},
  };
  const std::string seeded = *ReadWholeFile(paths_.InGame(kNetClubFileName));
  for (const Case& c : cases) {
    // Each case restores the seeded file, so the cases do not build on one another.
    ASSERT_TRUE(WriteFileAtomic(paths_.InGame(kNetClubFileName), seeded));
    // A booked member goes from 6 to 6 + 3 = 9 hands. A new player enters with the 3 hands played.
    HandState state = Played(c.record ? &*c.record : nullptr, 3, 9);
    if (c.abandon) {
      EXPECT_EQ(AbandonGame(state, paths_, kSlotNetworkOwn, GameKind::Network, c.record), ClubWrite::Written) << c.what;
    } else {
      EndGameInput input = Input(kSlotNetworkOwn, c.record ? "Ivan" : "Olga", GameKind::Network);
      input.ownRecord = c.record;
      EXPECT_EQ(EndGame(state, paths_, input).club, ClubWrite::Written) << c.what;
    }
    const ClubLines lines = Club(kNetClubFileName);
    int records = 0;
    std::vector<int> ivan;  // hand counts of Ivan's records
    std::vector<int> olga;
    for (int slot = 1; slot <= kClubSlots; ++slot) {
      const auto record = ParsePlayerRecord(lines[slot]);
      if (!record) continue;
      ++records;
      if (TrimRight(record->Name) == "Ivan") ivan.push_back(record->KonCount);
      if (TrimRight(record->Name) == "Olga") olga.push_back(record->KonCount);
    }
    EXPECT_EQ(records, c.records) << c.what;
    if (c.record) {
      // A single Ivan record with 9 hands shows that the 6-hand record was replaced in place.
      EXPECT_EQ(ivan, c.abandon ? std::vector<int>{} : std::vector<int>{9}) << c.what;
    } else {
      EXPECT_EQ(ivan, std::vector<int>{6}) << c.what << ": the member's record is not touched";
      EXPECT_EQ(olga, c.abandon ? std::vector<int>{} : std::vector<int>{3}) << c.what;
    }
  }
}

TEST_F(GameEnd, AbandoningRemovesTheRecord) {
  // Five records seeded in falling rating fill every slot from A to E.
  SeedClub({{"A", 5, 1, 0, ""}, {"B", 4, 1, 0, ""}, {"C", 3, 1, 0, ""}, {"D", 2, 1, 0, ""}, {"E", 1, 1, 0, ""}});
  HandState state;
  state.HandActive = true;
  // Removing slot 2 (B) moves C, D and E up one slot, which leaves slot 5 empty.
  EXPECT_EQ(AbandonGame(state, paths_, 2, GameKind::Computer), ClubWrite::Written);
  EXPECT_FALSE(state.HandActive);
  const ClubLines club = Club();
  EXPECT_EQ(ParsePlayerRecord(club[2])->Name.substr(0, 1), "C");
  EXPECT_EQ(ParsePlayerRecord(club[4])->Name.substr(0, 1), "E");
  EXPECT_TRUE(IsEmptySlotLine(club[5]));
  // A tournament game keeps the club as it is.
  const std::string before = *ReadWholeFile(paths_.InGame(kClubFileName));
  // Only the file bytes are compared; the returned status is not checked.
  AbandonGame(state, paths_, 1, GameKind::Tournament);
  EXPECT_EQ(*ReadWholeFile(paths_.InGame(kClubFileName)), before);
}

TEST_F(GameEnd, ReadOnlyOrDamagedClubFileIsNeverRewritten) {
  const std::string path = paths_.InGame(kClubFileName);
  const std::string before = *ReadWholeFile(path);
  ::chmod(path.c_str(), 0444);
  const ClubStartup startup = CheckClubFileOnDisk(path);
  EXPECT_EQ(startup.state, ClubFileState::Ok);
  EXPECT_TRUE(startup.readOnly);
  HandState state = Played(nullptr, 2, 1);
  EXPECT_EQ(EndGame(state, paths_, Input(kSlotNewPlayer, "Neo")).club, ClubWrite::ReadOnly);
  EXPECT_EQ(*ReadWholeFile(path), before);

  ::chmod(path.c_str(), 0644);
  std::string damaged = before;
  // One changed byte makes the check report Incorrect. UpdateClubFile then returns Damaged and
  // does not rewrite the file.
  damaged[3] = 'x';
  ASSERT_TRUE(WriteFileAtomic(path, damaged));
  EXPECT_EQ(CheckClubFileOnDisk(path).state, ClubFileState::Incorrect);
  EXPECT_EQ(UpdateClubFile(path, [](ClubLines& lines) { RemoveRecord(lines, 1); }), ClubWrite::Damaged);
  EXPECT_EQ(*ReadWholeFile(path), damaged);
  EXPECT_EQ(CheckClubFileOnDisk(paths_.InGame("absent.clb")).state, ClubFileState::Missing);

  // A rewrite that cannot complete keeps the old file whole.
  ASSERT_TRUE(WriteFileAtomic(path, before));
  {
    // From here until the closing brace, every write fails with ENOSPC. The update reports
    // WriteFailed and the previous file survives unchanged.
    test::InjectFault full({.call = FileCall::Write, .error = ENOSPC, .onwards = true});
    EXPECT_EQ(UpdateClubFile(path, [](ClubLines& lines) { RemoveRecord(lines, 1); }), ClubWrite::WriteFailed);
  }
  EXPECT_EQ(*ReadWholeFile(path), before);
  // A club file that cannot be read is reported as such and left alone.
  {
    // A failing read makes UpdateClubFile report ReadFailed and leave the file alone.
    test::InjectFault unreadable({.call = FileCall::Read});
    EXPECT_EQ(UpdateClubFile(path, [](ClubLines& lines) { RemoveRecord(lines, 1); }), ClubWrite::ReadFailed);
  }
  EXPECT_EQ(*ReadWholeFile(path), before);
}

}  // namespace
}  // namespace corvane
