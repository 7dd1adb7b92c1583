/*
 * Runs the account dialog: the sign-up and sign-in form on the first tab and the four account
 * pages on the others. The constructor fills the form from the user record, reset to the
 * signed-out defaults when nobody is signed in. Only after that does it connect the handlers, so
 * the initial filling writes nothing back. While signed out, every edit is copied into the
 * account's user record. Refresh and FieldsChanged work out which widgets are enabled whenever the
 * account reports a change or a field changes, and each server request's callback ends the gate
 * and calls Refresh.
 */
#include "online/account_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "online/account_pages.h"
#include "online/country_list.h"
#include "online/passport_window.h"
#include "resources/resource_pack.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

// Converts UTF-8 text from the user record into a QString.
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// Latin letters, digits and the eight signs; Cyrillic too where the field allows it.
QValidator* FieldValidator(bool cyrillic, QObject* parent) {
  // The Cyrillic set adds U+0401 and U+0451 (Ё, ё) and the range U+0410..U+044F, the basic capital
  // and small letters. The trailing * lets an empty field pass the validator.
  const QString pattern = cyrillic ? QStringLiteral("[A-Za-z0-9!(),.@_\\-\\x{0401}\\x{0451}\\x{0410}-\\x{044F}]*")
                                   : QStringLiteral("[A-Za-z0-9!(),.@_\\-]*");
  // The validator is parented to the given object, here each line edit, and is destroyed with it.
  return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

}  // namespace

// Answers 1, 2 or 3, which FieldsChanged shows as red, yellow and green lamps.
int AccountFieldCheck(const QString& text, AccountField kind) {
  switch (kind) {
    // The nick is never yellow: any answer short of 3 becomes 1.
    case AccountField::Nick: return PassportFieldCheck(text, kNickLimit) == 3 ? 3 : 1;
    // Only the city passes PassportFieldCheck's answer through unchanged, so only it can be
    // yellow.
    case AccountField::City: return PassportFieldCheck(text, kCityLimit);
    // The password needs at least four characters and a green answer from the check with limit 12.
    case AccountField::Password: return text.size() >= 4 && PassportFieldCheck(text, 12) == 3 ? 3 : 1;
    case AccountField::EMail: {
      if (PassportFieldCheck(text, 30) != 3) return 1;
      // The search starts at index 1, so a leading "@" does not count. "@b" gives 1, "a@b" gives
      // 3, and "ab@" gives 1 because it ends with "@".
      const qsizetype at = text.indexOf(QLatin1Char('@'), 1);
      return at >= 1 && !text.endsWith(QLatin1Char('@')) ? 3 : 1;
    }
  }
  return 1;
}

