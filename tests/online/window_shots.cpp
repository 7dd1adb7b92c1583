// Pictures of the online windows with data in them, for a look by eye: signs up a player on
// the service at the given address, fills the windows and saves each as a PNG.
// Usage: online_window_shots http://127.0.0.1:PORT LANGUAGE OUTPUT_FOLDER
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

#include "online/account_window.h"
#include "online/world_stats_window.h"
#include "online/world_submit_window.h"
#include "online/world_top_window.h"

using namespace corvane;

namespace {

void Wait(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 20000) QTest::qWait(10);
}

void Save(QWidget& window, const QString& file) {
  window.show();
  QTest::qWait(300);
  window.grab().save(file);
  std::printf("%s\n", qPrintable(file));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) return 2;
  const QString base = QString::fromLocal8Bit(argv[1]);
  const int language = std::atoi(argv[2]);
  const QString folder = QString::fromLocal8Bit(argv[3]);
  QDir().mkpath(folder);
  ServiceLink link(DefaultServiceAddresses(base));
  const GamePaths paths{(folder + QStringLiteral("/Vesk")).toStdString(), folder.toStdString()};

  OnlineAccount account(link, paths);
  TZelUser user = OnlineAccount::SignedOutDefaults();
  user.Nick = "Shot" + std::to_string(language);
  user.Pw = "secret1";
  user.City = language == 1 ? "Новосибирск" : "Edinburgh";
  user.Country2 = "1-048";
  user.Country1 = "United_Kingdom";
  user.EMail = "shot@example.org";
  int code = -1;
  account.Register(user, false, [&](int c) { code = c; });
  Wait([&] { return code >= 0; });
  if (code == 1) {
    bool done = false;
    account.SignIn(user.Nick, user.Pw, [&](bool) { done = true; });
    Wait([&] { return done; });
  }
  const QString tag = QString::number(language);
  {
    TFormAccount window(account, language);
    Save(window, folder + QStringLiteral("/account_signed_in_") + tag + QStringLiteral(".png"));
  }
  {
    OnlineAccount out(link, paths);
    TFormAccount window(out, language);
    QTest::keyClicks(window.NickBox(), QStringLiteral("NewPlayer"));
    Save(window, folder + QStringLiteral("/account_signed_out_") + tag + QStringLiteral(".png"));
  }
  {
    Settings settings;
    settings.Language = language;
    settings.TopTenName = "Shot" + std::to_string(language);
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
    link.Post(SaveStatsRCall({30, 1, 12, 4, 0, 0, 0, 0, 0, 0, 0, 0}), &app, [](std::optional<std::string>) {});
    TFormWorldStats window(link, settings, {});
    Wait([&] { return window.Loaded(); });
    Save(window, folder + QStringLiteral("/world_stats_") + tag + QStringLiteral(".png"));
  }
  {
    Settings settings;
    settings.Language = language;
    settings.TopTenName = "Shot" + std::to_string(language);
    TFormWorldTop window(link, settings, paths, account.User().Nick, account.User().City);
    window.Choose(3);
    Wait([&] { return !window.Waiting(); });
    Save(window, folder + QStringLiteral("/world_top_") + tag + QStringLiteral(".png"));
  }
  return 0;
}
