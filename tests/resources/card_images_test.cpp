/*
 * These tests exercise the loading of card faces, backs, marks, table backgrounds and card voices.
 * Each loader reads the game paths, writes any fallback back into the ResourceChoice and records
 * each pack it could not use in MissingPacks. Packs are built on the fly into the game folder or
 * its parent with the test helpers, or copied from the built pack directory. A pack that is
 * absent, damaged or lacks a single needed picture leads to the same result: the set falls back to
 * 0 and the pack's file name is recorded.
 */
#include "resources/card_images.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "resources/card_voice.h"
#include "resources/picture_ops.h"
#include "resources/resource_names.h"
#include "resources/resource_pack.h"
#include "resources/table_background.h"
#include "tests/resources/qt_test_support.h"

namespace corvane {
namespace {

// A face pack for set 1 of plain white pictures, with the marks, less the names in `leaveOut`.
std::map<std::string, QByteArray> WhiteSet1(const std::set<std::string>& leaveOut = {}) {
  // The map goes from each resource name to its PNG bytes; every face shares one white image and
  // every mark shares one grey one.
  std::map<std::string, QByteArray> resources;
  const QByteArray face = test::PngBytes(test::Filled(kCardWidth, kCardHeight, Qt::white));
  const QByteArray mark = test::PngBytes(test::Filled(kMarkSize, kMarkSize, QColor::fromRgb(0xC0C0C0)));
  for (const std::string& name : FacePictureNames(1, 1)) resources[name] = face;
  for (int suit = 1; suit <= 4; ++suit) {
    // Each suit needs two marks, one for each value of the last argument.
    resources[MarkPictureName(1, suit, false)] = mark;
    resources[MarkPictureName(1, suit, true)] = mark;
  }
  // Names are erased only after the map is filled, so a caller can produce a pack that lacks
  // exactly the listed pictures.
  for (const auto& name : leaveOut) resources.erase(name);
  return resources;
}

// A fresh choice and MissingPacks for each test make every fallback the loader writes visible to
// the checks.
class CardImages : public ::testing::Test {
 protected:
  test::TempGameFolders folders;
  ResourceChoice choice;
  MissingPacks missing;
  QString InGame(std::string_view file) const {
    return QString::fromStdString(folders.paths.InGame(std::string(file)));
  }
  QString InParent(std::string_view file) const {
    return QString::fromStdString(folders.paths.InParent(std::string(file)));
  }
};

TEST_F(CardImages, BuiltInClassicSetNeedsNoPack) {
  // Size class 1 gives 69×94 faces, while classes 0 and 2 both give the big wide size.
  for (int sizeClass : {1, 0, 2}) {
    CardImageLoader loader(folders.paths, choice, missing);
    EXPECT_TRUE(loader.LoadCardFaces(sizeClass));
    const CardPictures& pictures = loader.Pictures();
    EXPECT_EQ(pictures.faces[0].size(), sizeClass == 1 ? QSize(69, 94) : QSize(kBigWideWidth, kBigHeight));
    EXPECT_EQ(pictures.backs.size(), 7u);
    EXPECT_EQ(pictures.marks[0].size(), QSize(20, 20));
    EXPECT_TRUE(pictures.wideCards);
  }
  // Three loads of the built-in set record no missing pack.
  EXPECT_TRUE(missing.files.empty());
}

TEST_F(CardImages, MissingFacePackFallsBackToTheClassicSet) {
  // No pack exists for set 5, so loading fails, the set is reset to 0 and exactly one file is
  // recorded.
  choice.cardFaceSet = 5;
  CardImageLoader loader(folders.paths, choice, missing);
  EXPECT_FALSE(loader.LoadCardFaces(1));
  EXPECT_EQ(choice.cardFaceSet, 0);
  ASSERT_EQ(missing.files.size(), 1u);
  EXPECT_EQ(missing.files[0], kPackCardsA);
  EXPECT_EQ(MissingPackMessage(kCanNotFindFileEnglish, missing.files[0]), "Can`t find the file ZelCards06A.dll");
  // Even after the failure, face 35 is filled, from the classic set.
  EXPECT_FALSE(loader.Pictures().faces[35].isNull());
}

TEST_F(CardImages, PackLackingOnePictureCountsAsMissing) {
  // Leaving out a single face picture is enough for the whole pack to be rejected.
  test::MakePack(InGame(kPackCardsA), WhiteSet1({"Pi5AMed"}));
  choice.cardFaceSet = 1;
  CardImageLoader loader(folders.paths, choice, missing);
  EXPECT_FALSE(loader.LoadCardFaces(1));
  EXPECT_EQ(choice.cardFaceSet, 0);
  EXPECT_EQ(missing.files, std::vector<std::string>{std::string(kPackCardsA)});
}

TEST_F(CardImages, DamagedPackCountsAsMissing) {
  QFile file(InGame(kPackCardsA));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file starts with the same four bytes as a real pack, but the rest is filler that cannot be
  // read.
  file.write(QByteArray("qres") + QByteArray(400, '\xFF'));
  file.close();
  choice.cardFaceSet = 1;
  CardImageLoader loader(folders.paths, choice, missing);
  EXPECT_FALSE(loader.LoadCardFaces(1));
  EXPECT_EQ(choice.cardFaceSet, 0);
}

TEST_F(CardImages, PackFacesGetTheInvertingEllipseAndPacksAreFoundInTheParentFolder) {
  // The pack is placed in the parent folder only, so this load succeeds only if the loader also
  // searches there.
  test::MakePack(InParent(kPackCardsA), WhiteSet1());
  choice.cardFaceSet = 1;
  CardImageLoader loader(folders.paths, choice, missing);
  EXPECT_TRUE(loader.LoadCardFaces(1));
  EXPECT_EQ(choice.cardFaceSet, 1);
  const QImage& face = loader.Pictures().faces[0];
  EXPECT_EQ(face.pixel(FaceEllipseBox(1, true).center()) & 0xFFFFFF, 0x000000u);  // white, inverted
  // Points outside the ellipse box keep the original white.
  EXPECT_EQ(face.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(face.pixel(40, 85) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(CardImages, MissingBackPackFallsBackToClassicBacks) {
  // Back set 3 has no pack. The loader falls back to the seven classic backs and records only the
  // back pack.
  choice.cardBackSet = 3;
  CardImageLoader loader(folders.paths, choice, missing);
  EXPECT_FALSE(loader.LoadCardBacks());
  EXPECT_EQ(choice.cardBackSet, 0);
  EXPECT_EQ(loader.Pictures().backs.size(), 7u);
  EXPECT_EQ(missing.files, std::vector<std::string>{std::string(kPackCardsB)});
}

TEST_F(CardImages, BuiltInResourcesAnswerTheirNamesIgnoringCase) {
  // The list mixes upper and lower case, for example "cherb", "PI5AB" and "CURARROW", and every
  // name must still be found.
  const auto builtIn = ResourceContainer::BuiltIn();
  const char* pictures[] = {"ch06",      "PI5AB",     "cherb",     "Ob07SuB",   "FonG",      "fongb",    "CapEng",
                            "CapChi",    "EliteRus",  "Net__Cze",  "FlagOKor",  "PngMenu1",  "PngMenu2", "TabloSm",
                            "TabloBg",   "Hand_Up",   "Hand_Down", "RamkaBBSm", "RamkaBBBg", "GBank",    "SPFiolet",
                            "AdvBar3",   "GIFBackGr", "GBClock0",  "GBClock9",  "GClockBG",  "GBClockP", "GNClockM",
                            "GRClock",   "GTimerY",   "GTimerR",   "CURARROW",  "CURWAIT",   "GMedal",   "GPlace10",
                            "Account48", "LampG24",   "StarR0"};
  for (const char* name : pictures) EXPECT_FALSE(builtIn->Picture(name).isNull()) << name;
  const char* sounds[] = {"WTasoKo", "WHodsDo", "WHodBer", "WHodOtb", "WKoBadX", "WKoGutX", "WKoGood", "WKoBads",
                          "WWrongs", "WOpenFo", "WToMenK", "STimerA", "STimerB", "WFiBest", "WFiGood", "wfibads"};
  for (const char* name : sounds) {
    const auto wave = builtIn->Data(name);
    ASSERT_TRUE(wave) << name;
    // "RIFF" at offset 0 and "WAVE" at offset 8 are the standard WAV header marks.
    EXPECT_TRUE(wave->startsWith("RIFF") && wave->mid(8, 4) == "WAVE") << name;
    // 16-bit mono at 44.1 kHz, the samples last; an effect dies away before its end instead of clicking.
    ASSERT_GT(wave->size(), 44 + 882) << name;
    // Offset 24 of the canonical header holds the sample rate.
    EXPECT_EQ(qFromLittleEndian<quint32>(wave->constData() + 24), 44100u) << name;
    int lastPeak = 0;
    // The last 88 bytes are 44 samples, or 1 ms at 44100 Hz, read 2 bytes at a time.
    for (qsizetype at = wave->size() - 88; at < wave->size(); at += 2) {
      lastPeak = std::max(lastPeak, std::abs(int{qFromLittleEndian<qint16>(wave->constData() + at)}));
    }
    // 330 is about 1% of the 16-bit full scale of 32767.
    EXPECT_LT(lastPeak, 330) << name << ": the last millisecond is not quiet";
  }
  // A name that is not built in yields no data.
  EXPECT_FALSE(builtIn->Data("Ch06Med"));
}

TEST_F(CardImages, NarrowSetAtTheLargeWindowTakesNarrowBacksFromThePack) {
  for (const char* pack : {"ZelCards06B.dll"})
    ASSERT_TRUE(QFile::copy(QString(CORVANE_PACK_DIR) + "/" + pack, InGame(pack)));
  choice.cardFaceSet = 35;
  choice.cardBackSet = 0;
  CardImageLoader loader(folders.paths, choice, missing);
  // Set 35 is a narrow set, and the large window's size class is asked for. Although cardBackSet
  // is 0, the backs come out narrow and must come from the copied pack.
  EXPECT_TRUE(loader.LoadCardFaces(SizeClassOfWindow(5)));
  const CardPictures& pictures = loader.Pictures();
  EXPECT_FALSE(pictures.wideCards);
  EXPECT_EQ(pictures.faces[0].size(), QSize(kBigNarrowWidth, kBigHeight));
  ASSERT_EQ(pictures.backs.size(), 7u);
  EXPECT_EQ(pictures.backs[0].size(), QSize(kBigNarrowWidth, kBigHeight));
  EXPECT_TRUE(missing.files.empty());
}

TEST_F(CardImages, NarrowSetWithoutBackPackFallsBackToWideClassicCards) {
  // Face pictures of set 35 present, but the pack lacks the narrow classic backs.
  std::map<std::string, QByteArray> resources;
  const QByteArray face = test::PngBytes(test::Filled(kBigNarrowWidth, kBigHeight, Qt::white));
  // Only the size-class-2 face names of set 35 go into the pack, and the marks reuse the face
  // bytes.
  for (const std::string& name : FacePictureNames(35, 2)) resources[name] = face;
  for (int suit = 1; suit <= 4; ++suit) {
    resources[MarkPictureName(35, suit, false)] = face;
    resources[MarkPictureName(35, suit, true)] = face;
  }
  test::MakePack(InGame(kPackCardsB), resources);
  choice.cardFaceSet = 35;
  CardImageLoader loader(folders.paths, choice, missing);
  EXPECT_TRUE(loader.LoadCardFaces(2));  // the faces themselves loaded
  EXPECT_EQ(choice.cardFaceSet, 0);      // the backs could not: classic wide cards instead
  EXPECT_TRUE(loader.Pictures().wideCards);
  EXPECT_EQ(loader.Pictures().backs.size(), 7u);
  EXPECT_EQ(missing.files, std::vector<std::string>{std::string(kPackCardsB)});
}

TEST_F(CardImages, BackgroundsWithAndWithoutThePack) {
  QImage background;
  // The default choice needs no pack, and the picture comes back at exactly the requested size.
  EXPECT_TRUE(LoadBackground(folders.paths, false, QSize(760, 500), choice, missing, background));
  EXPECT_EQ(background.size(), QSize(760, 500));
  EXPECT_TRUE(missing.files.empty());

  choice.backgroundColour = 1;  // kind 2, red: needs the pack
  EXPECT_FALSE(LoadBackground(folders.paths, false, QSize(760, 500), choice, missing, background));
  // The failure leaves the background kind at 2 and resets only the colour.
  EXPECT_EQ(choice.backgroundKind, 2);
  EXPECT_EQ(choice.backgroundColour, 0);
  EXPECT_EQ(missing.files, std::vector<std::string>{std::string(kPackBackgrounds)});

  // The pack holds a small red picture and a double-size blue one. The size-990×650 load succeeds,
  // and the pixel check after windowSize 1 shows that the small window takes the red picture.
  test::MakePack(InGame(kPackBackgrounds), {{"Fon02Re", test::PngBytes(test::Filled(76, 50, QColor(250, 0, 0)))},
                                            {"Fon02ReB", test::PngBytes(test::Filled(152, 100, QColor(0, 0, 250)))}});
  choice.backgroundColour = 1;
  choice.windowSize = 3;
  EXPECT_TRUE(LoadBackground(folders.paths, false, QSize(990, 650), choice, missing, background));
  EXPECT_EQ(choice.backgroundColour, 1);
  EXPECT_EQ(background.size(), QSize(990, 650));
  choice.windowSize = 1;
  EXPECT_TRUE(LoadBackground(folders.paths, false, QSize(760, 500), choice, missing, background));
  EXPECT_EQ(background.pixel(5, 5), qRgb(250, 0, 0));
}

TEST_F(CardImages, MenuDesignWithoutGraphicsPackResetsTheDesigns) {
  choice.menuDesign = 1;
  choice.tableDesign = 1;
  choice.dialogDark = true;
  QImage background;
  // The second argument asks for the menu graphics. Without the graphics pack, all three design
  // settings are reset, yet a background is still produced.
  EXPECT_FALSE(LoadBackground(folders.paths, true, QSize(760, 500), choice, missing, background));
  EXPECT_EQ(choice.menuDesign, 0);
  EXPECT_EQ(choice.tableDesign, 0);
  EXPECT_FALSE(choice.dialogDark);
  EXPECT_FALSE(background.isNull());  // the ordinary background was loaded instead
  EXPECT_EQ(missing.files, std::vector<std::string>{std::string(kPackGraphics)});
}

TEST_F(CardImages, CardVoiceNeedsTheVoicePack) {
  std::vector<std::pair<QByteArray, bool>> played;
  // The player callback records each wave together with its wait flag, so the tests can check both
  // what was played and how.
  CardVoice voice(folders.paths, [&](const QByteArray& wave, bool wait) { played.emplace_back(wave, wait); });
  // Before the voice pack exists, no card can be voiced.
  EXPECT_FALSE(voice.PlayCardVoice(MakeCard(1, 1), 0, true));
  test::MakePack(InParent(kPackVoice), {{"Ch06VoiceEng", "RIFF-six"}, {"Pi5AVoiceJap", "RIFF-ace"}});
  EXPECT_TRUE(voice.PlayCardVoice(MakeCard(1, 1), 0, true));
  EXPECT_TRUE(voice.PlayCardVoice(MakeCard(9, 4), 8, false));
  // The same card with language 1 has no entry in this two-entry pack, so nothing is played.
  EXPECT_FALSE(voice.PlayCardVoice(MakeCard(9, 4), 1, false));  // not in this pack
  ASSERT_EQ(played.size(), 2u);
  // The third argument of PlayCardVoice reaches the player unchanged as the wait flag.
  EXPECT_EQ(played[0], std::make_pair(QByteArray("RIFF-six"), true));
  EXPECT_EQ(played[1], std::make_pair(QByteArray("RIFF-ace"), false));
}

TEST_F(CardImages, BuiltPacksHoldEverySpokenCardName) {
  ASSERT_TRUE(QFile::copy(QString(CORVANE_PACK_DIR) + "/" + kPackVoice.data(), InGame(kPackVoice)));
  CardVoice voice(folders.paths, nullptr);
  // Ten languages times 36 cards give 360 voices, each a RIFF file larger than 4000 bytes.
  for (int language = 0; language < 10; ++language)
    for (int number = 1; number <= 36; ++number) {
      const auto wave = voice.Voice(CardFromNumber(number), language);
      ASSERT_TRUE(wave) << language << " " << number;
      EXPECT_TRUE(wave->startsWith("RIFF"));
      EXPECT_GT(wave->size(), 4000);
    }
}

}  // namespace
}  // namespace corvane
