// A fresh corvane-service for each test (its own SQLite file, a free port on 127.0.0.1), a
// link to it, and stand-ins for a service that answers garbage or never answers.
#pragma once

#include <QTcpServer>
#include <QTcpSocket>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "online/service_link.h"
#include "tests/service/service_process.h"
#include "tests/support/modal.h"
#include "tests/support/temp_folders.h"

namespace corvane::test {

// One exchange, waited for on the event loop.
inline std::optional<std::string> ExchangeOn(ServiceLink& link, const ServiceCall& call) {
  bool done = false;
  std::optional<std::string> answer;
  QObject context;
  link.Post(call, &context, [&](std::optional<std::string> a) {
    answer = std::move(a);
    done = true;
  });
  EXPECT_TRUE(WaitFor([&] { return done; }, 30000));
  return answer;
}

class LiveService : public TempGameFolders {
 protected:
  void SetUp() override {
    TempGameFolders::SetUp();
    std::filesystem::create_directories(InRoot("data"));
    service_ = std::make_unique<ServiceProcess>(
        CORVANE_SERVICE_BINARY,
        std::vector<std::string>{"--port", "0", "--data", InRoot("data"), "--database",
                                 "sqlite:" + InRoot("data") + "/service.db", "--tournament-port", "0", "--log-level",
                                 "info", "--registrations-per-minute", "1000", "--password-checks-per-minute", "6000"},
        InRoot("service.log"));
    ASSERT_NE(service_->Port(), 0);
    link_ = std::make_unique<ServiceLink>(DefaultServiceAddresses(Base()));
  }
  void TearDown() override {
    link_.reset();
    service_.reset();
    TempGameFolders::TearDown();
  }

  QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(service_->Port()); }

  std::optional<std::string> Exchange(const ServiceCall& call) { return ExchangeOn(*link_, call); }
  std::unique_ptr<ServiceProcess> service_;
  std::unique_ptr<ServiceLink> link_;
};

// A server on 127.0.0.1 that accepts and then either sends the given bytes and closes, or,
// with no bytes, never answers.
class FakeService {
 public:
  explicit FakeService(QByteArray reply = {}) : reply_(std::move(reply)) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        if (reply_.isEmpty()) continue;  // kept open, never answered
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, this] {
          socket->readAll();
          socket->write(reply_);
          socket->disconnectFromHost();
        });
      }
    });
  }
  QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

 private:
  QTcpServer server_;
  QByteArray reply_;
};

// An address where nothing listens: a port that was free a moment ago.
inline QString DeadBase() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

}  // namespace corvane::test
