#include "net/password_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/club_file.h"
#include "engine/codepage.h"
#include "engine/fixed_text.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

std::optional<std::string> ToCp1251(const QString& text) { return Utf8ToCp1251(text.toStdString()); }

}  // namespace

WelcomeResult CheckWelcome(bool newPlayer, const QString& name, const QString& password, const QString& repeat,
                           const std::string& storedPassword) {
  const auto name1251 = ToCp1251(name);
  if (name.trimmed().isEmpty() || !name1251 || name1251->size() > kPlayerNameLength) {
    return WelcomeResult::IncorrectName;
  }
  const auto typed = ToCp1251(password);
  if (newPlayer) {
    if (password != repeat || !typed) return WelcomeResult::PasswordsDiffer;
    return WelcomeResult::Accepted;
  }
  if (!typed || PadRight(*typed, kPasswordLength) != PadRight(storedPassword, kPasswordLength)) {
    return WelcomeResult::IncorrectPassword;
  }
  return WelcomeResult::Accepted;
}

TFormPassword::TFormPassword(int language, bool newPlayer, const QString& slotName, std::string storedPassword,
                             QWidget* parent)
    : QDialog(parent), language_(language), newPlayer_(newPlayer), storedPassword_(std::move(storedPassword)) {
  auto word = [this](WordId id) { return Tr(id, language_); };
  setWindowTitle(word(WordId::Welcome));
  setObjectName("TFormPassword");
  name_ = new QLineEdit(newPlayer ? word(WordId::MrX) : slotName.trimmed(), this);
  name_->setMaxLength(kPlayerNameLength);
  name_->setEnabled(newPlayer);
  password_ = new QLineEdit(this);
  repeat_ = new QLineEdit(this);
  for (QLineEdit* box : {password_, repeat_}) {
    box->setMaxLength(kPasswordLength);
    box->setEchoMode(QLineEdit::Password);
  }
  repeat_->setEnabled(newPlayer);
  auto* form = new QFormLayout;
  form->addRow(new QLabel(word(WordId::EnterName), this), name_);
  form->addRow(new QLabel(word(WordId::EnterPassword), this), password_);
  form->addRow(new QLabel(word(WordId::RepeatPassword), this), repeat_);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(word(WordId::Ok), QDialogButtonBox::AcceptRole);
  buttons->addButton(word(WordId::Cancel), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  // Enter in any box confirms through the default button (a line edit passes Return on).
  for (QPushButton* button : buttons->findChildren<QPushButton*>()) {
    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) button->setDefault(true);
  }
  (newPlayer ? name_ : password_)->setFocus();
}

std::string TFormPassword::PlayerName() const {
  return PadRight(ToCp1251(name_->text().trimmed()).value_or(""), kPlayerNameLength);
}

std::string TFormPassword::Password() const {
  return PadRight(ToCp1251(password_->text()).value_or(""), kPasswordLength);
}

void TFormPassword::accept() {
  const WelcomeResult result =
      CheckWelcome(newPlayer_, name_->text(), password_->text(), repeat_->text(), storedPassword_);
  if (result == WelcomeResult::Accepted) {
    QDialog::accept();
    return;
  }
  const WordId message = result == WelcomeResult::IncorrectName     ? WordId::IncorrectName
                         : result == WelcomeResult::PasswordsDiffer ? WordId::PasswordsDiffer
                                                                    : WordId::IncorrectPassword;
  QMessageBox::warning(this, windowTitle(), Tr(message, language_));
  if (result != WelcomeResult::IncorrectName) password_->setFocus();
}

}  // namespace corvane
