// The chat and the news against a fresh corvane-service: lines sent by one client and read by a
// second, the news signal after a news change, the chat file, and the same flows with the
// service stopped or answering garbage.
#include <gtest/gtest.h>

#include <QTest>

#include <fstream>

#include "engine/file_io.h"
#include "online/chat_window.h"
#include "online/news_chat_watch.h"
#include "online/news_file.h"
#include "tests/online/service_fixture.h"

namespace corvane {
namespace {

using test::WaitFor;

// The texts of the list's rows: the head line and the message.
QStringList Lines(const TFormChat& window) {
  QStringList lines;
  for (int k = 0; k < window.Messages()->count(); ++k) {
    QWidget* row = window.Messages()->itemWidget(window.Messages()->item(k));
    QStringList texts;
    for (const QLabel* label : row->findChildren<QLabel*>()) {
      if (!label->text().isEmpty()) texts << label->text();
    }
    lines << texts.join(QLatin1Char('|'));
  }
  return lines;
}

QString MessageText(const TFormChat& window, int k) {
  QWidget* row = window.Messages()->itemWidget(window.Messages()->item(k));
  return row->findChild<QLabel*>(QStringLiteral("ChatText"))->text();
}

class ChatTest : public test::LiveService {
 protected:
  // A second player: own game folders, own link to the same service.
  struct Client {
    GamePaths paths;
    Settings settings;
    std::unique_ptr<ServiceLink> link;
    std::unique_ptr<NewsChatWatch> watch;
  };
  Client MakeClient(const std::string& folder, const QString& base, const char* nick, const char* city) {
    Client c;
    c.paths = GamePaths{InRoot(folder + "/Vesk"), InRoot(folder)};
    std::filesystem::create_directories(c.paths.gameFolder);
    c.settings.TopTenName = Utf8ToCp1251Lossy(nick);
    c.settings.City = Utf8ToCp1251Lossy(city);
    c.settings.CountryCode = "1-001";
    c.link = std::make_unique<ServiceLink>(DefaultServiceAddresses(base));
    c.link->SetTimeout(1500);
    c.watch = std::make_unique<NewsChatWatch>(*c.link, c.paths);
    return c;
  }
  bool Check(NewsChatWatch& watch, bool news) {
    bool done = false, fresh = false;
    auto answer = [&](bool f) {
      fresh = f;
      done = true;
    };
    if (news) {
      watch.CheckNews(answer);
    } else {
      watch.CheckChat(answer);
    }
    EXPECT_TRUE(WaitFor([&] { return done; }));
    return fresh;
  }
  void WriteNews(const std::string& text) {
    std::ofstream(InRoot("data") + "/news.txt", std::ios::binary | std::ios::trunc) << text;
  }
};

TEST_F(ChatTest, LinesSentByOneClientAreReadByASecond) {
  Client anna = MakeClient("anna", Base(), "Anna", "Kazan");
  Client boris = MakeClient("boris", Base(), "Борис", "Омск");
  // A missing chat file is created with its defaults.
  EXPECT_FALSE(Check(*boris.watch, false));
  EXPECT_EQ(ReadWholeFile(boris.paths.InParent(kChatFileName)).value_or(""), "1\r\n0\r\n0\r\n");

  test::Messages messages;  // none expected; a message box would stop the flow
  TFormChat window(*anna.link, anna.settings, *anna.watch);
  window.show();
  ASSERT_TRUE(WaitFor([&] { return !window.Waiting(); }));
  ASSERT_TRUE(window.Entry()->isEnabled());
  for (const char* line : {"first line", "hello #2 world"}) {
    QTest::keyClicks(window.Entry(), QString::fromUtf8(line));
    QTest::keyClick(window.Entry(), Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !window.Waiting() && window.Entry()->text().isEmpty(); }, 10000))
        << line << " " << messages.texts.join(QLatin1Char('|')).toStdString();
    // The entry waits for the window's tick before the next message.
    EXPECT_FALSE(window.Entry()->isEnabled());
    window.Tick();
    ASSERT_TRUE(WaitFor([&] { return !window.Waiting(); }));
  }
  EXPECT_EQ(anna.watch->Chat().LastSeen, 2);
  EXPECT_EQ(ReadWholeFile(anna.paths.InParent(kChatFileName)).value_or(""), "2\r\n0\r\n0\r\n");

  // The second client's check flags the news of the chat, and its window shows both lines,
  // the newest first, with "_" shown as a space and "#" sent as "_".
  EXPECT_TRUE(Check(*boris.watch, false));
  EXPECT_TRUE(boris.watch->ChatFlagged());
  ASSERT_TRUE(boris.watch->ChatOpened());
  EXPECT_EQ(ReadWholeFile(boris.paths.InParent(kChatFileName)).value_or(""), "2\r\n0\r\n0\r\n");
  TFormChat seen(*boris.link, boris.settings, *boris.watch);
  seen.show();
  ASSERT_TRUE(WaitFor([&] { return !seen.Waiting() && seen.Messages()->count() == 2; }));
  EXPECT_EQ(MessageText(seen, 0), QStringLiteral("hello  2 world"));
  EXPECT_EQ(MessageText(seen, 1), QStringLiteral("first line"));
  EXPECT_TRUE(Lines(seen)[0].contains(QStringLiteral("Anna"))) << Lines(seen)[0].toStdString();
  EXPECT_TRUE(Lines(seen)[0].contains(QStringLiteral("Kazan")));
  EXPECT_TRUE(Lines(seen)[0].startsWith(QStringLiteral("2.")));

