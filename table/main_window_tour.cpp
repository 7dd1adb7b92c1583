// The online tournament on the main window: the tournament window opens from the menu, a held
// place turns into a game at the first deal, the turn clock runs beside the name plates, and
// the end of the hand, a time-out, a player who left or a lost server end the game.
#include <QHostAddress>
#include <QPainter>
#include <QUrl>

#include <algorithm>

#include "net/lan_windows.h"
#include "net/tour_play.h"
#include "online/online_account.h"
#include "online/request_frame.h"
#include "online/service_link.h"
#include "online/tour_top_window.h"
#include "online/tour_window.h"
#include "table/chat_strip.h"
#include "table/main_window.h"
#include "table/plate_balloon.h"
#include "table/table_layout.h"
#include "table/table_screen.h"
#include "table/tour_desk.h"
#include "words/word_qt.h"

namespace corvane {

namespace {

// Converts a name stored in the engine's CP1251 bytes to UTF-8, with lossy conversion for bytes
// that don't map, and trims surrounding spaces. SeatPlayer uses it to show seat names in notices
// and balloons.
QString FromCp1251Text(const std::string& text) { return QString::fromStdString(Cp1251ToUtf8Lossy(text)).trimmed(); }

}  // namespace

// Parented to the main window, so Qt deletes the desk along with it. The link works on the
// window's game session, so messages from the game server drive the same session the table draws.
TourDesk::TourDesk(TForm1& window) : QObject(&window), w_(window), link_(window.session_) {
  // Messages that arrive while a card flies or a sound plays wait their turn.
  link_.SetSubmit([this](std::function<void()> step) { w_.gate_.Submit(std::move(step)); });
  // Each deal goes to Dealt. Only the first deal of a game switches the window to the table.
  connect(&link_, &TourLink::Dealt, this, &TourDesk::Dealt);
  // Every applied server message checks again whose clock runs and whether it restarts.
  connect(&link_, &TourLink::Applied, this, &TourDesk::SyncClock);
  connect(&link_, &TourLink::ChatArrived, this, [this](int place, const QString& text) {
    w_.sounds_.Play(QStringLiteral("WToMenK"));
    w_.ShowChatLine(place, text);
  });
  // Clearing playing_ stops Tick, Hover and Paint from showing anything for a game. The tournament
  // window, if open, learns of the failure before the one-line notice appears.
  connect(&link_, &TourLink::ConnectionError, this, [this] {
    playing_ = false;
    if (window_) window_->ConnectionFailed();
    Notice(w_.Word(WordId::TourServerError), QString());
  });
  // Ended leaves playing_ as it is. Only Finish and Leave clear it.
  connect(&link_, &TourLink::LostConnection, this, [this] {
    Ended();
    Notice(w_.Word(WordId::TourLostConnection), QString());
  });
  // The seat name is read from the hand state when the message arrives. The notice has two lines:
  // the interrupted player, then the win.
  connect(&link_, &TourLink::PlayerLeft, this, [this](int seat) {
    w_.sounds_.Play(QStringLiteral("WWrongs"));
    Ended();
    Notice(w_.Word(WordId::TourPlayer) + QLatin1Char(' ') + SeatPlayer(seat) + QLatin1Char(' ') +
               w_.Word(WordId::TourInterrupted),
           w_.Word(WordId::TourYouWon));
  });
  connect(&link_, &TourLink::PlayerTimeUp, this, [this](int seat) {
    w_.sounds_.Play(QStringLiteral("WKoGutX"));
    Ended();
    Notice(w_.Word(WordId::TourPlayer) + QLatin1Char(' ') + SeatPlayer(seat) + QLatin1Char(' ') +
               w_.Word(WordId::TourTimeIsUp),
           w_.Word(WordId::TourYouWon));
  });
  // One tick per second: clockLeft_ counts whole seconds.
  clock_.setInterval(1000);
  connect(&clock_, &QTimer::timeout, this, &TourDesk::Tick);
}

TourDesk::~TourDesk() = default;

TFTour3* TourDesk::Window() const { return window_; }

// Builds the player's own entry for the tournament window. An empty city or country becomes "X",
// and a negative score shows as 0. The address and standing are whatever has arrived so far: both
// are filled in by the answers Open asks for.
TZelClient TourDesk::OwnRecord() const {
  const TZelUser& u = w_.account_->User();
  TZelClient own;
  own.Nick = u.Nick;
  own.City = u.City.empty() ? "X" : u.City;
  own.Country = u.Country2.empty() ? "X" : u.Country2;
  own.Sex = u.Sex;
  own.IP = ownAddress_;
  own.Score = before_.Score < 0 ? 0 : before_.Score;
  own.Kon = before_.Kon;
  own.Rating = before_.Rating;
  return own;
}

// Only a signed-in player gets the window. A second call raises the existing window instead of
// building another. Otherwise it asks the service for the player's address and current standing,
// then builds the window and wires its signals.
void TourDesk::Open() {
  if (!w_.account_->SignedIn()) {
    Notice(w_.Word(WordId::TourLogIn), QString());
    return;
  }
  if (window_) {
    window_->show();
    window_->raise();
    return;
  }
  // The player's own address as the service sees it (for the check of one address per table).
  const QUrl base = w_.link_->Addresses().tournament.adjusted(QUrl::RemovePath | QUrl::RemoveQuery);
  // The request goes to the root of the tournament host, with its path and query removed. A failed
  // request or text that doesn't parse as an address leaves ownAddress_ unchanged. If the window
  // already exists when the answer comes, it is told the address.
  w_.link_->Get(QUrl(base.toString() + QStringLiteral("/get_ip.php")), this, [this](std::optional<std::string> a) {
    if (!a) return;
    const QString text = QString::fromStdString(*a).trimmed();
    if (!QHostAddress(text).isNull()) {
      ownAddress_ = text.toStdString();
      if (window_) window_->SetOwnAddress(ownAddress_);
    }
  });
  // before_ is the standing the next game starts from. Finish subtracts it from the standing read
  // after the game. A failed read keeps the previous value.
  w_.link_->Post(ReadRatingCall(w_.account_->User().Nick), this, [this](std::optional<std::string> a) {
    if (const auto standing = ReadRatingAnswer(a)) before_ = *standing;
  });
  window_ = new TFTour3(*w_.link_, w_.settings_.Language, OwnRecord(),
                        [this](const QString& effect) { w_.sounds_.Play(effect); }, &w_);
  window_->setAttribute(Qt::WA_DeleteOnClose);
  window_->setWindowFlag(Qt::Window);
  connect(window_, &TFTour3::PlaceTaken, this, &TourDesk::PlaceTaken);
  // Giving up a held place goes to the server only before the first deal. During a game the signal
  // is ignored.
  connect(window_, &TFTour3::PlaceGivenUp, this, [this] {
    if (!playing_) link_.GiveUp();
  });
  connect(window_, &TFTour3::TopTenWanted, this, &TourDesk::ShowTop);
  window_->show();
}

// Modal dialog over the tournament window when it exists, otherwise over the main window.
void TourDesk::ShowTop() {
  TFormTourTop10 top(*w_.link_, w_.settings_.Language, before_, window_ ? static_cast<QWidget*>(window_) : &w_);
  top.exec();
}

// table_ is kept for ReadOpponents. The session is started now with only the local name filled in.
// The other seats' names come later from ReadOpponents, once the first deal has arrived. Names are
// converted to CP1251 because the engine's seat names are stored that way (see FromCp1251Text). A
// negative score is reported as 0, as in OwnRecord.
void TourDesk::PlaceTaken(int table, int place, const QString& address, quint16 port) {
  table_ = table;
  playing_ = false;
  link_.Connect(QHostAddress(address), port, place);
  // The game is set up now and waits for its deal; the table shows once it arrives.
  StartRequest request;
  request.kind = GameKind::Tournament;
  request.slot = kSlotAccount;
  request.name = Utf8ToCp1251Lossy(w_.account_->User().Nick);
  request.hints = w_.settings_.HintOption;
  PlayerRecord record;
  record.Name = request.name;
  record.KonCount = static_cast<int>(before_.Kon);
  record.Score = static_cast<int>(before_.Score < 0 ? 0 : before_.Score);
  record.Rating = before_.Rating;
  request.record = record;
  Array1<std::string, kSeatCount> names{};
  names[kLocalSeat] = request.name;
  request.network = link_.Seating(names);
  w_.table_->ResetBoards();
  w_.session_.Start(request);
}

// The first deal resets the clock mark, so the next SyncClock treats the turn as new and restarts
// the count. It also closes the tournament window, opens a fresh chat and shows the table. Later
// deals only resynchronise the clock.
void TourDesk::Dealt(bool first) {
  if (first) {
    playing_ = true;
    clockMark_ = {-1, -1, -1, -1};
    if (window_) {
      window_->GameStarted();
      window_->close();
    }
    w_.chat_->Clear();
    w_.chat_->SetVisible(true);
    w_.chat_->SetInputEnabled(true);
    w_.timer1_.stop();
    w_.ShowTable();
    w_.SyncGameButtons();
    ReadOpponents();
  }
  SyncClock();
}

// For each seat numbered below kLocalSeat, the seat is turned into the table's place relative to
// the player's own game place, and the service is asked who holds that place. Answers arrive in
// any order. Each one copies the current names and replaces only its own seat, so earlier answers
// are kept. An answer is dropped if the read failed, the place is free, or the game has already
// stopped.
void TourDesk::ReadOpponents() {
  for (int seat = 1; seat < kLocalSeat; ++seat) {
    const int place = tour::TablePlaceAt(link_.GamePlace(), seat);
    w_.link_->Post(ReadSeatCall(table_, place), this, [this, seat](std::optional<std::string> a) {
      const auto client = ReadSeatAnswer(a);
      if (!client || client->Free() || !playing_) return;
      Array1<std::string, kSeatCount> names = w_.State().SeatName;
      names[seat] = Utf8ToCp1251Lossy(client->Nick);
      w_.session_.SetSeatNames(names);
      w_.update();
    });
  }
}

// A seat outside 1..kSeatCount gives an empty name.
QString TourDesk::SeatPlayer(int seat) const {
  if (seat < 1 || seat > kSeatCount) return QString();
  return FromCp1251Text(w_.State().SeatName[seat]);
}

// Chooses the seat whose clock runs. Seat 0 means none: no game, game over, or the link not
// connected. A new mark, built from seat, move number, bank and phase, refills clockLeft_ to
// clockStart_. Example: seat 2 is to move with 9 seconds left and the phase goes from dealt to
// play with seat 2 still to move. The mark changes, but startOfPlay keeps the 9.
void TourDesk::SyncClock() {
  const HandState& s = w_.State();
  int seat = 0;
  if (playing_ && !s.GameOver && link_.State() == TourLink::kConnected) {
    if (s.Turn >= 1 && s.Turn <= kSeatCount) seat = s.Turn;
    // Once a hand is empty the first place's holder books the result: his clock runs.
    if (s.Turn == kTurnHandOver) seat = tour::SeatOfTablePlace(link_.GamePlace(), 1);
  }
  const std::tuple<int, int, int, int> mark{seat, s.MoveNumber, s.Bank, s.Phase};
  // The antes at the start of play are no move: the clock of the deal runs on.
  const bool startOfPlay = std::get<3>(clockMark_) == kPhaseDealt && s.Phase == kPhasePlay && seat == clockSeat_;
  if (mark != clockMark_) {
    if (!startOfPlay) clockLeft_ = clockStart_;
    clockMark_ = mark;
  }
  clockSeat_ = seat;
  // The booked hand ends the game: no more chat.
  if (playing_ && s.GameOver) w_.chat_->SetInputEnabled(false);
  // A running timer is not restarted, so a new turn does not shift the one-second rhythm of the
  // ticks.
  if (seat == 0) {
    clock_.stop();
  } else if (!clock_.isActive()) {
    clock_.start();
  }
  w_.update();
}

// Counts down to 0 and never below. Only the local seat's clock beeps, with the second sound from
// 7 seconds down, which matches the red face in Paint. Only the local player's own time-out, while
// connected, is reported and ends the game here. Another seat's clock waits at 0 for the server's
// PlayerTimeUp.
void TourDesk::Tick() {
  if (!playing_ || clockSeat_ == 0) {
    clock_.stop();
    return;
  }
  if (clockLeft_ > 0) --clockLeft_;
  if (clockSeat_ == kLocalSeat && clockLeft_ > 0) {
    w_.sounds_.Play(clockLeft_ > 7 ? QStringLiteral("STimerA") : QStringLiteral("STimerB"));
  }
  w_.update();
  if (clockLeft_ > 0 || clockSeat_ != kLocalSeat || link_.State() != TourLink::kConnected) return;
  link_.OwnTimeOut();
  w_.sounds_.Play(QStringLiteral("WWrongs"));
  Ended();
  Notice(w_.Word(WordId::TourYourTimeUp), w_.Word(WordId::TourYouLose));
}

// Seat 0 also makes Tick and Paint do nothing until SyncClock picks a seat again.
void TourDesk::StopClock() {
  clock_.stop();
  clockSeat_ = 0;
}

// Stops the clock, balloon and chat input but keeps playing_. Finish or Leave later close the game
// itself.
void TourDesk::Ended() {
  StopClock();
  if (balloon_) balloon_->Hide();
  w_.chat_->SetInputEnabled(false);
  w_.SyncGameButtons();
  w_.update();
}

// Every line shown is also appended to notices_, with the second line only when it has text.
void TourDesk::Notice(const QString& line1, const QString& line2) {
  notices_ << line1;
  if (!line2.isEmpty()) notices_ << line2;
  // Not waited for: the game and the other windows go on behind the notice.
  auto* notice = new TFormLink(w_.settings_.Language, line1, line2, QString(), &w_);
  notice->setAttribute(Qt::WA_DeleteOnClose);
  notice->open();
}

// The balloon appears only during a game, on the table screen, with the pointer inside the window.
// The first name plate containing the point wins. The balloon is created on first use and only
// hidden after that.
void TourDesk::Hover(std::optional<QPoint> at) {
  if (!playing_ || !at || w_.screen_ != Screen::Table) {
    if (balloon_) balloon_->Hide();
    return;
  }
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    const QRect plate = PlateRect(seat);
    if (plate.contains(*at)) {
      if (!balloon_) balloon_ = std::make_unique<PlateBalloon>(*w_.link_, w_);
      balloon_->Show(SeatPlayer(seat).trimmed(), plate);
      return;
    }
  }
  if (balloon_) balloon_->Hide();
}

