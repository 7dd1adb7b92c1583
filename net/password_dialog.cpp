/*
 * Implements the welcome dialog that checks a player's name and password before a slot is used
 * and, in network mode, adds the server or client choice, the address and port fields, the
 * own-address rows and the help button. CheckWelcome is the pure check. accept() runs it, then in
 * network mode validates the address and port and hands a LanChoice to lan_->open, closing only
 * when that call answers true. Edits to the address and port fields write straight back into lan_,
 * which RememberedAddress and RememberedPort read. Errors appear in the red message line in
 * network mode and in a warning box otherwise.
 */
#include "net/password_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "net/lan_lobby.h"

#include "engine/club_file.h"
#include "engine/codepage.h"
#include "engine/fixed_text.h"
#include "words/word_boxes.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

// An empty result from the converter makes every caller treat the text as unusable: CheckWelcome
// rejects it, and PlayerName and Password turn it into blanks.
std::optional<std::string> ToCp1251(const QString& text) { return Utf8ToCp1251(text.toStdString()); }

}  // namespace

// The name is checked first, so a bad name hides any password error. The limit counts encoded
// bytes, not characters.
WelcomeResult CheckWelcome(bool newPlayer, const QString& name, const QString& password, const QString& repeat,
                           const std::string& storedPassword) {
  const auto name1251 = ToCp1251(name);
  if (name.trimmed().isEmpty() || !name1251 || name1251->size() > kPlayerNameLength) {
    return WelcomeResult::IncorrectName;
  }
  const auto typed = ToCp1251(password);
  // A new player is never compared with the stored password. Only the two typed boxes must agree,
  // so two empty boxes are accepted.
  if (newPlayer) {
    if (password != repeat || !typed) return WelcomeResult::PasswordsDiffer;
    return WelcomeResult::Accepted;
  }
  // Both sides are padded with blanks before comparing, so a typed "ab" matches a stored "ab"
  // followed by blanks.
  if (!typed || PadRight(*typed, kPasswordLength) != PadRight(storedPassword, kPasswordLength)) {
    return WelcomeResult::IncorrectPassword;
  }
  return WelcomeResult::Accepted;
}

TFormPassword::TFormPassword(int language, bool newPlayer, const QString& slotName, std::string storedPassword,
                             QWidget* parent, std::optional<LanFields> lan)
    : QDialog(parent),
      language_(language),
      newPlayer_(newPlayer),
      storedPassword_(std::move(storedPassword)),
      lan_(std::move(lan)) {
  auto word = [this](WordId id) { return Tr(id, language_); };
  setWindowTitle(word(WordId::Welcome));
  setObjectName(QStringLiteral("TFormPassword"));
  // In network mode a new player starts from the remembered name when it has one to six characters
  // after trimming. For example, "  Bob " becomes "Bob", while a nine-letter name falls back to
  // "Mr.X".
  QString startName = newPlayer ? word(WordId::MrX) : slotName.trimmed();
  if (lan_ && newPlayer) {
    // Network play names are six characters at most.
    const QString remembered = lan_->rememberedName.trimmed();
    startName = !remembered.isEmpty() && remembered.size() <= 6 ? remembered : QStringLiteral("Mr.X");
  }
  name_ = new QLineEdit(startName, this);
  // setMaxLength counts characters, while CheckWelcome counts code page 1251 bytes against
  // kPlayerNameLength.
  name_->setMaxLength(lan_ ? 6 : kPlayerNameLength);
  // An existing slot's name is shown but cannot be changed, and only a new player types the
  // password a second time.
  name_->setEnabled(newPlayer);
  password_ = new QLineEdit(this);
  repeat_ = new QLineEdit(this);
  for (QLineEdit* box : {password_, repeat_}) {
    box->setMaxLength(kPasswordLength);
    box->setEchoMode(QLineEdit::Password);
    // Typed passwords show as "#", as in every window of the game.
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 35;"));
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
  // The network group sits between the name and password rows and the buttons.
  if (lan_) BuildNetworkFields(layout);
  layout->addWidget(buttons);
  // Enter in any box confirms through the default button (a line edit passes Return on).
  for (QPushButton* button : buttons->findChildren<QPushButton*>()) {
    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) button->setDefault(true);
  }
  (newPlayer ? name_ : password_)->setFocus();
}

