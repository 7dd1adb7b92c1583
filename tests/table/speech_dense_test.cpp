// What the screen reader hears in the interface languages, and the cards on a dense screen:
// as many device pixels as the screen has, with edges as sharp as on a plain screen.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "table/pack_pictures.h"
#include "table/table_speech.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

TEST(TableSpeech, CardsSeatsAndMovesInTheLanguages) {
  const CardCode nineOfDiamonds = MakeCard(4, 2), tenOfHearts = MakeCard(5, 1), aceOfSpades = MakeCard(9, 4);
  struct Case {
    int language;
    QString card, lays, passes;
  };
  const Case cases[] = {
      {0, QStringLiteral("nine of diamonds"), QStringLiteral("West lays the ten of hearts"),
       QStringLiteral("East passes")},
      {1, QStringLiteral("девятка бубен"), QStringLiteral("Запад кладёт: десятка червей"),
       QStringLiteral("Восток пасует")},
      {2, QStringLiteral("Karo Neun"), QStringLiteral("West legt Herz Zehn"), QStringLiteral("Ost passt")},
      {5, QStringLiteral("方块九"), QStringLiteral("西家出红桃十"), QStringLiteral("东家过牌")},
      {8, QStringLiteral("ダイヤの9"), QStringLiteral("西がハートの10を出す"), QStringLiteral("東はパス")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(CardSpeech(nineOfDiamonds, c.language), c.card);
    EXPECT_EQ(LaySpeech(1, tenOfHearts, c.language), c.lays);
    EXPECT_EQ(PassSpeech(2, c.language), c.passes);
  }
  EXPECT_EQ(HandCardSpeech(aceOfSpades, true, 0), QStringLiteral("ace of spades, playable"));
  EXPECT_EQ(HandCardSpeech(aceOfSpades, false, 0), QStringLiteral("ace of spades"));
  EXPECT_EQ(CardSpeech(kEmptyCard, 0), QString());
  EXPECT_EQ(SeatSpeech(0, 0), QString());

  TableGrid table{};
  for (auto& row : table) row.fill(kEmptyCard);
  EXPECT_EQ(RowSpeech(table, 1, 0), QStringLiteral("Hearts: empty"));
  table[1][4] = MakeCard(4, 1);
  EXPECT_EQ(RowSpeech(table, 1, 0), QStringLiteral("Hearts: nine"));
  table[1][3] = MakeCard(3, 1);
  table[1][5] = MakeCard(5, 1);
  table[1][6] = MakeCard(6, 1);
  EXPECT_EQ(RowSpeech(table, 1, 0), QStringLiteral("Hearts: eight to jack"));
  EXPECT_EQ(RowSpeech(table, 1, 1), QStringLiteral("Черви: восьмёрка – валет"));
  EXPECT_EQ(RowSpeech(table, 5, 0), QString());

  HandState state;
  state.HandActive = true;
  state.Turn = 3;
  state.Score = {0, -4, 2, 2};
  state.Bank = 6;
  EXPECT_EQ(TurnSpeech(state, 0), QStringLiteral("South to move"));
  EXPECT_EQ(BoardSpeech(state, 1, 0), QStringLiteral("West: Score -4"));
  EXPECT_EQ(PotSpeech(state, 0), QStringLiteral("Bank: 6"));
  state.Turn = kTurnHandOver;
  EXPECT_EQ(TurnSpeech(state, 0), QString());
}

// A card face drawn on a dark cloth at a pixel ratio, as the table draws it.
QImage DrawnAtRatio(PackPictures& pictures, CardCode code, double ratio) {
  const QSize card(67, 92), area(card.width() + 20, card.height() + 20);
  QImage image(area * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(QColor(0, 80, 0));
  QPainter p(&image);
  p.drawPixmap(10, 10, pictures.Face(code, card));
  return image;
}

// The device pixels along a row that are neither cloth, paper nor ink: the blur of every edge
// the row crosses. A picture scaled up for a dense screen doubles it; one drawn for the
// screen's pixels keeps it.
int BlurredPixels(const QImage& image, double fraction) {
  const int y = static_cast<int>(image.height() * fraction);
  int blurred = 0;
  for (int x = 0; x < image.width(); ++x) {
    const QColor c = image.pixelColor(x, y);
    const bool cloth = std::abs(c.red() - 0) < 24 && std::abs(c.green() - 80) < 24 && c.blue() < 24;
    const bool flat = c.saturation() > 200 || (std::max({c.red(), c.green(), c.blue()}) > 231 && c.saturation() < 24) ||
                      std::max({c.red(), c.green(), c.blue()}) < 24;
    if (!cloth && !flat) ++blurred;
  }
  return blurred;
}

class DenseCardsTest : public test::TempRoot {};

TEST_F(DenseCardsTest, FacesAndBacksCarryTheScreensPixelsAndStaySharp) {
  PackPictures plain(paths_), dense(paths_);
  ResourceChoice choice;
  plain.Load(choice, QSize(760, 500));
  dense.SetPixelRatio(2.0);
  ResourceChoice denseChoice;
  EXPECT_TRUE(dense.Load(denseChoice, QSize(760, 500)).files.empty());
  EXPECT_EQ(plain.SizeClass(), 1);
  EXPECT_NE(dense.SizeClass(), 1) << "the big pictures of the same decks";

  const QSize card(67, 92);
  for (const QPixmap& picture : {dense.Face(MakeCard(4, 2), card), dense.Back(card)}) {
    EXPECT_EQ(picture.size(), card * 2);
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), card) << "the layout stays in window pixels";
  }
  EXPECT_EQ(plain.Face(MakeCard(4, 2), card).size(), card);

  // The old way for comparison: the plain picture scaled up by the painter.
  const QImage atOne = DrawnAtRatio(plain, MakeCard(4, 2), 1.0);
  QImage scaledUp(atOne.size() * 2, QImage::Format_RGB32);
  scaledUp.setDevicePixelRatio(2.0);
  {
    QPainter p(&scaledUp);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), atOne.size()), atOne);
  }
  const QImage atTwo = DrawnAtRatio(dense, MakeCard(4, 2), 2.0);
  for (double row : {0.30, 0.5, 0.62}) {
    SCOPED_TRACE(row);
    const int one = BlurredPixels(atOne, row), two = BlurredPixels(atTwo, row), up = BlurredPixels(scaledUp, row);
    EXPECT_GT(up, one) << "the measure tells a scaled-up picture";
    // As sharp as at 1: no more blurred device pixels per edge than the plain screen has.
    EXPECT_LE(two, one + 2);
    EXPECT_LT(two, up);
  }
}

