// The online tournament from the main window: three programs (each its own game folder, socket
// and signed-in account) take the places of a table through the tournament window against the
// real companion service with its game server on 127.0.0.1, and play the hand; a time-out, a
// player who closes and a stopped service end it with their notices.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <random>

#include "engine/computer_player.h"
#include "net/tour_play.h"
#include "online/online_account.h"
#include "net/lan_windows.h"
#include "online/password_cipher.h"
#include "online/tour_top_window.h"
#include "online/tour_window.h"
#include "online/user_file.h"
#include "records/history_store.h"
#include "table/main_window.h"
#include "table/tour_desk.h"
#include "tests/online/service_fixture.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

using test::WaitFor;

// Pictures for a look by eye: CORVANE_TOUR_SHOTS names a folder for them, and
// CORVANE_TOUR_LANGUAGE the interface language of the programs (English by default).
int Lang() {
  const char* language = std::getenv("CORVANE_TOUR_LANGUAGE");
  return language ? std::atoi(language) : 0;
}
void Shot(QWidget* widget, const char* name) {
  const char* folder = std::getenv("CORVANE_TOUR_SHOTS");
  if (!folder || !widget) return;
  widget->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/%1_%2.png").arg(QLatin1String(name)).arg(Lang()));
}

// How a place button reads: the holder's own places 1 and 2 can be given up, place 3 and the
// others' places show the player; a free place after a free one is not yet to be taken.
TEST(TourPlaceLook, FollowsTheTableAndTheHolding) {
  auto table = [](bool one, bool two, bool three) {
    TZelTable_3 t;
    if (one) t.Client[0].Nick = "Anna";
    if (two) t.Client[1].Nick = "Boris";
    if (three) t.Client[2].Nick = "Vera";
    return t;
  };
  struct Case {
    TZelTable_3 entry;
    int place, myTable, myPlace;
    PlaceLook::Kind kind;
    bool enabled;
  };
  const std::vector<Case> cases = {
      {table(false, false, false), 1, 0, 0, PlaceLook::TakeIt, true},
      {table(false, false, false), 2, 0, 0, PlaceLook::Free, false},
      {table(true, false, false), 2, 0, 0, PlaceLook::TakeIt, true},
      {table(true, false, false), 3, 0, 0, PlaceLook::Free, false},
      {table(true, true, false), 3, 0, 0, PlaceLook::TakeIt, true},
      {table(true, false, false), 1, 4, 1, PlaceLook::Mine, true},
      {table(true, true, false), 2, 4, 2, PlaceLook::Mine, true},
      {table(true, true, true), 3, 4, 3, PlaceLook::Taken, false},
      {table(true, false, false), 1, 5, 1, PlaceLook::Taken, false},  // the same place at another table
      {table(true, false, false), 2, 4, 1, PlaceLook::TakeIt, false},  // a holder takes no second place
      {table(false, false, false), 1, 2, 3, PlaceLook::TakeIt, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const PlaceLook look = LookOfPlace(c.entry, 4, c.place, c.myTable, c.myPlace);
    EXPECT_EQ(look.kind, c.kind) << "case " << i;
    EXPECT_EQ(look.enabled, c.enabled) << "case " << i;
  }
}

class TourGameTest : public test::TempGameFolders {
 protected:
  void SetUp() override {
    TempGameFolders::SetUp();
    std::filesystem::create_directories(InRoot("data"));
    // The game server takes ten ports above its base: try a few bases until one is free.
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 8 && (!service_ || service_->Port() == 0); ++attempt) {
      service_.reset();
      const int base = 20000 + static_cast<int>(random() % 40000);
      service_ = std::make_unique<test::ServiceProcess>(
          CORVANE_SERVICE_BINARY,
          std::vector<std::string>{"--port", "0", "--data", InRoot("data"), "--database",
                                   "sqlite:" + InRoot("data") + "/service.db", "--tournament-port",
                                   std::to_string(base), "--tournament-address", "127.0.0.1", "--log-level", "info",
                                   "--registrations-per-minute", "1000", "--password-checks-per-minute", "6000"},
          InRoot("service" + std::to_string(attempt) + ".log"));
    }
    ASSERT_NE(service_->Port(), 0);
    link_ = std::make_unique<ServiceLink>(DefaultServiceAddresses(Base()));
  }
  void TearDown() override {
    windows_.clear();
    link_.reset();
    service_.reset();
    TempGameFolders::TearDown();
  }

  QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(service_->Port()); }

  // A program of a registered and signed-in account, on the main menu.
  TForm1& Program(const std::string& nick) {
    TZelUser user = OnlineAccount::SignedOutDefaults();
    user.Nick = nick;
    user.Pw = "secret1";
    user.City = "Kazan";
    user.Country1 = "Russia";
    user.Country2 = "1-001";
    user.EMail = "m@k.r";
    EXPECT_EQ(RegisterUserResult(test::ExchangeOn(*link_, RegisterUserCall(user))), 0);
    const std::filesystem::path folder = root_ / nick;
    GamePaths paths{(folder / "Vesk").string(), folder.string()};
    std::filesystem::create_directories(paths.gameFolder);
    EXPECT_TRUE(WriteUserFile(paths, UserFile{nick, EncipherPassword("secret1")}));
    TForm1::Setup setup;
    setup.paths = paths;
    setup.seed = 7;
    setup.serviceDirectory = Base() + QStringLiteral("/paths.txt");
    windows_.push_back(std::make_unique<TForm1>(std::move(setup)));
    TForm1& w = *windows_.back();
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(WaitFor([&] { return w.Session().Account() == AccountState::SignedIn; }));
    QTest::keyClick(&w, Qt::Key_Space);
    EXPECT_EQ(w.CurrentScreen(), Screen::Menu);
    if (Lang() != 0) w.SetLanguage(Lang());
    return w;
  }

  // The player opens the tournament window and takes place `place` of table 1.
  void TakePlace(TForm1& w, int place) {
    w.Tournament().Open();
    // The window closes itself at the deal (and deletes itself), so it is watched, not assumed.
    QPointer<TFTour3> tour = w.Tournament().Window();
    ASSERT_NE(tour, nullptr);
    QPointer<QPushButton> button = tour->PlaceButton(1, place);
    ASSERT_TRUE(WaitFor([&] {
      if (!tour) return false;
      if (tour->Waiting() == 0 && !button->isEnabled()) tour->Refresh();
      return button->isEnabled();
    })) << (button ? button->text().toStdString() : std::string("the window closed"));
    EXPECT_EQ(button->text(), Tr(WordId::TourTakePlace, Lang()));
    QTest::mouseClick(button, Qt::LeftButton);
    // The third place may be dealt at once, and the deal closes the window.
    ASSERT_TRUE(WaitFor([&] { return (tour && tour->MyPlace() == place) || w.Tournament().Playing(); }, 20000))
        << "place " << place << ": "
        << (tour ? button->text().toStdString() + " " + tour->Welcome()->text().toStdString()
                 : std::string("the window closed"))
        << ReadWholeFile(InRoot("service0.log")).value_or("");
  }

  // Three programs take the three places of table 1 and get the deal.
  void SeatTable() {
    const std::array<std::string, 3> nicks{"Anna", "Boris", "Vera"};
    for (int p = 1; p <= 3; ++p) {
      TForm1& w = Program(nicks[static_cast<std::size_t>(p - 1)]);
      ASSERT_NO_FATAL_FAILURE(TakePlace(w, p));
      if (p == 1) {
        // A held place locks the window: no closing, no refresh, no top ten.
        TFTour3* tour = w.Tournament().Window();
        ASSERT_TRUE(WaitFor([&] { return tour->PlaceButton(1, 1)->text() == Tr(WordId::TourLogOff, Lang()); }));
        EXPECT_FALSE(tour->RefreshButton()->isEnabled());
        EXPECT_FALSE(tour->CloseButton()->isEnabled());
        tour->close();
        EXPECT_TRUE(tour->isVisible());
        EXPECT_EQ(tour->PlaceButton(1, 1)->text(), Tr(WordId::TourLogOff, Lang()));
      }
      if (p == 2) {
        TFTour3* tour = w.Tournament().Window();
        ASSERT_TRUE(WaitFor([&] {
          return tour->Waiting() == 0 && tour->PlaceButton(1, 3)->text() == Tr(WordId::TourTakePlace, Lang());
        }, 15000))
            << tour->Welcome()->text().toStdString() << " | " << tour->PlaceButton(1, 1)->text().toStdString() << " | " << tour->PlaceButton(1, 2)->text().toStdString()
            << " | " << tour->PlaceButton(1, 3)->text().toStdString();
        Shot(tour, "tour_window");
      }
    }
    ASSERT_TRUE(WaitFor([&] {
      for (auto& w : windows_) {
        if (!w->Tournament().Playing() || w->CurrentScreen() != Screen::Table) return false;
      }
      return true;
    }, 30000));
    for (auto& w : windows_) {
      EXPECT_TRUE(WaitFor([&] { return w->Tournament().Window() == nullptr; }, 5000)) << "the window closes at the deal";
      EXPECT_FALSE(w->NewsSignal()->isVisible() || w->ChatSignal()->isVisible()) << "the menu's signals stay on the menu";
    }
  }

  TForm1& W(int place) { return *windows_[static_cast<std::size_t>(place - 1)]; }

  // The three tables agree, table place by table place.
  void ExpectSameGame() {
    const HandState& one = W(1).State();
    for (int g = 2; g <= 3; ++g) {
      const HandState& s = W(g).State();
      EXPECT_EQ(s.Table, one.Table);
      EXPECT_EQ(s.Bank, one.Bank);
      EXPECT_EQ(s.MoveNumber, one.MoveNumber);
      for (int place = 1; place <= 3; ++place) {
        EXPECT_EQ(s.Hand[tour::SeatOfTablePlace(g, place)], one.Hand[tour::SeatOfTablePlace(1, place)]);
        EXPECT_EQ(s.Score[tour::SeatOfTablePlace(g, place)], one.Score[tour::SeatOfTablePlace(1, place)]);
      }
    }
  }

  bool AllAgree() {
    const HandState& one = W(1).State();
    for (int g = 2; g <= 3; ++g) {
      const HandState& s = W(g).State();
      if (s.MoveNumber != one.MoveNumber || s.Bank != one.Bank || s.Phase != one.Phase) return false;
      if (tour::TablePlaceAt(g, s.Turn) != tour::TablePlaceAt(1, one.Turn)) return false;
    }
    return true;
  }

  // The player to move moves as a person would, by the table's buttons and cards; `moves`
  // bounds the count. Stops when nobody is to move.
  void Play(int moves) {
    for (int m = 0; m < moves; ++m) {
      int mover = 0;
      for (int g = 1; g <= 3; ++g) {
        if (W(g).State().Turn == kLocalSeat && !W(g).State().GameOver) mover = g;
      }
      if (mover == 0) return;
      TForm1& w = W(mover);
      const HandState& s = w.State();
      const int before = s.MoveNumber, bank = s.Bank, phase = s.Phase;
      const int choice = s.Phase == kPhaseDealt ? 0 : ChooseCard(s.Hand[kLocalSeat], s.Table, s.MoveNumber);
      if (choice == 0) {
        ASSERT_TRUE(WaitFor([&] { return w.Button7()->isEnabled(); }, 10000)) << "move " << m;
        QTest::mouseClick(w.Button7(), Qt::LeftButton);
      } else {
        QTest::mouseClick(&w, Qt::LeftButton, {}, w.CardCentre(kLocalSeat, choice));
      }
      ASSERT_TRUE(WaitFor([&] {
        const HandState& now = w.State();
        return (now.MoveNumber != before || now.Bank != bank || now.Phase != phase) && AllAgree();
      }, 20000)) << "move " << m;
      ExpectSameGame();
    }
  }

  std::unique_ptr<test::ServiceProcess> service_;
  std::unique_ptr<ServiceLink> link_;
  std::vector<std::unique_ptr<TForm1>> windows_;
};

