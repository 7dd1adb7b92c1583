#include "table/sound_player.h"

#include <QDir>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>
#include <QCoreApplication>

namespace corvane {

int WaveLengthMs(const QByteArray& wave) {
  if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE") return 0;
  quint32 byteRate = 0;
  qint64 dataBytes = -1;
  int at = 12;
  while (at + 8 <= wave.size()) {
    const QByteArray id = wave.mid(at, 4);
    const quint32 size = qFromLittleEndian<quint32>(wave.constData() + at + 4);
    if (id == "fmt " && at + 16 <= wave.size() && size >= 16) {
      byteRate = qFromLittleEndian<quint32>(wave.constData() + at + 8 + 8);
    } else if (id == "data") {
      dataBytes = std::min<qint64>(size, wave.size() - at - 8);
      break;
    }
    at += 8 + static_cast<int>(size + (size & 1));
  }
  if (byteRate == 0 || dataBytes < 0) return 0;
  return static_cast<int>(dataBytes * 1000 / byteRate);
}

SoundPlayer::SoundPlayer(Locator locator, QObject* parent) : QObject(parent), locator_(std::move(locator)) {}

int SoundPlayer::Play(const QString& name) {
  if (!soundOn_) return 0;
  auto found = effects_.find(name);
  if (found == effects_.end()) {
    const QString path = locator_ ? locator_(name) : QString();
    QSoundEffect* effect = nullptr;
    int length = 0;
    if (!path.isEmpty()) {
      QFile file(path);
      if (file.open(QIODevice::ReadOnly)) length = WaveLengthMs(file.readAll());
      if (length > 0) {
        effect = new QSoundEffect(this);
        effect->setSource(path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path));
      }
    }
    found = effects_.insert(name, effect);
    lengths_.insert(name, length);
  }
  QSoundEffect* effect = *found;
  if (!effect) return 0;
  if (playing_ && playing_ != effect) playing_->stop();
  effect->play();
  playing_ = effect;
  return lengths_.value(name);
}

}  // namespace corvane

namespace corvane {

int SoundPlayer::PlayWave(const QByteArray& wave) {
  const int length = WaveLengthMs(wave);
  if (!soundOn_ || length == 0) return 0;
  // The sound library plays files: two spoken files take turns, so the one playing is never rewritten.
  const QString path = QDir::temp().filePath(QStringLiteral("corvane-voice-%1-%2.wav")
                                                 .arg(QCoreApplication::applicationPid())
                                                 .arg(spokenFile_));
  spokenFile_ = 1 - spokenFile_;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(wave) != wave.size()) return 0;
  file.close();
  if (!spoken_) spoken_ = new QSoundEffect(this);
  if (playing_) playing_->stop();
  spoken_->setSource(QUrl::fromLocalFile(path));
  spoken_->play();
  playing_ = spoken_;
  return length;
}

}  // namespace corvane
