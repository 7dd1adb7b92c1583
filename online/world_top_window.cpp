/*
 * Shows seven ranking categories in one dialog. Choose clears the title, table and lower label,
 * then fills them from the local club file (categories 6 and 7) or from service answers posted
 * through link_. Each Post callback compares the generation it captured with generation_, so
 * answers for a category the user has since left are dropped, while pending_ still counts them
 * down for Waiting. Row is the only writer of the ten-row, six-column table, and ShowRecords and
 * ShowClub format their sources into it. The constructor reads nothing: the table stays empty
 * until a caller calls Choose.
 */
#include "online/world_top_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <cmath>

#include "engine/club_store.h"
#include "online/country_list.h"
#include "online/passport_window.h"
#include "online/tournament_calls.h"
#include "resources/resource_pack.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

// The service answers carry UTF-8 text, so the bytes are passed through unchanged.
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// Only a first letter 'M' picks the man's face; an empty text or any other letter picks the
// woman's. A missing picture gives a null pixmap, which Row leaves as no icon.
QPixmap Face(const std::string& sex) {
  const QImage face =
      ResourceContainer::BuiltIn()->Picture(!sex.empty() && sex[0] == 'M' ? "FaceMan16" : "FaceWoman16");
  return face.isNull() ? QPixmap() : QPixmap::fromImage(face);
}

QPixmap FlagOf(const std::string& code) {
  const CountryChoice choice = ParseCountryCode(code);
  const auto entries = CountriesOf(choice.continent);
  // The cast also catches a negative country index, because it turns into a huge unsigned value;
  // both that case and an index past the continent's list give the flag of an empty entry.
  if (static_cast<std::size_t>(choice.country) >= entries.size()) return CountryFlag({});
  return CountryFlag(entries[static_cast<std::size_t>(choice.country)].flag);
}

}  // namespace

