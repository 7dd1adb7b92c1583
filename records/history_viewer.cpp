/*
 * A dialog that lists the history files and shows the chosen one's games in a seven-column grid.
 * FillList rebuilds the file list and settles selected_, FillGrid reads that file, and ListClicked
 * changes the file on a click. The grid's hover highlight follows cellEntered and is cleared when
 * the mouse leaves the viewport. selected_ is static, so the last file viewed is remembered for
 * the next dialog opened in the same run.
 */
#include "records/history_viewer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "engine/codepage.h"
#include "records/history_store.h"
#include "settings/window_design.h"
#include "words/word_qt.h"

namespace corvane {

int TFHistory::selected_ = 0;

namespace {

constexpr int kColumnWidths[7] = {45, 65, 210, 45, 55, 55, 80};

QString FromCp1251(const std::string& text) {
  return QString::fromStdString(Cp1251ToUtf8(text).value_or(std::string()));
}

QString Trimmed(const std::string& text) { return FromCp1251(text).trimmed(); }

}  // namespace

// The list stops at the first number that is missing or fails its checks, so files after a gap or
// a damaged file are not shown.
std::vector<HistoryListedFile> ListHistoryFiles(const std::string& historyFolder) {
  std::vector<HistoryListedFile> files;
  for (int n = 1; n <= kHistoryLastFile; ++n) {
    const HistoryFileInfo info = CheckHistoryFileOnDisk(historyFolder, n);
    if (!info.ok) break;
    files.push_back({n, info.modified});
  }
  return files;
}

int ChooseHistoryFile(int remembered, int listedCount) {
  if (listedCount <= 0) return -1;
  // With 3 files, a remembered 0 or 5 picks file 3, the last one. No files gives -1, which
  // FillGrid treats as "read nothing".
  if (remembered <= 0 || remembered > listedCount) return listedCount;
  return remembered;
}

std::string HistoryFileTag(int number) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "I%04d", number);
  return buffer;
}

// Tags above 16 get the wider list, and the dialog's starting size reserves the wider 193.
int HistoryListWidth(int selected) { return selected <= 16 ? 180 : 193; }

QString HistoryKindText(char kind, int language) {
  switch (kind) {
    case 'N': return Tr(WordId::HistoryKindNet, language);
    case 'A': return Tr(WordId::HistoryKindAccount, language);
    case 'T': return Tr(WordId::HistoryKindTourney, language);
    default: return Tr(WordId::HistoryKindLocal, language);
  }
}

QColor HistoryKindColour(char kind) {
  switch (kind) {
    case 'N': return QColor(0, 128, 0);
    case 'A': return QColor(255, 0, 0);
    case 'T': return QColor(0, 0, 255);
    default: return QColor();
  }
}

TFHistory::TFHistory(int language, std::string historyFolder, QWidget* parent)
    : QDialog(parent), language_(language), folder_(std::move(historyFolder)) {
  setObjectName("FHistory");
  setWindowTitle(Tr(WordId::HistoryOfGames, language));

  list_ = new QListWidget(this);
  list_->setObjectName("ListBox1");
  grid_ = new QTableWidget(this);
  grid_->setObjectName("StringGrid1");
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  // Reached with Tab, so the keys scroll the games; a click leaves the focus where it was.
  grid_->setFocusPolicy(Qt::TabFocus);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(20);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->horizontalHeader()->setHighlightSections(false);
  grid_->setMouseTracking(true);
  QPalette gridColours = grid_->palette();
  gridColours.setColor(QPalette::Base, QColor(255, 255, 240));
  grid_->setPalette(gridColours);
  grid_->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #d8e4f0; }"));
  ok_ = new QPushButton(Tr(WordId::Ok, language), this);
  ok_->setObjectName("BitBtn1");
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  auto* left = new QVBoxLayout;
  left->addWidget(list_, 1);
  left->addWidget(ok_);
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addWidget(grid_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new WindowHeader("History", Tr(WordId::HistoryOfGames, language), language, this));
  layout->addLayout(body, 1);

  // The seven column widths add up to 555, plus the frame on both sides and 20 for the scroll bar.
  int gridWidth = 2 * grid_->frameWidth() + 20;  // room for the vertical scroll bar
  for (int w : kColumnWidths) gridWidth += w;
  grid_->setFixedWidth(gridWidth);
  resize(gridWidth + 193 + 40, 550);

  FillList();
  FillGrid();
  connect(list_, &QListWidget::currentRowChanged, this, &TFHistory::ListClicked);
  connect(grid_, &QTableWidget::cellEntered, this, [this](int row, int) { Highlight(row); });
  grid_->viewport()->installEventFilter(this);
}

