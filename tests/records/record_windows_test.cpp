// The pictures of the end-of-game, top-ten and counting windows, and the window designs
// their headers and grounds follow.
#include "records/record_windows.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMovie>
#include <QTest>
#include <filesystem>

#include "resources/resource_names.h"
#include "resources/resource_pack.h"
#include "settings/window_design.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

// The colour that a window not painted by its design shows at the sample point that
// HeadersFollowTheDesignAndFallBackWithoutThePack checks.
const QColor kPaper(245, 240, 225);

// The share of the picture's opaque pixels that the window shows unchanged at `at`.
double Shown(const QImage& window, const QImage& picture, QPoint at) {
  // Converting to ARGB32 gives every picture a real alpha channel, whatever format it was stored
  // in, so qAlpha below can be relied on.
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  int opaque = 0, same = 0;
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb want = argb.pixel(x, y);
      // Only fully opaque pixels are counted, because partly transparent ones are blended with
      // whatever lies beneath and cannot match exactly.
      if (qAlpha(want) != 255) continue;
      ++opaque;
      // Masking with 0xffffff compares only the colour and drops the alpha byte, since the window
      // grab is RGB32.
      if ((window.pixel(at + QPoint(x, y)) & 0xffffff) == (want & 0xffffff)) ++same;
    }
  // For example, 960 matching pixels out of 1000 opaque ones give 0.96. A picture with no opaque
  // pixels gives 0, so it can never pass a "> 0.95" check.
  return opaque ? static_cast<double>(same) / opaque : 0;
}

