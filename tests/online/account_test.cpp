// The account and the rated series against a fresh corvane-service: start-up sign-in from the
// user file, sign-in, registration, sign-out, a rated series announced and settled, a cycle of
// thirty hands with its Zels; and the same flows against dead and broken services, which fail
// with the user file untouched.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "engine/file_io.h"
#include "online/password_cipher.h"
#include "online/rated_rules.h"
#include "online/rated_series.h"
#include "online/user_file.h"
#include "tests/online/service_fixture.h"

namespace corvane {
namespace {

// Drives OnlineAccount and RatedSeries against a live service. Each asynchronous call (Register,
// SignIn, Announce, Settle) is wrapped in a helper that waits with test::WaitFor for its callback
// and returns the result, or a fallback of -1, false or an empty Settlement if the callback never
// comes. Identity gives every registration the same password and a Cyrillic city, and Standing
// relies on that password when it reads a nick's game record directly. The same flows are repeated
// against a dead base and FakeService replies, where sign-in fails, registration returns 2 and the
// user file stays unchanged byte for byte.
TZelUser Identity(const std::string& nick) {
  TZelUser u = OnlineAccount::SignedOutDefaults();
  u.Nick = nick;
  u.Pw = "secret1";
  u.City = "Пермь";
  u.EMail = "p@q.r";
  return u;
}

int RegisterOn(OnlineAccount& account, const TZelUser& user, bool rated) {
  // -1 means the callback has not been seen yet; any code it delivers is 0 or higher.
  int code = -1;
  account.Register(user, rated, [&](int c) { code = c; });
  EXPECT_TRUE(test::WaitFor([&] { return code >= 0; }));
  return code;
}

bool SignInOn(OnlineAccount& account, const std::string& nick, const std::string& pw) {
  std::optional<bool> ok;
  account.SignIn(nick, pw, [&](bool r) { ok = r; });
  EXPECT_TRUE(test::WaitFor([&] { return ok.has_value(); }));
  return ok.value_or(false);
}

bool AnnounceOn(RatedSeries& series) {
  std::optional<bool> ok;
  series.Announce([&](bool r) { ok = r; });
  EXPECT_TRUE(test::WaitFor([&] { return ok.has_value(); }));
  return ok.value_or(false);
}

RatedSeries::Settlement SettleOn(RatedSeries& series, long long points, long long score) {
  std::optional<RatedSeries::Settlement> result;
  series.Settle(points, score, [&](RatedSeries::Settlement s) { result = s; });
  EXPECT_TRUE(test::WaitFor([&] { return result.has_value(); }));
  return result.value_or(RatedSeries::Settlement{});
}

class AccountTest : public test::LiveService {
 protected:
  TZelGame Standing(const std::string& nick) {
    TZelGame g;
    // Uses Identity's password, so only nicks registered through Identity can be read.
    EXPECT_TRUE(ReadGameAnswer(Exchange(ReadGameCall(nick, "secret1")), g));
    return g;
  }
};

TEST_F(AccountTest, RegisterTakenNickSignInWrongPasswordAndSignOut) {
  OnlineAccount account(*link_, paths_);
  EXPECT_EQ(RegisterOn(account, Identity("Petr"), false), 0);
  EXPECT_EQ(account.State(), AccountState::SignedIn);
  EXPECT_EQ(account.User().City, "Пермь");
  // Registration replaces the signed-out placeholder date.
  EXPECT_NE(account.User().DateR, "00.00.0000");
  EXPECT_EQ(account.MemberCount(), 1);

  OnlineAccount other(*link_, paths_);
  // Registering a nick that is already taken returns 1 and leaves the client signed out.
  EXPECT_EQ(RegisterOn(other, Identity("Petr"), false), 1);
  EXPECT_EQ(other.State(), AccountState::SignedOut);
  EXPECT_EQ(other.User().DateR, "00.00.0000");

  EXPECT_FALSE(SignInOn(other, "Petr", "wrong12"));
  EXPECT_EQ(other.State(), AccountState::SignedOut);
  // A failed sign-in leaves the member count at -1.
  EXPECT_EQ(other.MemberCount(), -1);
  ASSERT_TRUE(SignInOn(other, "Petr", "secret1"));
  EXPECT_EQ(other.State(), AccountState::SignedIn);
  EXPECT_EQ(other.User().City, "Пермь");
  EXPECT_EQ(other.MemberCount(), 1);
  other.EditUser().R04 = 5;
  other.SignOut();
  EXPECT_EQ(other.State(), AccountState::SignedOut);
  // Signing out resets R04, which was set to 5 just before.
  EXPECT_EQ(other.User().R04, 0);
}

TEST_F(AccountTest, StartUpSignInFromTheUserFileAndAFailureLeavesTheFileIntact) {
  {
    OnlineAccount account(*link_, paths_);
    ASSERT_EQ(RegisterOn(account, Identity("Olga"), false), 0);
    ASSERT_TRUE(account.SaveUserFile());
    EXPECT_TRUE(account.UserFileKept());
  }
  const std::string file = paths_.InParent(kUserFileName);
  const auto bytes = ReadWholeFile(file);
  ASSERT_TRUE(bytes);
  // The file holds a header line, the nick and the enciphered password, each line ending in CRLF.
  EXPECT_EQ(*bytes, "Zel User File\r\nOlga\r\n" + EncipherPassword("secret1") + "\r\n");

  OnlineAccount again(*link_, paths_);
  std::optional<bool> ok;
  again.SignInAtStart([&](bool r) { ok = r; });
  ASSERT_TRUE(test::WaitFor([&] { return ok.has_value(); }));
  EXPECT_TRUE(*ok);
  EXPECT_EQ(again.State(), AccountState::SignedIn);
  EXPECT_EQ(again.User().Nick, "Olga");
  EXPECT_TRUE(again.UserFileKept());

  // The service stopped, garbage or a password the service refuses: silent, signed out, the file as it was.
  test::FakeService garbage(QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n$$$$$"));
  // One service that does not answer and one that answers nonsense.
  for (const QString& base : {test::DeadBase(), garbage.Base()}) {
    ServiceLink link(DefaultServiceAddresses(base));
    link.SetTimeout(1500);
    OnlineAccount failing(link, paths_);
    std::optional<bool> result;
    failing.SignInAtStart([&](bool r) { result = r; });
    ASSERT_TRUE(test::WaitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_EQ(failing.State(), AccountState::SignedOut);
    EXPECT_EQ(ReadWholeFile(file), bytes);
    EXPECT_FALSE(SignInOn(failing, "Olga", "secret1"));
    // Code 2 is returned when registration cannot reach a working service; the user file stays as
    // it was.
    EXPECT_EQ(RegisterOn(failing, Identity("Zoya"), false), 2);
    EXPECT_EQ(ReadWholeFile(file), bytes);
  }
  ASSERT_TRUE(again.DeleteUserFile());
  EXPECT_FALSE(ReadWholeFile(file));
}

TEST_F(AccountTest, RatedSeriesIsAnnouncedAndSettled) {
  OnlineAccount account(*link_, paths_);
  // A rated registration puts the account straight into the RatedSeries state.
  ASSERT_EQ(RegisterOn(account, Identity("Ivan"), true), 0);
  ASSERT_EQ(account.State(), AccountState::RatedSeries);
  RatedSeries series(account, {});
  ASSERT_TRUE(AnnounceOn(series));
  EXPECT_TRUE(account.RatedRunning());
  const TZelGame provisional = Standing("Ivan");
  // Announcing books a provisional standing on the service of 3 hands with a rating of -50/3 +
  // 0.1, about -16.567.
  EXPECT_EQ(provisional.Kon, 3);
  EXPECT_NEAR(provisional.Rating, -50.0 / 3 + 0.1, 1e-9);
  EXPECT_EQ(account.Game().Kon, 0);  // the local copy keeps the standing as read

  const auto result = SettleOn(series, 8, 8);
  EXPECT_TRUE(result.settled);
  EXPECT_FALSE(result.cycleClosed);
  EXPECT_FALSE(account.RatedRunning());
  EXPECT_EQ(account.State(), AccountState::SignedIn);
  const TZelGame settled = Standing("Ivan");
  // Settling 8 points over the 3 hands gives 8/3 + 0.1, about 2.767, and KonL becomes 3.
  EXPECT_NEAR(settled.Rating, 8.0 / 3 + 0.1, 1e-9);
  EXPECT_EQ(settled.KonL, 3);
  EXPECT_EQ(settled.Score, 8);
  EXPECT_EQ(account.Game().KonL, 3);
}

TEST_F(AccountTest, TenRatedSeriesCloseACycleWhosePlaceEarnsZels) {
  OnlineAccount account(*link_, paths_);
  ASSERT_EQ(RegisterOn(account, Identity("Vera"), false), 0);
  RatedSeries series(account, {});
  RatedSeries::Settlement last;
  // Runs kRatedCycle / kRatedHands series. The checks expect this to be 10 series of 3 hands,
  // which makes 30 hands.
  for (int game = 1; game <= kRatedCycle / kRatedHands; ++game) {
    // Settling returns the account to SignedIn, so the state is set again before each
    // announcement.
    account.SetState(AccountState::RatedSeries);
    ASSERT_TRUE(AnnounceOn(series)) << game;
    // Each series earns 2 points, 20 in total over the cycle; the score passed is 2 * game, so the
    // last is 20.
    last = SettleOn(series, 2, 2 * game);
    ASSERT_TRUE(last.settled) << game;
    EXPECT_EQ(last.cycleClosed, game == 10) << game;
  }
  EXPECT_EQ(last.place, 1);
  // First place in the cycle earns 25 Zels, which are added to R04.
  EXPECT_EQ(last.prize, 25);
  EXPECT_EQ(account.User().R04, 25);
  const TZelGame g = Standing("Vera");
  EXPECT_EQ(g.Kon, 30);
  EXPECT_EQ(g.Sessions, 1);
  EXPECT_EQ(g.Best, 20);
  EXPECT_EQ(g.KonL, 0);
  EXPECT_NEAR(g.Rating, RatingOf(20, 30), 1e-9);
  const auto rows = ReadRecordsAnswer(Exchange(ReadRecordsCall(kAccountTable)), kAccountTable);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(rows->front().Nick, "Vera");
  EXPECT_EQ(rows->front().Score, 20);
}

TEST(RatedSeriesFailure, ThreeRefusedAnnouncementsSignOutAndAFailedSettlementAsks) {
  // Every request answers a standing, but nothing is ever acknowledged with "ok".
  test::FakeService stubborn(QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Length: 17\r\n\r\n$Kazan R 1-001 M$"));
  ServiceLink link(DefaultServiceAddresses(stubborn.Base()));
  link.SetTimeout(1500);
  // The paths point nowhere, so no user file is read or written.
  OnlineAccount account(link, GamePaths{"/nonexistent/Vesk", "/nonexistent"});
  account.SetState(AccountState::RatedSeries);
  int wrongs = 0, asked = 0;
  // The first hook counts refused answers. The second is asked whether to try the settlement again
  // and agrees only the first time.
  RatedSeries series(account, {[&] { ++wrongs; },
                               [&](bool cycleRow) {
                                 EXPECT_FALSE(cycleRow);
                                 return ++asked < 2;
                               },
                               10, 10});
  EXPECT_FALSE(AnnounceOn(series));
  // Three refused announcements are counted, and then the account is signed out.
  EXPECT_EQ(wrongs, 3);
  EXPECT_EQ(account.State(), AccountState::SignedOut);
  EXPECT_FALSE(account.RatedRunning());

  account.SetState(AccountState::RatedSeries);
  // KonL is set to 12 to show that a failed settlement leaves it unchanged.
  account.EditGame().KonL = 12;
  const auto result = SettleOn(series, 5, 5);
  EXPECT_FALSE(result.settled);
  EXPECT_EQ(asked, 2);  // asked, repeated, asked again and gave up
  EXPECT_EQ(account.Game().KonL, 12);
  EXPECT_EQ(account.State(), AccountState::SignedIn);
}

}  // namespace
}  // namespace corvane