  // Boris answers in Cyrillic; with "Last message at the bottom" the newest is the last row.
  seen.Entry()->setText(QStringLiteral("Привет всем"));
  QTest::mouseClick(seen.SendButton(), Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return !seen.Waiting() && seen.Messages()->count() == 3; }));
  seen.BottomBox()->click();
  EXPECT_FALSE(seen.BottomBox()->isEnabled());
  EXPECT_EQ(MessageText(seen, 2), QStringLiteral("Привет всем"));
  EXPECT_TRUE(Lines(seen)[2].contains(QStringLiteral("Борис")));
  EXPECT_EQ(ReadWholeFile(boris.paths.InParent(kChatFileName)).value_or(""), "3\r\n1\r\n0\r\n");
  EXPECT_FALSE(Check(*boris.watch, false));
  EXPECT_TRUE(Check(*anna.watch, false));
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(ChatTest, TheEntryWaitsForAPassportThatChecks) {
  Client nobody = MakeClient("nobody", Base(), "x", "Kazan");
  TFormChat window(*nobody.link, nobody.settings, *nobody.watch);
  window.show();
  EXPECT_FALSE(window.PassportAllows());
  EXPECT_FALSE(window.Entry()->isEnabled());
  window.Tick();
  EXPECT_FALSE(window.Entry()->isEnabled());
}

TEST_F(ChatTest, ANewsChangeRaisesTheSignalUntilTheNewsIsOpened) {
  Client c = MakeClient("news", Base(), "Anna", "Kazan");
  EXPECT_FALSE(Check(*c.watch, true));  // no news document at all
  // The service numbers its news by the items of its news file.
  WriteNews("First item\nSecond item\nThird item\n");
  ASSERT_TRUE(WriteNewsFile(c.paths, 2));
  EXPECT_TRUE(Check(*c.watch, true));
  ASSERT_TRUE(c.watch->NewsOpened());
  EXPECT_EQ(ReadNewsFile(c.paths), 3);
  EXPECT_FALSE(c.watch->NewsFlagged());
  EXPECT_FALSE(Check(*c.watch, true));
  WriteNews("First item\nSecond item\nThird item\nFourth item\n");
  EXPECT_TRUE(Check(*c.watch, true));
}

TEST_F(ChatTest, AStoppedOrBrokenServiceShowsItsMessagesAndLosesNothing) {
  test::FakeService garbage(QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n%$#@!~~~*"));
  test::FakeService silent;
  const QString bases[] = {test::DeadBase(), garbage.Base(), silent.Base()};
  for (const QString& base : bases) {
    const bool readsGarbage = base == garbage.Base();
    Client c = MakeClient("broken", base, "Anna", "Kazan");
    ASSERT_TRUE(SaveChatFile(c.paths, ChatFile{5, true, false}));
    ASSERT_TRUE(WriteNewsFile(c.paths, 4));
    EXPECT_FALSE(Check(*c.watch, false)) << base.toStdString();
    EXPECT_FALSE(Check(*c.watch, true)) << base.toStdString();
    // Opening after failed reads keeps what was seen.
    c.watch->ChatOpened();
    c.watch->NewsOpened();
    EXPECT_EQ(ReadWholeFile(c.paths.InParent(kChatFileName)).value_or(""), "5\r\n1\r\n0\r\n");
    EXPECT_EQ(ReadNewsFile(c.paths), 4);

    TFormChat window(*c.link, c.settings, *c.watch);
    window.show();
    ASSERT_TRUE(WaitFor([&] { return !window.Waiting(); }));
    // Garbage reads as an empty list; no answer at all is "No Connect".
    EXPECT_EQ(window.Status()->text(), readsGarbage ? QString() : QStringLiteral("No Connect")) << base.toStdString();
    QTest::keyClicks(window.Entry(), QStringLiteral("kept text"));
    test::Messages messages;
    QTest::keyClick(window.Entry(), Qt::Key_Return);
    EXPECT_TRUE(window.Waiting() || !messages.texts.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return !window.Waiting() && !messages.texts.isEmpty(); })) << base.toStdString();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Unable to send a message!")});
    EXPECT_EQ(window.Entry()->text(), QStringLiteral("kept text"));
    EXPECT_TRUE(window.Entry()->isEnabled());
    EXPECT_EQ(window.Messages()->count(), 0);
    EXPECT_EQ(ReadWholeFile(c.paths.InParent(kChatFileName)).value_or(""), "5\r\n1\r\n0\r\n");
  }
}

}  // namespace
}  // namespace corvane
