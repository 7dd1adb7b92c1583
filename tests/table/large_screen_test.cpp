// The main window on a large screen (1920 x 1200, offscreen), where every window size is
// offered and the picture clock shows: the menu clocks after size changes and the card format
// of narrow face sets at the medium and large sizes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <filesystem>

#include "net/password_dialog.h"
#include "resources/resource_names.h"
#include "resources/resource_pack.h"
#include "settings/options_window.h"
#include "settings/settings_file.h"
#include "table/main_window.h"
#include "table/menu_clocks.h"
#include "tests/support/modal.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

using test::AnswerNextModal;
using test::WaitFor;

class LargeScreen : public test::TempRoot {
 protected:
  void TearDown() override {
    window_.reset();
    TempRoot::TearDown();
  }

  void Open(const Settings& settings) {
    ASSERT_TRUE(PrepareGameFolder(paths_));
    ASSERT_TRUE(SaveSettings(paths_, settings));
    TForm1::Setup setup;
    setup.paths = paths_;
    setup.seed = 5;
    window_ = std::make_unique<TForm1>(std::move(setup));
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_TRUE(WaitFor([&] { return window_->Started(); }));
    QTest::keyClick(window_.get(), Qt::Key_Space);
    ASSERT_EQ(window_->CurrentScreen(), Screen::Menu);
  }

  // Picks a window size in the options window, as the player does from its list.
  void ChooseWindowSize(int windowSize) {
    bool chosen = false;
    AnswerNextModal<TFormOptions>([&](TFormOptions* options) {
      ASSERT_GE(options->WindowSizeList()->count(), windowSize);
      options->WindowSizeList()->setCurrentIndex(windowSize - 1);
      chosen = true;
      QTest::keyClick(options, Qt::Key_Escape);
    });
    QTest::mouseClick(window_->findChild<QPushButton*>("Button10"), Qt::LeftButton);
    ASSERT_TRUE(chosen);
    ASSERT_EQ(window_->CurrentSettings().WindowSize, windowSize);
  }

  // The areas the clocks must stay off: the title and the club's picture above the list, the
  // list with its header and the command buttons.
  std::vector<std::pair<std::string, QRect>> MenuAreas() const {
    std::vector<std::pair<std::string, QRect>> areas;
    for (const char* name : {"Panel4", "Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button9",
                             "BHistory", "Button10", "BMode", "Button11"}) {
      auto* w = window_->findChild<QWidget*>(name);
      if (w) areas.emplace_back(name, w->geometry());
    }
    // The title lies above the list header, centred over it.
    const QRect header = window_->findChild<QWidget*>("Panel4")->geometry();
    const int titleHeight = header.top() - 2;
    areas.emplace_back("title", QRect(header.left() + header.width() / 6, 0, header.width() * 2 / 3, titleHeight));
    return areas;
  }

  void ExpectClocksInTheirAreas(const std::string& when) {
    SCOPED_TRACE(when);
    const MenuClocks& clocks = window_->Clocks();
    const QRect window = window_->rect();
    const QRect digital = clocks.DigitalArea();
    EXPECT_TRUE(window.contains(digital)) << "the digital clock lies inside the window";
    const QRect picture = clocks.PictureArea();
    EXPECT_EQ(!picture.isEmpty(), ScreenFitsPictureClock(window_->screen()->size()));
    if (!picture.isEmpty()) {
      EXPECT_TRUE(window.contains(picture)) << "the picture clock lies inside the window";
      EXPECT_FALSE(picture.intersects(digital));
    }
    for (const auto& [name, area] : MenuAreas()) {
      EXPECT_FALSE(digital.intersects(area)) << "digital clock over " << name;
      if (!picture.isEmpty()) {
        EXPECT_FALSE(picture.intersects(area)) << "picture clock over " << name;
      }
    }
    // Both clocks sit in the upper corners, on the sides of the title.
    EXPECT_GT(digital.center().x(), window.width() / 2);
    EXPECT_LT(digital.center().y(), window.height() / 3);
    if (!picture.isEmpty()) {
      EXPECT_LT(picture.center().x(), window.width() / 2);
      EXPECT_LT(picture.top(), window.height() / 3);
    }
  }

  std::unique_ptr<TForm1> window_;
};

TEST_F(LargeScreen, TheMenuClocksFollowEveryWindowSize) {
  ASSERT_GE(QGuiApplication::primaryScreen()->size().width(), 1900) << "the large test screen is in use";
  Open(Settings{});
  ExpectClocksInTheirAreas("small at start");
  for (const int size : {5, 2, 1, 4, 3, 5, 1}) {
    ChooseWindowSize(size);
    ExpectClocksInTheirAreas("window size " + std::to_string(size));
  }
}

