// The main window with the online services: the stored account signs in at start, the fifth
// slot of a signed-in player announces a rated series through the account window, and the menu
// clock keeps repainting while a request to a service that never answers runs.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QPaintEvent>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "online/account_window.h"
#include "online/chat_message.h"
#include "online/chat_window.h"
#include "online/news_chat_watch.h"
#include "online/news_file.h"
#include "online/password_cipher.h"
#include "online/user_file.h"
#include "table/main_window.h"
#include "tests/online/service_fixture.h"

namespace corvane {
namespace {

using test::AnswerNextModal;
using test::WaitFor;

std::unique_ptr<TForm1> OpenWindow(const GamePaths& paths, const QString& directory) {
  TForm1::Setup setup;
  setup.paths = paths;
  setup.seed = 2026;
  setup.lanListenAddress = QHostAddress::LocalHost;
  setup.serviceDirectory = directory;
  auto window = std::make_unique<TForm1>(std::move(setup));
  window->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  return window;
}

class MainWindowOnlineTest : public test::LiveService {};

TEST_F(MainWindowOnlineTest, StoredAccountSignsInAtStartAndTheFifthSlotAnnouncesARatedSeries) {
  TZelUser user = OnlineAccount::SignedOutDefaults();
  user.Nick = "Mila";
  user.Pw = "secret1";
  user.City = "Kazan";
  user.EMail = "m@k.r";
  ASSERT_EQ(RegisterUserResult(Exchange(RegisterUserCall(user))), 0);
  std::filesystem::create_directories(paths_.parentFolder);
  ASSERT_TRUE(WriteUserFile(paths_, UserFile{"Mila", EncipherPassword("secret1")}));

  auto window = OpenWindow(paths_, Base() + QStringLiteral("/paths.txt"));
  // The session follows once the reads after the sign-in are in.
  ASSERT_TRUE(WaitFor([&] { return window->Session().Account() == AccountState::SignedIn; }));
  EXPECT_EQ(window->Account().State(), AccountState::SignedIn);
  EXPECT_EQ(window->Account().User().City, "Kazan");
  // The start was reported to the statistics service.
  ASSERT_TRUE(WaitFor([&] {
    const auto stats = ReadStatsAnswer(Exchange(ReadStatsCall()));
    return stats && stats->Stat1 == 1;
  }));

  QTest::keyClick(window.get(), Qt::Key_Space);
  ASSERT_EQ(window->CurrentScreen(), Screen::Menu);
  AnswerNextModal<TFormAccount>([](TFormAccount* account) {
    account->RatedBox()->click();
    account->accept();
  });
  QTest::mouseClick(window->ClubButton(5), Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return window->CurrentScreen() == Screen::Table; }));
  EXPECT_TRUE(window->Engine().Setup().ratedSeries);
  EXPECT_TRUE(window->Account().RatedRunning());
  EXPECT_EQ(window->Session().Account(), AccountState::RatedSeries);
  TZelGame provisional;
  ASSERT_TRUE(ReadGameAnswer(Exchange(ReadGameCall("Mila", "secret1")), provisional));
  EXPECT_EQ(provisional.Kon, 3);
  EXPECT_EQ(window->State().KonCount, 1);  // the account's hands (none) and the first deal
}

// Takes the addresses the window hands to the system's browser.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void Open(const QUrl& url) { urls << url; }
};

