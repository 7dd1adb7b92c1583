// Plays the stream of a radio station (or a web music track) from its address with Qt Multimedia.
// Opening a stream never blocks the window; a stream that cannot be opened stays silent.
#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QString>

namespace corvane {

class RadioPlayer : public QObject {
  Q_OBJECT
 public:
  explicit RadioPlayer(QObject* parent = nullptr);

  // Stops what plays and starts the stream at the address with the volume 0..100.
  void Play(const QString& url, int volume);
  void Stop();
  void SetVolume(int volume);
  // The stream delivers sound.
  bool Playing() const { return media_.playbackState() == QMediaPlayer::PlayingState && !failed_; }
  bool Failed() const { return failed_; }
  float OutputVolume() const { return output_.volume(); }
  const QMediaPlayer& Media() const { return media_; }

 signals:
  // The stream reached its end (a track of the web player).
  void Finished();

 private:
  QMediaPlayer media_;
  QAudioOutput output_;
  bool failed_ = false;
};

}  // namespace corvane
