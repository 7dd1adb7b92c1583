/*
 * Builds the four account pages and fills them from OnlineAccount. Each page lays out its widgets
 * once in its constructor and rewrites their contents in Redraw, which the constructor and each
 * finished read call. The results and top-ten pages start a read only when their RequestGate's
 * Begin agrees, and end it in the read's callback. Profile texts pass through ProfileText, so the
 * service's "#" shows as empty. Photos come from account slot 1 for the player and slot 2 for the
 * leader, with built-in faces as the fallback.
 */
#include "online/account_pages.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QUrl>
#include <QVBoxLayout>

#include "online/passport_window.h"
#include "online/profile_window.h"
#include "online/world_top_window.h"
#include "resources/resource_pack.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

// Converts UTF-8 text from the account data into a QString.
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// "#" is the service's mark of an empty text.
QString ProfileText(const std::string& text) { return text == "#" ? QString() : Q(text); }

// Any sex other than 'M' gets the woman's icon; a missing resource gives an empty pixmap.
QPixmap Face16(char sex) {
  const QImage face = ResourceContainer::BuiltIn()->Picture(sex == 'M' ? "FaceMan16" : "FaceWoman16");
  return face.isNull() ? QPixmap() : QPixmap::fromImage(face);
}

QLabel* TitleLabel(const QString& text, QWidget* parent) {
  auto* title = new QLabel(text, parent);
  title->setAlignment(Qt::AlignCenter);
  QFont font = title->font();
  font.setPixelSize(18);
  font.setBold(true);
  title->setFont(font);
  title->setWordWrap(true);
  return title;
}

QLabel* PhotoLabel(QWidget* parent) {
  auto* photo = new QLabel(parent);
  photo->setObjectName(QStringLiteral("Photo"));
  // 208 x 258 leaves room for the 4-pixel frame on each side of a photo scaled to at most 200 x
  // 250 by ProfilePhoto.
  photo->setFixedSize(208, 258);
  photo->setAlignment(Qt::AlignCenter);
  photo->setFrameShape(QFrame::Box);
  photo->setLineWidth(4);
  photo->setStyleSheet(QStringLiteral("QLabel#Photo { color: rgb(30, 60, 120); background: rgb(220, 225, 235); }"));
  return photo;
}

// The President's rows: About, Telephone, EMailO, WebSite, Skype, OK, VK, Telegram, FaceBook,
// Twitter, Instagramm, YouTube; the first ones are copied, the addresses opened.
constexpr std::array<InfoField, 12> kPresidentRows = {About, Telephone, EMailO,   WebSite, Skype,     OK,
                                                      VK,    Telegram,  FaceBook, Twitter, Instagramm, YouTube};

// The editor's label of a profile field (the labels follow the editor's order, Skype before
// WebSite).
WordId LabelOf(InfoField field) {
  // Entry k is the label offset from ProfileName1 for field k. Entries 5 and 6 are swapped, so
  // field 5 shows label ProfileName1 + 6 and field 6 shows ProfileName1 + 5. The field must be
  // below 14.
  static constexpr std::array<int, 14> kLabelIndex = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13};
  return static_cast<WordId>(static_cast<int>(WordId::ProfileName1) + kLabelIndex[static_cast<std::size_t>(field)]);
}

}  // namespace

