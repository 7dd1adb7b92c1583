/*
 * Runs the tournament lobby: table buttons with three places each, the player's own results, and
 * taking or giving up a place through the tournament service. Refresh reads the server info and
 * only then the tables, and Redraw turns both readings into button states through LookOfPlace.
 * Taking a place first reads the places before it one by one and checks their addresses, then
 * claims the place. myTable_ and myPlace_ record the place held; they are zeroed by ClearHolding,
 * ConnectionFailed and GameStarted. busy_, inGame_ and generation_ gate every handler.
 */
#include "online/tour_window.h"

#include <QCloseEvent>
#include <QEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QMessageBox>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "online/world_top_window.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

// The tables are read again every ten seconds until GameStarted stops the timer.
constexpr int kRefreshMs = 10000;
constexpr int kHintMs = 5000;

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// The status picture: a lamp, green while the tournament is open.
QPixmap StatusLamp(bool open) {
  QPixmap lamp(28, 28);
  lamp.fill(Qt::transparent);
  QPainter p(&lamp);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 2));
  p.setBrush(open ? QColor(40, 190, 60) : QColor(200, 40, 40));
  p.drawEllipse(3, 3, 22, 22);
  return lamp;
}

bool Loopback(const std::string& address) {
  const QHostAddress host(Q(address));
  // Text that is no IP address counts as loopback only when it is exactly "localhost"; any other
  // host name counts as remote.
  return !host.isNull() ? host.isLoopback() : address == "localhost";
}

}  // namespace

TourServer ServerOf(const TournamentTables& tables) {
  // The game server is at the first table's address, and its base port is one below the first
  // table's port, so table t is reached at basePort + t.
  return TourServer{tables.table[0].IP, tables.table[0].Port - 1};
}

// place and myPlace count from 1; a myTable of 0 means the player holds no place.
PlaceLook LookOfPlace(const TZelTable_3& entry, int table, int place, int myTable, int myPlace) {
  const TZelClient& client = entry.Client[static_cast<std::size_t>(place - 1)];
  const bool holding = myTable != 0;
  if (!client.Free()) {
    // An occupied place is Mine, and clickable, only when it is the player's own among the first
    // two places; his own third place shows as Taken and stays disabled.
    if (myTable == table && myPlace == place && place <= 2) return {PlaceLook::Mine, true};
    return {PlaceLook::Taken, false};
  }
  if (place == 1) return {PlaceLook::TakeIt, !holding};
  // A free place after an occupied one can be taken; otherwise it is only Free and disabled.
  // Example: place 1 taken and places 2 and 3 free give Taken, TakeIt, Free.
  const bool before = !entry.Client[static_cast<std::size_t>(place - 2)].Free();
  return {before ? PlaceLook::TakeIt : PlaceLook::Free, !holding && before};
}

