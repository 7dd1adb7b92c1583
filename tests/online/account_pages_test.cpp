// The account window's pages against a fresh corvane-service: the results, the rating top ten
// and its President, the profile texts saved and read back in Cyrillic, the photo chosen,
// uploaded and shown, and the messages when the photo does not fit or the upload fails.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "online/account_pages.h"
#include "online/account_window.h"
#include "online/profile_window.h"
#include "online/world_top_window.h"
#include "tests/online/service_fixture.h"

namespace corvane {
namespace {

using test::WaitFor;

// Runs the account window, the profile editor and their pages against a live service from
// test::LiveService, with WaitFor pumping events until a page stops waiting or a callback fires.
// SignIn registers a nick with a fixed password and a Cyrillic city through a direct Exchange,
// then signs the OnlineAccount in and waits for its answer. Picture writes a solid image of a
// chosen size and format into the temporary root for the photo checks. Pages are compared with
// what direct service calls and second clients read, while FakeService and a dead base make
// uploads and saves fail.
class AccountPagesTest : public test::LiveService {
 protected:
  // A registered player, signed in with all the reads after the sign-in done.
  void SignIn(OnlineAccount& account, const char* nick, char sex = 'M') {
    // Starts from the signed-out defaults, so every field not set here has a known value.
    TZelUser user = OnlineAccount::SignedOutDefaults();
    user.Nick = nick;
    user.Pw = "pass12";
    user.City = "Тверь";
    user.EMail = "t@v.r";
    user.Sex = sex;
    // Registration goes straight to the service; 0 is the success code.
    ASSERT_EQ(RegisterUserResult(Exchange(RegisterUserCall(user))), 0);
    bool done = false, ok = false;
    account.SignIn(nick, "pass12", [&](bool signedIn) {
      ok = signedIn;
      done = true;
    });
    ASSERT_TRUE(WaitFor([&] { return done; }));
    ASSERT_TRUE(ok);
  }
  QString Picture(const char* name, QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    // The red level of 200 is checked again after the photo comes back from the service.
    image.fill(QColor(200, 40, 40));
    const QString file = QString::fromStdString(InRoot(name));
    EXPECT_TRUE(image.save(file, format));
    return file;
  }
};

TEST_F(AccountPagesTest, ResultsTopTenAndPresidentShowWhatTheServiceKeeps) {
  OnlineAccount account(*link_, paths_);
  SignIn(account, "Ivan");
  TFormAccount window(account, 0);
  window.show();
  const QStringList tabs = [&] {
    QStringList t;
    for (int k = 0; k < window.Pages()->count(); ++k) t << window.Pages()->tabText(k);
    return t;
  }();
  // The tabs must appear in exactly this order.
  EXPECT_EQ(tabs, (QStringList{QStringLiteral("My account"), QStringLiteral("My results"), QStringLiteral("Top 10"),
                               QStringLiteral("About me"), QStringLiteral("President")}));
  ResultsPage& results = *window.Results();
  EXPECT_EQ(results.Value(0)->text(), QStringLiteral("Corvane"));
  EXPECT_EQ(results.Value(1)->text(), QStringLiteral("Ivan"));
  EXPECT_EQ(results.Value(2)->text(), TopRatingText(account.Game().Rating));
  EXPECT_EQ(results.Value(4)->text(), QStringLiteral("0"));  // no games yet

  // The standing changes on the service; the page shows it after its refresh button.
  TZelGame played = account.Game();
  played.Kon = 7;
  played.Best = 120;
  played.Score = 55;
  // The standing is changed by a direct service call, so the page only learns of it through its
  // refresh button.
  ASSERT_TRUE(MarkerOkAnswer(Exchange(SaveGameCall("Ivan", "pass12", played))));
  QTest::mouseClick(results.RefreshButton(), Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return !results.Waiting(); }));
  EXPECT_EQ(results.Value(4)->text(), QStringLiteral("7"));
  EXPECT_EQ(results.Value(5)->text(), QStringLiteral("120"));
  EXPECT_EQ(results.Value(8)->text(), QStringLiteral("55"));

