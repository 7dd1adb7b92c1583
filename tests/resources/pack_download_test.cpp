/*
 * These tests run the pack downloader against a small HTTP server on the loopback interface, or
 * against a port with no listener. RunDownload starts one download, then spins a local event loop
 * until Finished arrives or ten seconds pass. The tests check where the file lands, what the
 * server was asked for, and which effect name the sound callback received on success, on failure
 * and with sound switched off.
 */
#include "resources/pack_download.h"

#include <gtest/gtest.h>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "tests/resources/qt_test_support.h"

namespace corvane {
namespace {

// Answers one HTTP GET per connection: the body for the known path, 404 otherwise.
class TinyHttpServer : public QObject {
 public:
  TinyHttpServer(QByteArray path, QByteArray body) : path_(std::move(path)), body_(std::move(body)) {
    // Port 0 makes the system choose a free port, and Base reads back which one was chosen.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      QTcpSocket* socket = server_.nextPendingConnection();
      connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        buffer_ += socket->readAll();
        // Bytes are gathered until the blank line that ends the headers, since a request may
        // arrive in several pieces.
        if (!buffer_.contains("\r\n\r\n")) return;
        // The second space-separated token of the request line is the path: "GET /x HTTP/1.1"
        // gives "/x".
        const QByteArray requestPath = buffer_.split(' ').value(1);
        requested_.push_back(requestPath);
        buffer_.clear();
        const bool found = requestPath == path_;
        const QByteArray body = found ? body_ : QByteArray("not here");
        // Content-Length and "Connection: close" tell the client where the body ends before the
        // socket is closed.
        socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") + QByteArray("Content-Length: ") +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
      });
      // Each socket deletes itself once the client side has disconnected.
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    });
  }
  QUrl Base() const { return QUrl(QString("http://127.0.0.1:%1").arg(server_.serverPort())); }
  const std::vector<QByteArray>& Requested() const { return requested_; }

 private:
  QTcpServer server_;
  QByteArray path_, body_, buffer_;
  std::vector<QByteArray> requested_;
};

struct Outcome {
  bool finished = false, ok = false;
  std::vector<std::string> effects;
};

// If DownloadPack refuses to start, the loop is never run and the outcome stays unfinished.
// Otherwise the loop ends on Finished or after 10 seconds.
Outcome RunDownload(PackDownloader& downloader, int number) {
  Outcome outcome;
  QEventLoop loop;
  QObject::connect(&downloader, &PackDownloader::Finished, &loop, [&](int, bool ok) {
    outcome.finished = true;
    outcome.ok = ok;
    loop.quit();
  });
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  if (downloader.DownloadPack(number)) loop.exec();
  return outcome;
}

TEST(PackDownload, FetchesThePackIntoTheParentFolderAndReportsBySound) {
  test::TempGameFolders folders;
  const QByteArray body = QByteArray("qres") + QByteArray(5000, 'x');
  // Pack number 8 is requested under this path, and number 1 under the path checked below.
  TinyHttpServer server("/downloads/progr/cards/ZelCards06C.dll", body);
  QNetworkAccessManager network;
  std::vector<std::string> effects;
  PackDownloader downloader(network, server.Base(), folders.paths, [&](const char* e) { effects.emplace_back(e); });

  Outcome outcome = RunDownload(downloader, 8);
  ASSERT_TRUE(outcome.finished);
  EXPECT_TRUE(outcome.ok);
  QFile file(QString::fromStdString(folders.paths.InParent("ZelCards06C.dll")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), body);
  // The file lands in the parent folder and never in the game folder.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(folders.paths.InGame("ZelCards06C.dll"))));
  EXPECT_EQ(effects, std::vector<std::string>{"WToMenK"});

  // A pack the server does not have: the failure sound, and no file is left.
  outcome = RunDownload(downloader, 1);
  ASSERT_TRUE(outcome.finished);
  EXPECT_FALSE(outcome.ok);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(folders.paths.InParent("ZelCards06A.dll"))));
  EXPECT_EQ(effects.back(), "WWrongs");
  EXPECT_EQ(server.Requested().back(), "/downloads/progr/cards/ZelCards06A.dll");

  // Sound off: no effect at all.
  downloader.SetSoundOn(false);
  effects.clear();
  outcome = RunDownload(downloader, 3);
  // With the sound switched off, the download still finishes, but no effect reaches the callback.
  EXPECT_TRUE(outcome.finished);
  EXPECT_TRUE(effects.empty());
  // Pack number 0 is refused at once, without a request.
  EXPECT_FALSE(downloader.DownloadPack(0));
}

TEST(PackDownload, UnreachableServerFails) {
  test::TempGameFolders folders;
  quint16 port;
  {
    QTcpServer closed;  // a port that was free a moment ago and has nobody listening now
    closed.listen(QHostAddress::LocalHost, 0);
    port = closed.serverPort();
  }
  QNetworkAccessManager network;
  std::vector<std::string> effects;
  PackDownloader downloader(network, QUrl(QString("http://127.0.0.1:%1").arg(port)), folders.paths,
                            [&](const char* e) { effects.emplace_back(e); });
  const Outcome outcome = RunDownload(downloader, 2);
  ASSERT_TRUE(outcome.finished);
  EXPECT_FALSE(outcome.ok);
  // A failed connection reports the failure sound exactly once.
  EXPECT_EQ(effects, std::vector<std::string>{"WWrongs"});
}

}  // namespace
}  // namespace corvane
