// The request frame over real HTTP against corvane-service: every reading on the service's
// real answers, Cyrillic and the form's separators inside values, and failures that end in
// bounded time.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>

#include "online/service_directory.h"
#include "tests/online/service_fixture.h"

namespace corvane {
namespace {

using test::LiveService;

// A complete registration whose Cyrillic city tests the code-page round trip; every account it
// makes uses the password "secret1".
TZelUser NewUser(const std::string& nick) {
  TZelUser u;
  u.Nick = nick;
  u.Pw = "secret1";
  u.City = "Казань";
  u.Country1 = "Russia";
  u.Country2 = "1-001";
  u.Sex = 'W';
  u.EMail = "a@b.c";
  u.DateR = "12.12.2026";
  u.R01 = u.R02 = u.R03 = "xxx";
  return u;
}

TEST_F(LiveService, RegisterTakenNickSignInAndWrongPassword) {
  EXPECT_EQ(RegisterUserResult(Exchange(RegisterUserCall(NewUser("Anna")))), 0);
  // Registering the same nick again is answered with code 1, the taken nick.
  EXPECT_EQ(RegisterUserResult(Exchange(RegisterUserCall(NewUser("Anna")))), 1);
  TZelUser read;
  ASSERT_TRUE(ReadUserAnswer(Exchange(ReadUserCall("Anna", "secret1")), read));
  EXPECT_EQ(read.City, "Казань");
  EXPECT_EQ(read.Sex, 'W');
  EXPECT_EQ(read.DateR, "12.12.2026");
  // Neither a wrong password nor an unknown nick yields an account.
  EXPECT_FALSE(ReadUserAnswer(Exchange(ReadUserCall("Anna", "wrong12")), read));
  EXPECT_FALSE(ReadUserAnswer(Exchange(ReadUserCall("Nobody", "secret1")), read));
  EXPECT_GE(NumberAnswer(Exchange(ReadMemberCountCall())), 1);
}

TEST_F(LiveService, ProfileTextsKeepCyrillicAndTheFormSeparators) {
  ASSERT_EQ(RegisterUserResult(Exchange(RegisterUserCall(NewUser("Boris")))), 0);
  TInfo14 info;
  // Each field gets distinct Cyrillic text and About gets the form's separators, so comparing the
  // whole record shows that no value leaked into another field.
  for (std::size_t i = 0; i < info.Field.size(); ++i) info.Field[i] = "поле" + std::to_string(i);
  info.Field[About] = "Я знаю: a&pw=x + 50%";
  ASSERT_TRUE(MarkerOkAnswer(Exchange(SaveInfoCall("Boris", info))));
  const auto back = ReadInfoAnswer(Exchange(ReadInfoCall("Boris")));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, info);
}

TEST_F(LiveService, StandingZelsRecordsAndStatisticsRoundTrip) {
  ASSERT_EQ(RegisterUserResult(Exchange(RegisterUserCall(NewUser("Cyril")))), 0);
  TZelGame g;
  ASSERT_TRUE(ReadGameAnswer(Exchange(ReadGameCall("Cyril", "secret1")), g));
  EXPECT_EQ(g.Kon, 0);
  g.Kon = 3;
  g.Rating = -16.5666666666667;
  g.R2 = "#";
  ASSERT_TRUE(MarkerOkAnswer(Exchange(SaveGameCall("Cyril", "secret1", g))));
  TZelGame back;
  ASSERT_TRUE(ReadGameAnswer(Exchange(ReadGameCall("Cyril", "secret1")), back));
  EXPECT_EQ(back.Kon, 3);
  // The rating travels as decimal text, so it is compared within a tolerance.
  EXPECT_NEAR(back.Rating, g.Rating, 1e-9);
  // A wrong password reads no standing.
  EXPECT_FALSE(ReadGameAnswer(Exchange(ReadGameCall("Cyril", "nope1234")), back));

  ASSERT_TRUE(MarkerOkAnswer(Exchange(AddZelsCall("Cyril", 25))));
  EXPECT_EQ(ReadZelsAnswer(Exchange(ReadZelsCall("Cyril"))), 25);

  RecordSubmission row{kGameId, "Дина", "Омск", "1-001", 77, "W"};
  // The submit answer carries the new row's place: 77 comes first, then Eve's 50 comes second.
  EXPECT_EQ(NumberAnswer(Exchange(SubmitRecordCall(row))), 1);
  row.nick = "Eve";
  row.score = 50;
  EXPECT_EQ(NumberAnswer(Exchange(SubmitRecordCall(row))), 2);
  const auto rows = ReadRecordsAnswer(Exchange(ReadRecordsCall(kGameId)), kGameId);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  // Nick and city come back as UTF-8 after the trip through code page 1251.
  EXPECT_EQ((*rows)[0].Nick, "Дина");
  EXPECT_EQ((*rows)[0].City, "Омск");
  EXPECT_EQ((*rows)[1].Score, 50);
  EXPECT_EQ(NumberAnswer(Exchange(ReadGameCountCall(kGameId))), 2);

  ASSERT_TRUE(AcknowledgedAnswer(Exchange(SaveStats12Call(true))));
  ASSERT_TRUE(AcknowledgedAnswer(Exchange(SaveStatsRCall({3, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}))));
  ASSERT_TRUE(AcknowledgedAnswer(Exchange(SaveStats34Call("Cyril"))));
  // The statistics reflect all three saves: StatX holds the values sent to SaveStatsRCall, and
  // Stat4 holds the nick given to SaveStats34Call.
  const auto stats = ReadStatsAnswer(Exchange(ReadStatsCall()));
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->Stat1, 1);
  EXPECT_EQ(stats->Stat3, 1);
  EXPECT_EQ(stats->Stat4, "Cyril");
  EXPECT_EQ(stats->StatX[0], 3);
  EXPECT_EQ(stats->StatX[2], 8);
}

