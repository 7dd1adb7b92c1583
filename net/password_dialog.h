// The welcome dialog's name and password half: it guards the local player slots.
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "net/lan_windows.h"
#include "words/word_table.h"

class QButtonGroup;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace corvane {

enum class WelcomeResult { Accepted, IncorrectName, PasswordsDiffer, IncorrectPassword };

// newPlayer: name and both passwords are typed; otherwise the password must match the stored
// one (both padded with blanks to five). Names must fit code page 1251.
WelcomeResult CheckWelcome(bool newPlayer, const QString& name, const QString& password, const QString& repeat,
                           const std::string& storedPassword);

struct LanChoice;

// The network half of the dialog (network mode): the remembered values and what it calls.
struct LanFields {
  QString address;                           // remembered server address
  QString port;                              // remembered port
  QString rememberedName;                    // the settings' player name
  std::function<QStringList()> interfaces;   // the machine's addresses
  std::function<QString()> externalAddress;  // the address the web service sees, or empty
  // Phase 1 with the player's name as typed, and the waiting window; true: accepted.
  std::function<bool(const LanChoice&, const QString& name)> open;
  std::function<void(const QString&)> help;  // the "?" button
};

class TFormPassword : public QDialog {
  Q_OBJECT
 public:
  // An existing slot shows its name (fixed); a new player starts from "Mr.X".
  TFormPassword(int language, bool newPlayer, const QString& slotName, std::string storedPassword,
                QWidget* parent = nullptr, std::optional<LanFields> lan = std::nullopt);

  // Code page 1251, padded with blanks: name to 20, password to 5.
  std::string PlayerName() const;
  std::string Password() const;

  QLineEdit* NameBox() const { return name_; }
  QLineEdit* PasswordBox() const { return password_; }
  QLineEdit* RepeatBox() const { return repeat_; }
  // Network mode.
  QRadioButton* ServerChoice() const { return server_; }
  QRadioButton* ClientChoice() const { return client_; }
  QLineEdit* AddressBox() const { return address_; }
  QLineEdit* PortBox() const { return port_; }
  QLabel* MessageLine() const { return message_; }
  QPushButton* AddressesButton() const { return addressesButton_; }
  QPushButton* HelpButton() const { return help_; }
  QLineEdit* OwnAddressBox(int i) const { return own_[static_cast<std::size_t>(i)]; }
  QLabel* OwnAddressHint(int i) const { return ownHint_[static_cast<std::size_t>(i)]; }
  // What the network fields remember (for the settings file), after the checks passed.
  QString RememberedAddress() const { return lan_ ? lan_->address : QString(); }
  QString RememberedPort() const { return lan_ ? lan_->port : QString(); }

 protected:
  void accept() override;

 private:
  void BuildNetworkFields(QVBoxLayout* layout);
  void ChoiceChanged();
  void ShowMessage(WordId message, QWidget* focus);
  void FillOwnAddresses();

  int language_;
  bool newPlayer_;
  std::string storedPassword_;
  QLineEdit* name_;
  QLineEdit* password_;
  QLineEdit* repeat_;
  std::optional<LanFields> lan_;
  QRadioButton* server_ = nullptr;
  QRadioButton* client_ = nullptr;
  QLineEdit* address_ = nullptr;
  QLineEdit* port_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* addressesButton_ = nullptr;
  QPushButton* help_ = nullptr;
  std::array<QLineEdit*, 6> own_{};
  std::array<QLabel*, 6> ownHint_{};  // "Loop" beside the loopback address
};

}  // namespace corvane
