// Fetches a missing pack from the web service into the folder above the game folder.
#pragma once

#include <QObject>
#include <QUrl>
#include <functional>

#include "engine/game_paths.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace corvane {

class PackDownloader : public QObject {
  Q_OBJECT
 public:
  // baseUrl: the service address, e.g. http://127.0.0.1:8080; playEffect is called with
  // "WToMenK" on success and "WWrongs" on failure when sound is on.
  PackDownloader(QNetworkAccessManager& network, QUrl baseUrl, GamePaths paths,
                 std::function<void(const char* effect)> playEffect, QObject* parent = nullptr);

  void SetSoundOn(bool on) { soundOn_ = on; }
  int TimeoutMs() const { return timeoutMs_; }
  void SetTimeoutMs(int ms) { timeoutMs_ = ms; }

  // Starts the download of pack 1..9; false when the number names no pack.
  bool DownloadPack(int number);

 signals:
  // After the file was written (ok) or the download failed.
  void Finished(int number, bool ok);

 private:
  void Done(QNetworkReply* reply, int number, const QString& fileName);

  QNetworkAccessManager& network_;
  QUrl baseUrl_;
  GamePaths paths_;
  std::function<void(const char*)> playEffect_;
  bool soundOn_ = true;
  int timeoutMs_ = 60000;
};

}  // namespace corvane
