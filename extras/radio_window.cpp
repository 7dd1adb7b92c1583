/*
 * The radio dialog keeps its widgets in step with a shared Radio object. Choosing a country or a
 * station, the volume buttons and a press on the lamp all change the Radio, and its Changed signal
 * redraws the lamp, the volume scale and the logo. The station list is rebuilt from the loaded
 * list whenever the country changes. The filling_ flag mutes the combo box and list signals that
 * fire while the code fills them itself, so only the user's choices reach the Radio.
 */
#include "extras/radio_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "resources/resource_names.h"
#include "resources/resource_pack.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

QString Latin(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// A flag with no picture gives an empty icon, so the country still shows with its name alone.
QIcon FlagIcon(std::string_view code) {
  const QImage flag = ResourceContainer::BuiltIn()->Picture("RFlag" + std::string(code));
  return flag.isNull() ? QIcon() : QIcon(QPixmap::fromImage(flag));
}

}  // namespace

TFormRadio::TFormRadio(Radio& radio, const GamePaths& paths, int language, QWidget* parent)
    : QDialog(parent), radio_(radio), pack_(FindPack(paths, kPackRadio)) {
  setObjectName(QStringLiteral("FRadio"));
  setWindowTitle(Tr(WordId::InternetRadio, language));
  InitBuiltInResources();

  countries_ = new QComboBox(this);
  countries_->setObjectName(QStringLiteral("ComboBox1"));
  for (const RadioCountry& country : RadioCountries()) countries_->addItem(FlagIcon(country.flag), Latin(country.name));
  stations_ = new QListWidget(this);
  stations_->setObjectName(QStringLiteral("ListBox1"));
  stations_->setMinimumHeight(160);
  lamp_ = new QLabel(this);
  lamp_->setObjectName(QStringLiteral("ImageLamp"));
  lamp_->setCursor(Qt::PointingHandCursor);
  lamp_->installEventFilter(this);
  volume_ = new QLabel(this);
  volume_->setObjectName(QStringLiteral("ImageVolume"));
  logo_ = new QLabel(this);
  logo_->setObjectName(QStringLiteral("ImageLogo"));
  logo_->setFixedSize(150, 90);
  minus_ = new QPushButton(QStringLiteral("-"), this);
  minus_->setObjectName(QStringLiteral("ButtonMinus"));
  plus_ = new QPushButton(QStringLiteral("+"), this);
  plus_->setObjectName(QStringLiteral("ButtonPlus"));
  for (QPushButton* b : {minus_, plus_}) b->setFixedWidth(32);
  auto* ok = new QPushButton(Tr(WordId::Ok, language), this);
  ok->setObjectName(QStringLiteral("ButtonOk"));
  ok->setDefault(true);

  auto* controls = new QHBoxLayout;
  controls->addWidget(lamp_);
  controls->addWidget(minus_);
  controls->addWidget(volume_);
  controls->addWidget(plus_);
  controls->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(logo_, 0, Qt::AlignHCenter);
  right->addLayout(controls);
  right->addStretch();
  right->addWidget(ok, 0, Qt::AlignRight);
  auto* left = new QVBoxLayout;
  left->addWidget(countries_);
  left->addWidget(stations_);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right);

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(plus_, &QPushButton::clicked, this, [this] { radio_.VolumeUp(); });
  connect(minus_, &QPushButton::clicked, this, [this] { radio_.VolumeDown(); });
  connect(&radio_, &Radio::Changed, this, &TFormRadio::Redraw);
  // The country is stored before its list loads, so a first station picked by LoadStationList
  // belongs to the new country.
  connect(countries_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (filling_) return;
    radio_.SetCountry(index);
    LoadStationList(index);
  });
  connect(stations_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!filling_) StationChosen(row);
  });

  // Setting the saved country with filling_ raised keeps the change signal from writing it back
  // and loading the list twice; the list is loaded once just after.
  filling_ = true;
  countries_->setCurrentIndex(radio_.State().CountryIndex);
  filling_ = false;
  LoadStationList(radio_.State().CountryIndex);
  Redraw();
}

