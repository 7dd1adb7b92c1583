// The card flight, the speed window and the game recording inside the real window, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "engine/club_store.h"
#include "engine/rules.h"
#include "net/password_dialog.h"
#include "settings/settings_file.h"
#include "table/main_window.h"
#include "table/speed_window.h"
#include "tests/support/modal.h"

namespace corvane {
namespace {

// Each test gets its own temporary folder, named from the process id and the test name and removed
// before and after the test. TearDown destroys the window before it removes the folder.
class MotionWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("corvane-motion-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    paths_ = GamePathsFrom((root_ / "Vesk").string(), "", "");
  }
  void TearDown() override {
    window_.reset();
    std::filesystem::remove_all(root_);
  }

  // Opens the window on settings of the test's choosing and deals a hand to a new player.
  void OpenAndDeal(const Settings& settings) {
    // The folder and the settings are written before the window is built, which is where it reads
    // them from.
    ASSERT_TRUE(PrepareGameFolder(paths_));
    ASSERT_TRUE(SaveSettings(paths_, settings));
    TForm1::Setup setup;
    setup.paths = paths_;
    setup.seed = 7;
    window_ = std::make_unique<TForm1>(std::move(setup));
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // The settings are read once the window is up; a frame delay of its own tells when.
    ASSERT_NE(settings.GifDelay, Settings{}.GifDelay);
    ASSERT_TRUE(test::WaitFor([&] { return window_->CurrentSettings().GifDelay == settings.GifDelay; }));
    // Space leads into the menu, which the next line asserts.
    QTest::keyClick(window_.get(), Qt::Key_Space);
    ASSERT_EQ(window_->CurrentScreen(), Screen::Menu);
    // The answer must be registered before the click, because the modal dialog blocks until it is
    // answered.
    test::AnswerNextModal<TFormPassword>([](TFormPassword* dialog) {
      dialog->NameBox()->clear();
      QTest::keyClicks(dialog->NameBox(), "Flyer");
      QTest::keyClicks(dialog->PasswordBox(), "pw");
      QTest::keyClicks(dialog->RepeatBox(), "pw");
      QTest::keyClick(dialog->RepeatBox(), Qt::Key_Return);
    });
    QTest::mouseClick(window_->ClubButton(6), Qt::LeftButton);
    ASSERT_TRUE(test::WaitFor([&] { return window_->CurrentScreen() == Screen::Table; }));
  }
  // Settled means the gate is neither held nor has steps waiting.
  bool Settled() const { return !window_->Gate().Held() && window_->Gate().Pending() == 0; }

  // Starts the hand and lays the player's cards (passing when none fits) until `cards` cards
  // lie on the table.
  void PlayUntilOnTable(int cards) {
    ASSERT_TRUE(test::WaitFor([&] { return Settled(); }));
    // Button7 starts the hand.
    QTest::mouseClick(window_->Button7(), Qt::LeftButton);
    const HandState& s = window_->State();
    // Counts the occupied cells; rows and columns are numbered from 1.
    auto onTable = [&] {
      int n = 0;
      for (int row = 1; row <= kTableRows; ++row) {
        for (int column = 1; column <= kTableColumns; ++column) n += s.Table[row][column] != kEmptyCard;
      }
      return n;
    };
    // WaitFor calls this check again and again. Each call makes at most one click and returns
    // false, so the next call sees the result of that click. The first card in hand that fits is
    // laid; if none fits, Button7 passes while it is enabled.
    ASSERT_TRUE(test::WaitFor([&] {
      if (onTable() >= cards || s.Turn == kTurnHandOver) return true;
      if (s.Turn != kLocalSeat || !Settled()) return false;
      for (int place = 1; place <= s.CardCount[kLocalSeat]; ++place) {
        if (CanLay(s, s.Hand[kLocalSeat][place])) {
          QTest::mouseClick(window_.get(), Qt::LeftButton, {}, window_->CardCentre(kLocalSeat, place));
          return false;
        }
      }
      if (window_->Button7()->isEnabled()) QTest::mouseClick(window_->Button7(), Qt::LeftButton);
      return false;
    }));
    ASSERT_TRUE(test::WaitFor([&] { return Settled(); }));
  }

  void LeaveToMenu() {
    // The answer to the confirmation box is set before the menu action that opens it is triggered.
    test::AnswerNextModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    for (QAction* action : window_->PopupMenu1()->actions()) {
      // The menu action is found by its text.
      if (action->text() == "Exit to menu") action->trigger();
    }
    ASSERT_EQ(window_->CurrentScreen(), Screen::Menu);
  }

