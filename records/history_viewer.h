// The history viewer: the valid history files on the left, the games of one file on the right.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "records/history_file.h"

class QListWidget;
class QTableWidget;
class QPushButton;

namespace corvane {

struct HistoryListedFile {
  int number = 0;
  std::string modified;
};

// Files 1, 2, ... while each passes its checks; stops at the first missing or damaged one.
std::vector<HistoryListedFile> ListHistoryFiles(const std::string& historyFolder);

// The file to show: -1 without files; the last listed file on the first opening (0) or when
// the remembered one is no longer listed; otherwise the remembered one.
int ChooseHistoryFile(int remembered, int listedCount);

// "I0007": the number part of a list entry.
std::string HistoryFileTag(int number);

// The list and the OK button grow a little once five-digit-wide entries may appear.
int HistoryListWidth(int selected);

// Column texts of the kind letter: Local, Net, Account, Tourney.
QString HistoryKindText(char kind, int language);
// The text colour of a row of the kind; an invalid colour means the window's text colour.
QColor HistoryKindColour(char kind);

class TFHistory : public QDialog {
  Q_OBJECT
 public:
  TFHistory(int language, std::string historyFolder, QWidget* parent = nullptr);

  // The file shown; kept for the rest of the run.
  static int Selected() { return selected_; }
  static void ForgetSelection() { selected_ = 0; }

  QListWidget* FileList() const { return list_; }
  QTableWidget* Grid() const { return grid_; }
  // The data row under the mouse, highlighted while the grid holds more than one row; -1 none.
  int HighlightedRow() const { return hovered_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillList();
  void FillGrid();
  void ListClicked(int row);
  void Highlight(int row);

  static int selected_;
  int language_;
  std::string folder_;
  std::vector<HistoryListedFile> files_;
  QListWidget* list_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QPushButton* ok_ = nullptr;
  int hovered_ = -1;
};

}  // namespace corvane