TFormAccount::TFormAccount(OnlineAccount& account, int language, QWidget* parent)
    : QDialog(parent), account_(account), lang_(language) {
  setObjectName(QStringLiteral("FormAccount"));
  setWindowTitle(Tr(WordId::AccountCaption, lang_));
  // The built-in resources are set up before any lamp or star picture is looked up.
  InitBuiltInResources();

  auto* header = new QLabel(Tr(WordId::AccountCaption, lang_).toUpper(), this);
  header->setAlignment(Qt::AlignCenter);
  header->setMinimumHeight(44);
  QFont headerFont = header->font();
  headerFont.setPixelSize(24);
  headerFont.setBold(true);
  header->setFont(headerFont);
  header->setStyleSheet(QStringLiteral("background-color: rgb(40, 70, 110); color: rgb(255, 220, 0);"));

  // Each edit gets its length limit and a validator; only the city gets the Cyrillic letters.
  auto edit = [this](const char* name, int limit, bool cyrillic) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(limit);
    e->setValidator(FieldValidator(cyrillic, e));
    return e;
  };
  nick_ = edit("Edit1", kNickLimit, false);
  pw_ = edit("Edit2", 12, false);
  city_ = edit("Edit3", kCityLimit, true);
  email_ = edit("Edit4", 30, false);
  code_ = new QLineEdit(this);
  code_->setReadOnly(true);
  date_ = new QLineEdit(this);
  date_->setReadOnly(true);
  nickLamp_ = new QLabel(this);
  pwLamp_ = new QLabel(this);
  cityLamp_ = new QLabel(this);
  emailLamp_ = new QLabel(this);
  star_ = new QLabel(this);
  members_ = new QLabel(this);
  members_->setObjectName(QStringLiteral("Members"));
  zels_ = new QLabel(this);
  continent_ = new QComboBox(this);
  // Six continents taken from consecutive TrAt entries starting at ContinentEurope; index k stands
  // for continent k + 1.
  for (int k = 0; k < 6; ++k) continent_->addItem(TrAt(WordId::ContinentEurope, k, lang_));
  country_ = new QComboBox(this);
  country_->setIconSize(QSize(16, 11));
  country_->setMaxVisibleItems(20);
  sex_ = new QComboBox(this);
  sex_->addItem(Tr(WordId::PassportMale, lang_));
  sex_->addItem(Tr(WordId::PassportFemale, lang_));
  hide_ = new QCheckBox(Tr(WordId::AccountHidePassword, lang_), this);
  hide_->setChecked(true);
  rated_ = new QCheckBox(Tr(WordId::AccountPlayRating, lang_), this);
  rated_->setObjectName(QStringLiteral("CheckBox2"));
  create_ = new QPushButton(Tr(WordId::AccountCreate, lang_), this);
  login_ = new QPushButton(this);
  save_ = new QPushButton(Tr(WordId::AccountSave, lang_), this);
  delete_ = new QPushButton(Tr(WordId::AccountDelete, lang_), this);
  close_ = new QPushButton(Tr(WordId::CloseWindow, lang_), this);

  auto* grid = new QGridLayout;
  int row = 0;
  // Puts the label in column 0, the field in column 1 and an optional lamp in column 2, then moves
  // to the next row.
  auto addRow = [&](WordId label, QWidget* field, QLabel* lamp) {
    grid->addWidget(new QLabel(Tr(label, lang_), this), row, 0);
    grid->addWidget(field, row, 1);
    if (lamp) grid->addWidget(lamp, row, 2);
    ++row;
  };
  addRow(WordId::AccountNick, nick_, nickLamp_);
  addRow(WordId::AccountPassword, pw_, pwLamp_);
  // The hide box and the country list take rows of their own under the field above, with no label.
  grid->addWidget(hide_, row++, 1);
  addRow(WordId::PassportCity, city_, cityLamp_);
  addRow(WordId::PassportCountry, continent_, nullptr);
  grid->addWidget(country_, row++, 1);
  addRow(WordId::AccountCountryCode, code_, nullptr);
  addRow(WordId::PassportSex, sex_, nullptr);
  addRow(WordId::AccountEmail, email_, emailLamp_);
  addRow(WordId::AccountDate, date_, nullptr);
  grid->setColumnMinimumWidth(1, 240);
  grid->setColumnMinimumWidth(2, 24);

  auto* side = new QVBoxLayout;
  side->addWidget(star_, 0, Qt::AlignHCenter);
  side->addWidget(rated_);
  side->addWidget(members_);
  side->addWidget(zels_);
  side->addStretch();
  for (QPushButton* b : {create_, login_, save_, delete_}) side->addWidget(b);

  auto* first = new QWidget(this);
  auto* body = new QHBoxLayout(first);
  body->addLayout(grid);
  body->addSpacing(12);
  body->addLayout(side);
  tabs_ = new QTabWidget(this);
  tabs_->addTab(first, Tr(WordId::AccountCaption, lang_));
  results_ = new ResultsPage(account_, lang_, this);
  top_ = new TopPage(account_, lang_, this);
  about_ = new AboutPage(account_, lang_, this);
  president_ = new PresidentPage(account_, lang_, this);
  tabs_->addTab(results_, Tr(WordId::AccountTabResults, lang_));
  tabs_->addTab(top_, Tr(WordId::AccountTabTop, lang_));
  tabs_->addTab(about_, Tr(WordId::AccountTabAbout, lang_));
  tabs_->addTab(president_, Tr(WordId::AccountTabPresident, lang_));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addWidget(tabs_);
  layout->addWidget(close_, 0, Qt::AlignHCenter);
  // SetFixedSize keeps the dialog at its layout's size hint.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // A signed-out record is reset before the form reads it, so the fields start from the defaults.
  if (!account_.SignedIn()) account_.EditUser() = OnlineAccount::SignedOutDefaults();
  const TZelUser& u = account_.User();
  nick_->setText(Q(u.Nick));
  pw_->setText(Q(u.Pw));
  city_->setText(Q(u.City));
  email_->setText(Q(u.EMail));
  const CountryChoice choice = ParseCountryCode(u.Country2);
  // The handlers are not connected yet, so the country list is filled explicitly. Picking the
  // continent and country here writes nothing back to the record, and the code field is set by
  // hand further down.
  continent_->setCurrentIndex(choice.continent - 1);
  FillCountries(choice.continent);
  country_->setCurrentIndex(choice.country);
  sex_->setCurrentIndex(u.Sex == 'W' ? 1 : 0);
  rated_->setChecked(account_.State() == AccountState::RatedSeries);
  // Saving is offered only when signed in with no user file kept yet.
  saveEnabled_ = account_.SignedIn() && !account_.UserFileKept();

  connect(hide_, &QCheckBox::toggled, this,
          [this](bool on) { pw_->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); });
  // This matches the hide box, which was checked before its handler was connected.
  pw_->setEchoMode(QLineEdit::Password);
  for (QLineEdit* e : {nick_, pw_, city_, email_})
    connect(e, &QLineEdit::textChanged, this, [this] { FieldsChanged(); });
  connect(continent_, &QComboBox::currentIndexChanged, this, [this](int k) {
    FillCountries(k + 1);
    // FillCountries blocks the list's signals, so clearing and refilling it never reach the
    // country handler.
    country_->setCurrentIndex(0);
  });
  connect(country_, &QComboBox::currentIndexChanged, this, [this](int k) {
    // An index of -1, for an empty list, writes nothing.
    if (k < 0) return;
    const int continent = continent_->currentIndex() + 1;
    // Country2 encodes the continent and index; Country1 is taken only when the index lies within
    // that continent's entries.
    account_.EditUser().Country2 = MakeCountryCode(continent, k);
    const auto entries = CountriesOf(continent);
    if (static_cast<std::size_t>(k) < entries.size()) {
      account_.EditUser().Country1 = std::string(entries[static_cast<std::size_t>(k)].code);
    }
    code_->setText(Q(account_.User().Country1));
  });
  connect(sex_, &QComboBox::currentIndexChanged, this, [this](int k) { account_.EditUser().Sex = k == 0 ? 'M' : 'W'; });
  connect(rated_, &QCheckBox::toggled, this, [this](bool on) {
    // Signed out, toggling the box changes no account state.
    if (!account_.SignedIn()) return;
    account_.SetState(on ? AccountState::RatedSeries : AccountState::SignedIn);
  });
  connect(create_, &QPushButton::clicked, this, &TFormAccount::CreateClicked);
  connect(login_, &QPushButton::clicked, this, &TFormAccount::LoginClicked);
  connect(save_, &QPushButton::clicked, this, &TFormAccount::SaveClicked);
  connect(delete_, &QPushButton::clicked, this, &TFormAccount::DeleteClicked);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  // Any change the account reports redraws the whole dialog.
  connect(&account_, &OnlineAccount::Changed, this, &TFormAccount::Refresh);
  code_->setText(Q(u.Country1));
  Refresh();
  // The pictures are read when the window opens; the pages redraw when they arrive.
  if (account_.SignedIn()) {
    // Slot 1 feeds the profile page and slot 2 the President page.
    account_.LoadAvatar(1);
    account_.LoadAvatar(2);
  }
}