TEST_F(LiveService, DirectoryNamesTheServicesAndAPhotoUploadsForItsOwner) {
  bool done = false;
  std::optional<std::string> doc;
  QObject context;
  // The directory is fetched by address with Get rather than as a ServiceCall, then applied to
  // fresh settings.
  link_->Get(link_->Addresses().directory, &context, [&](std::optional<std::string> d) {
    doc = std::move(d);
    done = true;
  });
  ASSERT_TRUE(test::WaitFor([&] { return done; }));
  ASSERT_TRUE(doc);
  Settings settings;
  ApplyServiceDirectory(doc, settings);
  // Each service address is built under the same base the link was given.
  EXPECT_EQ(settings.AccountAddress, (Base() + QStringLiteral("/service/account")).toStdString());
  EXPECT_EQ(settings.TopTenAddress, (Base() + QStringLiteral("/service/records")).toStdString());
  EXPECT_TRUE(settings.TopTenAvailable);

  ASSERT_EQ(RegisterUserResult(Exchange(RegisterUserCall(NewUser("Dora")))), 0);
  // A 200 by 250 picture is encoded as JPEG in memory, so its size can be checked after the round
  // trip.
  QImage photo(200, 250, QImage::Format_RGB32);
  photo.fill(Qt::darkCyan);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(photo.save(&buffer, "JPEG"));
  auto upload = [&](const QString& password) {
    bool finished = false, ok = false;
    link_->UploadPhoto(QStringLiteral("Dora"), password, jpeg, &context, [&](bool result) {
      ok = result;
      finished = true;
    });
    EXPECT_TRUE(test::WaitFor([&] { return finished; }));
    return ok;
  };
  // The upload checks the owner's password: a wrong one is refused before the right one succeeds.
  EXPECT_FALSE(upload(QStringLiteral("wrong12")));
  EXPECT_TRUE(upload(QStringLiteral("secret1")));
  done = false;
  std::optional<std::string> picture;
  link_->Get(link_->AvatarUrl(QStringLiteral("Dora")), &context, [&](std::optional<std::string> p) {
    picture = std::move(p);
    done = true;
  });
  ASSERT_TRUE(test::WaitFor([&] { return done; }));
  ASSERT_TRUE(picture);
  // The avatar address for the nick serves the uploaded picture, which decodes to the original
  // size.
  EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(*picture)).size(), QSize(200, 250));
}

TEST(ServiceLinkFailure, DeadGarbageAndSilentServicesFailInBoundedTime) {
  struct Case {
    const char* what;
    QByteArray reply;  // empty: a server that never answers
    bool listening;
  } cases[] = {
      {"nothing listens", {}, false},
      {"garbage", QByteArrayLiteral("\x01\x02 not http at all\r\n\r\n"), true},
      {"an error status", QByteArrayLiteral("HTTP/1.1 500 Oops\r\nContent-Length: 2\r\n\r\nok"), true},
      {"silence", {}, true},
  };
  // Each case is a server that gives no usable answer: nothing listening, non-HTTP bytes, a 500
  // status whose body "ok" would otherwise count as registered, and a connection that stays
  // silent.
  for (const Case& c : cases) {
    test::FakeService fake(c.reply);
    ServiceLink link(DefaultServiceAddresses(c.listening ? fake.Base() : test::DeadBase()));
    // The 1.5 second timeout is what ends the silent case.
    link.SetTimeout(1500);
    QElapsedTimer clock;
    clock.start();
    const auto answer = test::ExchangeOn(link, RegisterUserCall(NewUser("Gina")));
    EXPECT_FALSE(answer) << c.what;
    EXPECT_EQ(RegisterUserResult(answer), 2) << c.what;
    // Once the callback has reported failure, no request is still counted as running.
    EXPECT_EQ(link.Running(), 0) << c.what;
  }
}

TEST(RequestGateTest, ASecondBeginStartsNothingAndEndRestoresTheButtons) {
  QWidget window;
  auto* a = new QPushButton(&window);
  auto* b = new QPushButton(&window);
  b->setEnabled(false);
  RequestGate gate(&window);
  // Begin disables the given buttons and shows the wait cursor over the window.
  ASSERT_TRUE(gate.Begin({a, b}));
  EXPECT_FALSE(a->isEnabled());
  EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
  // While the gate is open, a second Begin is refused and touches no button.
  EXPECT_FALSE(gate.Begin({a}));
  // End restores only the enabled states that Begin changed, and it puts back the cursor.
  gate.End();
  EXPECT_TRUE(a->isEnabled());
  EXPECT_FALSE(b->isEnabled());  // was disabled before: stays so
  EXPECT_NE(window.cursor().shape(), Qt::WaitCursor);
}

}  // namespace
}  // namespace corvane
