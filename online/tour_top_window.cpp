/*
 * Shows the tournament's ten best in one of three orders, chosen by radio buttons, with the
 * player's own place beneath. Each choice clears the table and posts two calls: the list itself,
 * and the place of the player's own value in that order. A generation counter lets only the
 * answers to the latest choice fill the window. pending_ counts every call not yet answered, so
 * Waiting stays true until stale answers arrive too.
 */
#include "online/tour_top_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

#include "online/country_list.h"
#include "online/passport_window.h"
#include "online/world_top_window.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

// Order codes sent to the service; the index of each code matches its radio button and caption.
constexpr std::array<char, 3> kKinds{'s', 'r', 'k'};

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

QPixmap FlagOf(const std::string& code) {
  const CountryChoice choice = ParseCountryCode(code);
  const auto entries = CountriesOf(choice.continent);
  // A country index past the end of its continent's list falls back to the flag for an empty
  // value.
  if (static_cast<std::size_t>(choice.country) >= entries.size()) return CountryFlag({});
  return CountryFlag(entries[static_cast<std::size_t>(choice.country)].flag);
}

QTableWidgetItem* Item(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  // Only ItemIsEnabled is set, so the cells can be neither selected nor edited.
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

}  // namespace

TFormTourTop10::TFormTourTop10(ServiceLink& link, int language, TournamentStanding own, QWidget* parent)
    : QDialog(parent), link_(link), language_(language), own_(own) {
  setObjectName(QStringLiteral("TFormTourTop10"));
  setWindowTitle(Tr(WordId::TourTopTitle, language));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(Tr(WordId::TourTopTitle, language), this);
  QFont big = title->font();
  big.setPointSize(big.pointSize() + 3);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  auto* choices = new QHBoxLayout;
  const std::array<WordId, 3> words{WordId::Score, WordId::TourRating, WordId::TourGames};
  for (std::size_t k = 0; k < kKinds.size(); ++k) {
    choices_[k] = new QRadioButton(Tr(words[k], language), this);
    choices->addWidget(choices_[k]);
    const char kind = kKinds[k];
    connect(choices_[k], &QRadioButton::clicked, this, [this, kind] { Choose(kind); });
  }
  layout->addLayout(choices);
  rows_ = new QTableWidget(10, 5, this);
  rows_->horizontalHeader()->hide();
  rows_->verticalHeader()->hide();
  rows_->setShowGrid(false);
  rows_->setSelectionMode(QAbstractItemView::NoSelection);
  rows_->setColumnWidth(0, 40);
  rows_->setColumnWidth(1, 30);
  rows_->setColumnWidth(2, 150);
  rows_->setColumnWidth(3, 130);
  rows_->setColumnWidth(4, 80);
  // Ten rows of 26 pixels plus a margin of 6, which is 266 in all.
  rows_->setMinimumSize(450, 10 * 26 + 6);
  for (int r = 0; r < 10; ++r) rows_->setRowHeight(r, 26);
  layout->addWidget(rows_, 1);
  ownPlace_ = new QLabel(this);
  ownPlace_->setObjectName(QStringLiteral("OwnPlace"));
  layout->addWidget(ownPlace_);
  choices_[0]->setChecked(true);
  // The constructor starts the score order at once, so the window opens while already loading.
  Choose('s');
}

void TFormTourTop10::Choose(char kind) {
  const auto at = std::find(kKinds.begin(), kKinds.end(), kind);
  // An unknown kind is ignored before anything is cleared or counted.
  if (at == kKinds.end()) return;
  // Checks the matching radio button, so a call made from code keeps the buttons in step.
  choices_[static_cast<std::size_t>(at - kKinds.begin())]->setChecked(true);
  const int generation = ++generation_;
  rows_->clearContents();
  ownPlace_->clear();
  const QString noConnect = Tr(WordId::NoConnect, language_);
  ++pending_;
  link_.Post(ReadTop10Call(kind), this, [this, generation, noConnect](std::optional<std::string> answer) {
    --pending_;
    // The answer to an earlier choice is dropped here, but pending_ has already counted it down.
    if (generation != generation_) return;
    const auto rows = ReadTop10Answer(answer);
    if (!rows) {
      // A failed read puts the no-connection text in the name column of the first row.
      rows_->setItem(0, 2, Item(noConnect));
      return;
    }
    int r = 0;
    for (const TournamentTopRow& row : *rows) {
      // At most ten rows are drawn, however many the service sends.
      if (r >= 10) break;
      rows_->setItem(r, 0, Item(QString::number(row.Place) + QLatin1Char('.')));
      auto* flag = Item(QString());
      const QPixmap picture = FlagOf(row.Country);
      if (!picture.isNull()) flag->setIcon(QIcon(picture));
      rows_->setItem(r, 1, flag);
      rows_->setItem(r, 2, Item(Q(row.Nick)));
      rows_->setItem(r, 3, Item(Q(row.City)));
      rows_->setItem(r, 4, Item(Q(row.Value)));
      ++r;
    }
  });
  std::string value;
  if (kind == 's') value = std::to_string(own_.Score);
  // The rating is sent as its display text, with any comma turned into a point: "12,5" becomes
  // "12.5".
  if (kind == 'r') value = TopRatingText(own_.Rating).replace(QLatin1Char(','), QLatin1Char('.')).toStdString();
  if (kind == 'k') value = std::to_string(own_.Kon);
  ++pending_;
  link_.Post(ReadPlaceCall(kind, value), this, [this, generation](std::optional<std::string> answer) {
    --pending_;
    if (generation != generation_) return;
    const long long place = NumberAnswer(answer);
    // A negative place is the failure value and shows the no-connection text.
    ownPlace_->setText(Tr(WordId::YourPlace, language_) + QStringLiteral(": ") +
                       (place < 0 ? Tr(WordId::NoConnect, language_) : QString::number(place)));
  });
}

}  // namespace corvane
