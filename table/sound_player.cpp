#include "table/sound_player.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>
#include <QtEndian>

#include <algorithm>

namespace corvane {
namespace {

// Silence after the samples: the stream closes only once this has been taken too, so the sound
// server has played out the effect's own end by then instead of dropping it.
constexpr int kTailMs = 250;
// A stream that never reports its end is closed this long after its samples should have ended.
constexpr int kOverrunMs = 3000;

struct WaveChunks {
  quint16 tag = 0;
  quint16 channels = 0;
  quint32 rate = 0;
  quint32 byteRate = 0;
  quint16 bits = 0;
  qint64 dataAt = -1;
  qint64 dataBytes = -1;
};

WaveChunks ReadChunks(const QByteArray& wave) {
  WaveChunks chunks;
  if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE") return chunks;
  qint64 at = 12;
  while (at + 8 <= wave.size()) {
    const QByteArray id = wave.mid(at, 4);
    const quint32 size = qFromLittleEndian<quint32>(wave.constData() + at + 4);
    if (id == "fmt " && at + 8 + 16 <= wave.size() && size >= 16) {
      const char* fmt = wave.constData() + at + 8;
      chunks.tag = qFromLittleEndian<quint16>(fmt);
      chunks.channels = qFromLittleEndian<quint16>(fmt + 2);
      chunks.rate = qFromLittleEndian<quint32>(fmt + 4);
      chunks.byteRate = qFromLittleEndian<quint32>(fmt + 8);
      chunks.bits = qFromLittleEndian<quint16>(fmt + 14);
    } else if (id == "data") {
      chunks.dataAt = at + 8;
      chunks.dataBytes = std::min<qint64>(size, wave.size() - at - 8);
      break;
    }
    at += 8 + static_cast<qint64>(size) + (size & 1);
  }
  return chunks;
}

}  // namespace

int WaveLengthMs(const QByteArray& wave) {
  const WaveChunks chunks = ReadChunks(wave);
  if (chunks.byteRate == 0 || chunks.dataBytes < 0) return 0;
  return static_cast<int>(chunks.dataBytes * 1000 / chunks.byteRate);
}

std::optional<PcmSound> DecodeWave(const QByteArray& wave) {
  const WaveChunks chunks = ReadChunks(wave);
  if (chunks.tag != 1 || (chunks.bits != 8 && chunks.bits != 16) || chunks.channels == 0 || chunks.channels > 8 ||
      chunks.rate < 1000 || chunks.rate > 192000 || chunks.dataBytes <= 0) {
    return std::nullopt;
  }
  PcmSound sound;
  sound.format.setSampleRate(static_cast<int>(chunks.rate));
  sound.format.setChannelCount(chunks.channels);
  sound.format.setSampleFormat(chunks.bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
  const qint64 frame = chunks.channels * (chunks.bits / 8);
  const qint64 bytes = chunks.dataBytes - chunks.dataBytes % frame;
  if (bytes <= 0) return std::nullopt;
  sound.samples = wave.mid(chunks.dataAt, bytes);
  sound.ms = static_cast<int>(bytes * 1000 / (frame * chunks.rate));
  return sound;
}

// One play of one sound on a stream of its own; it deletes itself when the stream has ended.
class SoundVoice : public QObject {
 public:
  SoundVoice(const PcmSound& sound, QObject* parent) : QObject(parent), lengthMs_(sound.ms) {
    clock_.start();
    const int tailBytes = sound.format.bytesForDuration(qint64(kTailMs) * 1000);
    data_ = sound.samples + QByteArray(tailBytes, sound.format.sampleFormat() == QAudioFormat::UInt8 ? '\x80' : '\0');
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
      Finish();
      return;
    }
    buffer_ = new QBuffer(&data_, this);
    buffer_->open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(device, sound.format, this);
    connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
      // Closing the stream from inside its own report is left to the event loop.
      if (state == QAudio::IdleState || (state == QAudio::StoppedState && sink_->error() != QAudio::NoError)) {
        QMetaObject::invokeMethod(
            this, [this] { Finish(); }, Qt::QueuedConnection);
      }
    });
    QTimer::singleShot(lengthMs_ + kTailMs + kOverrunMs, this, [this] { Finish(); });
    sink_->start(buffer_);
    if (sink_->error() != QAudio::NoError) Finish();
  }

  // A sink must be stopped before it is destroyed: the sound library's sink, destroyed while
  // still playing, answers its own last write request on a closed stream and aborts the
  // program (seen at exit, when the window takes the voices still sounding with it).
  ~SoundVoice() override {
    if (sink_) {
      sink_->disconnect(this);
      sink_->stop();
    }
  }

  // Still within the effect's own samples (the silent tail does not count).
  bool Sounding() const { return !finished_ && clock_.elapsed() < lengthMs_; }

  void Finish() {
    if (finished_) return;
    finished_ = true;
    if (sink_) sink_->stop();
    deleteLater();
  }

 private:
  int lengthMs_;
  QElapsedTimer clock_;
  QByteArray data_;
  QBuffer* buffer_ = nullptr;
  QAudioSink* sink_ = nullptr;
  bool finished_ = false;
};

