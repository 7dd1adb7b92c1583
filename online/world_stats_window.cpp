/*
 * Shows ten statistics rows read once from the statistics service when the window is built, and
 * sends a single like. The constructor posts the read behind gate_. Its answer enables the like
 * button unless the settings record a like already sent. LikeClicked asks for a usable nick when
 * needed and posts the like. On acknowledgment it bumps the shown like count, sets LikeSent and
 * calls saveSettings.
 */
#include "online/world_stats_window.h"

#include <QGridLayout>
#include <QInputDialog>
#include <QVBoxLayout>

#include "online/passport_window.h"
#include "words/word_qt.h"

namespace corvane {

TFormWorldStats::TFormWorldStats(ServiceLink& link, Settings& settings, std::function<void()> saveSettings,
                                 QWidget* parent)
    : QDialog(parent), link_(link), settings_(settings), saveSettings_(std::move(saveSettings)) {
  setObjectName(QStringLiteral("FormWorldStats"));
  const int lang = settings_.Language;
  setWindowTitle(Tr(WordId::StatsCaption, lang));
  auto* header = new QLabel(Tr(WordId::StatsCaption, lang), this);
  header->setAlignment(Qt::AlignCenter);
  header->setMinimumHeight(44);
  QFont headerFont = header->font();
  headerFont.setPixelSize(24);
  headerFont.setBold(true);
  header->setFont(headerFont);
  header->setStyleSheet(QStringLiteral("background-color: rgb(70, 40, 90); color: rgb(255, 220, 0);"));
  auto* grid = new QGridLayout;
  // Each row takes its caption from StatsStarts by row index; the value labels are kept in values_
  // in row order.
  for (int row = 0; row < 10; ++row) {
    grid->addWidget(new QLabel(TrAt(WordId::StatsStarts, row, lang), this), row, 0);
    auto* value = new QLabel(this);
    value->setMinimumWidth(120);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(value, row, 1);
    values_[static_cast<std::size_t>(row)] = value;
  }
  like_ = new QPushButton(Tr(WordId::ILikeThisGame, lang), this);
  close_ = new QPushButton(Tr(WordId::CloseWindow, lang), this);
  // The button stays off until the read answers, so a like cannot race the statistics read.
  like_->setEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addLayout(grid);
  layout->addWidget(like_, 0, Qt::AlignHCenter);
  layout->addWidget(close_, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  connect(like_, &QPushButton::clicked, this, &TFormWorldStats::LikeClicked);

  gate_.Begin();
  link_.Post(ReadStatsCall(), this, [this](std::optional<std::string> answer) {
    gate_.End();
    loaded_ = true;
    // This runs before the answer is checked, so the like button comes on even when the read
    // failed.
    like_->setEnabled(!settings_.LikeSent);
    const auto stats = ReadStatsAnswer(answer);
    if (!stats) {
      // A failed read shows its message in the first row only; the other rows stay empty.
      values_[0]->setText(Tr(WordId::NoConnect, settings_.Language));
      return;
    }
    likes_ = stats->Stat3;
    // The 0 at index 3 is a placeholder: row 3 shows the Stat4 text, written just after the loop.
    const long long numbers[] = {stats->Stat1,    stats->Stat2,    stats->Stat3,    0,
                                 stats->StatX[0], stats->StatX[1], stats->StatX[2], stats->StatX[3],
                                 stats->StatX[4], stats->StatX[5]};
    for (int row = 0; row < 10; ++row) values_[static_cast<std::size_t>(row)]->setText(QString::number(numbers[row]));
    values_[3]->setText(QString::fromStdString(stats->Stat4));
  });
}

void TFormWorldStats::LikeClicked() {
  if (gate_.Busy()) return;
  QString nick = QString::fromStdString(Cp1251ToUtf8Lossy(settings_.TopTenName));
  // Asks again until the nick is not "Incognito" and PassportFieldCheck does not return 1. The
  // input is cut to kNickLimit characters. Cancelling returns without sending.
  while (nick == QStringLiteral("Incognito") || PassportFieldCheck(nick, kNickLimit) == 1) {
    bool ok = false;
    nick = QInputDialog::getText(this, Tr(WordId::PassportNick, settings_.Language), QString(), QLineEdit::Normal,
                                 QString(), &ok)
               .left(kNickLimit);
    if (!ok) return;
  }
  // The chosen nick is stored before the request, so it stays in the settings even when the like
  // fails.
  settings_.TopTenName = Utf8ToCp1251Lossy(nick.toStdString());
  gate_.Begin({like_, close_});
  link_.Post(SaveStats34Call(nick.toStdString()), this, [this, nick](std::optional<std::string> answer) {
    gate_.End();
    if (!AcknowledgedAnswer(answer)) return;  // a failed like leaves the button on
    like_->setEnabled(false);
    // The shown count is raised locally rather than read again, and row 3 shows the nick just
    // sent.
    values_[2]->setText(QString::number(++likes_));
    values_[3]->setText(nick);
    settings_.LikeSent = true;
    if (saveSettings_) saveSettings_();
  });
}

}  // namespace corvane