  std::filesystem::path root_;
  GamePaths paths_;
  std::unique_ptr<TForm1> window_;
};

TEST_F(MotionWindowTest, EveryLaidCardFliesWhileTheGameWaitsForIt) {
  Settings settings;
  settings.FlyCards = true;
  settings.FlightSpeed = 5;
  settings.GifDelay = 500;
  OpenAndDeal(settings);
  int flights = 0;
  int stepsWhileOpen = 0;
  int landedAtTarget = 0;
  // While a card is still in the air, the gate must hold the engine.
  QObject::connect(&window_->Flight(), &CardFlight::Moved, [&](QRect) {
    // The engine is held back for as long as the card is in the air.
    if (window_->Flight().Active()) {
      ++stepsWhileOpen;
      EXPECT_TRUE(window_->Gate().Held());
    }
  });
  // An arrival counts as on target when the sprite's top-left equals the window position of an
  // occupied table cell.
  QObject::connect(&window_->Flight(), &CardFlight::Arrived, [&] {
    ++flights;
    const TableScene& scene = window_->Scene();
    const Rect table = TableRect(scene);
    const QRect sprite = window_->Flight().SpriteRect();
    // It lands on the cell of a card that lies on the table.
    for (int row = 1; row <= kTableRows; ++row) {
      for (int column = 1; column <= kTableColumns; ++column) {
        const Point cell = TableCell(row, column, scene.scale.card);
        if (window_->State().Table[row][column] != kEmptyCard &&
            sprite.topLeft() == QPoint(table.left + cell.x, table.top + cell.y)) {
          ++landedAtTarget;
        }
      }
    }
  });
  PlayUntilOnTable(6);
  EXPECT_GE(flights, 6);
  EXPECT_EQ(landedAtTarget, flights);
  // More steps than flights means that at least one flight moved in several steps.
  EXPECT_GT(stepsWhileOpen, flights);  // real flights, not jumps
  EXPECT_FALSE(window_->Flight().Active());
  LeaveToMenu();
}

TEST_F(MotionWindowTest, WithoutFlightsTheCardsAreLaidAtOnce) {
  Settings settings;
  settings.FlyCards = false;
  settings.GifDelay = 500;
  OpenAndDeal(settings);
  int moved = 0;
  // With flights off, no Moved signal may come at all.
  QObject::connect(&window_->Flight(), &CardFlight::Moved, [&](QRect) { ++moved; });
  PlayUntilOnTable(4);
  EXPECT_EQ(moved, 0);
  LeaveToMenu();
}

// The three antes are waiting effects: they hold the game with sound on and not at all without.
TEST_F(MotionWindowTest, TheSoundSettingDecidesWhetherTheAntesHoldTheGame) {
  for (const bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    // The window and its folder are reset in each round, so the second round starts from freshly
    // written settings.
    window_.reset();
    std::filesystem::remove_all(root_);
    Settings settings;
    settings.SoundOn = soundOn;
    settings.FlyCards = false;
    settings.GifDelay = 500;
    OpenAndDeal(settings);
    ASSERT_TRUE(test::WaitFor([&] { return Settled(); }));
    QTest::mouseClick(window_->Button7(), Qt::LeftButton);
    ASSERT_EQ(window_->State().Phase, kPhasePlay);
    // Right after the start the antes have been played: the gate is held only when sound is on.
    EXPECT_EQ(window_->Gate().Held(), soundOn);
  }
}

TEST_F(MotionWindowTest, TheSpeedWindowStoresTheTrackBarPosition) {
  Settings settings;
  settings.FlightSpeed = 4;
  settings.GifDelay = 500;
  OpenAndDeal(settings);
  for (int chosen : {2, 6}) {
    test::AnswerNextModal<TFormSpeed>([chosen](TFormSpeed* window) {
      EXPECT_EQ(window->windowTitle(), "Choice of speed");
      window->TrackBar()->setValue(chosen);
      // The OK button is found by its object name.
      window->findChild<QPushButton*>("ButtonOk")->click();
    });
    for (QAction* action : window_->PopupMenu1()->actions()) {
      if (action->text() == "Speed") action->trigger();
    }
    // The chosen speed is in the settings as soon as the window closes.
    EXPECT_EQ(window_->CurrentSettings().FlightSpeed, chosen);
  }
  LeaveToMenu();
}

TEST_F(MotionWindowTest, ARecordedGameIsSavedAsAGifOfTheTable) {
  Settings settings;
  settings.SaveGif = true;
  settings.GifDelay = 300;
  settings.FlightSpeed = 6;
  OpenAndDeal(settings);
  PlayUntilOnTable(5);
  // Time for several recording ticks while the table is shown.
  QTest::qWait(250);  // a few recording ticks on the table
  EXPECT_GE(window_->Recording().FrameCount(), 2);
  LeaveToMenu();
  const QString file = window_->LastRecordingFile();
  ASSERT_FALSE(file.isEmpty());
  // Leaving the game saves the recording in a folder named GIFGame, under a name made from the
  // date and time.
  EXPECT_EQ(QFileInfo(file).dir().dirName(), "GIFGame");
  EXPECT_TRUE(QFileInfo(file).fileName().contains(QRegularExpression(R"(^\d{4}\.\d\d\.\d\d-\d\d\.\d\d\.\d\d\.gif$)")));
  QImageReader reader(file, "gif");
  const int count = reader.imageCount();
  EXPECT_GE(count, 2);
  EXPECT_LE(count, kMaxRecordingFrames);
  // Frames are taken at the window's size.
  EXPECT_EQ(reader.size(), window_->size());
  std::vector<int> delays;
  QImage frame;
  while (reader.read(&frame)) delays.push_back(reader.nextImageDelay());
  ASSERT_EQ(static_cast<int>(delays.size()), count);
  // Every frame except the last has the 300 ms setting, and the last one has kLastFrameDelayMs.
  for (std::size_t i = 0; i + 1 < delays.size(); ++i) EXPECT_EQ(delays[i], 300);
  EXPECT_EQ(delays.back(), kLastFrameDelayMs);
  // The recording stops with the game.
  EXPECT_TRUE(window_->Recording().Empty());
}

}  // namespace
}  // namespace corvane
