// Draws every face set, back set and table background, loaded through the same code
// as the game, onto a few PNG contact sheets for a look by eye. Exits non-zero when a
// set cannot be loaded.
//
//   corvane-contact-sheet <pack folder> <output folder>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

#include "resources/card_images.h"
#include "resources/resource_names.h"
#include "resources/table_background.h"

namespace {

using namespace corvane;

// Returns a blank RGB32 image filled with dark green, so any place where no picture gets drawn
// shows that colour on the sheet.
QImage Sheet(int w, int h) {
  QImage sheet(w, h, QImage::Format_RGB32);
  sheet.fill(QColor(30, 90, 50));
  return sheet;
}

// Draws white 9-point text whose baseline sits at (x, y), which is why callers pass a y about 14
// px below a row's top.
void Label(QPainter& p, int x, int y, const QString& text) {
  p.setPen(Qt::white);
  p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  p.drawText(x, y, text);
}

}  // namespace

// The offscreen platform is set before QGuiApplication is built, because the platform is chosen at
// construction; the tool therefore needs no display. It exits with 2 on wrong arguments and 1 when
// any set failed.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: corvane-contact-sheet <pack folder> <output folder>\n");
    return 2;
  }
  // The pack folder plays the game folder; nothing lies above it that matters.
  const GamePaths paths{argv[1],
                        QDir(QString::fromLocal8Bit(argv[1])).absoluteFilePath(QStringLiteral("..")).toStdString()};
  const QString out = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(out);
  int failures = 0;

  // Faces: twelve sets per sheet, normal pictures in two rows of 18, then marks.
  for (int sheetNo = 0; sheetNo < 4; ++sheetNo) {
    // The sheet holds 18 columns of 70 px after a 90 px label margin (1350 px wide) and 12 rows of
    // two 96 px card rows plus an 8 px gap (12 × 200 = 2400 px high); the big sheet holds 9
    // columns of 146 px per row of 200.
    QImage sheet = Sheet(18 * 70 + 90, 12 * 2 * 96 + 12 * 8);
    QImage big = Sheet(9 * 146 + 90, 12 * 200);
    QPainter p(&sheet), q(&big);
    for (int row = 0; row < 12; ++row) {
      // Four sheets of twelve rows cover face sets 0 to 47.
      const int set = sheetNo * 12 + row;
      for (int sizeClass : {1, 2}) {
        ResourceChoice choice;
        choice.cardFaceSet = set;
        MissingPacks missing;
        CardImageLoader loader(paths, choice, missing);
        // A failure is also counted when loading leaves the choice naming another set; the
        // pictures are still drawn either way.
        if (!loader.LoadCardFaces(sizeClass) || choice.cardFaceSet != set) {
          std::fprintf(stderr, "face set %d (size class %d) did not load\n", set, sizeClass);
          ++failures;
        }
        const CardPictures& pics = loader.Pictures();
        if (sizeClass == 1) {
          // Each row takes 2 × 96 + 8 = 200 px, so row 3 starts at y 600.
          const int top = row * (2 * 96 + 8);
          Label(p, 4, top + 14,
                QStringLiteral("%1 %2").arg(set).arg(QString::fromStdString(std::string(FaceSetCode(set)))));
          // Card 20 lands in column 20 % 18 = 2 and card row 1, at x 90 + 140 = 230, y top + 96.
          for (int i = 0; i < 36; ++i)
            p.drawImage(90 + (i % 18) * 70, top + (i / 18) * 96, pics.faces[static_cast<std::size_t>(i)]);
          for (int s = 0; s < 4; ++s) p.drawImage(4 + s * 21, top + 30, pics.marks[static_cast<std::size_t>(s)]);
          // Big marks form a 2 × 2 grid 42 px apart below the small marks.
          for (int s = 0; s < 4; ++s)
            p.drawImage(4 + (s % 2) * 42, top + 60 + (s / 2) * 42, pics.bigMarks[static_cast<std::size_t>(s)]);
        } else {
          Label(q, 4, row * 200 + 14, QString::number(set));
          // The index r × 4 + r % 4 gives 0, 5, 10, 15, 16, … for r = 0, 1, 2, 3, 4, stepping
          // through the four suits.
          for (int r = 0; r < 9; ++r)  // one card of every rank, suits in turn
            q.drawImage(90 + r * 146, row * 200, pics.faces[static_cast<std::size_t>(r * 4 + r % 4)]);
        }
      }
    }
    p.end();
    q.end();
    sheet.save(out + QStringLiteral("/faces-%1.png").arg(sheetNo + 1));
    big.save(out + QStringLiteral("/faces-big-%1.png").arg(sheetNo + 1));
  }

  // Backs: every set in its normal, wide big and narrow big sizes.
  {
    QImage sheet = Sheet(90 + 10 * 70, 13 * 96);
    // Ten wide big backs of 146 px come first, then ten narrow ones of 126 px.
    QImage big = Sheet(90 + 10 * 146 + 10 * 126, 13 * 200);
    QPainter p(&sheet), q(&big);
    for (int set = 0; set < kBackSetCount; ++set) {
      Label(p, 4, set * 96 + 14,
            QStringLiteral("%1 %2").arg(set).arg(QString::fromStdString(std::string(BackSetCode(set)))));
      Label(q, 4, set * 200 + 14, QString::number(set));
      struct Variant {
        int faceSet, sizeClass;
      };
      // The variant decides the column group: size class 1 goes on the normal sheet, face set 0 at
      // size class 2 in the wide group, and face set 35 in the narrow group.
      for (Variant v : {Variant{0, 1}, Variant{0, 2}, Variant{35, 2}}) {
        ResourceChoice choice;
        choice.cardFaceSet = v.faceSet;
        choice.cardBackSet = set;
        MissingPacks missing;
        CardImageLoader loader(paths, choice, missing);
        if (!loader.LoadCardFaces(v.sizeClass) || choice.cardBackSet != set) {
          std::fprintf(stderr, "back set %d (face set %d, size class %d) did not load\n", set, v.faceSet, v.sizeClass);
          ++failures;
        }
        const auto& backs = loader.Pictures().backs;
        for (std::size_t i = 0; i < backs.size(); ++i) {
          if (v.sizeClass == 1)
            p.drawImage(90 + static_cast<int>(i) * 70, set * 96, backs[i]);
          else if (v.faceSet == 0)
            q.drawImage(90 + static_cast<int>(i) * 146, set * 200, backs[i]);
          else
            q.drawImage(90 + 10 * 146 + static_cast<int>(i) * 126, set * 200, backs[i]);
        }
      }
    }
    p.end();
    q.end();
    sheet.save(out + QStringLiteral("/backs.png"));
    big.save(out + QStringLiteral("/backs-big.png"));
  }

  // Backgrounds: the small pictures, one row per kind, one column per colour.
  {
    // Seven columns of 192 px and ten rows of 128 px after a 10 px margin.
    QImage sheet = Sheet(7 * 192 + 10, 10 * 128 + 10);
    QPainter p(&sheet);
    for (int kind = 1; kind <= kBackgroundKinds; ++kind)
      for (int colour = 0; colour < kBackgroundColours; ++colour) {
        ResourceChoice choice;
        choice.backgroundKind = kind;
        choice.backgroundColour = colour;
        MissingPacks missing;
        QImage background;
        if (!LoadBackground(paths, false, QSize(760, 500), choice, missing, background) || background.isNull()) {
          std::fprintf(stderr, "background %d/%d did not load\n", kind, colour);
          ++failures;
        }
        // Each background is scaled into a 182 × 120 cell, which leaves a 10 px gap to the next.
        p.drawImage(QRect(10 + colour * 192, 10 + (kind - 1) * 128, 182, 120), background);
      }
    p.end();
    sheet.save(out + QStringLiteral("/backgrounds.png"));
  }
  std::printf("contact sheets in %s, %d failures\n", qPrintable(out), failures);
  // Any failure counted above turns the exit code into 1.
  return failures == 0 ? 0 : 1;
}
