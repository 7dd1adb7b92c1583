/*
 * Tests the history viewer's helpers and the TFHistory window, using real history files.
 * ChooseHistoryFile picks which numbered file to open from the remembered choice and the number of
 * files listed. The window lists the files, fills a seven-column grid with the rows of the chosen
 * file, and keeps the selection in state that every TFHistory instance shares through Selected.
 * SetUp clears that state with ForgetSelection so one test's choice cannot leak into the next.
 */
#include "records/history_viewer.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include "engine/file_io.h"
#include "records/history_store.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

TEST(HistoryChoice, PicksTheRememberedOrTheNewestFile) {
  struct Case {
    int remembered, listed, shown;
  } cases[] = {
      {0, 0, -1}, {3, 0, -1}, {-1, 0, -1},  // no files
      {0, 3, 3},                            // first opening: the newest
      {2, 3, 2},                            // remembered and still listed
      {5, 3, 3},                            // remembered but gone: the newest
      {-1, 4, 4},                           // files appeared since the last opening
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseHistoryFile(c.remembered, c.listed), c.shown) << c.remembered << " of " << c.listed;
  }
}

TEST(HistoryChoice, ListWidthAndTags) {
  // A width of 180 covers up to 16 files; 17 files need 193.
  EXPECT_EQ(HistoryListWidth(1), 180);
  EXPECT_EQ(HistoryListWidth(16), 180);
  EXPECT_EQ(HistoryListWidth(17), 193);
  EXPECT_EQ(HistoryFileTag(7), "I0007");
  EXPECT_EQ(HistoryFileTag(9999), "I9999");
}

TEST(HistoryChoice, KindTextsAndColours) {
  struct Case {
    char kind;
    const char* text;
    QColor colour;
  } cases[] = {
      {'L', "Local", QColor()},
      {'N', "Net", QColor(0, 128, 0)},
      {'A', "Account", QColor(255, 0, 0)},
      {'T', "Tourney", QColor(0, 0, 255)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HistoryKindText(c.kind, 0), QString(c.text));
    EXPECT_EQ(HistoryKindColour(c.kind), c.colour) << c.kind;
  }
}

class HistoryViewer : public test::TempRoot {
 protected:
  void SetUp() override {
    TempRoot::SetUp();
    folder_ = paths_.InGame("History");
    TFHistory::ForgetSelection();
  }
  // File n holds `games` games of the kind; each result is 100 * n + game number.
  void WriteFile(int n, int games, GameKind kind = GameKind::Computer) {
    std::vector<std::string> lines;
    for (int g = 1; g <= games; ++g) {
      lines.push_back(
          BuildRecordLine(HisStr{"Player" + std::to_string(n), 1, 100 * n + g, 0.5, kind}, "09:05", "12.12.2026"));
    }
    ASSERT_TRUE(MakeFolders(folder_));
    ASSERT_TRUE(WriteFileAtomic(folder_ + "/" + HistoryFileName(n), BuildHistoryFile(lines)));
  }
  std::string folder_;
};

TEST_F(HistoryViewer, NoFilesShowsADisabledListAndAnEmptyRow) {
  // With no files, the list holds one disabled placeholder item, nothing is selected, and the grid
  // keeps one empty row under its headers and fixed widths.
  TFHistory viewer(0, folder_);
  EXPECT_EQ(TFHistory::Selected(), -1);
  ASSERT_EQ(viewer.FileList()->count(), 1);
  EXPECT_EQ(viewer.FileList()->item(0)->text(), "No History Files");
  EXPECT_FALSE(viewer.FileList()->isEnabled());
  EXPECT_EQ(viewer.Grid()->columnCount(), 7);
  EXPECT_EQ(viewer.Grid()->rowCount(), 1);
  EXPECT_EQ(viewer.Grid()->item(0, 0), nullptr);
  EXPECT_EQ(viewer.Grid()->horizontalHeaderItem(6)->text(), "Type");
  const int widths[7] = {45, 65, 210, 45, 55, 55, 80};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(viewer.Grid()->columnWidth(c), widths[c]);
}

