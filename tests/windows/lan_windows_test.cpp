// The connection windows offscreen: the welcome dialog's network fields and their checks, the
// waiting window of a joiner that finds no game, the notice window, and the chat strip's rows.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>

#include "net/lan_lobby.h"
#include "net/lan_windows.h"
#include "net/password_dialog.h"
#include "table/chat_strip.h"
#include "tests/support/modal.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

using test::AnswerNextModal;
using test::WaitFor;

// One case per way to fail: two dots, a trailing dot's empty group, a four-character group, an
// empty group between dots, no text, and a fifth group.
TEST(ServerAddress, ThreeDotsAndGroupsOfOneToThreeCharacters) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"192.168.0.10", true},  {"1.2.3.4", true}, {"127.0.0.1", true}, {"192.168.0", false}, {"192.168.0.", false},
      {"1921.168.0.1", false}, {"1..2.3", false}, {"", false},         {"1.2.3.4.5", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidServerAddress(QString::fromLatin1(c.text)), c.valid) << c.text;
}

// Interface addresses come first, then the service's answer, then loopback carrying the loop hint;
// with seven interfaces the cap of six keeps the first six and drops loopback.
TEST(OwnAddresses, InterfacesThenTheServiceAnswerThenLoopUpToSix) {
  const QString loop = QStringLiteral("Loop");
  EXPECT_EQ(
      OwnAddresses({QStringLiteral("10.0.0.5")}, QStringLiteral("203.0.113.7"), loop),
      (std::vector<OwnAddress>{
          {QStringLiteral("10.0.0.5"), {}}, {QStringLiteral("203.0.113.7"), {}}, {QStringLiteral("127.0.0.1"), loop}}));
  EXPECT_EQ(OwnAddresses({}, {}, loop), (std::vector<OwnAddress>{{QStringLiteral("127.0.0.1"), loop}}))
      << "no service answer: that field stays empty";
  QStringList many;
  for (int i = 1; i <= 7; ++i) many << QStringLiteral("10.0.0.%1").arg(i);
  const auto six = OwnAddresses(many, {}, loop);
  ASSERT_EQ(six.size(), 6u);
  EXPECT_EQ(six.back().address, QStringLiteral("10.0.0.6"));
}

// Fixed address, port, remembered name and one interface, no external address; the open callback
// records each choice and name and reports success, so a test sees whether OK started a
// connection.
class WelcomeNetworkTest : public ::testing::Test {
 protected:
  LanFields Fields() {
    LanFields lan;
    lan.address = QStringLiteral("192.168.1.20");
    lan.port = QStringLiteral("25666");
    lan.rememberedName = remembered;
    lan.interfaces = [] { return QStringList{QStringLiteral("10.1.2.3")}; };
    lan.externalAddress = [] { return QString(); };
    lan.open = [this](const LanChoice& choice, const QString& name) {
      opened.push_back(choice);
      openedName = name;
      return true;
    };
    return lan;
  }
  QString remembered = QStringLiteral("Olga");
  std::vector<LanChoice> opened;
  QString openedName;
};

TEST_F(WelcomeNetworkTest, ChoiceAndTypingRules) {
  TFormPassword dialog(0, true, QString(), std::string(), nullptr, Fields());
  EXPECT_EQ(dialog.NameBox()->text(), "Olga");
  // The name box takes six characters at most.
  EXPECT_EQ(dialog.NameBox()->maxLength(), 6);
  EXPECT_TRUE(dialog.ServerChoice()->isChecked());
  EXPECT_FALSE(dialog.AddressBox()->isEnabled());
  EXPECT_TRUE(dialog.AddressBox()->text().isEmpty());
  EXPECT_EQ(dialog.PortBox()->text(), "25666");
  // Choosing to join enables the address box and fills in the remembered address.
  dialog.ClientChoice()->setChecked(true);
  EXPECT_TRUE(dialog.AddressBox()->isEnabled());
  EXPECT_EQ(dialog.AddressBox()->text(), "192.168.1.20");
  // A letter puts the remembered text back; digits are remembered.
  QTest::keyClicks(dialog.PortBox(), "x");
  EXPECT_EQ(dialog.PortBox()->text(), "25666");
  dialog.PortBox()->clear();
  QTest::keyClicks(dialog.PortBox(), "4321");
  // Digits typed into the cleared box become the remembered port at once.
  EXPECT_EQ(dialog.RememberedPort(), "4321");
  QTest::keyClicks(dialog.AddressBox(), "a");
  // The address box follows the same rule: a letter restores the remembered address.
  EXPECT_EQ(dialog.AddressBox()->text(), "192.168.1.20");
}

