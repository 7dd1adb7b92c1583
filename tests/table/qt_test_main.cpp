// GoogleTest main for window tests: one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTcpServer>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The built-in service address of the main window points where nothing listens (a port that
  // was free a moment ago), so no test reaches a real service on the default port.
  {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    qputenv("CORVANE_SERVICE_BASE", "http://127.0.0.1:" + QByteArray::number(probe.serverPort()));
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
