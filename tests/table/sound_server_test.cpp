// The effects as a player hears them: played through a sound server of the test's own (a
// PulseAudio null sink), recorded from the sink's monitor with parec and measured.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "table/sound_player.h"

namespace corvane {
namespace {

constexpr int kRate = 44100;
constexpr int kWindowMs = 5;
constexpr int kWindow = kRate * kWindowMs / 1000;
// A window louder than this (RMS of 16-bit samples) is heard; the test tones are far above it.
constexpr double kHeard = 800.0;

// Mono 16-bit WAVE: `parts` of (milliseconds, amplitude 0..1) one after the other, 0 for silence.
QByteArray ToneWave(const std::vector<std::pair<int, double>>& parts) {
  QByteArray samples;
  int n = 0;
  for (const auto& [ms, amplitude] : parts) {
    for (int i = 0; i < kRate * ms / 1000; ++i, ++n) {
      const auto value =
          static_cast<qint16>(std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * 800.0 * n / kRate)));
      char bytes[2];
      qToLittleEndian(value, bytes);
      samples.append(bytes, 2);
    }
  }
  QByteArray wave("RIFF");
  char field[4];
  qToLittleEndian<quint32>(static_cast<quint32>(36 + samples.size()), field);
  wave.append(field, 4).append("WAVEfmt ");
  const quint16 fmt16[] = {1, 1};
  qToLittleEndian<quint32>(16, field);
  wave.append(field, 4);
  for (quint16 v : fmt16) {
    qToLittleEndian(v, field);
    wave.append(field, 2);
  }
  qToLittleEndian<quint32>(kRate, field);
  wave.append(field, 4);
  qToLittleEndian<quint32>(kRate * 2, field);
  wave.append(field, 4);
  qToLittleEndian<quint16>(2, field);
  wave.append(field, 2);
  qToLittleEndian<quint16>(16, field);
  wave.append(field, 2);
  wave.append("data");
  qToLittleEndian<quint32>(static_cast<quint32>(samples.size()), field);
  wave.append(field, 4);
  return wave + samples;
}

double SineRms(double amplitude) { return amplitude * 32767.0 / std::sqrt(2.0); }

// RMS of each 5 ms window of 16-bit mono samples.
std::vector<double> WindowLevels(const QByteArray& pcm) {
  std::vector<double> levels;
  const qsizetype count = pcm.size() / 2;
  for (qsizetype start = 0; start + kWindow <= count; start += kWindow) {
    double sum = 0;
    for (qsizetype i = start; i < start + kWindow; ++i) {
      const double v = qFromLittleEndian<qint16>(pcm.constData() + 2 * i);
      sum += v * v;
    }
    levels.push_back(std::sqrt(sum / kWindow));
  }
  return levels;
}

// A stretch of heard windows: where it starts and ends (window numbers) and its mean level.
struct Heard {
  int first = 0;
  int end = 0;
  double level = 0;
  int Ms() const { return (end - first) * kWindowMs; }
};

// The heard stretches; quieter gaps shorter than `bridgeMs` join their neighbours.
std::vector<Heard> HeardStretches(const std::vector<double>& levels, int bridgeMs) {
  std::vector<Heard> found;
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    if (levels[i] < kHeard) continue;
    if (!found.empty() && (i - found.back().end) * kWindowMs <= bridgeMs) {
      found.back().end = i + 1;
    } else {
      found.push_back(Heard{i, i + 1, 0});
    }
  }
  for (Heard& heard : found) {
    double sum = 0;
    for (int i = heard.first; i < heard.end; ++i) sum += levels[i];
    heard.level = sum / (heard.end - heard.first);
  }
  return found;
}

double MeanLevel(const std::vector<double>& levels, int fromMs, int toMs) {
  double sum = 0;
  int n = 0;
  for (int i = fromMs / kWindowMs; i < toMs / kWindowMs && i < static_cast<int>(levels.size()); ++i, ++n)
    sum += levels[i];
  return n ? sum / n : 0;
}

