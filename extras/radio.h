// The internet radio of the program: its availability, the station list, the current station
// with its volume and on/off state ("ZelRadio.ini"), and the stream that plays. The files lie in
// the folder above the game folder; a list or pack in the game folder is found too.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <vector>

#include "engine/game_paths.h"
#include "extras/radio_files.h"
#include "extras/radio_player.h"

namespace corvane {

class Radio : public QObject {
  Q_OBJECT
 public:
  Radio(GamePaths paths, QObject* parent = nullptr);

  // ReadRadioSetup: decides whether the radio is available (downloading the station list from the
  // service first when serverFirst) and reads "ZelRadio.ini".
  void ReadSetup(bool serverFirst, const QUrl& service, int timeoutMs = 5000);
  // WriteRadioSetup: writes "ZelRadio.ini" (nothing when it cannot be created).
  void WriteSetup() const;

  bool Available() const { return available_; }
  const RadioSettings& State() const { return state_; }
  bool On() const { return state_.RadioOn; }
  // The stations of the list in use; false when the list file does not open.
  bool LoadStations(std::vector<Station>& stations) const;
  // SelectStation: makes the station current and plays it when the radio is on.
  void Select(const Station& station);
  void SetCountry(int index);
  // ToggleRadio.
  void Toggle();
  // Starts the saved station when the radio was left on (leaving the start screen).
  void StartSaved();
  void VolumeUp();
  void VolumeDown();
  // The stream address: one beginning with "/" lies on the companion service.
  QString StreamAddress() const;
  RadioPlayer& Player() { return player_; }

 signals:
  void Changed();

 private:
  QString ListPath() const;
  GamePaths paths_;
  QUrl service_;
  bool serverFirst_ = false;
  bool available_ = false;
  bool settingsRead_ = false;
  RadioSettings state_;
  RadioPlayer player_;
};

}  // namespace corvane
