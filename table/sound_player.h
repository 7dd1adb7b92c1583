// Plays the effects by name. Waiting effects report their length so the game can keep its
// pace without blocking; a new effect replaces one still playing.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QSoundEffect;

namespace corvane {

// Length in milliseconds of WAVE data, 0 when it is not WAVE data.
int WaveLengthMs(const QByteArray& wave);

class SoundPlayer : public QObject {
  Q_OBJECT
 public:
  // Where an effect's WAVE data lives (a resource path), empty when the program lacks it.
  using Locator = std::function<QString(const QString& name)>;

  explicit SoundPlayer(Locator locator, QObject* parent = nullptr);

  void SetSoundOn(bool on) { soundOn_ = on; }
  bool SoundOn() const { return soundOn_; }
  // Starts the effect; its length in milliseconds, 0 when sound is off or the effect is missing.
  int Play(const QString& name);
  // Plays WAVE data given as bytes (a spoken card); its length in milliseconds.
  int PlayWave(const QByteArray& wave);

 private:
  Locator locator_;
  bool soundOn_ = true;
  QHash<QString, QSoundEffect*> effects_;
  QHash<QString, int> lengths_;
  QSoundEffect* playing_ = nullptr;
  QSoundEffect* spoken_ = nullptr;
  int spokenFile_ = 0;
};

}  // namespace corvane
