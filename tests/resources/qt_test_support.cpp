/*
 * Builds the fixtures of the resource tests: one Qt GUI application on the offscreen platform, a
 * game folder inside a parent folder under a temporary root, PNG bytes, one-colour pictures and
 * packs. MakePack writes each resource under its ResourceKey name, lists the files in a generated
 * qrc file and runs rcc in binary mode to produce the pack.
 */
#include "tests/resources/qt_test_support.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>

#include "resources/resource_names.h"

namespace corvane::test {

void EnsureQtApp() {
  // Any existing Qt application is kept, so only the first call creates one.
  if (QCoreApplication::instance()) return;
  // The platform must be chosen before the application object is built.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static, because Qt keeps using argc and argv while the application object lives.
  static int argc = 1;
  static char name[] = "resources_test";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

TempGameFolders::TempGameFolders() {
  EnsureQtApp();
  const QString game = root.path() + "/parent/Vesk";
  QDir().mkpath(game);
  paths.gameFolder = game.toStdString();
  paths.parentFolder = (root.path() + "/parent").toStdString();
}

QByteArray PngBytes(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes;
}

QImage Filled(int w, int h, QColor colour) {
  QImage picture(w, h, QImage::Format_ARGB32);
  picture.fill(colour);
  return picture;
}

void MakePack(const QString& path, const std::map<std::string, QByteArray>& resources) {
  QTemporaryDir work;
  QString qrc = "<!DOCTYPE RCC><RCC version=\"1.0\"><qresource prefix=\"/\">\n";
  for (const auto& [name, data] : resources) {
    const QString key = QString::fromStdString(ResourceKey(name));
    QFile file(work.filePath(key));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    // The alias equals the file name, so the path inside the pack is the key itself.
    qrc += "<file alias=\"" + key + "\">" + key + "</file>\n";
  }
  qrc += "</qresource></RCC>\n";
  QFile index(work.filePath("pack.qrc"));
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  index.write(qrc.toUtf8());
  index.close();
  QProcess rcc;
  rcc.start(CORVANE_RCC, {"--binary", "-o", path, work.filePath("pack.qrc")});
  // A fatal failure here returns from MakePack and shows rcc's error output.
  ASSERT_TRUE(rcc.waitForFinished(30000));
  ASSERT_EQ(rcc.exitCode(), 0) << rcc.readAllStandardError().toStdString();
}

}  // namespace corvane::test