TEST_F(DenseCardsTest, APlainScreenKeepsThePlainPictures) {
  PackPictures pictures(paths_);
  pictures.SetPixelRatio(1.0);
  ResourceChoice choice;
  pictures.Load(choice, QSize(760, 500));
  EXPECT_EQ(pictures.SizeClass(), 1);
  const QPixmap face = pictures.Face(MakeCard(9, 4), QSize(67, 92));
  EXPECT_EQ(face.size(), QSize(67, 92));
  EXPECT_EQ(face.devicePixelRatio(), 1.0);
}

// A face set whose pack is missing: the same message and fallback as on a plain screen, and
// the built-in set it falls back to drawn dense.
TEST_F(DenseCardsTest, AMissingPackFallsBackAsOnAPlainScreen) {
  ResourceChoice plainChoice, denseChoice;
  plainChoice.cardFaceSet = denseChoice.cardFaceSet = 5;
  PackPictures plain(paths_), dense(paths_);
  dense.SetPixelRatio(2.0);
  const MissingPacks plainMissing = plain.Load(plainChoice, QSize(760, 500));
  const MissingPacks denseMissing = dense.Load(denseChoice, QSize(760, 500));
  ASSERT_EQ(plainMissing.files.size(), 1u);
  EXPECT_EQ(denseMissing.files, plainMissing.files);
  EXPECT_EQ(denseChoice.cardFaceSet, plainChoice.cardFaceSet);
  EXPECT_EQ(denseChoice.cardFaceSet, 0);
  EXPECT_NE(dense.SizeClass(), 1);
  EXPECT_EQ(dense.Face(MakeCard(4, 2), QSize(67, 92)).size(), QSize(134, 184));
}

}  // namespace
}  // namespace corvane
