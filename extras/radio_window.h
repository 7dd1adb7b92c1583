// The radio window: countries with their flags, the stations of the chosen country, the lamp
// that switches the radio on and off, the volume in steps of ten and the station's logo.
#pragma once

#include <QDialog>

#include <vector>

#include "extras/radio.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace corvane {

class ResourceContainer;

class TFormRadio : public QDialog {
  Q_OBJECT
 public:
  TFormRadio(Radio& radio, const GamePaths& paths, int language, QWidget* parent = nullptr);

  QComboBox* Countries() const { return countries_; }
  QListWidget* StationList() const { return stations_; }
  QLabel* LampLabel() const { return lamp_; }
  QLabel* VolumeScale() const { return volume_; }
  QPushButton* Plus() const { return plus_; }
  QPushButton* Minus() const { return minus_; }
  QLabel* LogoLabel() const { return logo_; }
  // The picture names shown now, for the window's checks.
  const QString& ShownVolume() const { return shownVolume_; }
  const QString& ShownLogo() const { return shownLogo_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // LoadStationList: false when the list does not open.
  bool LoadStationList(int countryIndex);
  void StationChosen(int row);
  void Redraw();

  Radio& radio_;
  std::shared_ptr<ResourceContainer> pack_;
  std::vector<Station> shown_;
  QComboBox* countries_ = nullptr;
  QListWidget* stations_ = nullptr;
  QLabel* lamp_ = nullptr;
  QLabel* volume_ = nullptr;
  QLabel* logo_ = nullptr;
  QPushButton* plus_ = nullptr;
  QPushButton* minus_ = nullptr;
  QString shownVolume_;
  QString shownLogo_;
  bool filling_ = false;
};

}  // namespace corvane