TFTour3::TFTour3(ServiceLink& link, int language, TZelClient own, std::function<void(const QString&)> play,
                 QWidget* parent)
    : QDialog(parent), link_(link), language_(language), own_(std::move(own)), play_(std::move(play)) {
  setObjectName(QStringLiteral("TFTour3"));
  setWindowTitle(Tr(WordId::TourTitle, language));
  auto* outer = new QVBoxLayout(this);

  auto* head = new QHBoxLayout;
  status_ = new QLabel(this);
  // The lamp stays red until the first reading arrives.
  status_->setPixmap(StatusLamp(false));
  auto* title = new QLabel(Tr(WordId::TourTitle, language), this);
  QFont big = title->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  title->setFont(big);
  head->addWidget(status_);
  head->addWidget(title, 1);
  outer->addLayout(head);
  welcome_ = new QLabel(this);
  welcome_->setObjectName(QStringLiteral("Welcome"));
  welcome_->setWordWrap(true);
  outer->addWidget(welcome_);

  auto* middle = new QHBoxLayout;
  auto* grid = new QGridLayout;
  for (int t = 1; t <= kTournamentTables; ++t) {
    auto* box = new QVBoxLayout;
    auto* tableButton = new QPushButton(Tr(WordId::TourTable, language).arg(t), this);
    tableButton->setObjectName(QStringLiteral("Table%1").arg(t));
    // A caption of its three places: it takes no focus and does nothing.
    tableButton->setFocusPolicy(Qt::NoFocus);
    tableButton->setStyleSheet(QStringLiteral("font-weight: bold; color: #202060;"));
    tableButtons_[static_cast<std::size_t>(t - 1)] = tableButton;
    box->addWidget(tableButton);
    for (int n = 1; n <= 3; ++n) {
      auto* button = new QPushButton(this);
      button->setObjectName(QStringLiteral("Place%1_%2").arg(t).arg(n));
      button->setMinimumWidth(190);
      button->installEventFilter(this);
      connect(button, &QPushButton::clicked, this, [this, t, n] { Clicked(t, n); });
      placeButtons_[static_cast<std::size_t>(t - 1)][static_cast<std::size_t>(n - 1)] = button;
      box->addWidget(button);
    }
    // Two tables per row: table 3 goes to row 1, column 0.
    grid->addLayout(box, (t - 1) / 2, (t - 1) % 2);
  }
  middle->addLayout(grid, 1);

  auto* results = new QGroupBox(Tr(WordId::TourMyResults, language), this);
  auto* form = new QGridLayout(results);
  // row adds a caption and an empty value label at row r, and stores the label through the
  // reference.
  auto row = [&](int r, WordId word, QLabel*& value) {
    form->addWidget(new QLabel(Tr(word, language), results), r, 0);
    value = new QLabel(results);
    form->addWidget(value, r, 1);
  };
  form->addWidget(new QLabel(Tr(WordId::AccountNick, language), results), 0, 0);
  nick_ = new QLabel(Q(own_.Nick), results);
  QFont bold = nick_->font();
  bold.setBold(true);
  nick_->setFont(bold);
  form->addWidget(nick_, 0, 1);
  row(1, WordId::YourScore, score_);
  row(2, WordId::YourPlace, place_);
  row(3, WordId::TourRating, rating_);
  row(4, WordId::Game, games_);
  row(5, WordId::PassportCity, city_);
  city_->setText(Q(own_.City));
  form->setRowStretch(6, 1);
  results->setMinimumWidth(220);
  middle->addWidget(results);
  outer->addLayout(middle, 1);

  auto* buttons = new QHBoxLayout;
  refresh_ = new QPushButton(Tr(WordId::TourRefresh, language), this);
  top_ = new QPushButton(Tr(WordId::TourTopButton, language), this);
  close_ = new QPushButton(Tr(WordId::TourClose, language), this);
  refresh_->setObjectName(QStringLiteral("Refresh"));
  top_->setObjectName(QStringLiteral("Top10"));
  close_->setObjectName(QStringLiteral("Close"));
  buttons->addStretch(1);
  buttons->addWidget(refresh_);
  buttons->addWidget(top_);
  buttons->addWidget(close_);
  outer->addLayout(buttons);
  connect(refresh_, &QPushButton::clicked, this, &TFTour3::Refresh);
  connect(top_, &QPushButton::clicked, this, &TFTour3::TopTenWanted);
  connect(close_, &QPushButton::clicked, this, &TFTour3::close);

  connect(&refreshTimer_, &QTimer::timeout, this, &TFTour3::Refresh);
  refreshTimer_.start(kRefreshMs);
  Redraw();
  // Draws the state with nothing read yet, where every place reads as server off, then starts the
  // first reading and the player's own results.
  Refresh();
  ReadOwnResults();
}

QPushButton* TFTour3::PlaceButton(int table, int place) const {
  return placeButtons_[static_cast<std::size_t>(table - 1)][static_cast<std::size_t>(place - 1)];
}

// Every call of this window passes through here, so pending_ counts it.
void TFTour3::Post(const ServiceCall& call, std::function<void(std::optional<std::string>)> done) {
  ++pending_;
  link_.Post(call, this, [this, done = std::move(done)](std::optional<std::string> answer) {
    --pending_;
    done(std::move(answer));
  });
}

void TFTour3::Refresh() {
  if (inGame_) return;
  // Only the latest reading is drawn: an older one may predate the player's own take.
  const int generation = ++generation_;
  Post(ReadServerInfoCall(), [this, generation](std::optional<std::string> answer) {
    if (generation != generation_) return;
    info_ = ReadServerInfoAnswer(answer);
    // The tables are asked for only after the info answer arrives. A failed reading leaves info_
    // or tables_ empty, which Redraw treats as a closed server.
    Post(ReadTablesCall(), [this, generation](std::optional<std::string> tables) {
      if (generation != generation_) return;
      tables_ = ReadTablesAnswer(tables);
      Redraw();
    });
  });
}

