// The graphics pack as built: every picture the windows look up is in it and decodes, with
// the sizes the drawing code relies on; and the built-in pictures of the auxiliary windows.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>

#include "resources/graphics_names.h"
#include "resources/resource_names.h"
#include "resources/resource_pack.h"
#include "tests/resources/qt_test_support.h"
#include "words/word_table.h"

namespace corvane {
namespace {

// The built pack is opened from the pack directory, and callers check the returned pointer before
// using it.
std::shared_ptr<ResourceContainer> BuiltGraphicsPack() {
  return ResourceContainer::OpenPack(QStringLiteral(CORVANE_PACK_DIR "/") + QLatin1String(kPackGraphics.data()));
}

// Frames of GIF data; 0 when it is not a GIF.
int GifFrames(const QByteArray& data) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  // The reader is forced to the GIF format, so data in any other format fails on its first read.
  QImageReader reader(&buffer, "gif");
  int frames = 0;
  while (reader.canRead() && !reader.read().isNull()) ++frames;
  return frames;
}

// The result lists the distinct picture codes of all languages in first-seen order, so languages
// that share a code add it once.
std::vector<std::string> PictureCodes() {
  std::vector<std::string> codes;
  for (int language = 0; language < kLanguageCount; ++language) {
    const std::string code(LanguageOf(language).pictureCode);
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  return codes;
}

TEST(GraphicsPack, HoldsEveryPictureTheWindowsAskFor) {
  test::EnsureQtApp();
  const auto pack = BuiltGraphicsPack();
  ASSERT_TRUE(pack);
  // The names the windows, the menu and the options window look up, as the program writes them.
  const std::vector<std::string> asked = {
      "GFormAbout", "GFormAcc1", "GFormAdv", "GFormChat", "GFormCount", "GFormEndG", "GFormHistory", "GFormOpt",
      "GFormPass", "GFormPw", "GFormRadio", "GFormServerW", "GFormSpeed", "GFormStat", "GFormTopTen", "GFormTour",
      "GFormWait", "GFormChatL", "GFormCountL", "GFormPwL", "GFormRadioL", "GFormServerWL", "GFormStatL",
      "GFormTopTenL", "GFormTourL", "GIcon48Acc", "GIcon48Adv", "GIcon48Chat", "GIcon48COunt", "GIcon48History",
      "GIcon48Opt", "GIcon48Pass", "GIcon48Speed", "GIcon48Stat", "GIcon48Tour", "GIcon48WT", "GIcon48", "BGLilu",
      "GTouch", "GifA", "GifB", "GifC", "GifD", "GifE", "GifF", "GifG", "GFormOptEng", "GFormOptRus", "OptionsChi",
      "GFormPassDeu", "GFormTopTenIta"};
  // The list is checked both ways: every asked name must appear in it, and every listed name must
  // be in the pack.
  const std::vector<std::string> listed = GraphicsPackNames(PictureCodes());
  for (const std::string& name : asked) {
    SCOPED_TRACE(name);
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << "not in the list of the pack";
  }
  for (const std::string& name : listed) {
    SCOPED_TRACE(name);
    const auto data = pack->Data(name);
    ASSERT_TRUE(data) << "missing from the pack";
    // "Gif" followed by exactly one more character, such as GifA to GifG, names an animation. It
    // must have more than one frame rather than decode as a still picture.
    if (name.rfind("Gif", 0) == 0 && name.size() == 4) {
      EXPECT_GT(GifFrames(*data), 1);
    } else {
      EXPECT_FALSE(pack->Picture(name).isNull()) << "does not decode";
    }
  }
}

TEST(GraphicsPack, StripsHaveTheirFrames) {
  test::EnsureQtApp();
  const auto pack = BuiltGraphicsPack();
  ASSERT_TRUE(pack);
  for (const auto& window : kWindowPictures) {
    if (window.icon.empty()) continue;
    // Each window's icon strip is one row of kIconFrames squares, each kIconSize pixels wide.
    const QImage icons = pack->Picture("GIcon48" + std::string(window.icon));
    EXPECT_EQ(icons.size(), QSize(kIconSize * kIconFrames, kIconSize)) << window.icon;
  }
  const QImage touch = pack->Picture("GTouch");
  // The touch strip is one frame high and a whole number of frames wide, with at least two frames.
  EXPECT_EQ(touch.height(), kTouchFrameSize);
  EXPECT_EQ(touch.width() % kTouchFrameSize, 0);
  EXPECT_GE(touch.width() / kTouchFrameSize, 2);
  // The menu background covers the large window without enlarging.
  const QImage menu = pack->Picture("BGLilu");
  EXPECT_GE(menu.width(), 1520);
  EXPECT_GE(menu.height(), 1000);
}

TEST(WindowPictures, BuiltInPicturesHaveTheirSizesAndFrames) {
  test::EnsureQtApp();
  InitBuiltInResources();
  const auto builtIn = ResourceContainer::BuiltIn();
  struct Case {
    const char* name;
    QSize size;     // empty: any size
    int minFrames;  // 0: a still picture
  };
  const Case cases[] = {
      {"GCap300", QSize(300, 64), 0},      {"GLenta280x090", QSize(280, 90), 0}, {"Logo", QSize(), 0},
      {"GClubF", QSize(), 0},              {"GClubG", QSize(), 0},               {"GMedal", QSize(), 0},
      {"GPlace01", QSize(), 0},            {"GPlace10", QSize(), 0},             {"Account48", QSize(48, 48), 0},
      {"LampR24", QSize(24, 24), 0},       {"LampY24", QSize(24, 24), 0},        {"LampG24", QSize(24, 24), 0},
      {"GOpt", QSize(90, 120), 36},        {"GTopTen", QSize(), 2},              {"GGenCount", QSize(), 2},
      {"GEndBest", QSize(), 26},           {"GEndGood", QSize(), 25},            {"GEndBads", QSize(), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage picture = builtIn->Picture(c.name);
    ASSERT_FALSE(picture.isNull());
    // An empty size or a frame count of 0 skips that check, so some pictures are tested only for
    // decoding.
    if (!c.size.isEmpty()) {
      EXPECT_EQ(picture.size(), c.size);
    }
    if (c.minFrames > 0) {
      EXPECT_GE(GifFrames(*builtIn->Data(c.name)), c.minFrames);
    }
  }
}

}  // namespace
}  // namespace corvane
