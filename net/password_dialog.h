// The welcome dialog's name and password half: it guards the local player slots.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace corvane {

enum class WelcomeResult { Accepted, IncorrectName, PasswordsDiffer, IncorrectPassword };

// newPlayer: name and both passwords are typed; otherwise the password must match the stored
// one (both padded with blanks to five). Names must fit code page 1251.
WelcomeResult CheckWelcome(bool newPlayer, const QString& name, const QString& password, const QString& repeat,
                           const std::string& storedPassword);

class TFormPassword : public QDialog {
  Q_OBJECT
 public:
  // An existing slot shows its name (fixed); a new player starts from "Mr.X".
  TFormPassword(int language, bool newPlayer, const QString& slotName, std::string storedPassword,
                QWidget* parent = nullptr);

  // Code page 1251, padded with blanks: name to 20, password to 5.
  std::string PlayerName() const;
  std::string Password() const;

  QLineEdit* NameBox() const { return name_; }
  QLineEdit* PasswordBox() const { return password_; }
  QLineEdit* RepeatBox() const { return repeat_; }

 protected:
  void accept() override;

 private:
  int language_;
  bool newPlayer_;
  std::string storedPassword_;
  QLineEdit* name_;
  QLineEdit* password_;
  QLineEdit* repeat_;
};

}  // namespace corvane
