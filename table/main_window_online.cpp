// The main window's part of the online services: the service directory, the start-up report
// and sign-in, the rated series around a game, and the game's statistics. Every exchange runs
// in the background; the flows go on when the answers arrive.
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "extras/calendar_cards.h"
#include "online/chat_window.h"
#include "online/news_chat_watch.h"
#include "engine/club_file.h"
#include "resources/resource_pack.h"
#include "table/club_list.h"
#include "table/menu_screen.h"
#include "table/popup_menu.h"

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

// Shorthand for RebasedServiceUrl, used by Address and StartOnline below.
QUrl Rebased(QUrl url) { return RebasedServiceUrl(std::move(url)); }

}  // namespace

// CORVANE_SERVICE_BASE ("http://host:port") moves the built-in service on this machine
// elsewhere, so a second service (or none) can stand in for it without touching the settings.
QUrl RebasedServiceUrl(QUrl url) {
  // Only this host and port are compared. A url on any other host or port comes back unchanged,
  // and so does every url while the variable is unset or has no host.
  static const QUrl builtIn(QStringLiteral("http://127.0.0.1:25680"));
  const QUrl base(qEnvironmentVariable("CORVANE_SERVICE_BASE"));
  if (!base.isValid() || base.host().isEmpty() || url.host() != builtIn.host() || url.port() != builtIn.port()) {
    return url;
  }
  url.setScheme(base.scheme());
  url.setHost(base.host());
  url.setPort(base.port());
  return url;
}

namespace {

// The settings hold addresses as std::string; fromStdString reads them as UTF-8 before the
// rebasing.
QUrl Address(const std::string& text) { return Rebased(QUrl(QString::fromStdString(text))); }

}  // namespace

// Starts from the link's current addresses, so fields not set here keep their values. Account,
// records and statistics are read from the settings on each call, so a second call after
// ApplyServiceDirectory picks up what it changed.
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

// The addresses are applied from the current settings before the directory is fetched, so requests
// sent meanwhile have somewhere to go. They are applied again once the answer arrives.
void TForm1::StartOnline(bool reportStart) {
  ApplyServiceAddresses();
  link_->Get(Rebased(QUrl(serviceDirectory_)), this, [this, reportStart](std::optional<std::string> document) {
    std::optional<std::string> text;
    // The directory is CP1251 text, turned lossily into UTF-8. A failed fetch leaves the optional
    // empty, and ApplyServiceDirectory is still called with it.
    if (document) text = Cp1251ToUtf8Lossy(*document);
    ApplyServiceDirectory(text, settings_);
    ApplyServiceAddresses();
    // The menu may have come up before the addresses were known.
    if (screen_ == Screen::Menu) CheckNewsAndChat();
    if (reportStart) {
      // The flag is set and saved only on an acknowledged answer, so a report that fails is sent
      // with the same argument at the next start. The second StartReported check avoids writing
      // the settings twice.
      link_->Post(SaveStats12Call(!settings_.StartReported), this, [this](std::optional<std::string> a) {
        if (!AcknowledgedAnswer(a) || settings_.StartReported) return;
        settings_.StartReported = true;
        SaveSettingsTold(false);
      });
    }
    // Sign-in runs after the directory so it uses the new account address; AccountChanged follows
    // whatever the outcome.
    account_->SignInAtStart([this](bool) { AccountChanged(); });
  });
}

void TForm1::AccountChanged() {
  // The session gets the account state first; the club list is refilled only while the menu is up.
  session_.SetAccount(account_->State());
  if (screen_ == Screen::Menu) FillClubList();
  update();
}

void TForm1::CaptionAccountSlot() {
  // Network games and signed-out players keep the button's existing caption. The nick goes to
  // CP1251 because ClubCaption builds CP1251 text, which is turned back for the button.
  if (!account_->SignedIn() || settings_.NetworkGame) return;
  const TZelGame& g = account_->Game();
  PlayerRecord record;
  record.Name = Utf8ToCp1251Lossy(account_->User().Nick);
  record.KonCount = static_cast<int>(g.Kon);
  record.Score = static_cast<int>(g.Score);
  record.Rating = g.Rating;
  const std::string caption = ClubCaption(BuildPlayerRecord(record), settings_.ClubTableMode);
  ClubButton(5)->setText(QString::fromStdString(Cp1251ToUtf8Lossy(caption)));
}

void TForm1::ShowAccount() {
  TFormAccount window(*account_, settings_.Language, this);
  window.exec();
  // Runs after the modal window closes, whatever was done in it.
  AccountChanged();
}

