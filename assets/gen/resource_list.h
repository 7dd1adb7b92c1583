// Collects the generated resources of one container and writes them with a .qrc
// index for rcc. Every file is stored under the lower-case form of its name so that
// the loader can find it ignoring case.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>

namespace corvane::assets {

class ResourceList {
 public:
  // folder: where the files go; prefix: the resource prefix of the .qrc ("/" for packs).
  ResourceList(QString folder, QString prefix);

  void Add(const QString& name, const QByteArray& data);  // thread-safe
  void AddPng(const QString& name, const QImage& picture);
  void AddJpeg(const QString& name, const QImage& picture, int quality = 88);
  bool WriteQrc(const QString& qrcPath) const;
  int Count() const { return static_cast<int>(names_.size()); }

 private:
  QString folder_, prefix_;
  QStringList names_;
  mutable std::mutex mutex_;
};

// Runs f(0..count-1) on a few threads: the pictures are independent of one another.
void ParallelFor(int count, const std::function<void(int)>& f);

}  // namespace corvane::assets