// The plate's design-space area is converted to window pixels with the current scale.
QRect TourDesk::PlateRect(int seat) const {
  const Rect plate = Place(w_.scale_, NamePlateArea(seat));
  return QRect(plate.left, plate.top, plate.width, plate.height);
}

// Null until a balloon has been created.
QLabel* TourDesk::Balloon() const { return balloon_ ? balloon_->Shown() : nullptr; }

// The clock face sits 6 px to the right of the running seat's name plate, centred on it
// vertically. Its side is 34 px times the card scale, at least 24. Example: scale 0.5 gives 17,
// raised to 24; scale 1.5 gives 51. The face turns red below 8 seconds. Without the picture, a
// coloured circle is drawn instead.
void TourDesk::Paint(QPainter& p) {
  if (!playing_ || clockSeat_ == 0 || w_.screen_ != Screen::Table) return;
  const Rect plate = Place(w_.scale_, NamePlateArea(clockSeat_));
  const int side = std::max(24, static_cast<int>(34 * w_.scale_.card));
  const QRect face(plate.left + plate.width + 6, plate.top + plate.height / 2 - side / 2, side, side);
  const bool red = clockLeft_ < 8;
  const QPixmap picture = w_.pictures_->Named(red ? QStringLiteral("GTimerR") : QStringLiteral("GTimerY"));
  if (!picture.isNull()) {
    p.drawPixmap(face, picture);
  } else {
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(red ? QColor(200, 30, 30) : QColor(220, 180, 20));
    p.drawEllipse(face);
  }
  QFont font = p.font();
  font.setBold(true);
  // Half the side, at least 11 px: a 24 px face gets 12 px digits.
  font.setPixelSize(std::max(11, side / 2));
  p.setFont(font);
  p.setPen(Qt::white);
  // White text one pixel down and right forms a shadow under the dark number drawn next.
  p.drawText(face.translated(1, 1), Qt::AlignCenter, QString::number(clockLeft_));
  p.setPen(red ? QColor(120, 0, 0) : QColor(60, 40, 0));
  p.drawText(face, Qt::AlignCenter, QString::number(clockLeft_));
}

// finishing_ ignores repeated calls until the rating answer comes. Any answer, including a failed
// one, clears it. The result is after-score minus before-score, and only when both are known and
// non-negative: 120 before and 135 after gives +15. The game is then closed and the tournament
// window reopened.
void TourDesk::Finish() {
  if (finishing_) return;
  finishing_ = true;
  StopClock();
  link_.Close();
  w_.link_->Post(ReadRatingCall(w_.account_->User().Nick), this, [this](std::optional<std::string> a) {
    finishing_ = false;
    const auto standing = ReadRatingAnswer(a);
    // The service books tournament games: its rating goes into the history, or, when it cannot
    // be read, the rating the game started from.
    std::optional<long long> result;
    if (standing && standing->Score >= 0 && before_.Score >= 0) result = standing->Score - before_.Score;
    w_.session_.SetTournamentStanding(standing ? standing->Rating : before_.Rating, result);
    if (standing) before_ = *standing;
    playing_ = false;
    w_.FinishGame();
    Open();
  });
}

// Used when the window closes: no rating is read and no window is reopened.
void TourDesk::Leave() {
  StopClock();
  playing_ = false;
  link_.Close();
}

}  // namespace corvane
