// GoogleTest main for window tests: one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A port on 127.0.0.1 that was free a moment ago (bound and released), so nothing answers there.
int FreedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  int port = 9;  // the discard port, closed on a test machine, should the probe fail
  if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0) {
    port = ntohs(a.sin_port);
  }
  if (s >= 0) close(s);
  return port;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The built-in service address of the main window points where nothing listens (a port that
  // was free a moment ago), so no test reaches a real service on the default port.
  qputenv("CORVANE_SERVICE_BASE", "http://127.0.0.1:" + QByteArray::number(FreedPort()));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