QString TopRatingText(double rating) {
  const double rounded = std::round(rating * 1000.0) / 1000.0;
  // A small negative rating such as -0.0004 rounds to -0.0; mapping it to 0.0 keeps it from
  // showing as "-0,000".
  return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Any kind other than 'r' or 'k' falls back to 's', so Kind() always returns one of the three
// letters the radio buttons use.
TFormWorldTop::TFormWorldTop(ServiceLink& link, const Settings& settings, GamePaths paths, std::string accountNick,
                             std::string accountCity, QWidget* parent, char kind)
    : QDialog(parent),
      link_(link),
      settings_(settings),
      paths_(std::move(paths)),
      accountNick_(std::move(accountNick)),
      accountCity_(std::move(accountCity)),
      kind_(kind == 'r' || kind == 'k' ? kind : 's') {
  setObjectName(QStringLiteral("FormWorldTop"));
  const int lang = settings_.Language;
  setWindowTitle(Tr(WordId::WorldTopTen, lang));
  InitBuiltInResources();
  title_ = new QLabel(this);
  title_->setAlignment(Qt::AlignCenter);
  title_->setMinimumHeight(40);
  QFont titleFont = title_->font();
  titleFont.setPixelSize(18);
  titleFont.setBold(true);
  title_->setFont(titleFont);
  title_->setStyleSheet(QStringLiteral("background-color: rgb(40, 70, 110); color: rgb(255, 220, 0);"));
  auto* choices = new QHBoxLayout;
  // Buttons 1..7 map straight to the category numbers Choose accepts, and each tooltip is that
  // category's title text.
  for (int c = 1; c <= 7; ++c) {
    auto* b = new QPushButton(QString::number(c), this);
    b->setToolTip(TrAt(WordId::TopCategoryAccountRating, c - 1, lang));
    connect(b, &QPushButton::clicked, this, [this, c] { Choose(c); });
    buttons_[static_cast<std::size_t>(c - 1)] = b;
    choices->addWidget(b);
  }
  // The tournament's three tables, active in category 5 only.
  auto* kinds = new QHBoxLayout;
  const std::array<std::pair<char, WordId>, 3> kindWords = {
      {{'s', WordId::Score}, {'r', WordId::HistoryColumnRating}, {'k', WordId::HistoryColumnGames}}};
  for (std::size_t k = 0; k < kindWords.size(); ++k) {
    auto* mark = new QRadioButton(Tr(kindWords[k].second, lang), this);
    const char letter = kindWords[k].first;
    // The radio buttons start enabled; only Choose enables or disables them by category, so the
    // lambda's category_ check is what blocks them before the first choice.
    mark->setChecked(letter == kind_);
    connect(mark, &QRadioButton::clicked, this, [this, letter] {
      if (category_ != 5) return;
      kind_ = letter;
      Choose(5);
    });
    kinds_[k] = mark;
    kinds->addWidget(mark);
  }
  kinds->addStretch();
  // Ten rows of 31 pixels plus 4 for the frame give the fixed height of 314. The six column widths
  // add up to 522, inside the fixed width of 530.
  rows_ = new QTableWidget(10, 6, this);
  rows_->horizontalHeader()->hide();
  rows_->verticalHeader()->hide();
  rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rows_->setSelectionMode(QAbstractItemView::NoSelection);
  rows_->setShowGrid(false);
  for (int r = 0; r < 10; ++r) rows_->setRowHeight(r, 31);
  const int widths[] = {40, 26, 26, 140, 200, 90};
  for (int c = 0; c < 6; ++c) rows_->setColumnWidth(c, widths[c]);
  rows_->setFixedSize(530, 31 * 10 + 4);
  lower_ = new QLabel(this);
  lower_->setMinimumHeight(80);
  lower_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* ok = new QPushButton(Tr(WordId::Ok, lang), this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addLayout(choices);
  layout->addLayout(kinds);
  layout->addWidget(rows_);
  layout->addWidget(lower_);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormWorldTop::Row(int row, const QString& place, const QPixmap& flag, const QPixmap& face, const QString& nick,
                        const QString& where, const QString& value) {
  auto item = [](const QString& text) { return new QTableWidgetItem(text); };
  rows_->setItem(row, 0, item(place));
  auto* flagItem = item(QString());
  if (!flag.isNull()) flagItem->setIcon(QIcon(flag));
  rows_->setItem(row, 1, flagItem);
  auto* faceItem = item(QString());
  if (!face.isNull()) faceItem->setIcon(QIcon(face));
  rows_->setItem(row, 2, faceItem);
  rows_->setItem(row, 3, item(nick));
  rows_->setItem(row, 4, item(where));
  auto* valueItem = item(value);
  valueItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  rows_->setItem(row, 5, valueItem);
}

// Categories out of 1..7 are ignored and change nothing. Raising generation_ before any Post makes
// answers still in flight for an earlier choice return without drawing.
void TFormWorldTop::Choose(int category) {
  if (category < 1 || category > 7) return;
  category_ = category;
  for (QRadioButton* mark : kinds_) mark->setEnabled(category == 5);
  const int generation = ++generation_;
  const int lang = settings_.Language;
  title_->setText(TrAt(WordId::TopCategoryAccountRating, category - 1, lang));
  rows_->clearContents();
  lower_->clear();
  const QString noConnect = Tr(WordId::NoConnect, lang);
  // Categories 6 and 7 are read from disk at once, with no service call and no change to pending_.
  if (category == 6 || category == 7) {
    ShowClub(category == 6 ? GameKind::Computer : GameKind::Network);
    return;
  }
  if (category == 1) {
    ++pending_;
    // Category 1 fills rows in answer order, and a row's place is its position among the rows that
    // have a nick, not a number sent by the service.
    link_.Post(ReadTopListCall(), this, [this, generation, noConnect](std::optional<std::string> answer) {
      --pending_;
      if (generation != generation_) return;
      const auto rows = ReadTopListAnswer(answer);
      if (!rows) {
        Row(0, QString(), {}, {}, noConnect, QString(), QString());
        return;
      }
      int r = 0;
      for (const TZelTop10& row : *rows) {
        if (row.Nick.empty()) continue;
        Row(r, QString::number(r + 1) + QLatin1Char('.'), FlagOf(row.Country), Face(std::string(1, row.Sex)),
            Q(row.Nick), Q(row.City), TopRatingText(row.Rating));
        ++r;
      }
    });
    return;
  }
  if (category == 5) {
    ++pending_;
    link_.Post(ReadTop10Call(kind_), this, [this, generation, noConnect](std::optional<std::string> answer) {
      --pending_;
      if (generation != generation_) return;
      const auto rows = ReadTop10Answer(answer);
      if (!rows) {
        Row(0, QString(), {}, {}, noConnect, QString(), QString());
        return;
      }
      int r = 0;
      for (const TournamentTopRow& row : *rows) {
        // Rows marked "#" are skipped, and after ten rows the rest are passed over, because the
        // table has only ten rows. Here the place comes from the answer.
        if (row.Nick == "#" || r == 10) continue;
        Row(r, QString::number(row.Place) + QLatin1Char('.'), FlagOf(row.Country), Face(row.R07), Q(row.Nick),
            Q(row.City), Q(row.Value));
        ++r;
      }
    });
    return;
  }
  // Category 2 reads kAccountTable, 3 reads kGameId, and 4 reads kAndroidTable. Three calls go
  // out, so pending_ rises by 3, and each callback takes one off whatever the generation.
  const int gid = category == 2 ? kAccountTable : category == 3 ? kGameId : kAndroidTable;
  pending_ += 3;
  link_.Post(ReadRecordsCall(gid), this, [this, generation, gid, noConnect](std::optional<std::string> answer) {
    --pending_;
    if (generation != generation_) return;
    const auto rows = ReadRecordsAnswer(answer, gid);
    if (!rows) {
      Row(0, QString(), {}, {}, noConnect, QString(), QString());
      return;
    }
    ShowRecords(gid, *rows);
  });
  link_.Post(ReadGameCountCall(gid), this, [this, generation](std::optional<std::string> answer) {
    --pending_;
    if (generation != generation_) return;
    const long long count = NumberAnswer(answer);
    if (count < 0) return;
    // The count is put in front of whatever the near-rows answer has already appended, so the
    // lower label shows the count first whichever answer arrives first.
    lower_->setText(Tr(WordId::NumberOfGames, settings_.Language) + QStringLiteral(": ") + QString::number(count) +
                    lower_->text());
  });
  // Category 2 looks up the signed-in account; the other record tables use the top-ten name and
  // city from the settings, converted from code page 1251.
  const std::string nick = category == 2 ? accountNick_ : Cp1251ToUtf8Lossy(settings_.TopTenName);
  const std::string city = category == 2 ? accountCity_ : Cp1251ToUtf8Lossy(settings_.City);
  link_.Post(ReadRecordsNearCall(gid, nick, city), this,
             [this, generation, gid, noConnect](std::optional<std::string> answer) {
               --pending_;
               if (generation != generation_) return;
               const auto rows = ReadRecordsAnswer(answer, gid);
               QString text;
               if (!rows) {
                 text = QLatin1Char('\n') + noConnect;
               } else {
                 int shown = 0;
                 for (const TZelRecord& row : *rows) {
                   // At most five rows around the player are listed, each on its own line after
                   // the text already in the label.
                   if (row.Nick == "#" || shown == 5) continue;
                   text += QLatin1Char('\n') + QString::number(row.Place) + QStringLiteral(". ") + Q(row.Nick) +
                           QStringLiteral("  ") + QString::number(row.Score);
                   ++shown;
                 }
               }
               lower_->setText(lower_->text() + text);
             });
}

void TFormWorldTop::ShowRecords(int gid, const std::vector<TZelRecord>& rows) {
  int r = 0;
  for (const TZelRecord& row : rows) {
    if (row.Nick == "#") continue;
    const bool windows = gid == kGameId;
    // For the kGameId table the row shows the city and the country flag. The other tables put the
    // country in the text after the city and show no flag.
    const QString where = windows ? Q(row.City) : Q(row.City) + QStringLiteral(", ") + Q(row.Country);
    Row(r, QString::number(row.Place) + QLatin1Char('.'), windows ? FlagOf(row.Country) : QPixmap(), Face(row.R07),
        Q(row.Nick), where, QString::number(row.Score));
    ++r;
  }
}

void TFormWorldTop::ShowClub(GameKind kind) {
  const ClubStartup club = CheckClubFileOnDisk(ClubPath(paths_, kind));
  if (club.state != ClubFileState::Ok) return;
  for (int k = 0; k < 10; ++k) {
    const std::string& line = club.lines[static_cast<std::size_t>(6 + k)];
    if (line.size() < 26) continue;
    Row(k, QString::number(k + 1) + QLatin1Char('.'), {}, {}, Q(Cp1251ToUtf8Lossy(line.substr(0, 20))).trimmed(),
        QString(), Q(line.substr(20, 6)).trimmed());
  }
}

}  // namespace corvane
