/*
 * Downloads one numbered pack file from the web service and saves it in the folder above the game
 * folder. DownloadPack builds the address from the base URL and the pack's file name, starts a GET
 * with the current timeout, and shows a wait cursor when a GUI application is running. When the
 * reply finishes, Done writes the bytes atomically, plays the success or failure effect if sound
 * is on, restores the cursor and emits Finished. Each accepted call sets the cursor once, and its
 * Done restores it once.
 */
#include "resources/pack_download.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>

#include "resources/resource_names.h"

namespace corvane {

PackDownloader::PackDownloader(QNetworkAccessManager& network, QUrl baseUrl, GamePaths paths,
                               std::function<void(const char*)> playEffect, QObject* parent)
    : QObject(parent),
      network_(network),
      baseUrl_(std::move(baseUrl)),
      paths_(std::move(paths)),
      playEffect_(std::move(playEffect)) {}

bool PackDownloader::DownloadPack(int number) {
  const std::string_view file = DownloadFileName(number);
  if (file.empty()) return false;
  const QString fileName = QString::fromLatin1(file.data(), static_cast<qsizetype>(file.size()));
  QUrl url = baseUrl_;
  // Strips one trailing slash from the base path first, so a base path of "/" becomes "" +
  // "/downloads/progr/cards/..." rather than a doubled slash.
  url.setPath(url.path().remove(QRegularExpression(QStringLiteral("/$"))) + QStringLiteral("/downloads/progr/cards/") +
              fileName);
  QNetworkRequest request(url);
  request.setTransferTimeout(timeoutMs_);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  QNetworkReply* reply = network_.get(request);
  // The file name is captured by value because the local QString is gone when the reply finishes;
  // with this as context, the connection ends if the downloader is destroyed.
  connect(reply, &QNetworkReply::finished, this, [this, reply, number, fileName] { Done(reply, number, fileName); });
  return true;
}

void PackDownloader::Done(QNetworkReply* reply, int number, const QString& fileName) {
  reply->deleteLater();
  bool ok = reply->error() == QNetworkReply::NoError;
  if (ok) {
    // Written whole or not at all: a broken download never leaves half a pack behind.
    QDir().mkpath(QString::fromStdString(paths_.parentFolder));
    QSaveFile file(QString::fromStdString(paths_.InParent(fileName.toStdString())));
    // Short-circuits at the first failing step; only commit() replaces the target, and an
    // uncommitted QSaveFile discards its temporary file, so an old pack survives a failed write.
    ok = file.open(QIODevice::WriteOnly) && file.write(reply->readAll()) >= 0 && file.commit();
  }
  if (soundOn_ && playEffect_) playEffect_(ok ? "WToMenK" : "WWrongs");
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::restoreOverrideCursor();
  emit Finished(number, ok);
}

}  // namespace corvane