void TForm1::StartRatedSeries() {
  ShowAccount();
  // The account window comes first; a series starts only if it was left in the RatedSeries state
  // outside network play.
  if (account_->State() != AccountState::RatedSeries || settings_.NetworkGame) return;
  if (onlineGate_) return;
  // Blocks a second start while the announcement is pending. The gate and the waiting bar are both
  // cleared first in the callback, on every branch.
  onlineGate_ = true;
  SetWaiting(Word(WordId::PleaseWait));
  rated_->Announce([this](bool announced) {
    onlineGate_ = false;
    SetWaiting(QString());
    if (!announced) {
      // The connection message is shown only when the failure left the player signed out; other
      // failures just refresh.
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
    // The session is put into the rated state before StartGame reads it.
    session_.SetAccount(AccountState::RatedSeries);
    StartGame(request);
  });
}

bool TForm1::AskRepeat(bool cycleRow) {
  // cycleRow puts "result not written" and the question on one line; otherwise "could not connect"
  // and the question go on two. Only Yes returns true.
  const QString text = cycleRow ? Word(WordId::ResultNotWritten) + QLatin1Char(' ') + Word(WordId::Repeat)
                                : Word(WordId::CouldNotConnect) + QLatin1Char('\n') + Word(WordId::Repeat);
  QMessageBox box(QMessageBox::Question, Word(WordId::Title), text, QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName(QStringLiteral("Question"));
  return box.exec() == QMessageBox::Yes;
}

void TForm1::GameEndOnline(const GameEndFigures& f) {
  // Usage statistics of every game; the answer is not used.
  std::array<long long, 12> counters{};
  // Hands count only outside network play. Slot 1 is 1 when the series hands are a positive
  // multiple of 30: 60 gives 1, 45 or 0 give 0. Points split into gain and loss, so -12 gives slot
  // 2 = 0 and slot 3 = 12. A hosted game puts 3 in slot 4, and slots 5 to 11 stay zero.
  counters[0] = f.network ? 0 : f.hands;
  counters[1] = !f.network && f.seriesHands > 0 && f.seriesHands % 30 == 0 ? 1 : 0;
  counters[2] = f.points > 0 ? f.points : 0;
  counters[3] = f.points < 0 ? -f.points : 0;
  counters[4] = f.hosted ? 3 : 0;
  link_->Post(SaveStatsRCall(counters), this, [](std::optional<std::string>) {});
  if (!f.rated) return;
  rated_->Settle(f.points, f.seriesScore, [this](RatedSeries::Settlement result) {
    session_.SetAccount(account_->State());
    // The end window appears only when the cycle closed with a known place; its sound starts
    // before the modal loop.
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
  // An "Incognito" player sees the passport window first. The settings are saved after the submit
  // window because both windows work on them.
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
  TFormWorldTop window(*link_, settings_, paths_, account_->User().Nick, account_->User().City, this, worldKind_);
  // Opening shows an account records table; any other category opens on this game's table.
  window.Choose(worldCategory_ >= 2 && worldCategory_ <= 4 ? worldCategory_ : 3);
  window.exec();
  worldCategory_ = window.Category();
  worldKind_ = window.Kind();
}

void TForm1::ShowWorldStats() {
  TFormWorldStats window(
      *link_, settings_, [this] { SaveSettingsTold(false); }, this);
  window.exec();
}

namespace {

// One frame (32 x 32) of a signal's strip; the first frame while it stands still.
QIcon SignalFrame(const char* name, int frame) {
  const QImage strip = ResourceContainer::BuiltIn()->Picture(name);
  if (strip.isNull()) return {};
  // The strip is frames of 32 side by side and the index wraps: width 128 gives 4 frames, and
  // frame 6 copies from x = 64. A null picture gives an empty icon.
  const int frames = std::max(1, strip.width() / 32);
  return QIcon(QPixmap::fromImage(strip.copy((frame % frames) * 32, 0, 32, 32)));
}

}  // namespace

void TForm1::SetUpNewsChat() {
  // link_, popup_ and menu_ must already exist; the connects below dereference them.
  newsChat_ = new NewsChatWatch(*link_, paths_, this);
  const auto makeSignal = [this](const char* name) {
    auto* signal = new QPushButton(this);
    signal->setObjectName(QLatin1String(name));
    signal->setFlat(true);
    signal->setFixedSize(36, 36);
    signal->setIconSize(QSize(32, 32));
    signal->setIcon(SignalFrame(name, 0));
    // The signals never take the focus, so keys stay with the window; they stay hidden until
    // DrawSignals shows them on the menu.
    signal->setFocusPolicy(Qt::NoFocus);
    signal->hide();
    return signal;
  };
  newsSignal_ = makeSignal("GSirenaB");
  chatSignal_ = makeSignal("GSirenaR");
  connect(newsSignal_, &QPushButton::clicked, this, &TForm1::OpenNews);
  connect(chatSignal_, &QPushButton::clicked, this, &TForm1::OpenChat);
  connect(popup_, &GamePopupMenu::News, this, &TForm1::OpenNews);
  connect(popup_, &GamePopupMenu::Chat, this, &TForm1::OpenChat);
  signalFrames_.setInterval(250);
  connect(&signalFrames_, &QTimer::timeout, this, [this] {
    ++signalFrame_;
    DrawSignals();
  });
  // The calendar clock ticks every 10 seconds on days with a holiday; the timed checks ride on it.
  connect(&menu_->Calendar().TimerCal(), &QTimer::timeout, this, &TForm1::CalendarTick);
}

void TForm1::CheckNewsAndChat() {
  newsChat_->CheckNews([this](bool) { DrawSignals(); });
  newsChat_->CheckChat([this](bool fresh) { ChatChecked(fresh); });
}

void TForm1::CalendarTick() {
  ++calendarTicks_;
  // At 10-second ticks, news is checked every 30 seconds, only on the menu and only while not
  // flagged. Chat is checked every 15 minutes on any screen while not flagged.
  if (calendarTicks_ % 3 == 0 && screen_ == Screen::Menu && !newsChat_->NewsFlagged()) {
    newsChat_->CheckNews([this](bool) { DrawSignals(); });
  }
  if (calendarTicks_ % 90 == 0 && !newsChat_->ChatFlagged()) {
    newsChat_->CheckChat([this](bool fresh) { ChatChecked(fresh); });
  }
}

void TForm1::ChatChecked(bool fresh) {
  DrawSignals();
  if (!fresh) return;
  sounds_.Play(QStringLiteral("WToMenK"));
  // Opens by itself only on the table, when the player's chat option asks for it and no chat
  // window is up.
  if (newsChat_->Chat().OpenOnNewMessage && screen_ == Screen::Table && !chatOpen_) OpenChat();
}

void TForm1::DrawSignals() {
  const bool menu = screen_ == Screen::Menu;
  const bool news = newsChat_->NewsFlagged(), chat = newsChat_->ChatFlagged();
  // Under the digital clock at the top right.
  const QRect clock = Clocks().DigitalArea();
  // The two 40-pixel slots end near the clock's right edge, held 8 pixels inside the window. With
  // the clock's right at 700 and a width of 800, news goes at 624 and chat at 664.
  const int x = std::min(clock.right(), width() - 8) - 2 * 40 + 4;
  newsSignal_->move(x, clock.bottom() + 6);
  chatSignal_->move(x + 40, clock.bottom() + 6);
  newsSignal_->setVisible(menu);
  chatSignal_->setVisible(menu);
  newsSignal_->setToolTip(Word(WordId::NewsHint));
  chatSignal_->setToolTip(Word(WordId::ChatHint));
  newsSignal_->setIcon(SignalFrame("GSirenaB", news ? signalFrame_ : 0));
  chatSignal_->setIcon(SignalFrame("GSirenaR", chat ? signalFrame_ : 0));
  // Frames advance only on the menu with a flag set, and the timer stops otherwise. An unflagged
  // signal shows frame 0.
  const bool moving = menu && (news || chat);
  if (moving && !signalFrames_.isActive()) signalFrames_.start();
  if (!moving) signalFrames_.stop();
}

void TForm1::OpenNews() {
  // The watch is told first, so the redraw below reads its new state.
  newsChat_->NewsOpened();
  QDesktopServices::openUrl(link_->Addresses().news);
  DrawSignals();
}

void TForm1::OpenChat() {
  // Guards re-entry: ChatChecked can call OpenChat while this modal window's loop is running.
  // ChatOpened and ChatClosed bracket the window.
  if (chatOpen_) return;
  if (!settings_.ChatAvailable) {
    ShowMessage(Word(WordId::ChatUnavailable));
    return;
  }
  newsChat_->ChatOpened();
  DrawSignals();
  chatOpen_ = true;
  TFormChat window(*link_, settings_, *newsChat_, this);
  window.exec();
  chatOpen_ = false;
  newsChat_->ChatClosed();
  SaveSettingsTold(false);  // the passport may have changed
  DrawSignals();
}

}  // namespace corvane
