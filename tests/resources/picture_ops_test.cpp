/*
 * Tests the picture operations on small made-up images, and the choice of card back for a deal.
 * Recolouring is checked per variant on single pixels and for alpha. Ellipse inversion is checked
 * for its inside, its outside and undoing itself. The corner flood fill must reach only ground
 * connected to the corner. Back choice is checked for its fixed weekday backs and the spread of
 * its random ones. Each picture test first makes sure a Qt application exists; the back test needs
 * none.
 */
#include "resources/picture_ops.h"

#include <gtest/gtest.h>

#include <random>

#include "resources/card_images.h"
#include "resources/resource_names.h"
#include "tests/resources/qt_test_support.h"

namespace corvane {
namespace {

// One pixel through one variant; in and out are whole ARGB values, so alpha is compared too.
struct RecolourCase {
  int variant;
  QRgb in, out;
};

TEST(RecolourPicture, VariantsOnSinglePixels) {
  test::EnsureQtApp();
  // The shared input (10, 20, 30) has three different channels, so each expected output shows
  // which input channel each result channel took; variant 1 leaves the pixel as it is.
  const RecolourCase cases[] = {
      {4, qRgb(255, 0, 0), qRgb(0, 255, 0)},        // pure red turns pure green
      {2, qRgb(200, 100, 50), qRgb(200, 101, 35)},  // B = round(0.7 * 50), G = B + round(0.4 * 165)
      {2, qRgb(100, 200, 50), qRgb(100, 200, 50)},  // green above red: unchanged
      {2, qRgb(200, 50, 210), qRgb(200, 50, 210)},  // blue above red: unchanged
      {3, qRgb(10, 20, 30), qRgb(10, 10, 30)},     {5, qRgb(10, 20, 30), qRgb(30, 10, 10)},
      {6, qRgb(10, 20, 30), qRgb(30, 20, 10)},     {7, qRgb(10, 20, 30), qRgb(10, 20, 10)},
      {1, qRgb(10, 20, 30), qRgb(10, 20, 30)},
  };
  for (const auto& c : cases) {
    QImage picture(1, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, c.in);
    RecolourPicture(picture, c.variant);
    EXPECT_EQ(picture.pixel(0, 0), c.out) << "variant " << c.variant;
  }
}

// Alpha 0 and 128 must survive variant 4 while the colour still changes: the half-transparent red
// pixel ends with full green.
TEST(RecolourPicture, KeepsTransparency) {
  test::EnsureQtApp();
  QImage picture(2, 1, QImage::Format_ARGB32);
  picture.setPixel(0, 0, qRgba(255, 0, 0, 0));
  picture.setPixel(1, 0, qRgba(255, 0, 0, 128));
  RecolourPicture(picture, 4);
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(picture.pixel(1, 0)), 128);
  EXPECT_EQ(qGreen(picture.pixel(1, 0)), 255);
}

TEST(InvertEllipse, InvertsInsideOnlyAndUndoesItself) {
  test::EnsureQtApp();
  QImage picture(69, 94, QImage::Format_ARGB32);
  // A fixed seed gives the same opaque random picture on every run.
  std::mt19937 random(5);
  for (int y = 0; y < 94; ++y)
    for (int x = 0; x < 69; ++x) picture.setPixel(x, y, qRgba(random() % 256, random() % 256, random() % 256, 255));
  const QImage original = picture;
  const QRect box = FaceEllipseBox(1, true);
  InvertEllipse(picture, box);
  const QPoint centre = box.center();
  // Inversion flips the three colour bytes and keeps alpha, which XOR with 0x00FFFFFF expresses;
  // e.g. 0xFF102030 becomes 0xFFEFDFCF.
  EXPECT_EQ(picture.pixel(centre), original.pixel(centre) ^ 0x00FFFFFFu);
  EXPECT_EQ(picture.pixel(0, 0), original.pixel(0, 0));
  EXPECT_EQ(picture.pixel(30, 80), original.pixel(30, 80));  // below the box
  // A second inversion of the same box must restore every pixel, so the whole images are compared.
  InvertEllipse(picture, box);
  EXPECT_EQ(picture, original);
}

TEST(FloodFillFromCorner, ReplacesTheConnectedGroundOnly) {
  test::EnsureQtApp();
  // The ground still surrounds the red square at 5..14, so a fill starting at one corner reaches
  // the opposite one.
  QImage mark = test::Filled(20, 20, QColor::fromRgb(0xC3C3C3));
  for (int y = 5; y < 15; ++y)
    for (int x = 5; x < 15; ++x) mark.setPixel(x, y, qRgb(200, 0, 0));
  // Red fences the hole in, so it has the ground colour but no path to the corner and must keep
  // it.
  mark.setPixel(10, 10, 0xFFC3C3C3);  // a hole of the ground colour inside the mark
  FloodFillFromCorner(mark, 0xC3C3C3, 0xC0C0C0);
  // The masks drop alpha from the filled pixels, while the red pixel is compared whole.
  EXPECT_EQ(mark.pixel(0, 0) & 0xFFFFFF, 0xC0C0C0u);
  EXPECT_EQ(mark.pixel(19, 19) & 0xFFFFFF, 0xC0C0C0u);
  EXPECT_EQ(mark.pixel(10, 10) & 0xFFFFFF, 0xC3C3C3u);
  EXPECT_EQ(mark.pixel(6, 6), qRgb(200, 0, 0));
}

TEST(ChooseBackOfDeal, WeekdayFixedAndRandomBacks) {
  std::mt19937_64 random(1);
  const QDate monday(2024, 1, 1);
  // With back set 3 and no random choice, seven consecutive days give backs 1 to 7 in order.
  for (int day = 0; day < 7; ++day) EXPECT_EQ(ChooseBackOfDeal(3, false, monday.addDays(day), random), day + 1);
  EXPECT_EQ(ChooseBackOfDeal(0, true, monday, random), 7);
  const QDate sunday(2024, 1, 7);
  // The Sunday back of set 3 is back 7, whose wide name at size class 1 is the one expected.
  EXPECT_EQ(BackPictureName(3, ChooseBackOfDeal(3, false, sunday, random), 1, true), "Ob07SuCar");
  for (int backSet : {8, 9, 10, 11}) {
    // Indexed by back number, so slot 0 stays unused and slot 10 is the highest.
    std::array<int, 11> seen{};
    for (int i = 0; i < 400; ++i) {
      const int back = ChooseBackOfDeal(backSet, true, monday, random);  // the fixed back does not apply
      ASSERT_GE(back, 1);
      ASSERT_LE(back, 10);
      ++seen[static_cast<std::size_t>(back)];
    }
    // 400 draws per set must show each of the ten backs at least once.
    for (int back = 1; back <= 10; ++back) EXPECT_GT(seen[static_cast<std::size_t>(back)], 0) << back;
  }
}

}  // namespace
}  // namespace corvane
