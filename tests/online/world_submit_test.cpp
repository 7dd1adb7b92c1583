// The world top-ten submission after a full local game: the place from a fresh service, and
// the message with "Send" still on when the service is away.
#include <gtest/gtest.h>

#include <QTest>

#include "online/world_stats_window.h"
#include "online/world_submit_window.h"
#include "online/world_top_window.h"
#include "engine/club_file.h"
#include "engine/club_store.h"
#include "tests/online/service_fixture.h"

namespace corvane {
namespace {

// Takes link_, Exchange, Base and paths_ from the live-service fixture.
class WorldSubmitTest : public test::LiveService {};

// On a fresh service a score of 42 takes place 1, and Send turns off so the same result cannot go
// twice; the stored record carries that score and TopTenName.
TEST_F(WorldSubmitTest, SendShowsThePlaceOnceAndAFailureKeepsSendOn) {
  Settings settings;
  settings.TopTenName = "Nina";
  settings.City = "Omsk";
  TFormWorldSubmit window(*link_, settings, 42);
  window.show();
  ASSERT_TRUE(window.SendButton()->isEnabled());
  QTest::mouseClick(window.SendButton(), Qt::LeftButton);
  // WaitFor returns false on timeout, so ASSERT stops the test before Place() is read.
  ASSERT_TRUE(test::WaitFor([&] { return window.Place() >= 0; }));
  EXPECT_EQ(window.Place(), 1);
  EXPECT_EQ(window.PlaceLabel()->text(), QStringLiteral("Your place: 1"));
  EXPECT_FALSE(window.SendButton()->isEnabled());
  const auto rows = ReadRecordsAnswer(Exchange(ReadRecordsCall(kGameId)), kGameId);
  ASSERT_TRUE(rows && rows->size() == 1u);
  EXPECT_EQ(rows->front().Score, 42);
  EXPECT_EQ(rows->front().Nick, "Nina");

  // DeadBase gives an address where nothing answers: the message is shown, Send stays on for
  // another try, and the place stays -1.
  ServiceLink dead(DefaultServiceAddresses(test::DeadBase()));
  TFormWorldSubmit failing(dead, settings, 40);
  failing.show();
  test::Messages messages;
  QTest::mouseClick(failing.SendButton(), Qt::LeftButton);
  ASSERT_TRUE(test::WaitFor([&] { return !messages.texts.isEmpty(); }));
  EXPECT_EQ(messages.texts.front(), QStringLiteral("Unable to write the result of the game!"));
  EXPECT_TRUE(failing.SendButton()->isEnabled());
  EXPECT_EQ(failing.Place(), -1);

  // An "Incognito"-like nick that fails the check keeps "Send" off.
  settings.TopTenName = "N";
  TFormWorldSubmit refused(*link_, settings, 40);
  EXPECT_FALSE(refused.SendButton()->isEnabled());
}

TEST_F(WorldSubmitTest, StatisticsShowTheCountersAndALikeCountsOnce) {
  // Sets the counters beforehand; the window shows the first as Value(0) and the 30, 1 and 12 as
  // Value(4) to Value(6), while the like count in Value(2) starts at 0.
  ASSERT_TRUE(AcknowledgedAnswer(Exchange(SaveStats12Call(true))));
  ASSERT_TRUE(AcknowledgedAnswer(Exchange(SaveStatsRCall({30, 1, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0}))));
  Settings settings;
  settings.LikeSent = false;
  settings.TopTenName = "Rita";
  int saved = 0;
  TFormWorldStats window(*link_, settings, [&] { ++saved; });
  window.show();
  ASSERT_TRUE(test::WaitFor([&] { return window.Loaded(); }));
  EXPECT_EQ(window.Value(0)->text(), QStringLiteral("1"));
  EXPECT_EQ(window.Value(2)->text(), QStringLiteral("0"));
  EXPECT_EQ(window.Value(4)->text(), QStringLiteral("30"));
  EXPECT_EQ(window.Value(5)->text(), QStringLiteral("1"));
  EXPECT_EQ(window.Value(6)->text(), QStringLiteral("12"));
  ASSERT_TRUE(window.LikeButton()->isEnabled());
  // A like raises Value(2) to 1, shows the nick in Value(3), sets settings.LikeSent and calls the
  // save callback exactly once; the service keeps the nick as Stat4.
  QTest::mouseClick(window.LikeButton(), Qt::LeftButton);
  ASSERT_TRUE(test::WaitFor([&] { return settings.LikeSent; }));
  EXPECT_EQ(window.Value(2)->text(), QStringLiteral("1"));
  EXPECT_EQ(window.Value(3)->text(), QStringLiteral("Rita"));
  EXPECT_FALSE(window.LikeButton()->isEnabled());
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(ReadStatsAnswer(Exchange(ReadStatsCall()))->Stat4, "Rita");

  // Every value reads "No Connect", and Like stays off because settings.LikeSent is already true
  // from the click above.
  ServiceLink dead(DefaultServiceAddresses(test::DeadBase()));
  TFormWorldStats away(dead, settings, {});
  ASSERT_TRUE(test::WaitFor([&] { return away.Loaded(); }));
  EXPECT_EQ(away.Value(0)->text(), QStringLiteral("No Connect"));
  EXPECT_FALSE(away.LikeButton()->isEnabled());  // liked already
}

// Rounds to three decimals with a comma, so 2.76666 gives "2,767"; -0.0001 rounds to zero and
// shows no minus sign.
TEST(WorldTopFormat, RatingsShowThreeDecimalsWithAComma) {
  const std::pair<double, const char*> cases[] = {
      {2.76666, "2,767"}, {5, "5,000"}, {5.1, "5,100"}, {-16.5666, "-16,567"}, {-0.0001, "0,000"}};
  for (const auto& [rating, text] : cases) EXPECT_EQ(TopRatingText(rating), QString::fromLatin1(text)) << rating;
}

TEST_F(WorldSubmitTest, TopTenCategoriesDrawTheirRowsAndNoConnectWhenAway) {
  for (const auto& [nick, score] : {std::pair{"Ann", 90}, {"Бор", 70}, {"Cat", 50}}) {
    // Three records with scores 90, 70 and 50 give category 3 three rows in falling score order.
    ASSERT_GE(NumberAnswer(Exchange(SubmitRecordCall({kGameId, nick, "Омск", "1-001", score, "W"}))), 1);
  }
  TZelUser u;
  u.Nick = "Lead";
  u.Pw = "secret1";
  u.City = "Kazan";
  u.Country1 = "Russia";
  u.Country2 = "1-001";
  ASSERT_EQ(RegisterUserResult(Exchange(RegisterUserCall(u))), 0);
  // The saved game's rating of 2.76666 later shows as "2,767" in the first row of category 1.
  TZelGame g;
  g.Kon = 3;
  g.Rating = 2.76666;
  ASSERT_TRUE(MarkerOkAnswer(Exchange(SaveGameCall("Lead", "secret1", g))));

  Settings settings;
  settings.TopTenName = "Cat";
  settings.City = "\xCE\xEC\xF1\xEA";  // "Омск" in code page 1251
  TFormWorldTop window(*link_, settings, paths_, "Lead", "Kazan");
  window.show();
  window.Choose(3);
  ASSERT_TRUE(test::WaitFor([&] { return !window.Waiting(); }));
  int drawn = 0;
  // Counts rows with a nick in column 3; unfilled rows have no item or an empty one.
  for (int r = 0; r < 10; ++r) drawn += window.Rows()->item(r, 3) && !window.Rows()->item(r, 3)->text().isEmpty();
  EXPECT_EQ(drawn, 3);
  EXPECT_EQ(window.Rows()->item(1, 3)->text(), QStringLiteral("Бор"));
  EXPECT_EQ(window.Rows()->item(1, 0)->text(), QStringLiteral("2."));
  EXPECT_EQ(window.Rows()->item(2, 5)->text(), QStringLiteral("50"));
  EXPECT_TRUE(window.Lower()->text().startsWith(QStringLiteral("Number of games: 3")));
  // TopTenName is "Cat", so the lower text carries that player's own line with place 3 and score
  // 50.
  EXPECT_TRUE(window.Lower()->text().contains(QStringLiteral("3. Cat  50"))) << window.Lower()->text().toStdString();

  window.Choose(1);
  ASSERT_TRUE(test::WaitFor([&] { return !window.Waiting(); }));
  ASSERT_TRUE(window.Rows()->item(0, 3));
  EXPECT_EQ(window.Rows()->item(0, 3)->text(), QStringLiteral("Lead"));
  EXPECT_EQ(window.Rows()->item(0, 5)->text(), QStringLiteral("2,767"));

  // With nothing answering, the first row and the lower text read "No Connect", and category
  // button 6 stays enabled.
  ServiceLink dead(DefaultServiceAddresses(test::DeadBase()));
  TFormWorldTop away(dead, settings, paths_, "", "");
  away.Choose(3);
  ASSERT_TRUE(test::WaitFor([&] { return !away.Waiting(); }));
  EXPECT_EQ(away.Rows()->item(0, 3)->text(), QStringLiteral("No Connect"));
  EXPECT_TRUE(away.Lower()->text().contains(QStringLiteral("No Connect")));
  EXPECT_TRUE(away.CategoryButton(6)->isEnabled());
}

// A tournament service stand-in that keeps each request's body and answers a top ten.
class TournamentStandIn {
 public:
  // Port 0 lets the system choose a free loopback port, and Base() builds the URL from it.
  TournamentStandIn() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, this] {
          // Bytes gather across readyRead calls until the blank line that ends the headers;
          // whatever follows is kept as the body, and the buffer is cleared for the next request.
          request_ += socket->readAll();
          const qsizetype head = request_.indexOf("\r\n\r\n");
          if (head < 0) return;
          bodies << QString::fromLatin1(request_.mid(head + 4));
          request_.clear();
          // Each request gets the same three rows, the middle one filled with "#", and the
          // connection is closed after the answer.
          const QByteArray list = "$1 Ann Omsk 1-001 W 120*$2 # # # M 0*$3 Bob Kazan 1-001 M 95*";
          socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(list.size()) +
                        "\r\n\r\n" + list);
          socket->disconnectFromHost();
        });
      }
    });
  }
  QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  QStringList bodies;

 private:
  QTcpServer server_;
  QByteArray request_;
};