void TFTour3::ReadOwnResults() {
  Post(ReadRatingCall(own_.Nick), [this](std::optional<std::string> answer) {
    const auto standing = ReadRatingAnswer(answer);
    // On failure only the score and the place show the no-connection text; the rating and games
    // keep their old text.
    if (!standing) {
      score_->setText(Tr(WordId::NoConnect, language_));
      place_->setText(Tr(WordId::NoConnect, language_));
      return;
    }
    // The standing goes into own_, the client record that Take sends when claiming a place.
    own_.Score = standing->Score;
    own_.Kon = standing->Kon;
    own_.Rating = standing->Rating;
    score_->setText(QString::number(standing->Score));
    rating_->setText(TopRatingText(standing->Rating));
    games_->setText(QString::number(standing->Kon));
    // The place is read in the score order, 's'.
    Post(ReadPlaceCall('s', std::to_string(standing->Score)), [this](std::optional<std::string> place) {
      const long long n = NumberAnswer(place);
      place_->setText(n < 0 ? Tr(WordId::NoConnect, language_) : QString::number(n));
    });
  });
}

void TFTour3::Redraw() {
  welcome_->setText(info_ ? Q(info_->text) : Tr(WordId::NoConnect, language_));
  // Opening needs both readings and the state 'Y', while the lamp needs only the info. The lamp
  // can therefore be green while every place shows server off because the tables failed.
  serverOpen_ = info_ && tables_ && info_->state == 'Y';
  status_->setPixmap(StatusLamp(info_ && info_->state == 'Y'));
  if (!serverOpen_) {
    for (auto& table : placeButtons_) {
      for (QPushButton* button : table) {
        button->setText(Tr(WordId::TourServerOff, language_));
        button->setStyleSheet(QString());
        button->setEnabled(false);
      }
    }
    // Only a closed state seen in two successful readings releases the place; a failed reading
    // keeps it.
    if (Holding() && info_ && tables_ && !inGame_) {
      // The tournament closed under the player: his place is cleared and the connection goes.
      Post(ClaimSeatCall(myTable_, myPlace_, 0, EmptyClient()), [](std::optional<std::string>) {});
      ClearHolding();
    }
    SyncButtons();
    return;
  }
  for (int t = 1; t <= kTournamentTables; ++t) {
    const TZelTable_3& entry = tables_->table[static_cast<std::size_t>(t - 1)];
    // Skipped while a claim or release runs and during a game, when the reading may predate the
    // player's own change.
    if (myTable_ == t && entry.Client[static_cast<std::size_t>(myPlace_ - 1)].Free() && !busy_ && !inGame_) {
      // The service no longer has the player at his place.
      ClearHolding();
    }
  }
  for (int t = 1; t <= kTournamentTables; ++t) {
    const TZelTable_3& entry = tables_->table[static_cast<std::size_t>(t - 1)];
    for (int n = 1; n <= 3; ++n) {
      QPushButton* button = PlaceButton(t, n);
      const PlaceLook look = LookOfPlace(entry, t, n, myTable_, myPlace_);
      const TZelClient& c = entry.Client[static_cast<std::size_t>(n - 1)];
      switch (look.kind) {
        case PlaceLook::Mine: button->setText(Tr(WordId::TourLogOff, language_)); break;
        case PlaceLook::Taken: button->setText(Q(c.Nick) + QStringLiteral(" : ") + QString::number(c.Score)); break;
        case PlaceLook::TakeIt: button->setText(Tr(WordId::TourTakePlace, language_)); break;
        case PlaceLook::Free: button->setText(Tr(WordId::TourFree, language_)); break;
      }
      // Even a place whose look is enabled stays disabled while a claim or release runs, or during
      // a game.
      button->setEnabled(look.enabled && !busy_ && !inGame_);
      // A player's name stays readable on its disabled button.
      button->setStyleSheet(look.kind == PlaceLook::Taken ? QStringLiteral("color: #000080; font-weight: bold;")
                                                          : QString());
    }
  }
  SyncButtons();
}

void TFTour3::SyncButtons() {
  // Holding a place in an open tournament locks refresh and the top ten; close stays enabled
  // during a game.
  const bool locked = Holding() && serverOpen_;
  refresh_->setEnabled(!locked);
  top_->setEnabled(!locked);
  close_->setEnabled(!locked || inGame_);
}

void TFTour3::ClearHolding() {
  const bool held = Holding();
  myTable_ = 0;
  myPlace_ = 0;
  // PlaceGivenUp is emitted only when a place was actually held, so repeated calls signal once.
  if (held) emit PlaceGivenUp();
}

void TFTour3::Clicked(int table, int place) {
  // Clicks are ignored during a claim, during a game, and before the first tables reading.
  if (busy_ || inGame_ || !tables_) return;
  if (myTable_ == table && myPlace_ == place && place <= 2) {
    GiveUp(table, place);
    return;
  }
  // While the player holds any place, no other place can be taken.
  if (Holding()) return;
  busy_ = true;
  // With busy_ set, Redraw disables every place button until the claim ends.
  Redraw();
  // The shared vector collects the seats across the chained callbacks. Places 1 to place - 1 are
  // read, so nothing is read for place 1.
  CheckBefore(table, place, 1, std::make_shared<std::vector<TZelClient>>());
}