TEST_F(WelcomeNetworkTest, ASevenCharacterRememberedNameStartsAsMrX) {
  // Eight characters exceed the six the name box allows, so the remembered name is not shown at
  // all.
  remembered = QStringLiteral("Vsevolod");
  TFormPassword dialog(0, true, QString(), std::string(), nullptr, Fields());
  EXPECT_EQ(dialog.NameBox()->text(), "Mr.X");
}

TEST_F(WelcomeNetworkTest, OkChecksAddressAndPortWithMessagesInTheDialog) {
  struct Case {
    const char* address;
    const char* port;
    const char* message;  // empty: accepted
  } cases[] = {
      {"192.168.0", "25666", "Incorrect IP-address!"},
      {"192.168.0.", "25666", "Incorrect IP-address!"},
      {"1921.168.0.1", "25666", "Incorrect IP-address!"},
      {"127.0.0.1", "", "Incorrect Port!"},
      {"127.0.0.1", "25666", ""},
  };
  // Each case gets a new dialog and a cleared opened list, so it sees only its own OK.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    opened.clear();
    TFormPassword dialog(0, true, QString(), std::string(), nullptr, Fields());
    dialog.ClientChoice()->setChecked(true);
    dialog.AddressBox()->setText(QString::fromLatin1(c.address));
    dialog.PortBox()->setText(QString::fromLatin1(c.port));
    // accept() is virtual, so calling it through the QDialog reference runs the dialog's own check
    // just as OK does.
    static_cast<QDialog&>(dialog).accept();  // OK
    if (*c.message) {
      EXPECT_TRUE(dialog.MessageLine()->isVisibleTo(&dialog));
      EXPECT_EQ(dialog.MessageLine()->text(), c.message);
      EXPECT_TRUE(opened.empty());
      // A refused OK leaves the dialog unaccepted and the open callback uncalled.
      EXPECT_NE(dialog.result(), QDialog::Accepted);
    } else {
      ASSERT_EQ(opened.size(), 1u);
      // host is false for a joiner; the port text reaches the callback as the number 25666, the
      // name as the remembered one.
      EXPECT_FALSE(opened[0].host);
      EXPECT_EQ(opened[0].address, "127.0.0.1");
      EXPECT_EQ(opened[0].port, 25666);
      EXPECT_EQ(openedName, "Olga");
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
  }
}

TEST_F(WelcomeNetworkTest, ReceivingTheAddressesShowsOnlyFilledFields) {
  TFormPassword dialog(0, true, QString(), std::string(), nullptr, Fields());
  // The one interface fills box 0, the empty external answer adds no box, and loopback lands in
  // box 1 with its hint; box 2 stays hidden.
  QTest::mouseClick(dialog.AddressesButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.OwnAddressBox(0)->text(), "10.1.2.3");
  EXPECT_EQ(dialog.OwnAddressBox(1)->text(), "127.0.0.1");
  EXPECT_EQ(dialog.OwnAddressBox(1)->toolTip(), "Loop");
  EXPECT_TRUE(dialog.OwnAddressBox(1)->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.OwnAddressHint(1)->text(), "Loop") << "the hint shows beside the loopback address";
  EXPECT_TRUE(dialog.OwnAddressHint(1)->isVisibleTo(&dialog));
  EXPECT_TRUE(dialog.OwnAddressHint(0)->text().isEmpty());
  EXPECT_FALSE(dialog.OwnAddressBox(2)->isVisibleTo(&dialog));
}

// A joiner whose host is not there: the waiting window stays open and says so at its tick.
TEST(WaitingWindow, AJoinerWithNoHostReadsThereAreNoAccessibleGames) {
  GameSession session(GamePaths{"/nonexistent/Vesk", "/nonexistent"});
  QWidget parent;
  LanLobby lobby(session, &parent, QHostAddress::LocalHost);
  // Listening on port 0 takes a free port, and closing at once leaves it free, so nothing answers
  // the joiner there.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  LanChoice choice;
  choice.host = false;
  choice.address = QStringLiteral("127.0.0.1");
  choice.port = probe.serverPort();
  probe.close();
  QString line;
  bool okEnabled = true;
  // Queued before Open, which runs the waiting window modally and returns once it closes.
  AnswerNextModal<TFormWait>([&](TFormWait* wait) {
    EXPECT_EQ(wait->windowTitle(), "Please, wait...");
    EXPECT_EQ(wait->Line(1)->text(), "Expectation of game...");
    EXPECT_TRUE(wait->Animating());
    // Waits up to 5 seconds for the tick to replace the first line; the text is checked after Open
    // returns.
    WaitFor([&] { return wait->Line(1)->text() != "Expectation of game..."; }, 5000);
    line = wait->Line(1)->text();
    okEnabled = wait->OkButton()->isEnabled();
    // Cancel closes the waiting window, so Open reports false.
    QTest::mouseClick(wait->CancelButton(), Qt::LeftButton);
  });
  EXPECT_FALSE(lobby.Open(choice, "Ivan  ", 0));
  EXPECT_EQ(line, "There are no accessible games");
  EXPECT_FALSE(okEnabled);
  EXPECT_EQ(lobby.Link(), nullptr) << "Cancel leaves no connection";
}

