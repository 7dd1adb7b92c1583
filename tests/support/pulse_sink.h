// A PulseAudio server of the test's own with one null sink ("corvane_test", 44100 Hz mono), and
// a recorder on its monitor: what a program plays there can be heard and measured. Programs
// meet the server through PULSE_SERVER, set before their first connection.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <memory>
#include <vector>

namespace corvane::test {

class PulseSink {
 public:
  // Empty when the server runs; else why it does not.
  QString Start() {
    // Both programs must be on the PATH, and a missing one gives a reason string instead of
    // failing the test.
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (daemon.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
      return QStringLiteral("pulseaudio or parec is not installed (scripts/setup.sh installs them)");
    const QString root = folder_.path();
    QDir(root).mkpath(QStringLiteral("pulse"));
    const QString socket = root + QStringLiteral("/native");
    // qputenv sets these in this process, so every client started afterwards, recorder included,
    // inherits them and finds the server and its runtime and state files inside the temporary
    // folder.
    for (const auto& [name, value] :
         {std::pair{"XDG_RUNTIME_DIR", root}, std::pair{"PULSE_RUNTIME_PATH", root + QStringLiteral("/pulse")},
          std::pair{"PULSE_STATE_PATH", root + QStringLiteral("/pulse")},
          std::pair{"PULSE_COOKIE", root + QStringLiteral("/cookie")},
          std::pair{"PULSE_SERVER", QStringLiteral("unix:") + socket}}) {
      qputenv(name, value.toUtf8());
    }
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // "-n" skips the default configuration, so only the two loaded modules exist. Anonymous
    // authentication on the socket lets clients connect without the cookie, and an exit-idle time
    // of -1 keeps the server running while nothing plays.
    server_.start(daemon, {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                           QStringLiteral("-n"), QStringLiteral("--use-pid-file=no"),
                           QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-target=stderr"),
                           QStringLiteral("--load=module-null-sink sink_name=corvane_test rate=44100 channels=1"),
                           QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    if (!server_.waitForStarted(5000)) return QStringLiteral("pulseaudio did not start");
    // Polls for up to 100 × 50 ms = 5 s and gives up early if the server process exits.
    for (int i = 0; i < 100 && !QFile::exists(socket) && server_.state() == QProcess::Running; ++i) QTest::qWait(50);
    return QFile::exists(socket) ? QString() : QStringLiteral("pulseaudio did not open its socket");
  }

  // The recorder is stopped before the server it reads from, and the server is killed if it is
  // still running 3 s after terminate.
  ~PulseSink() {
    StopRecording();
    if (server_.state() != QProcess::NotRunning) {
      server_.terminate();
      if (!server_.waitForFinished(3000)) server_.kill();
      server_.waitForFinished(1000);
    }
  }

  // Starts the recorder and waits until it delivers samples.
  bool StartRecording() {
    recorder_.start(QStandardPaths::findExecutable(QStringLiteral("parec")),
                    {QStringLiteral("--device=corvane_test.monitor"), QStringLiteral("--format=s16le"),
                     QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"), QStringLiteral("--raw"),
                     QStringLiteral("--latency-msec=20")});
    if (!recorder_.waitForStarted(5000)) return false;
    QByteArray first;
    // 4410 bytes are 2205 signed 16-bit mono samples, 50 ms at 44100 Hz, awaited for at most 100 ×
    // 20 ms = 2 s.
    for (int i = 0; i < 100 && first.size() < 4410; ++i) {
      QTest::qWait(20);
      first += recorder_.readAllStandardOutput();
    }
    return first.size() >= 4410;
  }

  // What was recorded during the next `ms` milliseconds: RMS of each 100 ms window.
  std::vector<double> Listen(int ms) {
    // Discards what is already buffered, so only audio from this call on is measured.
    recorder_.readAllStandardOutput();
    QByteArray pcm;
    for (int waited = 0; waited < ms; waited += 20) {
      QTest::qWait(20);
      pcm += recorder_.readAllStandardOutput();
    }
    constexpr int kWindow = 4410;
    std::vector<double> levels;
    // Each window holds 4410 samples (pcm.size() / 2 of them in all), 100 ms at 44100 Hz, and a
    // partial window at the end is dropped. About 1000 ms of audio, 88200 bytes, gives 10 levels.
    for (qsizetype start = 0; start + kWindow <= pcm.size() / 2; start += kWindow) {
      double sum = 0;
      for (qsizetype i = start; i < start + kWindow; ++i) {
        const double v = qFromLittleEndian<qint16>(pcm.constData() + 2 * i);
        sum += v * v;
      }
      levels.push_back(std::sqrt(sum / kWindow));
    }
    return levels;
  }

  // Returns at once when the recorder is not running, so the destructor may call it after an
  // earlier stop.
  void StopRecording() {
    if (recorder_.state() == QProcess::NotRunning) return;
    recorder_.terminate();
    recorder_.waitForFinished(2000);
  }

 private:
  QTemporaryDir folder_;
  QProcess server_;
  QProcess recorder_;
};

}  // namespace corvane::test