void TFormAccount::FillCountries(int continent) {
  // The earlier blocked state is restored rather than cleared, so a caller that already blocked
  // signals keeps them blocked.
  const bool blocked = country_->blockSignals(true);
  country_->clear();
  for (const CountryEntry& entry : CountriesOf(continent)) {
    country_->addItem(QIcon(CountryFlag(entry.flag)),
                      QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size())));
  }
  country_->blockSignals(blocked);
}

void TFormAccount::ShowPicture(QLabel* label, const char* name) {
  // The property records the wanted picture name even when the resource is missing; in that case
  // the label keeps its old pixmap.
  label->setProperty("picture", QLatin1String(name));
  const QImage picture = ResourceContainer::BuiltIn()->Picture(name);
  if (!picture.isNull()) label->setPixmap(QPixmap::fromImage(picture));
}

void TFormAccount::FieldsChanged() {
  const int nick = AccountFieldCheck(nick_->text(), AccountField::Nick);
  const int pw = AccountFieldCheck(pw_->text(), AccountField::Password);
  const int city = AccountFieldCheck(city_->text(), AccountField::City);
  const int email = AccountFieldCheck(email_->text(), AccountField::EMail);
  // Answer 1 lights red, 2 yellow, and any other answer green.
  const auto lamp = [](int answer) { return answer == 1 ? "LampR24" : answer == 2 ? "LampY24" : "LampG24"; };
  ShowPicture(nickLamp_, lamp(nick));
  ShowPicture(pwLamp_, lamp(pw));
  ShowPicture(cityLamp_, lamp(city));
  ShowPicture(emailLamp_, lamp(email));
  // While signed out, the form is the source of the user record, so each change is copied straight
  // into it.
  if (!account_.SignedIn()) {
    TZelUser& u = account_.EditUser();
    u.Nick = nick_->text().toStdString();
    u.Pw = pw_->text().toStdString();
    u.City = city_->text().toStdString();
    u.EMail = email_->text().toStdString();
  }
  const bool waiting = gate_.Busy();
  // A running rated series or a waiting request locks every action button.
  const bool locked = account_.RatedRunning() || waiting;
  const bool signedIn = account_.SignedIn();
  // Creating an account needs a nick and city that are not red (the city may be yellow) and a
  // green password and e-mail.
  create_->setEnabled(!locked && !signedIn && nick != 1 && city != 1 && pw == 3 && email == 3);
  // Signed in, the button signs out and needs nothing else; signed out, it needs a usable nick and
  // a green password.
  login_->setEnabled(!locked && (signedIn || (nick != 1 && pw == 3)));
  save_->setEnabled(!locked && saveEnabled_);
  // Deleting needs a kept user file.
  delete_->setEnabled(!locked && account_.UserFileKept());
}