TEST_F(MainWindowOnlineTest, TheMenuSignalsNewsAndChatUntilTheyAreOpened) {
  std::ofstream(InRoot("data") + "/news.txt", std::ios::binary) << "One\nTwo\nThree\n";  // news item 3
  std::filesystem::create_directories(paths_.parentFolder);
  ASSERT_TRUE(WriteNewsFile(paths_, 2));
  RecordSubmission row = ChatMessageRow(1, {"Lev", "1-001", "Omsk", 'M'}, "10:00_01.01.2027_Corvane", "hi all");
  ASSERT_GE(NumberAnswer(Exchange(SubmitRecordCall(row))), 0);
  row = ChatMessageRow(2, {"Lev", "1-001", "Omsk", 'M'}, "10:01_01.01.2027_Corvane", "anyone here");
  ASSERT_GE(NumberAnswer(Exchange(SubmitRecordCall(row))), 0);

  auto window = OpenWindow(paths_, Base() + QStringLiteral("/paths.txt"));
  QTest::keyClick(window.get(), Qt::Key_Space);
  ASSERT_EQ(window->CurrentScreen(), Screen::Menu);
  ASSERT_TRUE(WaitFor([&] { return window->NewsChat().NewsFlagged() && window->NewsChat().ChatFlagged(); }, 15000))
      << window->Services().Addresses().news.toString().toStdString() << " news " << window->NewsChat().NewsFlagged()
      << " chat " << window->NewsChat().ChatFlagged() << " seen " << ReadNewsFile(paths_);
  EXPECT_TRUE(window->NewsSignal()->isVisible());
  EXPECT_TRUE(window->ChatSignal()->isVisible());
  EXPECT_EQ(window->NewsSignal()->toolTip(), QStringLiteral("Zel News!"));
  EXPECT_EQ(window->ChatSignal()->toolTip(), QStringLiteral("Zel Chat!"));

  UrlCatcher browser;
  QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "Open");
  QTest::mouseClick(window->NewsSignal(), Qt::LeftButton);
  QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
  ASSERT_EQ(browser.urls.size(), 1);
  EXPECT_EQ(browser.urls[0], window->Services().Addresses().news);
  EXPECT_EQ(ReadNewsFile(paths_), 3);
  EXPECT_FALSE(window->NewsChat().NewsFlagged());

  // The chat signal opens the chat window with the two lines; closing it stops the signal.
  AnswerNextModal<TFormChat>([](TFormChat* chat) {
    EXPECT_TRUE(WaitFor([&] { return !chat->Waiting(); }));
    EXPECT_EQ(chat->Messages()->count(), 2);
    chat->accept();
  });
  QTest::mouseClick(window->ChatSignal(), Qt::LeftButton);
  EXPECT_FALSE(window->NewsChat().ChatFlagged());
  EXPECT_EQ(LoadChatFile(paths_).LastSeen, 2);
  window.reset();
}

// Repaints of the menu clock while the start-up requests wait on a service that never answers.
class MainWindowResponsiveness : public test::TempRoot {};

TEST_F(MainWindowResponsiveness, TheMenuClockRepaintsWhileARequestWaits) {
  test::FakeService silent;
  auto window = OpenWindow(paths_, silent.Base() + QStringLiteral("/paths.txt"));
  QTest::keyClick(window.get(), Qt::Key_Space);
  ASSERT_EQ(window->CurrentScreen(), Screen::Menu);

  struct ClockWatch : QObject {
    QRect clock;
    QElapsedTimer since;
    qint64 last = -1, longest = 0;
    int repaints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && static_cast<QPaintEvent*>(e)->rect().intersects(clock)) {
        const qint64 now = since.elapsed();
        if (last >= 0) longest = std::max(longest, now - last);
        last = now;
        ++repaints;
      }
      return false;
    }
  } watch;
  watch.clock = window->Clocks().DigitalArea().united(window->Clocks().PictureArea());
  watch.since.start();
  window->installEventFilter(&watch);
  ASSERT_GT(window->Services().Running(), 0);  // the directory request is waiting
  QElapsedTimer waited;
  waited.start();
  while (window->Services().Running() > 0 && waited.elapsed() < 20000) QTest::qWait(5);
  window->removeEventFilter(&watch);
  EXPECT_EQ(window->Services().Running(), 0);  // the time-out ended it
  EXPECT_GT(watch.repaints, 1);
  std::printf("menu clock while a request waited %lld ms: %d repaints, longest gap %lld ms\n",
              static_cast<long long>(waited.elapsed()), watch.repaints, static_cast<long long>(watch.longest));
  window.reset();
}

}  // namespace
}  // namespace corvane

#include "main_window_online_test.moc"