TEST_F(TourGameTest, ThreeProgramsPlayATableToTheEndAndBookTheServiceRating) {
  ASSERT_NO_FATAL_FAILURE(SeatTable());
  for (int g = 1; g <= 3; ++g) EXPECT_EQ(W(g).Tournament().Link().GamePlace(), g);
  ExpectSameGame();
  // The opponents' names come from the service.
  ASSERT_TRUE(WaitFor([&] { return W(1).State().SeatName[tour::SeatOfTablePlace(1, 2)].rfind("Boris", 0) == 0; }));
  EXPECT_GT(W(1).Tournament().ClockSeat(), 0) << "the turn clock runs";
  ASSERT_NO_FATAL_FAILURE(Play(5));
  QTest::qWait(1100);  // a tick of the clock
  Shot(&W(1), "tour_hand");

  ASSERT_NO_FATAL_FAILURE(Play(200));
  for (int g = 1; g <= 3; ++g) EXPECT_EQ(W(g).State().Turn, kTurnHandOver);
  // The first place books the result; the others follow it.
  TForm1& first = W(1);
  ASSERT_TRUE(first.Button7()->isEnabled());
  QTest::mouseClick(first.Button7(), Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] {
    for (int g = 1; g <= 3; ++g) {
      if (!W(g).State().GameOver || !W(g).Button8()->isEnabled()) return false;
    }
    return true;
  }));
  ExpectSameGame();
  for (int g = 1; g <= 3; ++g) EXPECT_TRUE(W(g).Tournament().Notices().isEmpty());

  const std::array<std::string, 3> nicks{"Anna", "Boris", "Vera"};
  for (int g = 3; g >= 1; --g) {
    TForm1& w = W(g);
    QTest::mouseClick(w.Button8(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return w.CurrentScreen() == Screen::Menu && w.Tournament().Window() != nullptr; }));
    const auto answer = test::ExchangeOn(*link_, ReadRatingCall(nicks[static_cast<std::size_t>(g - 1)]));
    const auto standing = ReadRatingAnswer(answer);
    ASSERT_TRUE(standing) << answer.value_or("(none)") << ReadWholeFile(InRoot("service0.log")).value_or("");
    EXPECT_EQ(standing->Kon, 1);
    const auto rows = ReadHistoryFileRows(w.Session().Paths().InGame("History"), 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].kind, 'T');
    std::string rating = rows[0].rating;
    std::replace(rating.begin(), rating.end(), ',', '.');
    EXPECT_NEAR(std::strtod(rating.c_str(), nullptr), standing->Rating, 0.006);
    EXPECT_EQ(std::atoll(rows[0].result.c_str()), standing->Score) << "the score before the game was 0";
  }

  // The tournament top ten lists the three.
  TFormTourTop10 top(*link_, Lang(), TournamentStanding{0, 1, 0});
  ASSERT_TRUE(WaitFor([&] { return !top.Waiting(); }));
  QStringList listed;
  for (int r = 0; r < 10; ++r) {
    if (auto* item = top.Rows()->item(r, 2)) listed << item->text();
  }
  for (const std::string& nick : nicks) EXPECT_TRUE(listed.contains(QString::fromStdString(nick))) << nick;
  top.show();
  Shot(&top, "tour_top");
  EXPECT_TRUE(top.OwnPlace()->text().startsWith(Tr(WordId::YourPlace, Lang())));
}