TEST_F(WelcomeNetworkTest, TheQuestionMarkOpensTheRouterPageOfTheService) {
  QStringList asked;
  LanFields lan = Fields();
  // The help callback records each topic it is asked for.
  lan.help = [&asked](const QString& topic) { asked << topic; };
  TFormPassword dialog(0, true, QString(), std::string(), nullptr, std::move(lan));
  ASSERT_NE(dialog.HelpButton(), nullptr);
  EXPECT_EQ(dialog.HelpButton()->text(), "?");
  QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
  EXPECT_EQ(asked, QStringList{QStringLiteral("router")});
  EXPECT_TRUE(opened.empty()) << "help starts no game";

  // RouterHelpUrl keeps the service address's scheme, host and port and replaces its path and
  // query with the router help page.
  EXPECT_EQ(RouterHelpUrl(QStringLiteral("http://127.0.0.1:25680/service/statistics")),
            QUrl(QStringLiteral("http://127.0.0.1:25680/help/router.html")));
  EXPECT_EQ(RouterHelpUrl(QStringLiteral("https://cards.example.org/a/b?c=1")),
            QUrl(QStringLiteral("https://cards.example.org/help/router.html")));
  EXPECT_TRUE(RouterHelpUrl(QString()).isEmpty()) << "no service, no page";
  // Text that does not parse as an address gives no page, like an empty one.
  EXPECT_TRUE(RouterHelpUrl(QStringLiteral("not an address")).isEmpty());
}

TEST(NoticeWindow, HidesEmptyLinesAndIsAtLeast400Wide) {
  TFormLink one(0, QStringLiteral("Only this"), QString(), QString());
  EXPECT_EQ(one.windowTitle(), "Attention");
  EXPECT_FALSE(one.Line(2)->isVisibleTo(&one));
  EXPECT_FALSE(one.Line(3)->isVisibleTo(&one));
  // Width is 400 with one short line; a 60-character line pushes it wider.
  EXPECT_EQ(one.width(), 400);
  const QString wide(60, QLatin1Char('W'));
  TFormLink three(0, QStringLiteral("a"), wide, QStringLiteral("http://127.0.0.1/"));
  EXPECT_TRUE(three.Line(3)->isVisibleTo(&three));
  // The third line is underlined, as a link.
  EXPECT_TRUE(three.Line(3)->font().underline());
  EXPECT_GT(three.width(), 400);
}

TEST(ChatRows, ShortenedFromTheEndWithDotsAtMostTwelveCharacters) {
  const auto width = [](const QString& t) { return static_cast<int>(t.size()) * 6; };  // 6 pixels a character
  EXPECT_EQ(FitChatRow(QStringLiteral("short"), 85, width), "short");
  // 15 characters are 90 pixels, over 85; dropping four leaves 11 plus three dots, 84 pixels,
  // which fits, while dropping three would give 90.
  EXPECT_EQ(FitChatRow(QStringLiteral("abcdefghijklmno"), 85, width), "abcdefghijk...");
  // Twelve characters go at most, fitting or not.
  EXPECT_EQ(FitChatRow(QStringLiteral("abcdefghijklmno"), 6, width), "abc...");
}

TEST(ChatRows, FourRowsThenTheyMoveUp) {
  QWidget window;
  ChatStrip strip(window);
  // Seats cycle as i % 3 + 1: 2, 3, 1, 2, 3; after five lines the first has moved out of the four
  // rows.
  for (int i = 1; i <= 5; ++i) strip.AddLine(i % 3 + 1, QStringLiteral("line %1").arg(i));
  EXPECT_EQ(strip.Rows()[0].text, "line 2");
  EXPECT_EQ(strip.Rows()[3].text, "line 5");
  EXPECT_EQ(strip.Rows()[3].networkSeat, 5 % 3 + 1);
}

TEST(ChatRows, TheSendButtonCarriesTheHiddenSwitch) {
  QWidget window;
  ChatStrip strip(window);
  strip.SetVisible(true);
  window.show();
  int flips = 0;
  QObject::connect(&strip, &ChatStrip::SwitchFlipped, [&] { ++flips; });
  strip.BitBtn1()->setFocus();
  // The digit sequence typed on the focused send button flips the switch once.
  QTest::keyClicks(strip.BitBtn1(), "58613");
  EXPECT_EQ(flips, 1);
  QTest::keyClicks(strip.BitBtn1(), "x58613");
  EXPECT_EQ(flips, 1) << "a letter first keeps the switch from matching";
}

}  // namespace
}  // namespace corvane
