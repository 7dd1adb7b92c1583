/*
 * Shows the local passport and the finished game's score, and submits the score to the records
 * service once. ShowPassport redraws from the settings and placeValue_, and SyncSend decides
 * whether Send may be pressed. SendClicked posts the submission behind gate_; a place of zero or
 * more is stored, which keeps Send off from then on. The passport button runs the passport window
 * modally, then redraws and rechecks Send with the stricter rule.
 */
#include "online/world_submit_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

#include "engine/codepage.h"
#include "online/country_list.h"
#include "online/passport_window.h"
#include "resources/resource_pack.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

// The settings keep nick and city in code page 1251; they are converted to UTF-8 for display.
QString FromCp1251(const std::string& text) { return QString::fromStdString(Cp1251ToUtf8Lossy(text)); }

}  // namespace

TFormWorldSubmit::TFormWorldSubmit(ServiceLink& link, Settings& settings, long long score, QWidget* parent)
    : QDialog(parent), link_(link), settings_(settings), score_(score) {
  setObjectName(QStringLiteral("FormWorldSubmit"));
  const int lang = settings_.Language;
  setWindowTitle(Tr(WordId::WorldTopTen, lang));
  // Readies the built-in resources before ShowPassport asks ResourceContainer::BuiltIn for the
  // face picture.
  InitBuiltInResources();
  auto* header = new QLabel(Tr(WordId::WorldTopTen, lang).toUpper(), this);
  header->setAlignment(Qt::AlignCenter);
  header->setMinimumHeight(44);
  QFont headerFont = header->font();
  headerFont.setPixelSize(24);
  headerFont.setBold(true);
  header->setFont(headerFont);
  header->setStyleSheet(QStringLiteral("background-color: rgb(40, 90, 60); color: rgb(255, 220, 0);"));
  nick_ = new QLabel(this);
  face_ = new QLabel(this);
  where_ = new QLabel(this);
  flag_ = new QLabel(this);
  scoreLabel_ = new QLabel(this);
  place_ = new QLabel(this);
  place_->setObjectName(QStringLiteral("Place"));
  send_ = new QPushButton(Tr(WordId::SendScore, lang), this);
  passport_ = new QPushButton(Tr(WordId::PassportCaption, lang), this);
  close_ = new QPushButton(Tr(WordId::CloseWindow, lang), this);
  auto* grid = new QGridLayout;
  grid->addWidget(face_, 0, 0);
  grid->addWidget(nick_, 0, 1);
  grid->addWidget(flag_, 1, 0);
  grid->addWidget(where_, 1, 1);
  grid->addWidget(scoreLabel_, 2, 1);
  grid->addWidget(place_, 3, 1);
  grid->setColumnMinimumWidth(1, 300);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {send_, passport_, close_}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  scoreLabel_->setText(Tr(WordId::YourScore, lang) + QStringLiteral(": ") + QString::number(score_));
  connect(send_, &QPushButton::clicked, this, &TFormWorldSubmit::SendClicked);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  connect(passport_, &QPushButton::clicked, this, [this] {
    TFormServerInfo passport(settings_, this);
    passport.exec();
    ShowPassport();
    // Passing true applies the stricter nick rule once the passport may have changed.
    SyncSend(true);
  });
  ShowPassport();
  SyncSend(false);
}

void TFormWorldSubmit::ShowPassport() {
  const int lang = settings_.Language;
  nick_->setText(FromCp1251(settings_.TopTenName));
  // Sex 'M' picks the man's face and any other value the woman's; a null picture leaves the label
  // as it was.
  const QImage face = ResourceContainer::BuiltIn()->Picture(settings_.Sex == 'M' ? "FaceMan16" : "FaceWoman16");
  if (!face.isNull()) face_->setPixmap(QPixmap::fromImage(face));
  const CountryChoice choice = ParseCountryCode(settings_.CountryCode);
  const auto entries = CountriesOf(choice.continent);
  // A negative country index wraps to a huge size_t and fails this check, so no flag is set and
  // any earlier flag stays.
  if (static_cast<std::size_t>(choice.country) < entries.size()) {
    flag_->setPixmap(CountryFlag(entries[static_cast<std::size_t>(choice.country)].flag));
  }
  where_->setText(Tr(WordId::PassportCountry, lang) + QStringLiteral(" & ") + Tr(WordId::PassportCity, lang) +
                  QStringLiteral(": ") + FromCp1251(settings_.City));
  // The place line stays empty until a submission has stored a place of zero or more.
  place_->setText(placeValue_ >= 0 ? Tr(WordId::YourPlace, lang) + QStringLiteral(": ") + QString::number(placeValue_)
                                   : QString());
}

void TFormWorldSubmit::SyncSend(bool afterPassport) {
  const int nick = PassportFieldCheck(FromCp1251(settings_.TopTenName), kNickLimit);
  const int city = PassportFieldCheck(FromCp1251(settings_.City), kCityLimit);
  // At construction any nick result but 1 passes; after the passport window the nick must check as
  // exactly 3. The city must not check as 1 in either case.
  const bool ok = afterPassport ? nick == 3 && city != 1 : nick != 1 && city != 1;
  // Send also stays off while a request runs and once a place is known.
  send_->setEnabled(placeValue_ < 0 && !gate_.Busy() && ok);
}

void TFormWorldSubmit::SendClicked() {
  // When Begin refuses, nothing is sent; otherwise Send, Passport and Close stay disabled until
  // the answer.
  if (!gate_.Begin({send_, passport_, close_})) return;
  RecordSubmission row;
  row.gid = kGameId;
  row.nick = Cp1251ToUtf8Lossy(settings_.TopTenName);
  row.city = Cp1251ToUtf8Lossy(settings_.City);
  row.country = settings_.CountryCode;
  row.score = score_;
  row.sex = std::string(1, settings_.Sex);
  link_.Post(SubmitRecordCall(row), this, [this](std::optional<std::string> answer) {
    gate_.End();
    // A negative number from NumberAnswer counts as failure: the modal warning is shown and Send
    // comes back on for another try.
    const long long place = NumberAnswer(answer);
    if (place < 0) {
      QMessageBox box(QMessageBox::Warning, Tr(WordId::Title, settings_.Language),
                      Tr(WordId::ResultNotWritten, settings_.Language), QMessageBox::Ok, this);
      box.exec();
      send_->setEnabled(true);
      return;
    }
    // Storing the place keeps Send off for good, since SyncSend also requires placeValue_ below
    // zero.
    placeValue_ = place;
    ShowPassport();
    send_->setEnabled(false);
  });
}

}  // namespace corvane