TEST_F(HistoryViewer, ListsOnlyTheFilesBeforeTheFirstAlteredOne) {
  WriteFile(1, 2);
  WriteFile(2, 2);
  WriteFile(3, 2);
  std::string bytes = *ReadWholeFile(folder_ + "/" + HistoryFileName(2));
  // Flipping between '7' and '8' changes the byte whatever it held before.
  bytes[20] = bytes[20] == '7' ? '8' : '7';  // edited by hand
  ASSERT_TRUE(WriteFileAtomic(folder_ + "/" + HistoryFileName(2), bytes));

  // Listing stops at the first file that fails its check, so file 3 is hidden even though it is
  // intact. The value 102 is file 1's second game.
  TFHistory viewer(0, folder_);
  ASSERT_EQ(viewer.FileList()->count(), 1);
  EXPECT_TRUE(viewer.FileList()->item(0)->text().startsWith("File I0001 "));
  EXPECT_EQ(TFHistory::Selected(), 1);
  ASSERT_EQ(viewer.Grid()->rowCount(), 2);
  EXPECT_EQ(viewer.Grid()->item(1, 4)->text(), "102");
}

TEST_F(HistoryViewer, ShowsTheNewestFileThenRemembersTheChoice) {
  WriteFile(1, 1);
  WriteFile(2, 3, GameKind::Tournament);
  {
    TFHistory viewer(0, folder_);
    ASSERT_EQ(viewer.FileList()->count(), 2);
    // With no remembered choice, the newest file (file 2, in list row 1) opens first.
    EXPECT_EQ(viewer.FileList()->currentRow(), 1);
    ASSERT_EQ(viewer.Grid()->rowCount(), 3);
    EXPECT_EQ(viewer.Grid()->item(0, 6)->text(), "Tourney");
    EXPECT_EQ(viewer.Grid()->item(0, 6)->foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(viewer.Grid()->item(0, 2)->text().trimmed(), "Player2");
    EXPECT_TRUE(viewer.Grid()->item(0, 2)->textAlignment() & Qt::AlignLeft);
    EXPECT_EQ(viewer.Grid()->item(0, 0)->text(), "09:05");

    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    // The row under the mouse is highlighted while there is more than one row.
    const QRect second = viewer.Grid()->visualItemRect(viewer.Grid()->item(1, 2));
    QTest::mouseMove(viewer.Grid()->viewport(), second.center());
    QTRY_COMPARE(viewer.HighlightedRow(), 1);
    EXPECT_EQ(viewer.Grid()->item(1, 0)->background().color(), QColor(205, 225, 250));
    EXPECT_EQ(viewer.Grid()->item(0, 0)->background().style(), Qt::NoBrush);

    const QRect first = viewer.FileList()->visualItemRect(viewer.FileList()->item(0));
    // Clicking file 1 both reloads the grid and becomes the remembered selection.
    QTest::mouseClick(viewer.FileList()->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(TFHistory::Selected(), 1);
    ASSERT_EQ(viewer.Grid()->rowCount(), 1);
    EXPECT_EQ(viewer.Grid()->item(0, 4)->text(), "101");
    EXPECT_EQ(viewer.Grid()->item(0, 6)->text(), "Local");
    EXPECT_FALSE(viewer.Grid()->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(viewer.HighlightedRow(), -1);  // one row: nothing to pick out
  }
  // A new viewer opens the remembered file 1 rather than the newest file.
  TFHistory again(0, folder_);
  EXPECT_EQ(again.FileList()->currentRow(), 0);
  EXPECT_EQ(again.Grid()->item(0, 4)->text(), "101");

  // With file 1 gone, the placeholder appears even though file 2 exists. Listing starts at file 1
  // and stops at the first missing number.
  std::filesystem::remove(folder_ + "/" + HistoryFileName(1));  // the remembered file is gone
  TFHistory third(0, folder_);
  EXPECT_EQ(third.FileList()->count(), 0 + 1);
  EXPECT_EQ(third.FileList()->item(0)->text(), "No History Files");
}

}  // namespace
}  // namespace corvane
