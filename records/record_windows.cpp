#include "records/record_windows.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/codepage.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

QPushButton* OkButton(QDialog* dialog, int language) {
  auto* ok = new QPushButton(Tr(WordId::Ok, language), dialog);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  ok->setDefault(true);
  return ok;
}

QString FromCp1251(const std::string& text) {
  return QString::fromStdString(Cp1251ToUtf8(text).value_or(std::string()));
}

}  // namespace

TFormEndGame::TFormEndGame(int language, int place, int result, Mode mode, QWidget* parent) : QDialog(parent) {
  setObjectName("TFormEndGame");
  setWindowTitle(Tr(WordId::CompletionOfGame, language));
  setFixedSize(560, 470);
  const QString resultLine = Tr(WordId::ResultLabel, language) + QString::number(result);
  if (place == 1) {
    const WordId title = mode == Mode::RatedSeries ? WordId::VicePresident
                         : mode == Mode::Network   ? WordId::Bachelor
                                                   : WordId::Master;
    lines_ = {Tr(WordId::Congratulations, language), Tr(WordId::ResultBest, language), resultLine, Tr(title, language)};
    sound_ = QStringLiteral("WFiBest");
    colour_ = QColor(128, 0, 128);
  } else if (place >= 2 && place <= 10) {
    lines_ = {Tr(WordId::Congratulations, language), Tr(WordId::ResultGood, language), resultLine,
              Tr(WordId::InTopTen, language)};
    sound_ = QStringLiteral("WFiGood");
    colour_ = QColor(128, 0, 0);
  } else {
    const QString shown =
        place > 10 ? resultLine + QStringLiteral(" ; ") + Tr(WordId::PlaceLabel, language) + QString::number(place)
                   : resultLine;
    lines_ = {Tr(WordId::Regrets, language), Tr(WordId::ResultWish, language), shown,
              Tr(WordId::NotInTopTen, language)};
    sound_ = QStringLiteral("WFiBads");
    colour_ = QColor(0, 0, 128);
  }
  if (place >= 1 && place <= 10) medal_ = QStringLiteral("GPlace%1").arg(place, 2, 10, QLatin1Char('0'));
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addWidget(OkButton(this, language), 0, Qt::AlignHCenter);
}

void TFormEndGame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(245, 240, 225));
  const int sizes[] = {32, lines_.size() > 1 && sound_ == QStringLiteral("WFiBads") ? 20 : 28, 22, 20};
  const int tops[] = {60, 135, 210, 285};
  for (int i = 0; i < lines_.size() && i < 4; ++i) {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(sizes[i]);
    font.setBold(i == 0);
    p.setFont(font);
    p.setPen(i == 2 ? QColor(0, 128, 0) : colour_);
    p.drawText(QRect(10, tops[i], width() - 20, 60), Qt::AlignCenter | Qt::TextWordWrap, lines_[i]);
  }
  if (!medal_.isEmpty()) {
    // The medal with the place on it.
    p.setRenderHint(QPainter::Antialiasing);
    const QRect medal(width() / 2 - 30, 345, 60, 60);
    p.setBrush(QColor(230, 180, 40));
    p.setPen(QPen(QColor(140, 100, 10), 3));
    p.drawEllipse(medal);
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(26);
    font.setBold(true);
    p.setFont(font);
    p.drawText(medal, Qt::AlignCenter, medal_.right(2).toInt() == 10 ? QStringLiteral("10") : medal_.right(1));
  }
}

TFormTopTen::TFormTopTen(int language, const ClubLines& club, bool network, QWidget* parent) : QDialog(parent) {
  setObjectName("TFormTopTen");
  setWindowTitle(Tr(WordId::TopTen, language));
  setFixedSize(480, 560);
  title_ = Tr(network ? WordId::TopTenNet : WordId::TopTenLocal, language);
  headings_[0] = Tr(WordId::TopTen, language);
  headings_[1] = Tr(WordId::Score, language);
  for (int row = 1; row <= kTopTenSize; ++row) {
    const TopTenLine line = TopTenAt(club, row);
    rows_ << QStringLiteral("%1. %2").arg(row).arg(FromCp1251(line.Name).trimmed());
    scores_ << FromCp1251(line.Score).trimmed();
  }
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addWidget(OkButton(this, language), 0, Qt::AlignHCenter);
}

void TFormTopTen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(245, 240, 225));
  QFont font(QStringLiteral("Comic Sans MS"));
  font.setPixelSize(18);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(128, 0, 0));
  p.drawText(QRect(0, 40, width(), 30), Qt::AlignCenter, title_);
  font.setPixelSize(16);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRect(40, 100, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, headings_[0]);
  p.drawText(QRect(280, 100, 100, 30), Qt::AlignRight | Qt::AlignVCenter, headings_[1]);
  font.setBold(false);
  p.setFont(font);
  for (int r = 0; r < rows_.size(); ++r) {
    const int y = 150 + 33 * r;
    p.setPen(r < 3 ? QColor(200, 0, 0) : QColor(0, 0, 128));
    p.drawText(QRect(40, y, 240, 30), Qt::AlignLeft | Qt::AlignVCenter, rows_[r]);
    p.drawText(QRect(280, y, 100, 30), Qt::AlignRight | Qt::AlignVCenter, scores_[r]);
  }
}

TFormCount::TFormCount(int language, const QString& playerName, const TCount& count, QWidget* parent)
    : QDialog(parent) {
  setObjectName("TFormCount");
  setWindowTitle(Tr(WordId::Player, language) + QStringLiteral(":  ") + playerName.trimmed());
  auto* grid = new QGridLayout;
  const std::pair<WordId, const std::string*> rows[] = {
      {WordId::CountKonAll, &count.Count_KonAll}, {WordId::CountKonCur, &count.Count_KonCur},
      {WordId::CountScoBeg, &count.Count_ScoBeg}, {WordId::CountScoCur, &count.Count_ScoCur},
      {WordId::CountScoAll, &count.Count_ScoAll}, {WordId::CountReiBeg, &count.Count_ReiBeg},
      {WordId::CountReiCur, &count.Count_ReiCur},
  };
  int r = 0;
  for (const auto& [label, value] : rows) {
    auto* name = new QLabel(Tr(label, language), this);
    QFont small = name->font();
    small.setPixelSize(16);
    name->setFont(small);
    auto* figure = new QLabel(QString::fromStdString(*value).trimmed(), this);
    figure->setObjectName(QStringLiteral("value%1").arg(r));
    QFont big = figure->font();
    big.setPixelSize(24);
    big.setBold(true);
    figure->setFont(big);
    grid->addWidget(name, r, 0);
    grid->addWidget(figure, r, 1, Qt::AlignRight);
    ++r;
  }
  auto* heading = new QLabel(Tr(WordId::InformationAboutGame, language), this);
  QFont headingFont = heading->font();
  headingFont.setPixelSize(20);
  headingFont.setBold(true);
  heading->setFont(headingFont);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading, 0, Qt::AlignHCenter);
  layout->addLayout(grid);
  layout->addWidget(OkButton(this, language), 0, Qt::AlignHCenter);
}

}  // namespace corvane
