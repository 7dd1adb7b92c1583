// Pictures of the online windows with data in them, for a look by eye: signs up a player on
// the service at the given address, fills the windows and saves each as a PNG.
// Usage: online_window_shots http://127.0.0.1:PORT LANGUAGE OUTPUT_FOLDER
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

#include "online/account_pages.h"
#include "online/account_window.h"
#include "online/chat_message.h"
#include "online/chat_window.h"
#include "online/profile_window.h"
#include "online/world_stats_window.h"
#include "online/world_submit_window.h"
#include "online/world_top_window.h"

using namespace corvane;

namespace {

// Runs Qt events in 10 ms steps until done() holds or 20 seconds pass; it returns in either case,
// so a window can be saved while it is still waiting.
void Wait(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 20000) QTest::qWait(10);
}

// Shows the window and runs 300 ms of events so it can lay out and paint before the grab; the file
// path is printed to stdout for the caller.
void Save(QWidget& window, const QString& file) {
  window.show();
  QTest::qWait(300);
  window.grab().save(file);
  std::printf("%s\n", qPrintable(file));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Fewer than three arguments end the run with exit code 2.
  if (argc < 4) return 2;
  const QString base = QString::fromLocal8Bit(argv[1]);
  // atoi gives 0 for text that is not a number; 1 picks the Cyrillic samples below, and any other
  // value picks the English ones.
  const int language = std::atoi(argv[2]);
  const QString folder = QString::fromLocal8Bit(argv[3]);
  QDir().mkpath(folder);
  ServiceLink link(DefaultServiceAddresses(base));
  // The first path is a Vesk folder under the output folder and the second is the output folder
  // itself, so files written by the account stay beside the pictures.
  const GamePaths paths{(folder + QStringLiteral("/Vesk")).toStdString(), folder.toStdString()};

  OnlineAccount account(link, paths);
  TZelUser user = OnlineAccount::SignedOutDefaults();
  // The nick carries the language number, so runs in each language keep separate accounts.
  user.Nick = "Shot" + std::to_string(language);
  user.Pw = "secret1";
  user.City = language == 1 ? "Новосибирск" : "Edinburgh";
  user.Country2 = "1-048";
  user.Country1 = "United_Kingdom";
  user.EMail = "shot@example.org";
  int code = -1;
  // Register reports its code through the callback, and -1 marks that no answer has come yet; on
  // code 1 the program signs in with the same nick and password, so the windows below show a
  // signed-in account either way.
  account.Register(user, false, [&](int c) { code = c; });
  Wait([&] { return code >= 0; });
  if (code == 1) {
    bool done = false;
    account.SignIn(user.Nick, user.Pw, [&](bool) { done = true; });
    Wait([&] { return done; });
  }
  const QString tag = QString::number(language);
  {
    // A profile and a photo to show.
    TInfo14 info;
    info.Field = {language == 1 ? "Пётр" : "Peter", "Smith", language == 1 ? "Играю по вечерам" : "I play in the evenings",
                  "+44 131 000", "shot@example.org", "https://example.org", "shot.skype", "ok.ru/shot", "vk.com/shot",
                  "@shot", "facebook.com/shot", "@shot_tw", "@shot_in", "youtube.com/@shot"};
    bool saved = false;
    // The profile text, the photo and the lists are each awaited in turn, so the profile window
    // finds them all on the service.
    account.SaveInfo(info, [&](bool) { saved = true; });
    Wait([&] { return saved; });
    QImage photo(200, 250, QImage::Format_RGB32);
    photo.fill(QColor(90, 130, 190));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The photo is a plain 200×250 fill encoded as JPEG in memory, so no file is needed.
    photo.save(&buffer, "JPG");
    bool uploaded = false;
    account.UploadPhoto(jpeg, [&](bool) { uploaded = true; });
    Wait([&] { return uploaded; });
    bool read = false;
    // The leader profile is requested from inside the top-list callback, so it runs only after the
    // list has arrived; `read` is set by the inner callback.
    account.ReadTopList([&](bool) { account.ReadLeaderProfile([&] { read = true; }); });
    Wait([&] { return read; });
  }
  {
    TFormAccount window(account, language);
    Save(window, folder + QStringLiteral("/account_signed_in_") + tag + QStringLiteral(".png"));
    // Page 0 was saved just above, so the loop starts at 1; the empty first name keeps the indices
    // matching the pages.
    const char* pages[] = {"", "results", "top", "about", "president"};
    for (int k = 1; k < 5; ++k) {
      window.Pages()->setCurrentIndex(k);
      Save(window, folder + QStringLiteral("/account_") + QLatin1String(pages[k]) + QLatin1Char('_') + tag +
                       QStringLiteral(".png"));
    }
  }
  {
    TFormProfile window(account, language);
    Save(window, folder + QStringLiteral("/profile_") + tag + QStringLiteral(".png"));
  }
  {
    Settings settings;
    settings.Language = language;
    settings.TopTenName = "Shot" + std::to_string(language);
    settings.City = Utf8ToCp1251Lossy(user.City);
    const std::pair<const char*, const char*> lines[] = {
        {"Anna", "Hello everybody!"}, {"Борис", "Привет всем, кто играет вечером"}, {"Chen", "Good game (again)"}};
    for (const auto& [nick, text] : lines) {
      bool sent = false;
      // Each line first reads the chat table and numbers itself one past the newest message, or 1
      // when no rows come back; waiting for `sent` before the next line keeps two lines from
      // taking the same number. nick and text are captured by value for the nested callback.
      link.Post(ReadRecordsCall(kChatTable), &app, [&, nick, text](std::optional<std::string> a) {
        const auto rows = ReadRecordsAnswer(a, kChatTable);
        const long long n = rows ? NewestChatNumber(*rows) + 1 : 1;
        link.Post(SubmitRecordCall(ChatMessageRow(n, {nick, "1-048", "Edinburgh", 'W'},
                                                  ChatStamp("21:05", "12.12.2026", "Corvane"), text)),
                  &app, [&](std::optional<std::string>) { sent = true; });
      });
      Wait([&] { return sent; });
    }
    // The chat window is built only after all three lines are stored, and the shot waits until it
    // stops waiting, so the lines are shown.
    NewsChatWatch watch(link, paths);
    TFormChat window(link, settings, watch);
    window.show();
    Wait([&] { return !window.Waiting(); });
    Save(window, folder + QStringLiteral("/chat_") + tag + QStringLiteral(".png"));
  }
  {
    // A new OnlineAccount that never signed in gives the signed-out form, and the typed nick shows
    // the box filled.
    OnlineAccount out(link, paths);
    TFormAccount window(out, language);
    QTest::keyClicks(window.NickBox(), QStringLiteral("NewPlayer"));
    Save(window, folder + QStringLiteral("/account_signed_out_") + tag + QStringLiteral(".png"));
  }
  {
    Settings settings;
    settings.Language = language;
    settings.TopTenName = "Shot" + std::to_string(language);
    // 57 is the score that Send submits; the shot waits until Place() becomes non-negative, which
    // is when the place from the service is shown.
    TFormWorldSubmit window(link, settings, 57);
    window.show();
    QTest::mouseClick(window.SendButton(), Qt::LeftButton);
    Wait([&] { return window.Place() >= 0; });
    Save(window, folder + QStringLiteral("/world_submit_") + tag + QStringLiteral(".png"));
  }
  {
    Settings settings;
    settings.Language = language;
    settings.LikeSent = false;
    // Sends sample counters with an empty reply handler before the statistics window reads them.
    link.Post(SaveStatsRCall({30, 1, 12, 4, 0, 0, 0, 0, 0, 0, 0, 0}), &app, [](std::optional<std::string>) {});
    TFormWorldStats window(link, settings, {});
    Wait([&] { return window.Loaded(); });
    Save(window, folder + QStringLiteral("/world_stats_") + tag + QStringLiteral(".png"));
  }
  {
    Settings settings;
    settings.Language = language;
    settings.TopTenName = "Shot" + std::to_string(language);
    // The signed-in nick and city go to the top window for the rows that involve the player.
    TFormWorldTop window(link, settings, paths, account.User().Nick, account.User().City);
    // Each of categories 1 to 7 is chosen in turn, and each is saved only once its request has
    // finished.
    for (int category = 1; category <= 7; ++category) {
      window.Choose(category);
      Wait([&] { return !window.Waiting(); });
      Save(window, folder + QStringLiteral("/world_top_%1_").arg(category) + tag + QStringLiteral(".png"));
    }
  }
  return 0;
}
