// "Passport": the nick name, country, city and sex under which the player is shown in the
// world tables and the chat without an account. Edits the settings in place; an invalid
// nick name or city never reaches them, and the window does not close while one is shown.
#pragma once

#include <QDialog>
#include <QString>

#include "settings/settings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

// One typed character: Latin and Cyrillic letters (with Ё and ё), digits and ! ( ) , - . @ _
bool PassportCharAllowed(QChar c);

// 1 invalid (empty, one character, longer than the limit, a character outside the set);
// 2 valid with a Cyrillic letter; 3 valid without.
int PassportFieldCheck(const QString& text, int limit);
inline constexpr int kNickLimit = 12;
inline constexpr int kCityLimit = 15;

// The continent digit and country number of a code such as "5-012"; continent 1 and 0 when
// the code is not valid.
struct CountryChoice {
  int continent = 1;
  int country = 0;
};
CountryChoice ParseCountryCode(const std::string& code);
std::string MakeCountryCode(int continent, int country);

// The flag of a country entry; a neutral grey flag where none exists.
QPixmap CountryFlag(std::string_view flag);

class TFormServerInfo : public QDialog {
  Q_OBJECT
 public:
  TFormServerInfo(Settings& settings, QWidget* parent = nullptr);

  bool PassportValid() const { return valid_; }
  QLineEdit* NickBox() const { return nick_; }
  QLineEdit* CityBox() const { return city_; }
  QComboBox* ContinentBox() const { return continent_; }
  QComboBox* CountryBox() const { return country_; }
  QComboBox* SexBox() const { return sex_; }
  QPushButton* OkButton() const { return ok_; }
  // 1, 2 or 3 as the lamp beside the field shows.
  int NickLamp() const { return nickAnswer_; }
  int CityLamp() const { return cityAnswer_; }

  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FieldsChanged(bool nickChanged);
  void FillCountries(int continent);
  void ShowLamp(QLabel* lamp, int answer);

  Settings& settings_;
  QLineEdit* nick_ = nullptr;
  QLineEdit* city_ = nullptr;
  QLabel* nickLamp_ = nullptr;
  QLabel* cityLamp_ = nullptr;
  QComboBox* continent_ = nullptr;
  QComboBox* country_ = nullptr;
  QComboBox* sex_ = nullptr;
  QPushButton* ok_ = nullptr;
  int nickAnswer_ = 1;
  int cityAnswer_ = 1;
  bool valid_ = false;
};

}  // namespace corvane
