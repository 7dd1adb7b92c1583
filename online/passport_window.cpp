/*
 * Builds the passport dialog that edits the nick name, continent and country, city and sex
 * directly in Settings, plus the helper checks it uses. Typed characters are filtered by
 * PassportValidator. Each text change runs FieldsChanged, which rates both fields, lights one lamp
 * and copies both texts into the settings only when both are valid. The combo boxes write the
 * country code and sex on every change. done and closeEvent keep the dialog open while a field is
 * invalid.
 */
#include "online/passport_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include "engine/codepage.h"
#include "online/country_code.h"
#include "online/country_list.h"
#include "resources/resource_pack.h"
#include "settings/window_design.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

// Covers the basic Cyrillic capital and small letters, plus Ё and ё, which lie outside that range.
bool IsCyrillic(QChar c) {
  return (c.unicode() >= 0x0410 && c.unicode() <= 0x044F) || c == QChar(0x0401) || c == QChar(0x0451);
}

// A failed conversion gives an empty string, in both directions.
QString FromCp1251(const std::string& text) {
  return QString::fromStdString(Cp1251ToUtf8(text).value_or(std::string()));
}

std::string ToCp1251(const QString& text) { return Utf8ToCp1251(text.toStdString()).value_or(std::string()); }

// Refuses a typed character outside the allowed set; deleting always passes.
class PassportValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // The whole text is checked on each edit, and one disallowed character makes QLineEdit refuse
  // the edit. An empty text is Acceptable, so length is left to PassportFieldCheck.
  State validate(QString& input, int&) const override {
    for (QChar c : input) {
      if (!PassportCharAllowed(c)) return Invalid;
    }
    return Acceptable;
  }
};

}  // namespace

// A space is not in the set.
bool PassportCharAllowed(QChar c) {
  const char16_t u = c.unicode();
  if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) return true;
  if (IsCyrillic(c)) return true;
  switch (u) {
    case '!':
    case '(':
    case ')':
    case ',':
    case '-':
    case '.':
    case '@':
    case '_': return true;
    default: return false;
  }
}

// Examples: "a" gives 1 (too short), "ab" gives 3, "Ив" gives 2, and 13 characters against limit
// 12 give 1. The length counts UTF-16 units.
int PassportFieldCheck(const QString& text, int limit) {
  if (text.size() < 2 || text.size() > limit) return 1;
  bool cyrillic = false;
  for (QChar c : text) {
    if (!PassportCharAllowed(c)) return 1;
    cyrillic |= IsCyrillic(c);
  }
  return cyrillic ? 2 : 3;
}

// Reads the continent digit and the three characters after the dash; "5-012" gives continent 5,
// country 12. An invalid code gives the defaults.
CountryChoice ParseCountryCode(const std::string& code) {
  if (!IsValidCountryCode(code)) return {};
  return {code[0] - '0', std::stoi(code.substr(2, 3))};
}

// The country is zero-padded to three digits: (5, 12) gives "5-012", and (3, 0) gives "3-000".
std::string MakeCountryCode(int continent, int country) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d-%03d", continent, country);
  return buffer;
}

// The flag name picks a PNG under a system folder. An empty name or a failed load gives a grey
// 16x11 picture, whose drawRect(0, 0, 15, 10) outlines the outer pixels.
QPixmap CountryFlag(std::string_view flag) {
  QImage picture;
  if (!flag.empty()) {
    picture.load(QStringLiteral("/usr/share/flags/countries/16x11/%1.png")
                     .arg(QString::fromLatin1(flag.data(), static_cast<qsizetype>(flag.size()))));
  }
  if (picture.isNull()) {
    picture = QImage(16, 11, QImage::Format_ARGB32);
    picture.fill(QColor(200, 200, 200));
    QPainter p(&picture);
    p.setPen(QColor(120, 120, 120));
    p.drawRect(0, 0, 15, 10);
  }
  return QPixmap::fromImage(picture);
}