void TFTour3::CheckBefore(int table, int place, int before, std::shared_ptr<std::vector<TZelClient>> reads) {
  // The players before this place are read one by one; one of them at the player's own
  // address is refused, unless the game server is on this machine (where everyone shares the
  // loopback address).
  if (before < place) {
    Post(ReadSeatCall(table, before), [this, table, place, before, reads](std::optional<std::string> answer) {
      // A seat whose read fails is skipped, so it cannot cause a refusal.
      if (auto seat = ReadSeatAnswer(answer)) reads->push_back(*seat);
      CheckBefore(table, place, before + 1, reads);
    });
    return;
  }
  const bool loopback = tables_ && Loopback(ServerOf(*tables_).address);
  for (const TZelClient& c : *reads) {
    if (!loopback && !c.Free() && c.IP == own_.IP) {
      busy_ = false;
      Redraw();
      QMessageBox box(QMessageBox::Information, windowTitle(), Tr(WordId::TourSameAddress, language_),
                      QMessageBox::Ok, this);
      box.setObjectName(QStringLiteral("Message"));
      box.exec();
      return;
    }
  }
  Take(table, place);
}

void TFTour3::Take(int table, int place) {
  // Claims with action 1 and the player's record. A non-zero result, or tables that are gone,
  // calls play_ with "WWrongs" and reads again.
  Post(ClaimSeatCall(table, place, 1, own_), [this, table, place](std::optional<std::string> answer) {
    busy_ = false;
    if (ClaimSeatResult(answer) != 0 || !tables_) {
      play_(QStringLiteral("WWrongs"));
      Refresh();
      return;
    }
    myTable_ = table;
    myPlace_ = place;
    const TourServer server = ServerOf(*tables_);
    // The signal carries the server address and the port of this table, basePort + table.
    emit PlaceTaken(table, place, Q(server.address), static_cast<quint16>(server.basePort + table));
    Refresh();
  });
}

void TFTour3::GiveUp(int table, int place) {
  busy_ = true;
  Post(ClaimSeatCall(table, place, 2, EmptyClient()), [this, table, place](std::optional<std::string> answer) {
    busy_ = false;
    // On failure the place stays recorded as held.
    if (ClaimSeatResult(answer) != 0) {
      // The first place's holder also frees the second, whoever sits there.
      if (place == 1) Post(ClaimSeatCall(table, 2, 0, EmptyClient()), [](std::optional<std::string>) {});
      play_(QStringLiteral("WWrongs"));
      Redraw();
      return;
    }
    ClearHolding();
    Refresh();
  });
}

void TFTour3::ConnectionFailed() {
  if (!Holding() || inGame_) return;
  const int table = myTable_;
  // After a failed connection, the player's place and every place after it on that table are
  // cleared with action 0; holding place 2 clears places 2 and 3.
  for (int n = myPlace_; n <= 3; ++n) Post(ClaimSeatCall(table, n, 0, EmptyClient()), [](std::optional<std::string>) {});
  myTable_ = 0;
  myPlace_ = 0;
  play_(QStringLiteral("WWrongs"));
  welcome_->setText(Tr(WordId::TourServerError, language_));
  Refresh();
}

void TFTour3::GameStarted() {
  inGame_ = true;
  // Forgets the place without emitting PlaceGivenUp and stops the timer; Refresh already returns
  // during a game.
  myTable_ = 0;
  myPlace_ = 0;
  refreshTimer_.stop();
}

void TFTour3::closeEvent(QCloseEvent* event) {
  // Closing is refused while the player holds a place in an open tournament outside a game;
  // reject, as on Escape, follows the same rule.
  if (Holding() && serverOpen_ && !inGame_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TFTour3::reject() {
  if (Holding() && serverOpen_ && !inGame_) return;
  QDialog::reject();
}

bool TFTour3::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QPushButton*>(watched);
  // Every watched place button shows the rules hint below its centre for five seconds when the
  // pointer enters.
  if (button && event->type() == QEvent::Enter) {
    const QString hint = QStringLiteral("<b>%1</b><br>%2").arg(Tr(WordId::TourRules, language_).toHtmlEscaped(),
                                                                Tr(WordId::TourNoOptions, language_).toHtmlEscaped());
    QToolTip::showText(button->mapToGlobal(QPoint(button->width() / 2, button->height())), hint, button, QRect(),
                       kHintMs);
  } else if (button && event->type() == QEvent::Leave) {
    QToolTip::hideText();
  }
  // The filter never consumes an event.
  return QDialog::eventFilter(watched, event);
}

}  // namespace corvane