SoundPlayer::SoundPlayer(Locator locator, QObject* parent) : QObject(parent), locator_(std::move(locator)) {
  clock_.start();
  queueTimer_.setSingleShot(true);
  connect(&queueTimer_, &QTimer::timeout, this, &SoundPlayer::StartDue);
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::SetSoundOn(bool on) {
  soundOn_ = on;
  if (!on) StopAll();
}

int SoundPlayer::Play(const QString& name, bool wait) {
  if (!soundOn_) return 0;
  auto found = effects_.find(name);
  if (found == effects_.end()) {
    std::shared_ptr<const PcmSound> sound;
    const QString path = locator_ ? locator_(name) : QString();
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
      if (auto decoded = DecodeWave(file.readAll())) sound = std::make_shared<const PcmSound>(std::move(*decoded));
    }
    found = effects_.insert(name, sound);
  }
  return Schedule(*found, wait);
}

int SoundPlayer::PlayWave(const QByteArray& wave, bool wait) {
  if (!soundOn_) return 0;
  auto decoded = DecodeWave(wave);
  if (!decoded) return 0;
  return Schedule(std::make_shared<const PcmSound>(std::move(*decoded)), wait);
}

int SoundPlayer::Open() const {
  int open = 0;
  for (const QObject* child : children()) {
    if (dynamic_cast<const SoundVoice*>(child)) ++open;
  }
  return open;
}

int SoundPlayer::Schedule(std::shared_ptr<const PcmSound> sound, bool wait) {
  if (!sound) return 0;
  const int ms = sound->ms;
  const qint64 now = clock_.elapsed();
  // Behind a waiting effect everything waits its turn, as the game itself does.
  const qint64 due = std::max(now, waitsEnd_);
  if (wait) waitsEnd_ = due + ms;
  if (due <= now && queue_.empty()) {
    Start(sound, wait);
  } else {
    queue_.push_back(Pending{due, std::move(sound), wait});
    if (!queueTimer_.isActive()) queueTimer_.start(static_cast<int>(std::max<qint64>(0, queue_.front().due - now)));
  }
  return ms;
}

void SoundPlayer::StartDue() {
  while (!queue_.empty() && queue_.front().due <= clock_.elapsed()) {
    const Pending next = std::move(queue_.front());
    queue_.pop_front();
    Start(next.sound, next.wait);
  }
  if (!queue_.empty()) queueTimer_.start(static_cast<int>(std::max<qint64>(0, queue_.front().due - clock_.elapsed())));
}

void SoundPlayer::Start(const std::shared_ptr<const PcmSound>& sound, bool wait) {
  // A new effect that does not wait replaces the one before it, unless that one is past its end.
  if (!wait && lastFree_ && lastFree_->Sounding()) lastFree_->Finish();
  auto* voice = new SoundVoice(*sound, this);
  if (!wait) lastFree_ = voice;
}

void SoundPlayer::StopAll() {
  queue_.clear();
  queueTimer_.stop();
  waitsEnd_ = 0;
  for (QObject* child : children()) {
    if (auto* voice = dynamic_cast<SoundVoice*>(child)) voice->Finish();
  }
}

}  // namespace corvane