  TopPage& top = *window.Top();
  QTest::mouseClick(top.RefreshButton(), Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return !top.Waiting(); }));
  ASSERT_FALSE(account.TopList().empty());
  ASSERT_NE(top.Rows()->item(0, 1), nullptr);
  EXPECT_EQ(top.Rows()->item(0, 1)->text(), QString::fromStdString(account.TopList().front().Nick));
  EXPECT_EQ(top.Rows()->item(0, 4)->text(), TopRatingText(account.TopList().front().Rating));
  // The President page always holds 12 rows here.
  EXPECT_EQ(window.President()->Rows()->count(), 12);

  // Signed out the results are hidden again.
  account.SignOut();
  // Signing out empties the values shown on the results page.
  EXPECT_TRUE(results.Value(1)->text().isEmpty());
}

TEST_F(AccountPagesTest, ProfileTextsAreSavedAndReadBackInCyrillic) {
  OnlineAccount account(*link_, paths_);
  SignIn(account, "Olga", 'W');
  TFormProfile editor(account, 1);
  editor.show();
  // The update button starts disabled while nothing has been edited.
  EXPECT_FALSE(editor.UpdateButton()->isEnabled());
  editor.Field(Name1)->setText(QStringLiteral("Ольга "));
  // Moves the cursor to the end, so that Backspace removes the trailing space and Name1 is
  // expected to be saved as "Ольга".
  editor.Field(Name1)->end(false);
  QTest::keyClick(editor.Field(Name1), Qt::Key_Backspace);  // an edit by the keyboard
  ASSERT_TRUE(editor.UpdateButton()->isEnabled());
  editor.Field(About)->setText(QStringLiteral("a$b~c Ёжик"));
  editor.Field(WebSite)->setText(QStringLiteral("https://example.org/ольга"));
  QTest::mouseClick(editor.UpdateButton(), Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return !editor.Waiting(); }));
  EXPECT_FALSE(editor.UpdateButton()->isEnabled());
  EXPECT_EQ(account.User().Info.Field[Name1], "Ольга");
  // "$" and "~" become spaces on save, both in the account and in the editor's field.
  EXPECT_EQ(account.User().Info.Field[About], "a b c Ёжик");
  EXPECT_EQ(editor.Field(About)->text(), QStringLiteral("a b c Ёжик"));

  // A second client reads the same texts from the service.
  const auto read = ReadInfoAnswer(Exchange(ReadInfoCall("Olga")));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Field[Name1], "Ольга");
  EXPECT_EQ(read->Field[About], "a b c Ёжик");
  EXPECT_EQ(read->Field[WebSite], "https://example.org/ольга");
  // Skype was not edited, so the service keeps the account's own value.
  EXPECT_EQ(read->Field[Skype], account.User().Info.Field[Skype]);
}