void TFormAccount::Refresh() {
  const bool signedIn = account_.SignedIn();
  const bool locked = account_.RatedRunning();
  login_->setText(Tr(signedIn ? WordId::AccountSignOut : WordId::AccountLogin, lang_));
  for (QWidget* w : std::initializer_list<QWidget*>{nick_, pw_, city_, email_, continent_, country_, sex_}) {
    // The identity fields can be edited only while signed out and outside a rated series.
    w->setEnabled(!signedIn && !locked);
  }
  rated_->setEnabled(signedIn && !locked);
  {
    // Signals are blocked so that syncing the box to the state does not call SetState back through
    // its handler.
    const bool blocked = rated_->blockSignals(true);
    rated_->setChecked(account_.State() == AccountState::RatedSeries);
    rated_->blockSignals(blocked);
  }
  // Signed out, the date shows the first 10 characters of kUnknownDate.
  date_->setText(signedIn ? Q(account_.User().DateR) : QString::fromLatin1(kUnknownDate.data(), 10));
  const AccountState state = account_.State();
  // A red star for signed out, yellow for signed in, and green for any other state.
  ShowPicture(star_, state == AccountState::SignedOut  ? "StarR0"
                     : state == AccountState::SignedIn ? "StarY0"
                                                       : "StarG0");
  // A negative member count hides the line.
  members_->setText(account_.MemberCount() >= 0
                        ? Tr(WordId::AccountMembers, lang_) + QString::number(account_.MemberCount())
                        : QString());
  zels_->setText(signedIn ? Tr(WordId::AccountZels, lang_) + QString::number(account_.User().R04) : QString());
  results_->Redraw();
  top_->Redraw();
  about_->Redraw();
  president_->Redraw();
  // FieldsChanged runs last because it settles the button states after the widgets above have been
  // enabled or disabled.
  FieldsChanged();
}

