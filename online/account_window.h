// "My account", the first page of the account window: the identity fields with their lamps,
// registration, sign-in and sign-out, the user file, and the "Play global rating" box. Every
// exchange runs in the background; while one runs the buttons are disabled.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "online/online_account.h"
#include "words/word_ids.h"

namespace corvane {

class ResultsPage;
class TopPage;
class AboutPage;
class PresidentPage;

// 1 invalid, 2 valid with Cyrillic letters, 3 valid. Kinds: 1 nick name (2..12, no Cyrillic),
// 2 city (2..15), 3 password (4..12, no Cyrillic), 4 e-mail (2..30, no Cyrillic, "@" at the
// second character or later and not last).
enum class AccountField { Nick = 1, City = 2, Password = 3, EMail = 4 };
int AccountFieldCheck(const QString& text, AccountField kind);

class TFormAccount : public QDialog {
  Q_OBJECT
 public:
  TFormAccount(OnlineAccount& account, int language, QWidget* parent = nullptr);

  QLineEdit* NickBox() const { return nick_; }
  QLineEdit* PasswordBox() const { return pw_; }
  QLineEdit* CityBox() const { return city_; }
  QLineEdit* EMailBox() const { return email_; }
  QCheckBox* RatedBox() const { return rated_; }
  QPushButton* CreateButton() const { return create_; }
  QPushButton* LoginButton() const { return login_; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* DeleteButton() const { return delete_; }
  QLabel* MembersLabel() const { return members_; }
  QLabel* Star() const { return star_; }
  bool Waiting() const { return gate_.Busy(); }
  QTabWidget* Pages() const { return tabs_; }
  ResultsPage* Results() const { return results_; }
  TopPage* Top() const { return top_; }
  AboutPage* About() const { return about_; }
  PresidentPage* President() const { return president_; }

 private:
  void Refresh();
  void FieldsChanged();
  void FillCountries(int continent);
  void ShowPicture(QLabel* label, const char* name);
  void CreateClicked();
  void LoginClicked();
  void SaveClicked();
  void DeleteClicked();
  void Tell(WordId word);

  OnlineAccount& account_;
  int lang_;
  RequestGate gate_{this};
  bool saveEnabled_ = false;
  QLineEdit *nick_, *pw_, *city_, *email_, *code_, *date_;
  QLabel *nickLamp_, *pwLamp_, *cityLamp_, *emailLamp_, *star_, *members_, *zels_;
  QComboBox *continent_, *country_, *sex_;
  QCheckBox *hide_, *rated_;
  QPushButton *create_, *login_, *save_, *delete_, *close_;
  QTabWidget* tabs_;
  ResultsPage* results_;
  TopPage* top_;
  AboutPage* about_;
  PresidentPage* president_;
};

}  // namespace corvane
