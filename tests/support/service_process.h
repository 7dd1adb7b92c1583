// The real corvane-service for the program's tests: started on 127.0.0.1 on a port the kernel
// chooses, with a fresh data folder and SQLite file of its own; terminated when dropped.
#pragma once

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace corvane::test {

class ServiceProcess {
 public:
  // The data folder exists before the start, so that files can be put there first.
  ServiceProcess() { QDir(folder_.path()).mkpath(QStringLiteral("data/musik")); }
  ~ServiceProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(1000);
  }

  QString DataFolder() const { return folder_.path() + QStringLiteral("/data"); }

  // Starts the service; the port it listens on, 0 when it did not start.
  int Start(const QString& packsFolder = QString()) {
    QStringList args = {QStringLiteral("--address"),
                        QStringLiteral("127.0.0.1"),
                        QStringLiteral("--port"),
                        QStringLiteral("0"),
                        QStringLiteral("--data"),
                        DataFolder(),
                        QStringLiteral("--database"),
                        QStringLiteral("sqlite:") + DataFolder() + "/service.db",
                        QStringLiteral("--tournament-port"),
                        QStringLiteral("0")};
    if (!packsFolder.isEmpty()) args << QStringLiteral("--packs") << packsFolder;
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral(CORVANE_SERVICE_BINARY), args);
    if (!process_.waitForStarted(5000)) return 0;
    const QRegularExpression listening(QStringLiteral("listening on [0-9.]+:([0-9]+),"));
    for (int i = 0; i < 200 && process_.state() == QProcess::Running; ++i) {
      process_.waitForReadyRead(50);
      log_ += QString::fromUtf8(process_.readAll());
      const QRegularExpressionMatch m = listening.match(log_);
      if (m.hasMatch()) return m.captured(1).toInt();
    }
    return 0;
  }

  QString Base(int port) const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
  const QString& Log() const { return log_; }

 private:
  QTemporaryDir folder_;
  QProcess process_;
  QString log_;
};

}  // namespace corvane::test