TEST_F(TourGameTest, TheLatePlayerLosesOnTimeAndTheOthersWin) {
  ASSERT_NO_FATAL_FAILURE(SeatTable());
  int late = 0;
  for (int g = 1; g <= 3; ++g) {
    W(g).Tournament().SetClockStart(2);
    if (W(g).State().Turn == kLocalSeat) late = g;
  }
  ASSERT_NE(late, 0);
  // The restart at the shortened clock: everyone's clock follows the next step.
  for (int g = 1; g <= 3; ++g) W(g).Tournament().SyncClock();
  ASSERT_TRUE(WaitFor([&] {
    for (int g = 1; g <= 3; ++g) {
      if (W(g).Tournament().Notices().size() < 2) return false;
    }
    return true;
  }, 60000)) << [&] {
    std::string seen;
    for (int g = 1; g <= 3; ++g) {
      seen += "place " + std::to_string(g) + " link " + std::to_string(W(g).Tournament().Link().State()) + " clock " +
              std::to_string(W(g).Tournament().ClockSeat()) + ":" + std::to_string(W(g).Tournament().ClockSeconds()) +
              " notices " + W(g).Tournament().Notices().join(QLatin1Char('/')).toStdString() + "; ";
    }
    return seen + ReadWholeFile(InRoot("service0.log")).value_or("");
  }();
  QTest::qWait(200);
  Shot(&W(late), "tour_timeout_table");
  Shot(W(late).findChild<TFormLink*>(), "tour_timeout_notice");
  for (int g = 1; g <= 3; ++g) {
    const QStringList& n = W(g).Tournament().Notices();
    if (g == late) {
      EXPECT_EQ(n[0], Tr(WordId::TourYourTimeUp, Lang()));
      EXPECT_EQ(n[1], Tr(WordId::TourYouLose, Lang()));
    } else {
      EXPECT_TRUE(n[0].endsWith(Tr(WordId::TourTimeIsUp, Lang()))) << n[0].toStdString();
      EXPECT_EQ(n[1], Tr(WordId::TourYouWon, Lang()));
    }
    EXPECT_TRUE(W(g).State().GameOver);
    EXPECT_TRUE(W(g).Button8()->isEnabled());
  }
}