void TFormAccount::Tell(WordId word) {
  QMessageBox box(QMessageBox::Information, Tr(WordId::Title, lang_), Tr(word, lang_), QMessageBox::Ok, this);
  box.exec();
}

void TFormAccount::CreateClicked() {
  // The request starts only when the gate's Begin agrees; the close button is handed to it along
  // with the four action buttons.
  if (!gate_.Begin({create_, login_, save_, delete_, close_})) return;
  // Starts from the current record, which already carries the country and sex written by the
  // handlers, and takes the four texts from the form.
  TZelUser user = account_.User();
  user.Nick = nick_->text().toStdString();
  user.Pw = pw_->text().toStdString();
  user.City = city_->text().toStdString();
  user.EMail = email_->text().toStdString();
  account_.Register(user, rated_->isChecked(), [this](int code) {
    gate_.End();
    // Code 0 means success, 1 means a taken nick, and any other code a general failure.
    Tell(code == 0 ? WordId::AccountCreated : code == 1 ? WordId::NickTaken : WordId::AccountNotCreated);
    // After a successful sign-up, saving is offered unless a user file is already kept.
    if (code == 0) saveEnabled_ = !account_.UserFileKept();
    Refresh();
  });
}

void TFormAccount::LoginClicked() {
  // Signing out needs no server reply, so it bypasses the gate.
  if (account_.SignedIn()) {
    account_.SignOut();
    saveEnabled_ = false;
    Refresh();
    return;
  }
  if (!gate_.Begin({create_, login_, save_, delete_, close_})) return;
  // Signing in uses the typed nick and password, not the record.
  account_.SignIn(nick_->text().toStdString(), pw_->text().toStdString(), [this](bool ok) {
    gate_.End();
    if (!ok) {
      Tell(WordId::LoginFailed);
    } else {
      saveEnabled_ = !account_.UserFileKept();
      const TZelUser& u = account_.User();
      city_->setText(Q(u.City));
      email_->setText(Q(u.EMail));
      const CountryChoice choice = ParseCountryCode(u.Country2);
      // The continent goes first because its handler refills the country list that the next line
      // picks from.
      continent_->setCurrentIndex(choice.continent - 1);
      country_->setCurrentIndex(choice.country);
      sex_->setCurrentIndex(u.Sex == 'W' ? 1 : 0);
      code_->setText(Q(u.Country1));
    }
    Refresh();
  });
}

void TFormAccount::SaveClicked() {
  // A failed save leaves saveEnabled_ as it was.
  if (!account_.SaveUserFile()) return;
  saveEnabled_ = false;
  Refresh();
}

void TFormAccount::DeleteClicked() {
  if (!account_.DeleteUserFile()) return;
  // Once the file is deleted, saving is offered again.
  saveEnabled_ = true;
  Refresh();
}

}  // namespace corvane
