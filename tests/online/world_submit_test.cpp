// The world top-ten submission after a full local game: the place from a fresh service, and
// the message with "Send" still on when the service is away.
#include <gtest/gtest.h>

#include <QTest>

#include "online/world_stats_window.h"
#include "online/world_submit_window.h"
#include "tests/online/service_fixture.h"

namespace corvane {
namespace {

class WorldSubmitTest : public test::LiveService {};

TEST_F(WorldSubmitTest, SendShowsThePlaceOnceAndAFailureKeepsSendOn) {
  Settings settings;
  settings.TopTenName = "Nina";
  settings.City = "Omsk";
  TFormWorldSubmit window(*link_, settings, 42);
  window.show();
  ASSERT_TRUE(window.SendButton()->isEnabled());
  QTest::mouseClick(window.SendButton(), Qt::LeftButton);
  ASSERT_TRUE(test::WaitFor([&] { return window.Place() >= 0; }));
  EXPECT_EQ(window.Place(), 1);
  EXPECT_EQ(window.PlaceLabel()->text(), QStringLiteral("Your place: 1"));
  EXPECT_FALSE(window.SendButton()->isEnabled());
  const auto rows = ReadRecordsAnswer(Exchange(ReadRecordsCall(kGameId)), kGameId);
  ASSERT_TRUE(rows && rows->size() == 1u);
  EXPECT_EQ(rows->front().Score, 42);
  EXPECT_EQ(rows->front().Nick, "Nina");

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
  QTest::mouseClick(window.LikeButton(), Qt::LeftButton);
  ASSERT_TRUE(test::WaitFor([&] { return settings.LikeSent; }));
  EXPECT_EQ(window.Value(2)->text(), QStringLiteral("1"));
  EXPECT_EQ(window.Value(3)->text(), QStringLiteral("Rita"));
  EXPECT_FALSE(window.LikeButton()->isEnabled());
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(ReadStatsAnswer(Exchange(ReadStatsCall()))->Stat4, "Rita");

  ServiceLink dead(DefaultServiceAddresses(test::DeadBase()));
  TFormWorldStats away(dead, settings, {});
  ASSERT_TRUE(test::WaitFor([&] { return away.Loaded(); }));
  EXPECT_EQ(away.Value(0)->text(), QStringLiteral("No Connect"));
  EXPECT_FALSE(away.LikeButton()->isEnabled());  // liked already
}

}  // namespace
}  // namespace corvane