TEST_F(TourGameTest, APlayerWhoClosesMidHandInterruptsTheGameForTheOthers) {
  ASSERT_NO_FATAL_FAILURE(SeatTable());
  ASSERT_NO_FATAL_FAILURE(Play(4));
  const QString leaver = QStringLiteral("Vera");
  windows_[2].reset();  // table place 3 closes the program
  ASSERT_TRUE(WaitFor([&] { return W(1).Tournament().Notices().size() >= 2 && W(2).Tournament().Notices().size() >= 2; }));
  for (int g = 1; g <= 2; ++g) {
    const QStringList& n = W(g).Tournament().Notices();
    EXPECT_EQ(n[0], Tr(WordId::TourPlayer, Lang()) + QLatin1Char(' ') + leaver + QLatin1Char(' ') +
                        Tr(WordId::TourInterrupted, Lang()));
    EXPECT_EQ(n[1], Tr(WordId::TourYouWon, Lang()));
    EXPECT_TRUE(W(g).Button8()->isEnabled());
  }
}

TEST_F(TourGameTest, ANamePlateShowsItsPlayersPictureWhileTheMouseIsOverIt) {
  ASSERT_NO_FATAL_FAILURE(SeatTable());
  // Boris has a photo at the service, Vera has none.
  QImage photo(200, 250, QImage::Format_RGB32);
  photo.fill(QColor(30, 120, 200));
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(photo.save(&buffer, "JPG"));
  std::optional<bool> uploaded;
  W(2).Account().UploadPhoto(jpeg, [&](bool ok) { uploaded = ok; });
  ASSERT_TRUE(WaitFor([&] { return uploaded.has_value(); }));
  ASSERT_TRUE(*uploaded);

  TForm1& anna = W(1);
  const auto seatOf = [&](const std::string& nick) {
    for (int seat = 1; seat <= kSeatCount; ++seat) {
      if (anna.State().SeatName[seat].rfind(nick, 0) == 0) return seat;
    }
    return 0;
  };
  const int boris = seatOf("Boris"), vera = seatOf("Vera");
  ASSERT_NE(boris, 0);
  ASSERT_NE(vera, 0);
  TourDesk& desk = anna.Tournament();
  QTest::mouseMove(&anna, desk.PlateRect(boris).center());
  ASSERT_TRUE(WaitFor([&] { return desk.Balloon() != nullptr; }));
  const QImage shown = desk.Balloon()->pixmap().toImage();
  EXPECT_EQ(shown.size(), QSize(100, 125));
  const QColor middle = shown.pixelColor(50, 62);
  EXPECT_NEAR(middle.blue(), 200, 16);
  EXPECT_NEAR(middle.red(), 30, 16);
  EXPECT_FALSE(desk.Balloon()->geometry().intersects(
      QRect(anna.mapToGlobal(desk.PlateRect(boris).topLeft()), desk.PlateRect(boris).size())))
      << "the balloon leaves the plate visible";
  if (std::getenv("CORVANE_TOUR_SHOTS")) {
    // The balloon is a window of its own: drawn onto the table's picture where it shows.
    QImage table = anna.grab().toImage();
    QPainter painter(&table);
    painter.drawPixmap(anna.mapFromGlobal(desk.Balloon()->pos()), desk.Balloon()->grab());
    painter.end();
    table.save(QString::fromLocal8Bit(std::getenv("CORVANE_TOUR_SHOTS")) +
               QStringLiteral("/tour_balloon_%1.png").arg(Lang()));
  }

  // Onto the plate of a player without a picture: the balloon closes and stays closed.
  QTest::mouseMove(&anna, desk.PlateRect(vera).center());
  EXPECT_EQ(desk.Balloon(), nullptr);
  QTest::qWait(600);
  EXPECT_EQ(desk.Balloon(), nullptr);

  // Back onto Boris's plate, then off every plate.
  QTest::mouseMove(&anna, desk.PlateRect(boris).center());
  ASSERT_TRUE(WaitFor([&] { return desk.Balloon() != nullptr; }));
  QPoint away = desk.PlateRect(boris).center();
  away.setY(desk.PlateRect(boris).bottom() + 40);
  QTest::mouseMove(&anna, away);
  EXPECT_EQ(desk.Balloon(), nullptr);
}