// Each test gets its own game folders and the built-in resources. The shared window look is reset
// to its default before and after each test, so one test's design never carries over into the
// next.
class RecordWindows : public test::TempGameFolders {
 protected:
  void SetUp() override {
    TempGameFolders::SetUp();
    InitBuiltInResources();
    ShareWindowLook(WindowLook{});
  }
  void TearDown() override {
    ShareWindowLook(WindowLook{});
    TempGameFolders::TearDown();
  }
  // std::filesystem::copy_file fails when the target already exists, so this can be called at most
  // once per test.
  void WithGraphicsPack() {
    ASSERT_TRUE(std::filesystem::copy_file(std::filesystem::path(CORVANE_PACK_DIR) / std::string(kPackGraphics),
                                           std::filesystem::path(paths_.gameFolder) / std::string(kPackGraphics)));
  }
  // The window is grabbed only after it has been exposed, so the image holds what was actually
  // painted. It is returned as RGB32 to match the colour-only comparison in Shown.
  static QImage Grab(QWidget& window) {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(RecordWindows, ATopTenPlaceShowsTheMedalAndThePlacePictures) {
  const auto builtIn = ResourceContainer::BuiltIn();
  // Places 1, 4 and 10 cover the first, a middle and the last place of the top ten.
  for (const int place : {1, 4, 10}) {
    SCOPED_TRACE(place);
    TFormEndGame window(0, place, 1234, TFormEndGame::Mode::Computer);
    const QImage shot = Grab(window);
    const QRect area = window.MedalArea();
    ASSERT_FALSE(area.isEmpty());
    EXPECT_GT(Shown(shot, builtIn->Picture("GMedal"), area.topLeft()), 0.95);
    // The place is zero-padded to two digits, so place 4 gives "GPlace04" and place 10 gives
    // "GPlace10".
    const std::string placeName = QStringLiteral("GPlace%1").arg(place, 2, 10, QLatin1Char('0')).toStdString();
    // The place picture is expected 100 pixels to the right of and 16 pixels below the medal's
    // top-left corner.
    EXPECT_GT(Shown(shot, builtIn->Picture(placeName), area.topLeft() + QPoint(100, 16)), 0.95);
    EXPECT_EQ(window.SideAnimation(), place == 1 ? "GEndBest" : "GEndGood");
  }
  // Place 0 means no top-ten place: the window shows no medal area and uses the third side
  // animation.
  TFormEndGame regrets(0, 0, 12, TFormEndGame::Mode::Computer);
  EXPECT_TRUE(regrets.MedalArea().isEmpty());
  EXPECT_EQ(regrets.SideAnimation(), "GEndBads");
}

TEST_F(RecordWindows, SideAnimationsPlayOrStandStill) {
  for (const bool animate : {true, false}) {
    SCOPED_TRACE(animate);
    WindowLook look;
    look.animations = animate;
    ShareWindowLook(look);
    TFormEndGame window(0, 2, 50, TFormEndGame::Mode::Computer);
    // The side label is found by an object name equal to the name of its animation.
    auto* side = window.findChild<QLabel*>("GEndGood");
    ASSERT_NE(side, nullptr);
    if (animate) {
      ASSERT_NE(side->movie(), nullptr);
      EXPECT_EQ(side->movie()->state(), QMovie::Running);
    } else {
      EXPECT_EQ(side->movie(), nullptr);
      EXPECT_FALSE(side->pixmap().isNull());
    }
  }
}

TEST_F(RecordWindows, TheTopTenShowsTheClubOfItsMode) {
  const auto builtIn = ResourceContainer::BuiltIn();
  for (const bool network : {false, true}) {
    SCOPED_TRACE(network);
    // The last argument chooses the club: "GClubG" when it is true, "GClubF" when it is false.
    TFormTopTen window(0, ClubLines{}, network);
    const QImage shot = Grab(window);
    auto* club = window.findChild<QLabel*>(network ? "GClubG" : "GClubF");
    ASSERT_NE(club, nullptr);
    EXPECT_GT(Shown(shot, builtIn->Picture(network ? "GClubG" : "GClubF"), club->pos()), 0.95);
    EXPECT_NE(window.findChild<QLabel*>("GTopTen"), nullptr);
  }
}

TEST_F(RecordWindows, TheCountingWindowShowsTheAccountLampOfItsState) {
  const auto builtIn = ResourceContainer::BuiltIn();
  // Indexed by state - 1, so states 1 to 3 map to the three lamps in this order.
  const char* lamps[] = {"LampR24", "LampY24", "LampG24"};
  for (int state = 1; state <= 3; ++state) {
    SCOPED_TRACE(state);
    TFormCount window(0, QStringLiteral("Olga"), TCount{}, nullptr, state);
    auto* account = window.findChild<QLabel*>("Account48");
    ASSERT_NE(account, nullptr);
    // The check reads the label's own pixmap rather than a screen grab, so the window never needs
    // to be shown.
    const QImage shown = account->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    // The 24×24 lamp sits at (24,24) inside the 48×48 account picture, which is its lower-right
    // quarter.
    EXPECT_GT(Shown(shown, builtIn->Picture(lamps[state - 1]), QPoint(24, 24)), 0.9);
    EXPECT_NE(window.findChild<QLabel*>("GGenCount"), nullptr);
  }
}

TEST_F(RecordWindows, HeadersFollowTheDesignAndFallBackWithoutThePack) {
  // style and dark go into the window look. shownWithPack and height are the design number and
  // header height that are expected once the graphics pack is present.
  struct Case {
    int style;
    bool dark;
    int shownWithPack;
    int height;
  };
  const Case cases[] = {{1, false, 1, 48}, {2, false, 2, 64}, {3, false, 3, 90}, {2, true, 4, 72}};
  std::vector<QImage> headers;
  // The pass without the pack must run first, because the pack, once copied, cannot be removed
  // within the test.
  for (const bool pack : {false, true}) {
    if (pack) WithGraphicsPack();
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "pack " << pack << " style " << c.style << " dark " << c.dark);
      ShareWindowLook(WindowLook{c.style, c.dark, true, paths_});
      TFormTopTen window(0, ClubLines{}, false);
      auto* header = window.findChild<WindowHeader*>();
      ASSERT_NE(header, nullptr);
      const QImage shot = Grab(window);
      // Without the pack every design that needs it shows as the aristocratic grey one.
      const int expected = pack ? c.shownWithPack : 2;
      EXPECT_EQ(header->Design(), expected);
      // Without the pack every case gets a 64-pixel header, the same height that design 2 has with
      // the pack.
      EXPECT_EQ(header->height(), pack ? c.height : 64);
      // The purple design paints the whole window; the others keep the paper colour.
      EXPECT_EQ(QColor(shot.pixel(window.width() - 8, window.height() / 2)) == kPaper, expected != 4);
      if (pack) headers.push_back(shot.copy(header->geometry()));
    }
  }
  // With four pack headers there are six pairs, and each pair must differ, so every design draws
  // its own header.
  for (std::size_t a = 0; a < headers.size(); ++a)
    for (std::size_t b = a + 1; b < headers.size(); ++b) EXPECT_NE(headers[a], headers[b]) << a << " " << b;
}

TEST_F(RecordWindows, ThePurpleIconTurns) {
  WithGraphicsPack();
  // Style 2 with dark set is the case that the previous test shows as design 4.
  ShareWindowLook(WindowLook{2, true, true, paths_});
  TFormCount window(0, QStringLiteral("Olga"), TCount{});
  auto* header = window.findChild<WindowHeader*>();
  ASSERT_NE(header, nullptr);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The first grab is the 48×48 square at (35,22) of the header.
  const QImage first = header->grab(QRect(35, 22, 48, 48)).toImage();
  // The test waits up to 5 seconds for the icon frame index to reach 2, then expects the same
  // square to look different.
  EXPECT_TRUE(QTest::qWaitFor([&] { return header->IconFrame() >= 2; }, 5000));
  EXPECT_NE(header->grab(QRect(35, 22, 48, 48)).toImage(), first);
}

}  // namespace
}  // namespace corvane