// A PulseAudio server with one null sink, private to the test, and a recorder on its monitor.
class SoundServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    const QString recorder = QStandardPaths::findExecutable(QStringLiteral("parec"));
    if (daemon.isEmpty() || recorder.isEmpty()) {
      failure_ = QStringLiteral("pulseaudio or parec is not installed (scripts/setup.sh installs them)");
      return;
    }
    folder_ = new QTemporaryDir;
    const QString root = folder_->path();
    QDir(root).mkpath(QStringLiteral("pulse"));
    const QString socket = root + QStringLiteral("/native");
    // Everything the server and its clients keep lives in the temporary folder; as root too.
    for (const auto& [name, value] :
         {std::pair{"XDG_RUNTIME_DIR", root}, std::pair{"PULSE_RUNTIME_PATH", root + QStringLiteral("/pulse")},
          std::pair{"PULSE_STATE_PATH", root + QStringLiteral("/pulse")},
          std::pair{"PULSE_COOKIE", root + QStringLiteral("/cookie")},
          std::pair{"PULSE_SERVER", QStringLiteral("unix:") + socket}}) {
      qputenv(name, value.toUtf8());
    }
    server_ = new QProcess;
    server_->setProcessChannelMode(QProcess::MergedChannels);
    server_->start(daemon,
                   {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
                    QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                    QStringLiteral("--log-target=stderr"),
                    // Without rewinds, so that the monitor keeps the first milliseconds of every stream.
                    QStringLiteral("--load=module-null-sink sink_name=corvane_test rate=44100 channels=1 norewinds=1"),
                    QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    if (!server_->waitForStarted(5000)) {
      failure_ = QStringLiteral("pulseaudio did not start: ") + server_->errorString();
      return;
    }
    for (int i = 0; i < 100 && !QFile::exists(socket) && server_->state() == QProcess::Running; ++i) QTest::qWait(50);
    if (!QFile::exists(socket)) {
      failure_ = QStringLiteral("pulseaudio did not open its socket: ") + QString::fromUtf8(server_->readAll());
    }
  }

  static void TearDownTestSuite() {
    if (server_) {
      server_->terminate();
      if (!server_->waitForFinished(3000)) server_->kill();
      server_->waitForFinished(1000);
    }
    delete server_;
    server_ = nullptr;
    delete folder_;
    folder_ = nullptr;
  }

  void SetUp() override {
    if (!failure_.isEmpty()) GTEST_SKIP() << "no sound server to listen with: " << failure_.toStdString();
    ASSERT_TRUE(waves_.isValid());
    recorder_.start(QStandardPaths::findExecutable(QStringLiteral("parec")),
                    {QStringLiteral("--device=corvane_test.monitor"), QStringLiteral("--format=s16le"),
                     QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"), QStringLiteral("--raw"),
                     QStringLiteral("--latency-msec=20")});
    ASSERT_TRUE(recorder_.waitForStarted(5000));
    // Play only once the recording runs.
    for (int i = 0; i < 100 && recording_.size() < kRate / 10; ++i) {
      QTest::qWait(20);
      recording_ += recorder_.readAllStandardOutput();
    }
    ASSERT_GE(recording_.size(), kRate / 10) << "parec records nothing";
    recording_.clear();
    recorder_.readAllStandardOutput();
  }

  void TearDown() override {
    if (recorder_.state() != QProcess::NotRunning) {
      recorder_.terminate();
      recorder_.waitForFinished(2000);
    }
  }

  // Records for `ms` from now, then stops the recorder; the window levels of what was heard.
  std::vector<double> Record(int ms) {
    QTest::qWait(ms);
    recording_ += recorder_.readAllStandardOutput();
    recorder_.terminate();
    recorder_.waitForFinished(2000);
    recording_ += recorder_.readAllStandardOutput();
    return WindowLevels(recording_);
  }

  SoundPlayer::Locator Waves(std::map<QString, QByteArray> waves) {
    for (const auto& [name, wave] : waves) {
      QFile file(waves_.filePath(name + QStringLiteral(".wav")));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(wave);
    }
    return [this](const QString& name) { return waves_.filePath(name + QStringLiteral(".wav")); };
  }

  static inline QString failure_;
  static inline QTemporaryDir* folder_ = nullptr;
  static inline QProcess* server_ = nullptr;
  QTemporaryDir waves_;
  QProcess recorder_;
  QByteArray recording_;
};

// A card laid a hundred times sounds the same every time: here fifty plays of one effect, each
// waiting for the one before, every one heard whole at its full level.
TEST_F(SoundServerTest, FiftyPlaysOfOneEffectAreEachHeardWhole) {
  constexpr int kPlays = 50;
  constexpr int kToneMs = 60;
  constexpr double kAmplitude = 0.5;
  SoundPlayer player(Waves({{QStringLiteral("WHodsDo"), ToneWave({{kToneMs, kAmplitude}, {90, 0}})}}));
  int total = 0;
  for (int i = 0; i < kPlays; ++i) total += player.Play(QStringLiteral("WHodsDo"), true);
  ASSERT_EQ(total, kPlays * 150);

  const std::vector<Heard> heard = HeardStretches(Record(total + 800), 0);
  ASSERT_EQ(static_cast<int>(heard.size()), kPlays) << "plays merged, broke up or fell silent";
  for (int i = 0; i < kPlays; ++i) {
    SCOPED_TRACE(testing::Message() << "play " << i + 1);
    EXPECT_NEAR(heard[i].Ms(), kToneMs, 2 * kWindowMs);
    EXPECT_NEAR(heard[i].level, SineRms(kAmplitude), SineRms(kAmplitude) * 0.2);
  }
}