QPixmap ProfilePhoto(const QImage& photo, char sex) {
  // KeepAspectRatio fits the photo inside 200 x 250, so a 400 x 400 picture becomes 200 x 200.
  if (!photo.isNull()) return QPixmap::fromImage(photo.scaled(200, 250, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  const QImage face = ResourceContainer::BuiltIn()->Picture(sex == 'M' ? "GAcNoM" : "GAcNoF");
  return face.isNull() ? QPixmap() : QPixmap::fromImage(face);
}

ResultsPage::ResultsPage(OnlineAccount& account, int language, QWidget* parent)
    : QWidget(parent), account_(account), lang_(language) {
  auto* grid = new QGridLayout;
  grid->setSpacing(0);
  // Nine rows, one per consecutive MyResultGame entry; Redraw fills the values in the same order.
  for (int row = 0; row < 9; ++row) {
    auto* label = new QLabel(TrAt(WordId::MyResultGame, row, lang_) + QStringLiteral(" :"), this);
    auto* value = new QLabel(this);
    values_[static_cast<std::size_t>(row)] = value;
    // Odd rows get the blue background and even rows the cream one, on both the label and the
    // value.
    const QString colour = row % 2 ? QStringLiteral("rgb(225, 235, 250)") : QStringLiteral("rgb(250, 245, 225)");
    for (QLabel* l : {label, value}) {
      l->setMinimumHeight(30);
      l->setContentsMargins(8, 0, 8, 0);
      l->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour));
    }
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
  }
  grid->setColumnMinimumWidth(1, 220);
  refresh_ = new QPushButton(Tr(WordId::RefreshButton, lang_), this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addWidget(refresh_, 0, Qt::AlignHCenter);
  connect(refresh_, &QPushButton::clicked, this, [this] {
    // Signed out, or when the gate's Begin refuses, the click does nothing.
    if (!account_.SignedIn() || !gate_.Begin({refresh_})) return;
    // The read's success flag is not used: the page redraws either way with whatever the account
    // then holds.
    account_.ReadStanding([this](bool) {
      gate_.End();
      Redraw();
    });
  });
  Redraw();
}

void ResultsPage::Redraw() {
  // Refresh is usable only while signed in and with no read waiting.
  refresh_->setEnabled(account_.SignedIn() && !gate_.Busy());
  if (!account_.SignedIn()) {
    // Signed out, the values are blanked rather than left over from the last account.
    for (QLabel* v : values_) v->clear();
    return;
  }
  const TZelGame& g = account_.Game();
  // The list order matches the nine labels; a place of 0 or less shows as empty.
  const QStringList texts = {Tr(WordId::Title, lang_),
                             Q(account_.User().Nick),
                             TopRatingText(g.Rating),
                             g.Place > 0 ? QString::number(g.Place) : QString(),
                             QString::number(g.Kon),
                             QString::number(g.Best),
                             QString::number(g.Sessions),
                             QString::number(g.KonL),
                             QString::number(g.Score)};
  for (int row = 0; row < 9; ++row) values_[static_cast<std::size_t>(row)]->setText(texts[row]);
}

TopPage::TopPage(OnlineAccount& account, int language, QWidget* parent)
    : QWidget(parent), account_(account), lang_(language) {
  auto* title = TitleLabel(Tr(WordId::TopRatedTitle, lang_), this);
  rows_ = new QTableWidget(10, 5, this);
  rows_->setHorizontalHeaderLabels({QString(), Tr(WordId::PassportNick, lang_), Tr(WordId::PassportSex, lang_),
                                    Tr(WordId::PassportCity, lang_), Tr(WordId::HistoryColumnRating, lang_)});
  rows_->verticalHeader()->hide();
  rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rows_->setSelectionMode(QAbstractItemView::NoSelection);
  rows_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  rows_->horizontalHeader()->setStretchLastSection(true);
  // 31 * 10 + 30 = 340 pixels: ten rows of 31 plus room for the header.
  rows_->setMinimumSize(520, 31 * 10 + 30);
  for (int r = 0; r < 10; ++r) rows_->setRowHeight(r, 31);
  failed_ = new QLabel(this);
  refresh_ = new QPushButton(Tr(WordId::RefreshButton, lang_), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(rows_);
  layout->addWidget(failed_);
  layout->addWidget(refresh_, 0, Qt::AlignHCenter);
  connect(refresh_, &QPushButton::clicked, this, [this] {
    if (!gate_.Begin({refresh_})) return;
    account_.ReadTopList([this](bool ok) {
      gate_.End();
      // A failed read shows the no-connection text and a good one clears it, before the table is
      // redrawn either way.
      failed_->setText(ok ? QString() : Tr(WordId::NoConnect, lang_));
      Redraw();
    });
  });
  Redraw();
}

void TopPage::Redraw() {
  // clearContents drops the old items but keeps the ten rows and the header labels.
  rows_->clearContents();
  int r = 0;
  for (const TZelTop10& row : account_.TopList()) {
    // Entries without a nick are skipped, and once ten rows are filled the rest are passed over.
    // Numbering counts only the shown rows, so nicks A, empty, B give "1." A and "2." B.
    if (row.Nick.empty() || r == 10) continue;
    auto* place = new QTableWidgetItem(QString::number(r + 1) + QLatin1Char('.'));
    place->setIcon(QIcon(CountryFlag(row.Country)));
    rows_->setItem(r, 0, place);
    rows_->setItem(r, 1, new QTableWidgetItem(Q(row.Nick)));
    auto* sex = new QTableWidgetItem;
    sex->setIcon(QIcon(Face16(row.Sex)));
    rows_->setItem(r, 2, sex);
    rows_->setItem(r, 3, new QTableWidgetItem(Q(row.City)));
    auto* rating = new QTableWidgetItem(TopRatingText(row.Rating));
    rating->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows_->setItem(r, 4, rating);
    ++r;
  }
}

AboutPage::AboutPage(OnlineAccount& account, int language, QWidget* parent)
    : QWidget(parent), account_(account), lang_(language) {
  photo_ = PhotoLabel(this);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  // One row per InfoField 0..13, labelled through LabelOf.
  for (int k = 0; k < 14; ++k) {
    const auto field = static_cast<InfoField>(k);
    auto* label = new QLabel(Tr(LabelOf(field), lang_) + QStringLiteral(" :"), this);
    auto* value = new QLabel(this);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    fields_[static_cast<std::size_t>(k)] = value;
    grid->addWidget(label, k, 0);
    grid->addWidget(value, k, 1);
  }
  grid->setColumnMinimumWidth(1, 200);
  refresh_ = new QPushButton(Tr(WordId::RefreshButton, lang_), this);
  auto* left = new QVBoxLayout;
  left->addWidget(photo_);
  left->addStretch();
  left->addWidget(refresh_);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(grid, 1);
  connect(refresh_, &QPushButton::clicked, this, [this] {
    // This button opens the profile editor modally. Afterwards it asks for the leader's profile
    // with a callback that does nothing, then redraws at once.
    if (!account_.SignedIn()) return;
    TFormProfile editor(account_, lang_, this);
    editor.exec();
    account_.ReadLeaderProfile([] {});
    Redraw();
  });
  Redraw();
}

void AboutPage::Redraw() {
  refresh_->setEnabled(account_.SignedIn());
  const TZelUser& u = account_.User();
  // Signed out, the photo falls back to the default face for the stored sex, and every field is
  // blank.
  photo_->setPixmap(ProfilePhoto(account_.SignedIn() ? account_.Photo(1) : QImage(), u.Sex));
  for (int k = 0; k < 14; ++k) {
    fields_[static_cast<std::size_t>(k)]->setText(
        account_.SignedIn() ? ProfileText(u.Info.Field[static_cast<std::size_t>(k)]) : QString());
  }
}

PresidentPage::PresidentPage(OnlineAccount& account, int language, QWidget* parent)
    : QWidget(parent), account_(account), lang_(language) {
  // Reads as the President title followed by the game title in double quotes.
  title_ = TitleLabel(Tr(WordId::PresidentTitle, lang_) + QStringLiteral(" \"") + Tr(WordId::Title, lang_) +
                          QLatin1Char('"'),
                      this);
  nick_ = TitleLabel(QString(), this);
  photo_ = PhotoLabel(this);
  rows_ = new QListWidget(this);
  rows_->setMinimumWidth(300);
  rows_->setAlternatingRowColors(true);
  auto* side = new QVBoxLayout;
  side->addWidget(photo_);
  side->addWidget(nick_);
  side->addStretch();
  auto* body = new QHBoxLayout;
  body->addLayout(side);
  body->addWidget(rows_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addLayout(body);
  // The clicked item's row index picks the field in kPresidentRows, since Redraw adds the rows in
  // that order.
  connect(rows_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { RowClicked(rows_->row(item)); });
  Redraw();
}

void PresidentPage::Redraw() {
  const TZelTop10& leader = account_.RatingLeader();
  nick_->setText(Q(leader.Nick));
  // Slot 2 holds the leader's photo; slot 1 is the player's own.
  photo_->setPixmap(ProfilePhoto(account_.Photo(2), leader.Sex));
  rows_->clear();
  for (InfoField field : kPresidentRows) {
    auto* item = new QListWidgetItem(Tr(LabelOf(field), lang_) + QStringLiteral(" : ") +
                                     ProfileText(account_.LeaderInfo().Field[static_cast<std::size_t>(field)]));
    item->setSizeHint(QSize(0, 24));
    rows_->addItem(item);
  }
}

void PresidentPage::RowClicked(int row) {
  // Out-of-range rows do nothing, and neither do fields that are empty or "#".
  if (row < 0 || row >= static_cast<int>(kPresidentRows.size())) return;
  const InfoField field = kPresidentRows[static_cast<std::size_t>(row)];
  const QString text = ProfileText(account_.LeaderInfo().Field[static_cast<std::size_t>(field)]);
  if (text.isEmpty()) return;
  // These five fields are copied to the clipboard with a notice; every other row is treated as an
  // address to open.
  if (field == About || field == Telephone || field == EMailO || field == Skype || field == Telegram) {
    QApplication::clipboard()->setText(text);
    QMessageBox box(QMessageBox::Information, Tr(WordId::Title, lang_), Tr(WordId::CopiedToClipboard, lang_),
                    QMessageBox::Ok, this);
    box.exec();
    return;
  }
  // fromUserInput accepts a bare host name by adding a scheme; an invalid result opens nothing.
  const QUrl url = QUrl::fromUserInput(text);
  if (url.isValid()) QDesktopServices::openUrl(url);
}

}  // namespace corvane