std::string TFormPassword::PlayerName() const {
  // The name is trimmed first, and a name that cannot be encoded becomes all blanks.
  return PadRight(ToCp1251(name_->text().trimmed()).value_or(""), kPlayerNameLength);
}

std::string TFormPassword::Password() const {
  return PadRight(ToCp1251(password_->text()).value_or(""), kPasswordLength);
}

void TFormPassword::BuildNetworkFields(QVBoxLayout* layout) {
  auto word = [this](WordId id) { return Tr(id, language_); };
  // The fixed minimum height keeps the six hidden address rows from squeezing the group when they
  // appear.
  setMinimumHeight(455);
  auto* box = new QGroupBox(word(WordId::LanServerClient), this);
  auto* fields = new QFormLayout(box);
  server_ = new QRadioButton(word(WordId::LanServerChoice), box);
  server_->setObjectName(QStringLiteral("ServerChoice"));
  client_ = new QRadioButton(word(WordId::LanClientChoice), box);
  client_->setObjectName(QStringLiteral("ClientChoice"));
  fields->addRow(server_);
  fields->addRow(client_);
  address_ = new QLineEdit(box);
  address_->setObjectName(QStringLiteral("AddressBox"));
  port_ = new QLineEdit(lan_->port, box);
  port_->setObjectName(QStringLiteral("PortBox"));
  port_->setMaxLength(5);
  fields->addRow(word(WordId::LanEnterIp), address_);
  fields->addRow(word(WordId::LanEnterPort), port_);
  // The number of games is shown fixed at 3 and disabled. Nothing keeps a pointer to this box, so
  // the value is never read back.
  auto* games = new QSpinBox(box);
  games->setValue(3);
  games->setEnabled(false);
  fields->addRow(word(WordId::LanNumberGames), games);
  message_ = new QLabel(box);
  message_->setObjectName(QStringLiteral("MessageLine"));
  message_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
  message_->hide();
  fields->addRow(message_);
  addressesButton_ = new QPushButton(word(WordId::LanReceiveIp), box);
  addressesButton_->setObjectName(QStringLiteral("AddressesButton"));
  auto* help = new QPushButton(QStringLiteral("?"), box);
  help->setObjectName(QStringLiteral("HelpButton"));
  help->setFixedWidth(30);
  help_ = help;
  auto* row = new QHBoxLayout;
  row->addWidget(addressesButton_);
  row->addWidget(help);
  fields->addRow(row);
  // Six read-only address rows with their hint labels stay hidden until FillOwnAddresses fills
  // them.
  for (std::size_t i = 0; i < own_.size(); ++i) {
    own_[i] = new QLineEdit(box);
    own_[i]->setReadOnly(true);
    own_[i]->hide();
    ownHint_[i] = new QLabel(box);
    ownHint_[i]->hide();
    fields->addRow(ownHint_[i], own_[i]);
  }
  layout->addWidget(box);
  // The dialog is taller in network mode; the spare room goes above the buttons.
  layout->addStretch(1);

  // The host choice and its empty, disabled address box are set before toggled is connected. The
  // single toggled connection on server_ covers both directions, because the two buttons are
  // exclusive.
  server_->setChecked(true);
  ChoiceChanged();
  connect(server_, &QRadioButton::toggled, this, &TFormPassword::ChoiceChanged);
  // textEdited fires only for typing, not for setText, so the correction below does not call this
  // lambda again. The address is remembered only in client mode and only when the field is not
  // empty.
  connect(address_, &QLineEdit::textEdited, this, [this](const QString& typed) {
    const QString text = EditedServerAddress(typed, lan_->address);
    if (text != typed) address_->setText(text);
    if (client_->isChecked() && !text.isEmpty()) lan_->address = text;
    message_->hide();
  });
  // The port is remembered on every edit, even when empty; accept() rejects an empty port later.
  connect(port_, &QLineEdit::textEdited, this, [this](const QString& typed) {
    const QString text = EditedServerPort(typed, lan_->port);
    if (text != typed) port_->setText(text);
    lan_->port = text;
  });
  connect(addressesButton_, &QPushButton::clicked, this, &TFormPassword::FillOwnAddresses);
  connect(help, &QPushButton::clicked, this, [this] {
    if (lan_->help) lan_->help(QStringLiteral("router"));
  });
}