TEST_F(TourGameTest, AStoppedServiceLosesTheConnectionDuringTheGame) {
  ASSERT_NO_FATAL_FAILURE(SeatTable());
  ASSERT_NO_FATAL_FAILURE(Play(2));
  service_.reset();
  ASSERT_TRUE(WaitFor([&] {
    for (int g = 1; g <= 3; ++g) {
      if (W(g).Tournament().Notices().isEmpty()) return false;
    }
    return true;
  }));
  for (int g = 1; g <= 3; ++g) {
    EXPECT_EQ(W(g).Tournament().Notices().front(), Tr(WordId::TourLostConnection, Lang()));
    EXPECT_TRUE(W(g).State().GameOver);
    EXPECT_TRUE(W(g).Button8()->isEnabled());
  }
}

// A service that cannot be reached: the welcome line says so and every place is "Server Off".
TEST_F(TourGameTest, AnUnreachableServiceShowsEveryPlaceOff) {
  ServiceLink dead(DefaultServiceAddresses(test::DeadBase()));
  TFTour3 window(dead, Lang(), TZelClient{}, [](const QString&) {});
  window.show();
  ASSERT_TRUE(WaitFor([&] { return window.Waiting() == 0; }));
  EXPECT_EQ(window.Welcome()->text(), Tr(WordId::NoConnect, Lang()));
  for (int t = 1; t <= kTournamentTables; ++t) {
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(window.PlaceButton(t, n)->text(), Tr(WordId::TourServerOff, Lang()));
      EXPECT_FALSE(window.PlaceButton(t, n)->isEnabled());
    }
  }
  EXPECT_TRUE(window.CloseButton()->isEnabled());
  Shot(&window, "tour_window_off");
}

TEST_F(TourGameTest, NobodySignedInIsToldToLogIn) {
  TForm1::Setup setup;
  setup.paths = paths_;
  setup.serviceDirectory = Base() + QStringLiteral("/paths.txt");
  std::filesystem::create_directories(paths_.gameFolder);
  TForm1 w(std::move(setup));
  w.Tournament().Open();
  EXPECT_EQ(w.Tournament().Window(), nullptr);
  ASSERT_EQ(w.Tournament().Notices().size(), 1);
  EXPECT_EQ(w.Tournament().Notices().front(), Tr(WordId::TourLogIn, Lang()));
}

}  // namespace
}  // namespace corvane