TEST_F(AccountPagesTest, APhotoIsCheckedUploadedAndShown) {
  OnlineAccount account(*link_, paths_);
  SignIn(account, "Pavel");
  // A freshly registered player has no photo.
  EXPECT_TRUE(account.Photo(1).isNull());
  TFormAccount window(account, 0);
  window.show();
  // The default face is captured so the uploaded photo can be told apart from it.
  const QImage defaultFace = window.About()->Photo()->pixmap().toImage();

  TFormProfile editor(account, 0);
  editor.show();
  struct Case {
    const char* file;
    QSize size;
    const char* format;
  } refused[] = {{"tall.jpg", QSize(200, 251), "JPG"}, {"photo.png", QSize(200, 250), "PNG"}};
  for (const Case& c : refused) {
    test::Messages messages;
    // The refused photo is not taken, so the upload button stays disabled.
    EXPECT_FALSE(editor.ChoosePhoto(Picture(c.file, c.size, c.format))) << c.file;
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("The photo must be in jpg format 200x250 pixels in size!")});
    EXPECT_FALSE(editor.UploadButton()->isEnabled());
  }
  // Exactly 200x250 pixels in JPG format is accepted.
  EXPECT_TRUE(editor.ChoosePhoto(Picture("me.jpg", QSize(200, 250), "JPG")));
  ASSERT_TRUE(editor.UploadButton()->isEnabled());
  // Collects any messages shown during the upload; a successful upload must show none.
  test::Messages none;
  QTest::mouseClick(editor.UploadButton(), Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return !editor.Waiting(); }));
  EXPECT_TRUE(none.texts.isEmpty());
  EXPECT_FALSE(editor.UploadButton()->isEnabled());
  ASSERT_FALSE(account.Photo(1).isNull());
  EXPECT_EQ(account.Photo(1).size(), QSize(200, 250));
  // The "About me" page shows the photo read back instead of the default face.
  const QImage shown = window.About()->Photo()->pixmap().toImage();
  EXPECT_EQ(shown.size(), QSize(200, 250));
  EXPECT_NE(shown, defaultFace);
  // The middle pixel's red must be within 12 of 200, which leaves room for JPEG loss.
  EXPECT_LT(qAbs(qRed(shown.pixel(100, 125)) - 200), 12);

  // A later client loads the same photo.
  OnlineAccount other(*link_, paths_);
  // The second client only sets the nick before it loads the avatar.
  other.EditUser().Nick = "Pavel";
  bool loaded = false;
  other.LoadAvatar(1, [&] { loaded = true; });
  ASSERT_TRUE(WaitFor([&] { return loaded; }));
  EXPECT_EQ(other.Photo(1).size(), QSize(200, 250));
}

TEST_F(AccountPagesTest, AFailedUploadSaysSoAndKeepsTheChosenPhoto) {
  OnlineAccount account(*link_, paths_);
  SignIn(account, "Vera", 'W');
  struct Case {
    const char* what;
    QString base;
  };
  // Answers every request with status 500 and a short body.
  test::FakeService garbage(QByteArrayLiteral("HTTP/1.1 500 Oops\r\nContent-Length: 3\r\n\r\nxyz"));
  const Case cases[] = {{"dead", test::DeadBase()}, {"garbage", garbage.Base()}};
  for (const Case& c : cases) {
    ServiceLink broken(DefaultServiceAddresses(c.base));
    // A 1500 ms timeout keeps the dead-base case short.
    broken.SetTimeout(1500);
    OnlineAccount offline(broken, paths_);
    // The failing client works with the signed-in user's data.
    offline.EditUser() = account.User();
    TFormProfile editor(offline, 0);
    editor.show();
    ASSERT_TRUE(editor.ChoosePhoto(Picture("ok.jpg", QSize(200, 250), "JPG")));
    test::Messages messages;
    QTest::mouseClick(editor.UploadButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !messages.texts.isEmpty(); })) << c.what;
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Failed to upload photo to server!")}) << c.what;
    // After the failure the chosen photo stays ready, so the upload can be tried again.
    EXPECT_TRUE(editor.UploadButton()->isEnabled()) << c.what;
    EXPECT_TRUE(offline.Photo(1).isNull()) << c.what;
    // A failed save says nothing and leaves its button on.
    QTest::keyClicks(editor.Field(Name2), QStringLiteral("X"));
    QTest::mouseClick(editor.UpdateButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !editor.Waiting(); })) << c.what;
    EXPECT_TRUE(editor.UpdateButton()->isEnabled()) << c.what;
    // The failed save adds no second message.
    EXPECT_EQ(messages.texts.size(), 1) << c.what;
  }
  // The photo of the service is untouched.
  bool loaded = false;
  account.LoadAvatar(1, [&] { loaded = true; });
  ASSERT_TRUE(WaitFor([&] { return loaded; }));
  // Neither failed upload reached the service, so the player still has no photo there.
  EXPECT_TRUE(account.Photo(1).isNull());
}

}  // namespace
}  // namespace corvane