// Fills the list with the stations of the chosen country and marks the saved station by name,
// taking the first match if several share it. When the Radio cannot load the stations it returns
// false and leaves the list untouched.
bool TFormRadio::LoadStationList(int countryIndex) {
  std::vector<Station> all;
  if (!radio_.LoadStations(all)) return false;
  filling_ = true;
  stations_->clear();
  // shown_ keeps the same order as the list rows, so row k in StationChosen maps to shown_[k].
  shown_ = StationsOf(all, countryIndex);
  const QIcon flag = FlagIcon(RadioCountries()[static_cast<size_t>(countryIndex)].flag);
  int current = -1;
  for (size_t k = 0; k < shown_.size(); ++k) {
    stations_->addItem(new QListWidgetItem(flag, Utf8(shown_[k].name)));
    if (current < 0 && shown_[k].name == radio_.State().StationName) current = static_cast<int>(k);
  }
  filling_ = false;
  if (current >= 0) {
    // Marking the saved station is silent because it is already the Radio's station, so nothing is
    // selected a second time.
    filling_ = true;
    stations_->setCurrentRow(current);
    filling_ = false;
  } else if (!shown_.empty()) {
    // Another country: its first station becomes the current one.
    stations_->setCurrentRow(0);
  }
  // With no stations the current station stays as it was.
  stations_->setToolTip(Utf8(radio_.State().StationName));
  return true;
}

void TFormRadio::StationChosen(int row) {
  // Rows outside shown_, such as -1 after the list is cleared, are ignored.
  if (row < 0 || row >= static_cast<int>(shown_.size())) return;
  radio_.Select(shown_[static_cast<size_t>(row)]);
  stations_->setToolTip(Utf8(radio_.State().StationName));
}

void TFormRadio::Redraw() {
  const RadioSettings& state = radio_.State();
  // When no radio pack was found, pack_ is null and every picture asked for here is an empty
  // image.
  auto picture = [this](const QString& name) { return pack_ ? pack_->Picture(name.toStdString()) : QImage(); };
  lamp_->setPixmap(
      QPixmap::fromImage(picture(state.RadioOn ? QStringLiteral("RRADIO_MAING") : QStringLiteral("RRADIO_MAINR"))));
  // Volume 30 shows the picture whose name ends in 03, since VolumePictureName maps 21..30 to 03.
  // The name is kept for ShownVolume.
  shownVolume_ = QString::fromStdString(VolumePictureName(state.Volume));
  volume_->setPixmap(QPixmap::fromImage(picture(shownVolume_)));
  volume_->setToolTip(QString::number(state.Volume));
  shownLogo_ = QString::fromStdString(state.StationLogo);
  QImage logo = picture(shownLogo_);
  // A logo the pack lacks falls back to the unknown-station picture, and shownLogo_ names the
  // picture actually drawn.
  if (logo.isNull()) {
    shownLogo_ = Latin(kUnknownStationLogo);
    logo = picture(shownLogo_);
  }
  // The logo is drawn 15 pixels in from the top left, then the frame goes over it on a 150 by 90
  // canvas matching the label.
  QImage shown(150, 90, QImage::Format_ARGB32_Premultiplied);
  shown.fill(Qt::transparent);
  {
    QPainter p(&shown);
    p.drawImage(15, 15, logo);
    p.drawImage(0, 0, picture(QStringLiteral("RRADIO_RAMKA")));
  }
  logo_->setPixmap(QPixmap::fromImage(shown));
  logo_->setToolTip(Utf8(state.StationName));
}

bool TFormRadio::eventFilter(QObject* watched, QEvent* event) {
  // Any button press on the lamp toggles the radio and is consumed; every other event passes on as
  // usual.
  if (watched == lamp_ && event->type() == QEvent::MouseButtonPress) {
    radio_.Toggle();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace corvane