TEST_F(LargeScreen, EveryPictureClockFitsItsPictureWithItsWholeRim) {
  InitBuiltInResources();
  for (int style = 0; style < kClockStyles; ++style) {
    for (const bool small : {false, true}) {
      const QImage face = ResourceContainer::BuiltIn()->Picture(ClockStyleName(style, small));
      SCOPED_TRACE(ClockStyleName(style, small));
      ASSERT_FALSE(face.isNull());
      const QImage argb = face.convertToFormat(QImage::Format_ARGB32);
      // The outermost pixels are clear on all four sides: the rim is not cut off...
      int edgeInk = 0;
      for (int x = 0; x < argb.width(); ++x) {
        edgeInk += qAlpha(argb.pixel(x, 0)) > 0;
        edgeInk += qAlpha(argb.pixel(x, argb.height() - 1)) > 0;
      }
      for (int y = 0; y < argb.height(); ++y) {
        edgeInk += qAlpha(argb.pixel(0, y)) > 0;
        edgeInk += qAlpha(argb.pixel(argb.width() - 1, y)) > 0;
      }
      EXPECT_EQ(edgeInk, 0);
      // ...and still reaches close to each side: the clock fills its picture.
      const int mid = argb.width() / 2;
      EXPECT_GT(qAlpha(argb.pixel(mid, 3)), 0);
      EXPECT_GT(qAlpha(argb.pixel(mid, argb.height() - 4)), 0);
      EXPECT_GT(qAlpha(argb.pixel(3, mid)), 0);
      EXPECT_GT(qAlpha(argb.pixel(argb.width() - 4, mid)), 0);
    }
  }
}

// The face picture of a set as its pack holds it, for its size class.
QSize PackFaceSize(const GamePaths& paths, int set, int sizeClass) {
  const std::string_view pack = FacePackFile(set);
  const auto container = pack.empty() ? ResourceContainer::BuiltIn() : FindPack(paths, pack);
  if (!container) return {};
  return container->Picture(FacePictureName(set, 9, 1, sizeClass)).size();
}

TEST_F(LargeScreen, NarrowFaceSetsKeepTheirWidthAtTheMediumAndLargeSizes) {
  for (const char* pack : {"ZelCards06A.dll", "ZelCards06B.dll", "ZelCards06C.dll"}) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANE_PACK_DIR "/") + pack, QString::fromStdString(InRoot(pack))));
  }
  struct Case {
    int faceSet;
    int windowSize;
    bool narrow;
  };
  // Narrow sets of packs B and C, and wide sets beside them.
  const Case cases[] = {{35, 4, true}, {35, 5, true}, {42, 3, true}, {42, 5, true}, {2, 5, false}, {0, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("set " + std::to_string(c.faceSet) + " at window size " + std::to_string(c.windowSize));
    window_.reset();
    Settings settings;
    settings.CardFaceSet = c.faceSet;
    settings.WindowSize = c.windowSize;
    Open(settings);
    ASSERT_EQ(window_->CurrentSettings().CardFaceSet, c.faceSet) << "the set's pack was found";
    AnswerNextModal<TFormPassword>([](TFormPassword* dialog) {
      dialog->NameBox()->clear();
      QTest::keyClicks(dialog->NameBox(), "Narrow");
      QTest::keyClicks(dialog->PasswordBox(), "pw");
      QTest::keyClicks(dialog->RepeatBox(), "pw");
      QTest::keyClick(dialog->RepeatBox(), Qt::Key_Return);
    });
    QTest::mouseClick(window_->ClubButton(6), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Table; }));
    const CardMetrics card = window_->Scene().card;
    // The cards are drawn in the proportions of the set's own big pictures.
    const QSize picture = PackFaceSize(paths_, c.faceSet, 2);
    ASSERT_TRUE(picture.isValid());
    EXPECT_EQ(picture.width() < picture.height() * 0.7, c.narrow);
    const double drawn = double(card.width - 2) / (card.height - 2);
    const double own = double(picture.width()) / picture.height();
    EXPECT_NEAR(drawn, own, 0.02) << card.width << " x " << card.height;
  }
}

}  // namespace
}  // namespace corvane

// A window-test main of its own: the offscreen platform with one large screen.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" CORVANE_LARGE_SCREEN);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
