// The main window's part of the online services: the service directory, the start-up report
// and sign-in, the rated series around a game, and the game's statistics. Every exchange runs
// in the background; the flows go on when the answers arrive.
#include <QMessageBox>
#include <QUrl>

#include "online/account_window.h"
#include "online/online_account.h"
#include "online/passport_window.h"
#include "online/rated_series.h"
#include "online/service_directory.h"
#include "online/service_link.h"
#include "online/world_stats_window.h"
#include "online/world_submit_window.h"
#include "online/world_top_window.h"
#include "records/record_windows.h"
#include "table/main_window.h"
#include "words/word_qt.h"

namespace corvane {

namespace {

QUrl Address(const std::string& text) { return QUrl(QString::fromStdString(text)); }

}  // namespace

void TForm1::ApplyServiceAddresses() {
  ServiceAddresses a = link_->Addresses();
  a.account = Address(settings_.AccountAddress);
  a.records = Address(settings_.TopTenAddress);
  a.statistics = Address(settings_.StatAddress);
  // The documents live beside the account service.
  const QUrl base = a.account.adjusted(QUrl::RemovePath | QUrl::RemoveQuery);
  const ServiceAddresses documents = DefaultServiceAddresses(base.toString());
  a.avatars = documents.avatars;
  a.news = documents.news;
  // So does the tournament service.
  a.tournament = documents.tournament;
  link_->SetAddresses(a);
}

void TForm1::StartOnline(bool reportStart) {
  ApplyServiceAddresses();
  link_->Get(QUrl(serviceDirectory_), this, [this, reportStart](std::optional<std::string> document) {
    std::optional<std::string> text;
    if (document) text = Cp1251ToUtf8Lossy(*document);
    ApplyServiceDirectory(text, settings_);
    ApplyServiceAddresses();
    if (reportStart) {
      link_->Post(SaveStats12Call(!settings_.StartReported), this, [this](std::optional<std::string> a) {
        if (!AcknowledgedAnswer(a) || settings_.StartReported) return;
        settings_.StartReported = true;
        SaveSettingsTold(false);
      });
    }
    account_->SignInAtStart([this](bool) { AccountChanged(); });
  });
}

void TForm1::AccountChanged() {
  session_.SetAccount(account_->State());
  if (screen_ == Screen::Menu) FillClubList();
  update();
}

void TForm1::ShowAccount() {
  TFormAccount window(*account_, settings_.Language, this);
  window.exec();
  AccountChanged();
}

void TForm1::StartRatedSeries() {
  ShowAccount();
  if (account_->State() != AccountState::RatedSeries || settings_.NetworkGame) return;
  if (onlineGate_) return;
  onlineGate_ = true;
  SetWaiting(Word(WordId::PleaseWait));
  rated_->Announce([this](bool announced) {
    onlineGate_ = false;
    SetWaiting(QString());
    if (!announced) {
      if (account_->State() == AccountState::SignedOut) ShowMessage(Word(WordId::CouldNotConnect), true);
      AccountChanged();
      return;
    }
    const TZelUser& u = account_->User();
    const TZelGame& g = account_->Game();
    StartRequest request;
    request.kind = GameKind::RatedSeries;
    request.slot = kSlotAccount;
    request.hints = settings_.HintOption;
    request.ratedSeries = true;
    request.accountRating = g.Rating;
    request.name = Utf8ToCp1251Lossy(u.Nick);
    PlayerRecord record;
    record.Name = request.name;
    record.KonCount = static_cast<int>(g.Kon);
    record.Score = static_cast<int>(g.Score);
    record.Rating = g.Rating;
    request.record = record;
    session_.SetAccount(AccountState::RatedSeries);
    StartGame(request);
  });
}

bool TForm1::AskRepeat(bool cycleRow) {
  const QString text = cycleRow ? Word(WordId::ResultNotWritten) + QLatin1Char(' ') + Word(WordId::Repeat)
                                : Word(WordId::CouldNotConnect) + QLatin1Char('\n') + Word(WordId::Repeat);
  QMessageBox box(QMessageBox::Question, Word(WordId::Title), text, QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName(QStringLiteral("Question"));
  return box.exec() == QMessageBox::Yes;
}

void TForm1::GameEndOnline(const GameEndFigures& f) {
  // Usage statistics of every game; the answer is not used.
  std::array<long long, 12> counters{};
  counters[0] = f.network ? 0 : f.hands;
  counters[1] = !f.network && f.seriesHands > 0 && f.seriesHands % 30 == 0 ? 1 : 0;
  counters[2] = f.points > 0 ? f.points : 0;
  counters[3] = f.points < 0 ? -f.points : 0;
  counters[4] = f.hosted ? 3 : 0;
  link_->Post(SaveStatsRCall(counters), this, [](std::optional<std::string>) {});
  if (!f.rated) return;
  rated_->Settle(f.points, f.seriesScore, [this](RatedSeries::Settlement result) {
    session_.SetAccount(account_->State());
    if (result.cycleClosed && result.place >= 0) {
      TFormEndGame window(settings_.Language, static_cast<int>(result.place), State().TotalScore,
                          TFormEndGame::Mode::RatedSeries, this);
      sounds_.Play(window.Sound());
      window.exec();
    }
    AccountChanged();
  });
}

void TForm1::ShowWorldSubmit(long long score) {
  if (!settings_.TopTenAvailable) return;
  if (settings_.TopTenName == "Incognito") {
    TFormServerInfo passport(settings_, this);
    passport.exec();
  }
  TFormWorldSubmit window(*link_, settings_, score, this);
  window.exec();
  SaveSettingsTold(false);
}

void TForm1::ShowWorldTop() {
  if (!settings_.TopTenAvailable) {
    ShowMessage(Word(WordId::TopTenUnavailable));
    return;
  }
  TFormWorldTop window(*link_, settings_, paths_, account_->User().Nick, account_->User().City, this);
  // Opening shows an account records table; any other category opens on this game's table.
  window.Choose(worldCategory_ >= 2 && worldCategory_ <= 4 ? worldCategory_ : 3);
  window.exec();
  worldCategory_ = window.Category();
}

void TForm1::ShowWorldStats() {
  TFormWorldStats window(
      *link_, settings_, [this] { SaveSettingsTold(false); }, this);
  window.exec();
}

}  // namespace corvane
