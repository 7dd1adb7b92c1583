/*
 * Pins the exact names built for face pictures, suit marks, card backs, backgrounds and voices. It
 * also checks the size class chosen from a card scale or window, which sets have wide cards, which
 * pack holds a face set and which back sets are built in. Each table row gives the inputs and the
 * expected name, and a failing row reports its set.
 */
#include "resources/resource_names.h"

#include <gtest/gtest.h>

#include "resources/card_images.h"

namespace corvane {
namespace {

struct FaceCase {
  int set, rank, suit, sizeClass;
  const char* name;
};

TEST(ResourceNames, FacePicturesFollowSetSizeAndBorrowedCodes) {
  // The size class of the largest window, which a later test pins to 2; the row of narrow set 35
  // uses it.
  const int large = SizeClassOfWindow(5);
  const FaceCase cases[] = {
      {0, 1, 1, 1, "Ch06"},                                     // classic, normal
      {0, 9, 4, 2, "Pi5AB"},                                    // classic, big
      {1, 7, 2, 2, "Bu3QMedB"},                                 // queen of diamonds, Medieval-1, big
      {6, 9, 4, 1, "Pi5ACor"},                                  // set 6 keeps its own aces
      {6, 1, 1, 1, "Ch06Mod"},                                  // and borrows the number cards
      {6, 6, 3, 0, "Kr2JCorB"},                                 // picture cards always use the set's own code
      {11, 5, 2, 1, "Bu10Nat"},      {25, 1, 1, 1, "Ch06Rhi"},  // set 25: numbers from Rhine Style
      {25, 6, 1, 1, "Ch2JBoy"},                                 // its own jack
      {25, 9, 1, 1, "Ch5ABoy"},                                 // its own ace
      {27, 5, 4, 1, "Pi10Big"},      {27, 9, 4, 1, "Pi5AUSR"},
      {35, 1, 1, large, "Ch06PasB"},                            // narrow set at the large window
      {9, 8, 3, 1, "Kr4KFra"},       {40, 8, 3, 1, "Kr4KFra"},  // same code, other pack
  };
  for (const auto& c : cases) EXPECT_EQ(FacePictureName(c.set, c.rank, c.suit, c.sizeClass), c.name) << "set " << c.set;
  // Sets 9 and 40 share a picture code yet come from different packs; set 0 names no pack.
  EXPECT_EQ(FacePackFile(9), kPackCardsA);
  EXPECT_EQ(FacePackFile(40), kPackCardsC);
  EXPECT_EQ(FacePackFile(35), kPackCardsB);
  EXPECT_EQ(FacePackFile(0), "");
}

TEST(ResourceNames, SuitMarksUseTheMarkCodeAndBigMarksAlwaysEndInB) {
  EXPECT_EQ(MarkPictureName(0, 1, false), "Cher");
  EXPECT_EQ(MarkPictureName(0, 4, true), "PikiB");
  EXPECT_EQ(MarkPictureName(11, 3, false), "KresMod");  // numbers from Nat, marks from Mod
  EXPECT_EQ(MarkPictureName(25, 2, true), "BubiRhiB");
  EXPECT_EQ(MarkPictureName(26, 2, false), "BubiEpi");
}

TEST(ResourceNames, SizeClassFollowsTheCardScale) {
  // Scales below 1.3 give class 1, from 1.3 up to below 2.0 class 0, and from 2.0 class 2; both
  // sides of each boundary are checked.
  const std::pair<double, int> cases[] = {{1.0, 1}, {1.29, 1}, {1.3, 0}, {1.7, 0}, {1.99, 0}, {2.0, 2}, {2.4, 2}};
  for (auto [scale, sizeClass] : cases) EXPECT_EQ(SizeClassForScale(scale), sizeClass) << scale;
  EXPECT_EQ(SizeClassOfWindow(1), 1);
  EXPECT_EQ(SizeClassOfWindow(3), 0);
  EXPECT_EQ(SizeClassOfWindow(4), 0);
  EXPECT_EQ(SizeClassOfWindow(5), 2);
  EXPECT_EQ(SizeClassOfWindow(2, 1.6), 0);
}

TEST(ResourceNames, WideCardsForTheirSets) {
  // Every set below kFaceSetCount is checked: sets 0 to 27, 40 and 45 are wide, the rest narrow.
  for (int set = 0; set < kFaceSetCount; ++set) EXPECT_EQ(WideCards(set), set <= 27 || set == 40 || set == 45) << set;
}

struct BackCase {
  int backSet, back, sizeClass;
  bool wide;
  const char* name;
};

TEST(ResourceNames, BackPictures) {
  const BackCase cases[] = {
      {0, 1, 1, true, "Ob01Mo"},       {0, 7, 2, true, "Ob07SuB"},    {0, 1, 2, false, "Ob01MoU"},
      {3, 7, 1, true, "Ob07SuCar"},    {3, 7, 0, true, "Ob07SuCarB"}, {9, 10, 2, true, "Ob10XXFloB"},
      {12, 3, 2, false, "Ob03WeRusU"}, {0, 8, 1, true, ""},           {11, 11, 1, true, ""},
  };
  // In these rows, wide backs at size class 0 or 2 end in B and narrow ones in U; back 8 of set 0
  // and back 11 of set 11 have no name.
  for (const auto& c : cases) EXPECT_EQ(BackPictureName(c.backSet, c.back, c.sizeClass, c.wide), c.name);
  EXPECT_TRUE(BackSetBuiltIn(0, true, 2));
  EXPECT_TRUE(BackSetBuiltIn(0, false, 1));
  EXPECT_FALSE(BackSetBuiltIn(0, false, 2));  // narrow classic backs come from the pack
  EXPECT_FALSE(BackSetBuiltIn(1, true, 1));
}

TEST(ResourceNames, BackgroundsAndVoices) {
  // Background 0 of set 2 has a short name that gains B when the last argument is false; set 11
  // has none.
  EXPECT_EQ(BackgroundPictureName(2, 0, true), "FonG");
  EXPECT_EQ(BackgroundPictureName(2, 0, false), "FonGB");
  EXPECT_EQ(BackgroundPictureName(2, 1, true), "Fon02Re");
  EXPECT_EQ(BackgroundPictureName(1, 0, true), "Fon01Gr");
  EXPECT_EQ(BackgroundPictureName(10, 6, false), "Fon10FiB");
  EXPECT_EQ(BackgroundPictureName(11, 0, true), "");
  EXPECT_EQ(CardVoiceName(1, 1, 0), "Ch06VoiceEng");
  EXPECT_EQ(CardVoiceName(9, 4, 8), "Pi5AVoiceJap");
  EXPECT_EQ(CardVoiceName(6, 2, 9), "Bu2JVoiceKor");
  EXPECT_EQ(LanguagePictureCode(9), "Eng");  // Korean has no pictures of its own
  // Of the indices tried, only 8 and 9 have a download file.
  EXPECT_EQ(DownloadFileName(8), "ZelCards06C.dll");
  EXPECT_EQ(DownloadFileName(9), "ZelCGraph1.dll");
  EXPECT_EQ(DownloadFileName(10), "");
}

}  // namespace
}  // namespace corvane
