/*
 * Drives one QMediaPlayer through its own QAudioOutput. Play stops and clears the previous source
 * before starting the new one. An error marks the stream failed and stops it, and reaching the end
 * of the media emits Finished.
 */
#include "extras/radio_player.h"

#include <QUrl>

#include <algorithm>

namespace corvane {

RadioPlayer::RadioPlayer(QObject* parent) : QObject(parent) {
  media_.setAudioOutput(&output_);
  // A station that cannot be opened plays nothing and says nothing.
  connect(&media_, &QMediaPlayer::errorOccurred, this, [this] {
    failed_ = true;
    media_.stop();
  });
  connect(&media_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::EndOfMedia) emit Finished();
  });
}

void RadioPlayer::Play(const QString& url, int volume) {
  Stop();
  failed_ = false;
  SetVolume(volume);
  media_.setSource(QUrl(url));
  media_.play();
}

void RadioPlayer::Stop() {
  media_.stop();
  media_.setSource(QUrl());
}

// The value is clamped first, so 30 gives 0.3 and 150 gives 1.0.
void RadioPlayer::SetVolume(int volume) { output_.setVolume(static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f); }

}  // namespace corvane
