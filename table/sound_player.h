// Plays the effects by name and the spoken card names, from PCM samples kept in memory.
// Every play opens a fresh audio stream: a replayed stream shrinks its buffer with some sound
// servers until the effect falls silent. Waiting effects play one after another, in step with
// the holds they put on the game; a new effect that does not wait replaces the one before it.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QAudioSink;
class QBuffer;

namespace corvane {

// Length in milliseconds of WAVE data, 0 when it is not WAVE data.
int WaveLengthMs(const QByteArray& wave);

// The samples of PCM WAVE data (8 or 16 bits, any rate and channel count).
struct PcmSound {
  QAudioFormat format;
  QByteArray samples;
  int ms = 0;
};
std::optional<PcmSound> DecodeWave(const QByteArray& wave);

class SoundVoice;

class SoundPlayer : public QObject {
  Q_OBJECT
 public:
  // Where an effect's WAVE data lives (a resource path), empty when the program lacks it.
  using Locator = std::function<QString(const QString& name)>;

  explicit SoundPlayer(Locator locator, QObject* parent = nullptr);
  ~SoundPlayer() override;

  // Off silences what plays and drops what waits to play.
  void SetSoundOn(bool on);
  bool SoundOn() const { return soundOn_; }
  // Starts the effect, or queues it behind the waiting effects still to finish. Its length in
  // milliseconds (the time a waiting effect holds the game); 0 when sound is off or the effect is missing.
  int Play(const QString& name, bool wait = false);
  // The same for WAVE data given as bytes (a spoken card).
  int PlayWave(const QByteArray& wave, bool wait = false);
  // Streams open now and effects queued to start.
  int Open() const;
  int Queued() const { return static_cast<int>(queue_.size()); }

 private:
  struct Pending {
    qint64 due = 0;
    std::shared_ptr<const PcmSound> sound;
    bool wait = false;
  };
  int Schedule(std::shared_ptr<const PcmSound> sound, bool wait);
  void StartDue();
  void Start(const std::shared_ptr<const PcmSound>& sound, bool wait);
  void StopAll();

  Locator locator_;
  bool soundOn_ = true;
  QHash<QString, std::shared_ptr<const PcmSound>> effects_;
  QElapsedTimer clock_;
  qint64 waitsEnd_ = 0;  // when the last waiting effect started or queued ends
  std::deque<Pending> queue_;
  QTimer queueTimer_;
  QPointer<SoundVoice> lastFree_;  // the last effect that does not wait, replaced by the next one
};

}  // namespace corvane