// Server mode clears the box, and client mode restores lan_->address. Because that value is not
// changed in server mode, switching back shows what the joiner last typed.
void TFormPassword::ChoiceChanged() {
  const bool client = client_->isChecked();
  address_->setEnabled(client);
  address_->setText(client ? lan_->address : QString());
}

// A missing callback counts as no addresses. Each click refills all six rows: with three
// addresses, rows 0 to 2 are filled and shown and rows 3 to 5 are emptied and hidden.
void TFormPassword::FillOwnAddresses() {
  const QStringList interfaces = lan_->interfaces ? lan_->interfaces() : QStringList();
  const QString external = lan_->externalAddress ? lan_->externalAddress() : QString();
  const auto addresses = OwnAddresses(interfaces, external, Tr(WordId::LanLoop, language_));
  for (std::size_t i = 0; i < own_.size(); ++i) {
    const bool filled = i < addresses.size();
    own_[i]->setText(filled ? addresses[i].address : QString());
    own_[i]->setToolTip(filled ? addresses[i].hint : QString());
    ownHint_[i]->setText(filled ? addresses[i].hint : QString());
    own_[i]->setVisible(filled);
    ownHint_[i]->setVisible(filled);
  }
}

void TFormPassword::ShowMessage(WordId message, QWidget* focus) {
  message_->setText(Tr(message, language_));
  message_->show();
  focus->setFocus();
}

// In network mode a passing name and password still have to clear the address and port checks.
// Only after those do the remembered values change and lan_->open run.
void TFormPassword::accept() {
  const WelcomeResult result =
      CheckWelcome(newPlayer_, name_->text(), password_->text(), repeat_->text(), storedPassword_);
  if (result == WelcomeResult::Accepted && lan_) {
    // The address is checked only for a joiner; the host's address box is empty and disabled.
    if (client_->isChecked() && !ValidServerAddress(address_->text())) {
      ShowMessage(WordId::IncorrectIp, address_);
      return;
    }
    // Port "70000" is rejected here, and "8080" becomes 8080 below.
    if (port_->text().isEmpty() || port_->text().toInt() > 65535) {
      ShowMessage(WordId::IncorrectPort, port_);
      return;
    }
    LanChoice choice;
    choice.host = server_->isChecked();
    choice.address = address_->text();
    choice.port = static_cast<quint16>(port_->text().toInt());
    // The remembered values are stored before open runs, so they persist even when open refuses
    // and the dialog stays open.
    if (!choice.host) lan_->address = choice.address;
    lan_->port = port_->text();
    if (lan_->open && lan_->open(choice, name_->text().trimmed())) QDialog::accept();
    return;
  }
  if (result == WelcomeResult::Accepted) {
    QDialog::accept();
    return;
  }
  // In network mode a name error goes to the message line. Password errors still use the warning
  // box below.
  if (lan_ && result == WelcomeResult::IncorrectName) {
    ShowMessage(WordId::IncorrectName, name_);
    return;
  }
  const WordId message = result == WelcomeResult::IncorrectName     ? WordId::IncorrectName
                         : result == WelcomeResult::PasswordsDiffer ? WordId::PasswordsDiffer
                                                                    : WordId::IncorrectPassword;
  QMessageBox box(QMessageBox::Warning, windowTitle(), Tr(message, language_), QMessageBox::Ok, this);
  LabelBoxButtons(box, language_);
  box.exec();
  // After a name error no box receives focus; after a password error the password box does.
  if (result != WelcomeResult::IncorrectName) password_->setFocus();
}

}  // namespace corvane
