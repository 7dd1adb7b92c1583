// "My account" clicked and typed on against a fresh corvane-service and against a dead one:
// the messages of each outcome, the buttons while a request runs, the user file.
#include <gtest/gtest.h>

#include <QTest>

#include "engine/file_io.h"
#include "online/account_window.h"
#include "online/user_file.h"
#include "tests/online/service_fixture.h"

namespace corvane {
namespace {

// Each case pairs a text and a field kind with the exact value AccountFieldCheck must return; the
// same text can give different values for different kinds, as "Город" does for Nick and City.
TEST(AccountFieldCheckTest, EachFieldByItsRules) {
  struct Case {
    const char* text;
    AccountField kind;
    int answer;
  } cases[] = {
      {"ab", AccountField::Nick, 3},
      {"a", AccountField::Nick, 1},
      {"Город", AccountField::Nick, 1},
      {"Город", AccountField::City, 2},
      {"a b", AccountField::City, 1},
      {"abc", AccountField::Password, 1},
      {"abcd", AccountField::Password, 3},
      {"абвг", AccountField::Password, 1},
      {"@ab", AccountField::EMail, 1},
      {"ab@", AccountField::EMail, 1},
      {"a@b", AccountField::EMail, 3},
      {"ab", AccountField::EMail, 1},
      {"1234567890123", AccountField::Nick, 1},
  };
  // The case text is streamed on failure so the failing row can be told apart; fromUtf8 is needed
  // because several literals hold Cyrillic.
  for (const Case& c : cases) EXPECT_EQ(AccountFieldCheck(QString::fromUtf8(c.text), c.kind), c.answer) << c.text;
}

// Uses link_ and paths_ from test::LiveService, so every window here talks to a running service
// and its own game folders.
class AccountWindowTest : public test::LiveService {
 protected:
  // Nick and password are cleared before typing, while the e-mail box is not, so each call here is
  // made on a freshly opened window.
  void Fill(TFormAccount& window, const char* nick, const char* pw) {
    window.NickBox()->clear();
    QTest::keyClicks(window.NickBox(), QString::fromUtf8(nick));
    window.PasswordBox()->clear();
    QTest::keyClicks(window.PasswordBox(), QString::fromUtf8(pw));
    window.CityBox()->setText(QStringLiteral("Тверь"));
    QTest::keyClicks(window.EMailBox(), QStringLiteral("t@v.r"));
  }
  // The watcher is created before the click so a message shown during it is caught; if WaitFor
  // gives up, value(0) on the empty list returns an empty QString and the caller's comparison
  // fails.
  QString Click(QPushButton* button) {
    test::Messages messages;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(test::WaitFor([&] { return !messages.texts.isEmpty(); }));
    return messages.texts.value(0);
  }
};

// One account goes through create, save, sign out, a failed and a good sign-in, and then a second
// window tries to create the same nick.
TEST_F(AccountWindowTest, CreateSaveSignOutAndSignInByClicks) {
  OnlineAccount account(*link_, paths_);
  TFormAccount window(account, 0);
  window.show();
  EXPECT_FALSE(window.CreateButton()->isEnabled());
  Fill(window, "Tanya", "pass12");
  ASSERT_TRUE(window.CreateButton()->isEnabled());
  EXPECT_FALSE(window.RatedBox()->isEnabled());
  // After creation the window flips to the signed-in view: the login button reads "Sign out",
  // there is one club member and the nick box is locked.
  EXPECT_EQ(Click(window.CreateButton()), QStringLiteral("Your account has been successfully created!"));
  EXPECT_EQ(account.State(), AccountState::SignedIn);
  EXPECT_EQ(window.LoginButton()->text(), QStringLiteral("Sign out"));
  EXPECT_EQ(window.MembersLabel()->text(), QStringLiteral("Club members: 1"));
  EXPECT_EQ(window.Star()->property("picture").toString(), QStringLiteral("StarY0"));
  EXPECT_FALSE(window.NickBox()->isEnabled());
  ASSERT_TRUE(window.SaveButton()->isEnabled());
  // Saving turns itself off and Delete on, and only then does ReadUserFile find a file.
  QTest::mouseClick(window.SaveButton(), Qt::LeftButton);
  EXPECT_FALSE(window.SaveButton()->isEnabled());
  EXPECT_TRUE(window.DeleteButton()->isEnabled());
  EXPECT_TRUE(ReadUserFile(paths_).has_value());
  window.RatedBox()->click();
  EXPECT_EQ(account.State(), AccountState::RatedSeries);
  EXPECT_EQ(window.Star()->property("picture").toString(), QStringLiteral("StarG0"));

  QTest::mouseClick(window.LoginButton(), Qt::LeftButton);
  EXPECT_EQ(account.State(), AccountState::SignedOut);
  EXPECT_TRUE(window.NickBox()->isEnabled());
  // The wrong password leaves the state SignedOut and comes back as the failure message.
  window.PasswordBox()->setText(QStringLiteral("wrong1"));
  EXPECT_EQ(Click(window.LoginButton()), QStringLiteral("Login failed!"));
  EXPECT_EQ(account.State(), AccountState::SignedOut);
  window.PasswordBox()->setText(QStringLiteral("pass12"));
  {
    // Its own scope: a watcher left running would take the next window's message first.
    test::Messages none;
    // A good sign-in shows no message, so the wait is on the account state instead of going
    // through Click.
    QTest::mouseClick(window.LoginButton(), Qt::LeftButton);
    ASSERT_TRUE(test::WaitFor([&] { return account.State() == AccountState::SignedIn; }));
    EXPECT_TRUE(none.texts.isEmpty());
  }
  EXPECT_EQ(window.CityBox()->text(), QStringLiteral("Тверь"));

  // A second account and window share the same link and paths, and the service refuses the
  // repeated nick "Tanya" with its duplicate-nick text.
  OnlineAccount second(*link_, paths_);
  TFormAccount again(second, 1);
  again.show();
  Fill(again, "Tanya", "other1");
  EXPECT_EQ(Click(again.CreateButton()), QStringLiteral("В клубе уже есть игрок с таким ником!"));
}

// The fake service accepts connections but never answers, so both requests end only by the 1200 ms
// time-out.
TEST_F(AccountWindowTest, ADeadServiceShowsItsMessagesAndKeepsTheWindowLive) {
  // The user file's bytes are read first so the end of the test can prove that neither failed
  // request touched them.
  ASSERT_TRUE(WriteUserFile(paths_, UserFile{"Kept", "0102"}));
  const auto before = ReadWholeFile(paths_.InParent(kUserFileName));
  test::FakeService silent;  // accepts and never answers
  ServiceLink link(DefaultServiceAddresses(silent.Base()));
  link.SetTimeout(1200);
  OnlineAccount account(link, paths_);
  TFormAccount window(account, 0);
  window.show();
  Fill(window, "Lena", "pass12");
  test::Messages messages;
  QTest::mouseClick(window.CreateButton(), Qt::LeftButton);
  // While the request runs: buttons off, wait cursor, a second click starts nothing.
  EXPECT_TRUE(window.Waiting());
  EXPECT_FALSE(window.CreateButton()->isEnabled());
  EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
  // This click lands on a disabled button, which is why exactly one message is expected below.
  QTest::mouseClick(window.CreateButton(), Qt::LeftButton);
  ASSERT_TRUE(test::WaitFor([&] { return !messages.texts.isEmpty(); }));
  EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Could not create account!")});
  EXPECT_FALSE(window.Waiting());
  EXPECT_TRUE(window.CreateButton()->isEnabled());
  // Cleared so the wait after the login click sees only the login's own message.
  messages.texts.clear();
  QTest::mouseClick(window.LoginButton(), Qt::LeftButton);
  ASSERT_TRUE(test::WaitFor([&] { return !messages.texts.isEmpty(); }));
  EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Login failed!")});
  EXPECT_EQ(account.State(), AccountState::SignedOut);
  EXPECT_EQ(ReadWholeFile(paths_.InParent(kUserFileName)), before);
}

}  // namespace
}  // namespace corvane