bool TFHistory::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->viewport() && event->type() == QEvent::Leave) Highlight(-1);
  return QDialog::eventFilter(watched, event);
}

void TFHistory::Highlight(int row) {
  // With one row or fewer nothing is highlighted; a single row is also what the grid shows when
  // the file has no games.
  if (grid_->rowCount() <= 1) row = -1;
  if (row == hovered_) return;
  // The row that loses the highlight goes back to the default brush and the new one is painted, so
  // only two rows are touched per move.
  for (int r : {hovered_, row}) {
    if (r < 0 || r >= grid_->rowCount()) continue;
    for (int c = 0; c < grid_->columnCount(); ++c) {
      if (QTableWidgetItem* item = grid_->item(r, c)) {
        item->setBackground(r == row ? QBrush(QColor(205, 225, 250)) : QBrush());
      }
    }
  }
  hovered_ = row;
}

void TFHistory::FillList() {
  files_ = ListHistoryFiles(folder_);
  // Signals are blocked so setCurrentRow does not call ListClicked while the list is being
  // rebuilt.
  list_->blockSignals(true);
  list_->clear();
  selected_ = ChooseHistoryFile(selected_, static_cast<int>(files_.size()));
  if (files_.empty()) {
    list_->addItem(Tr(WordId::NoHistoryFiles, language_));
    list_->setEnabled(false);
  } else {
    for (const HistoryListedFile& file : files_) {
      list_->addItem(Tr(WordId::HistoryFileWord, language_) + QString::fromStdString(HistoryFileTag(file.number)) +
                     QLatin1Char(' ') + QString::fromStdString(file.modified));
    }
    list_->setEnabled(true);
    list_->setCurrentRow(selected_ - 1);
  }
  list_->blockSignals(false);
  const int width = HistoryListWidth(selected_);
  list_->setFixedWidth(width);
  ok_->setFixedWidth(width);
}

void TFHistory::FillGrid() {
  hovered_ = -1;
  grid_->clear();
  grid_->setColumnCount(7);
  QStringList titles;
  for (int c = 0; c < 7; ++c) titles << TrAt(WordId::HistoryColumnTime, c, language_);
  grid_->setHorizontalHeaderLabels(titles);
  for (int c = 0; c < 7; ++c) grid_->setColumnWidth(c, kColumnWidths[c]);
  std::vector<HistoryRow> rows;
  if (selected_ > 0) rows = ReadHistoryFileRows(folder_, selected_);
  // The grid keeps at least one empty row, so the headers still show when there are no games.
  grid_->setRowCount(rows.empty() ? 1 : static_cast<int>(rows.size()));
  const QColor plain = palette().color(QPalette::WindowText);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const HistoryRow& row = rows[static_cast<size_t>(r)];
    const QString cells[7] = {Trimmed(row.time),
                              Trimmed(row.date),
                              Trimmed(row.name),
                              Trimmed(row.hands),
                              Trimmed(row.result),
                              Trimmed(row.rating),
                              HistoryKindText(row.kind, language_)};
    const QColor kindColour = HistoryKindColour(row.kind);
    for (int c = 0; c < 7; ++c) {
      auto* item = new QTableWidgetItem(c == 2 ? QLatin1Char(' ') + cells[c] : cells[c]);
      item->setTextAlignment(c == 2 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
      // A local game gets an invalid colour and so uses the window's text colour.
      item->setForeground(kindColour.isValid() ? kindColour : plain);
      item->setFlags(Qt::ItemIsEnabled);
      grid_->setItem(r, c, item);
    }
  }
}

void TFHistory::ListClicked(int row) {
  if (row < 0 || row >= static_cast<int>(files_.size())) return;
  const int number = files_[static_cast<size_t>(row)].number;
  // Clicking the file already shown does not reread it.
  if (number == selected_) return;
  selected_ = number;
  FillGrid();
  // The list width is worked out again because the new tag may cross the 16 limit.
  const int width = HistoryListWidth(selected_);
  list_->setFixedWidth(width);
  ok_->setFixedWidth(width);
}

}  // namespace corvane