// Three waiting effects of one engine step (the antes; the last card and the win) follow one
// another, neither merged nor cut off, and each is heard to its last sample.
TEST_F(SoundServerTest, WaitingEffectsPlayOneAfterAnotherToTheirEnd) {
  struct Part {
    const char* name;
    int ms;
    double amplitude;
  };
  const Part parts[] = {{"WHodBer", 120, 0.25}, {"WHodsDo", 80, 0.75}, {"WKoGutX", 160, 0.45}};
  std::map<QString, QByteArray> waves;
  for (const Part& part : parts) waves[QString::fromUtf8(part.name)] = ToneWave({{part.ms, part.amplitude}});
  SoundPlayer player(Waves(waves));
  player.Play(QStringLiteral("WHodBer"), true);
  player.Play(QStringLiteral("WHodsDo"), true);
  player.Play(QStringLiteral("WKoGutX"), false);  // the win after the last card does not wait itself
  const std::vector<double> levels = Record(360 + 800);
  // Streams open with slightly different delays: short gaps between the parts are allowed.
  const std::vector<Heard> heard = HeardStretches(levels, 60);
  ASSERT_EQ(heard.size(), 1u) << "the effects did not follow one another";
  EXPECT_GE(heard[0].Ms(), 360 - 15) << "an effect was cut short";
  EXPECT_LE(heard[0].Ms(), 360 + 60) << "the effects did not follow one another";
  int at = heard[0].first * kWindowMs;
  for (const Part& part : parts) {
    SCOPED_TRACE(part.name);
    EXPECT_NEAR(MeanLevel(levels, at + 25, at + part.ms - 25), SineRms(part.amplitude), SineRms(part.amplitude) * 0.2);
    at += part.ms;
  }
}

TEST_F(SoundServerTest, SoundOffPlaysNothingAndHoldsNothing) {
  SoundPlayer player(Waves({{QStringLiteral("WHodsDo"), ToneWave({{200, 0.5}})}}));
  player.SetSoundOn(false);
  EXPECT_EQ(player.Play(QStringLiteral("WHodsDo"), true), 0);
  EXPECT_EQ(player.Play(QStringLiteral("WHodsDo"), false), 0);
  EXPECT_EQ(player.PlayWave(ToneWave({{200, 0.5}}), true), 0);
  EXPECT_EQ(player.Open() + player.Queued(), 0);
  EXPECT_TRUE(HeardStretches(Record(500), 0).empty());
}

// Closing the window takes the voices still sounding with it. A sink destroyed while it plays
// used to abort the whole program inside the sound library, about one exit in two.
TEST_F(SoundServerTest, APlayerClosedWhileItsEffectsSoundEndsThemQuietly) {
  const auto waves = Waves({{QStringLiteral("WKoGutX"), ToneWave({{1500, 0.5}})}});
  for (int close = 0; close < 12; ++close) {
    SoundPlayer player(waves);
    player.Play(QStringLiteral("WKoGutX"), false);
    player.PlayWave(ToneWave({{1500, 0.3}}), true);
    QTest::qWait(60 + 15 * close);  // the streams are open and asking for data
    ASSERT_GE(player.Open(), 1);
  }
  // Nothing goes on sounding once the players are gone.
  QTest::qWait(300);
  recording_.clear();
  recorder_.readAllStandardOutput();
  EXPECT_TRUE(HeardStretches(Record(600), 0).empty());
}

// Spoken card names play from memory: nothing is left in the temporary folder.
TEST(SpokenCards, LeaveNoFilesBehind) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const bool had = qEnvironmentVariableIsSet("TMPDIR");
  const QByteArray before = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(temp.path()));
  {
    SoundPlayer player(SoundPlayer::Locator{});
    EXPECT_EQ(player.PlayWave(ToneWave({{150, 0.5}}), true), 150);
    EXPECT_EQ(player.PlayWave(ToneWave({{100, 0.5}}), false), 100);
    QTest::qWait(50);
  }
  if (had) {
    qputenv("TMPDIR", before);
  } else {
    qunsetenv("TMPDIR");
  }
  EXPECT_TRUE(QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

}  // namespace
}  // namespace corvane