// The settings are loaded into the widgets before any signal is connected, so setting the
// continent does not reset the stored country to 0.
TFormServerInfo::TFormServerInfo(Settings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
  setObjectName("FormServerInfo");
  const int lang = settings_.Language;
  setWindowTitle(Tr(WordId::PassportCaption, lang));
  InitBuiltInResources();

  auto* header = new WindowHeader("Pass", Tr(WordId::PassportCaption, lang), lang, this);
  header->setMinimumWidth(420);

  nick_ = new QLineEdit(this);
  nick_->setObjectName("Edit1");
  nick_->setMaxLength(kNickLimit);
  city_ = new QLineEdit(this);
  city_->setObjectName("Edit2");
  city_->setMaxLength(kCityLimit);
  // Each validator is parented to its edit box and deleted with it.
  for (QLineEdit* edit : {nick_, city_}) edit->setValidator(new PassportValidator(edit));
  nickLamp_ = new QLabel(this);
  cityLamp_ = new QLabel(this);
  continent_ = new QComboBox(this);
  continent_->setObjectName("ComboBox1");
  // Box index k shows the k-th continent word and stands for continent digit k + 1.
  for (int k = 0; k < kRegionCount; ++k) continent_->addItem(TrAt(WordId::ContinentEurope, k, lang));
  country_ = new QComboBox(this);
  country_->setObjectName("ComboBox2");
  country_->setIconSize(QSize(16, 11));
  country_->setMaxVisibleItems(20);
  sex_ = new QComboBox(this);
  sex_->setObjectName("ComboBox3");
  sex_->addItem(Tr(WordId::PassportMale, lang));
  sex_->addItem(Tr(WordId::PassportFemale, lang));
  ok_ = new QPushButton(Tr(WordId::Ok, lang), this);
  ok_->setObjectName("Button1");
  ok_->setDefault(true);
  ok_->setMinimumWidth(100);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  auto* grid = new QGridLayout;
  const WordId labels[4] = {WordId::PassportNick, WordId::PassportCountry, WordId::PassportCity, WordId::PassportSex};
  for (int k = 0; k < 4; ++k)
    grid->addWidget(new QLabel(Tr(labels[k], lang) + QLatin1Char(':'), this), k < 2 ? k : k + 1, 0);
  grid->addWidget(nick_, 0, 1);
  grid->addWidget(nickLamp_, 0, 2);
  grid->addWidget(continent_, 1, 1);
  grid->addWidget(country_, 2, 1);
  grid->addWidget(city_, 3, 1);
  grid->addWidget(cityLamp_, 3, 2);
  grid->addWidget(sex_, 4, 1);
  grid->setColumnMinimumWidth(1, 240);
  grid->setColumnMinimumWidth(2, 24);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addLayout(grid);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  nick_->setText(FromCp1251(settings_.TopTenName));
  city_->setText(FromCp1251(settings_.City));
  // Each call lights only one lamp, so both are called once to light both at start.
  FieldsChanged(true);
  FieldsChanged(false);
  const CountryChoice choice = ParseCountryCode(settings_.CountryCode);
  // The continent digit counts from 1 and the box index from 0.
  continent_->setCurrentIndex(choice.continent - 1);
  sex_->setCurrentIndex(settings_.Sex == 'M' ? 0 : 1);
  FillCountries(choice.continent);
  country_->setCurrentIndex(choice.country);

  connect(nick_, &QLineEdit::textChanged, this, [this] { FieldsChanged(true); });
  connect(city_, &QLineEdit::textChanged, this, [this] { FieldsChanged(false); });
  // A new continent resets the code to its country 0: index 2 stores "3-000".
  connect(continent_, &QComboBox::currentIndexChanged, this, [this](int k) {
    settings_.CountryCode = MakeCountryCode(k + 1, 0);
    FillCountries(k + 1);
    country_->setCurrentIndex(0);
  });
  connect(country_, &QComboBox::currentIndexChanged, this, [this](int k) {
    // Index -1 arrives when the box has no selection and writes nothing.
    if (k < 0) return;
    settings_.CountryCode = MakeCountryCode(continent_->currentIndex() + 1, k);
  });
  // Index 0 stores 'M' and any other index 'W'.
  connect(sex_, &QComboBox::currentIndexChanged, this, [this](int k) { settings_.Sex = k == 0 ? 'M' : 'W'; });
}

// Signals are blocked, so clearing and refilling do not write the country code through the country
// handler. The caller's earlier blocked state is then restored.
void TFormServerInfo::FillCountries(int continent) {
  const bool blocked = country_->blockSignals(true);
  country_->clear();
  for (const CountryEntry& entry : CountriesOf(continent)) {
    country_->addItem(QIcon(CountryFlag(entry.flag)),
                      QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size())));
  }
  country_->blockSignals(blocked);
}

// Answer 1 picks "LampR24", 2 picks "LampY24" and anything else "LampG24". When the picture is
// missing, the old pixmap stays while the object name changes.
void TFormServerInfo::ShowLamp(QLabel* lamp, int answer) {
  const char* name = answer == 1 ? "LampR24" : answer == 2 ? "LampY24" : "LampG24";
  lamp->setObjectName(name);
  const QImage picture = ResourceContainer::BuiltIn()->Picture(name);
  if (!picture.isNull()) lamp->setPixmap(QPixmap::fromImage(picture));
}

// Both fields are rated every time, but only the changed field's lamp is redrawn. For example,
// nick "Ив" with city "a" makes valid_ false: the settings keep their last valid pair and OK is
// disabled.
void TFormServerInfo::FieldsChanged(bool nickChanged) {
  nickAnswer_ = PassportFieldCheck(nick_->text(), kNickLimit);
  cityAnswer_ = PassportFieldCheck(city_->text(), kCityLimit);
  ShowLamp(nickChanged ? nickLamp_ : cityLamp_, nickChanged ? nickAnswer_ : cityAnswer_);
  valid_ = nickAnswer_ != 1 && cityAnswer_ != 1;
  if (valid_) {
    // Both fields are valid, so both are the last valid pair.
    settings_.TopTenName = ToCp1251(nick_->text().left(kNickLimit));
    settings_.City = ToCp1251(city_->text().left(kCityLimit));
  }
  ok_->setEnabled(valid_);
}

// Every close path through done, such as OK or Escape, is refused while a field is invalid. Focus
// goes to the nick box when the nick is invalid, otherwise to the city box.
void TFormServerInfo::done(int result) {
  if (!valid_) {
    (nickAnswer_ == 1 ? nick_ : city_)->setFocus();
    return;
  }
  QDialog::done(result);
}

// Closing from the title bar is held the same way.
void TFormServerInfo::closeEvent(QCloseEvent* event) {
  if (!valid_) {
    event->ignore();
    (nickAnswer_ == 1 ? nick_ : city_)->setFocus();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace corvane