// Category 2 comes from the account table, 4 from the Android table, 6 from the local club file
// and 5 from the local tournament server; for each, the first row's nick, place and value are
// checked.
TEST_F(WorldSubmitTest, EveryOtherCategoryDrawsItsTable) {
  ASSERT_GE(NumberAnswer(Exchange(SubmitRecordCall({kAccountTable, "Acc", "Kazan", "Russia", 40, "M"}))), 1);
  ASSERT_GE(NumberAnswer(Exchange(SubmitRecordCall({kAndroidTable, "Droid", "Perm", "Russia", 33, "W"}))), 1);
  // The local club of games against the computer: five records, the top ten from line 6.
  ASSERT_TRUE(PrepareGameFolder(paths_));
  ASSERT_EQ(UpdateClubFile(ClubPath(paths_, GameKind::Computer),
                           [](ClubLines& club) { InsertRecord(club, PlayerRecord{"Local", 1.5, 30, 77, ""}, true); }),
            ClubWrite::Written);

  TournamentStandIn tournament;
  ServiceAddresses addresses = DefaultServiceAddresses(Base());
  // Only the tournament address points at the local server; the others stay with the live service.
  addresses.tournament = DefaultServiceAddresses(tournament.Base()).tournament;
  ServiceLink link(addresses);
  Settings settings;
  TFormWorldTop window(link, settings, paths_, "Acc", "Kazan");
  window.show();
  // Returns an empty string for a missing item, so an empty cell compares equal to QString().
  const auto cell = [&](int row, int column) {
    const QTableWidgetItem* item = window.Rows()->item(row, column);
    return item ? item->text() : QString();
  };
  struct Case {
    int category;
    QString nick, where, value;
  } cases[] = {
      {2, QStringLiteral("Acc"), QStringLiteral("Kazan, Russia"), QStringLiteral("40")},
      {4, QStringLiteral("Droid"), QStringLiteral("Perm, Russia"), QStringLiteral("33")},
      {5, QStringLiteral("Ann"), QStringLiteral("Omsk"), QStringLiteral("120")},
      {6, QStringLiteral("Local"), QString(), QStringLiteral("77")},
  };
  for (const Case& c : cases) {
    window.Choose(c.category);
    ASSERT_TRUE(test::WaitFor([&] { return !window.Waiting(); })) << c.category;
    EXPECT_EQ(cell(0, 3), c.nick) << c.category;
    EXPECT_EQ(cell(0, 4), c.where) << c.category;
    EXPECT_EQ(cell(0, 5), c.value) << c.category;
    // The kind marks are enabled only in category 5.
    EXPECT_EQ(window.KindMark(1)->isEnabled(), c.category == 5) << c.category;
  }
  // Category 5 skips the "#" row; the marks choose the kind letter that is sent.
  window.Choose(5);
  ASSERT_TRUE(test::WaitFor([&] { return !window.Waiting(); }));
  EXPECT_EQ(cell(1, 3), QStringLiteral("Bob"));
  EXPECT_EQ(cell(2, 3), QString());
  // Clicking mark 1 sets the kind to 'r' and sends the request again, and the last body starts
  // with "top10r".
  window.KindMark(1)->click();
  ASSERT_TRUE(test::WaitFor([&] { return !window.Waiting(); }));
  EXPECT_EQ(window.Kind(), 'r');
  ASSERT_FALSE(tournament.bodies.isEmpty());
  EXPECT_TRUE(tournament.bodies.last().startsWith(QStringLiteral("top10r"))) << tournament.bodies.last().toStdString();
  // The marks do nothing in other categories.
  window.Choose(7);
  // Counts the bodies so far; clicking a mark in category 7 leaves both the kind and this count
  // unchanged.
  const int sent = static_cast<int>(tournament.bodies.size());
  window.KindMark(2)->click();
  EXPECT_EQ(window.Kind(), 'r');
  EXPECT_EQ(tournament.bodies.size(), sent);
  // Away: "No Connect" in category 5 too.
  ServiceLink dead(DefaultServiceAddresses(test::DeadBase()));
  TFormWorldTop away(dead, settings, paths_, "", "");
  away.Choose(5);
  ASSERT_TRUE(test::WaitFor([&] { return !away.Waiting(); }));
  EXPECT_EQ(away.Rows()->item(0, 3)->text(), QStringLiteral("No Connect"));
}

}  // namespace
}  // namespace corvane
