/*
 * Writes each generated resource to its own file as soon as it is added, and keeps the lower-cased
 * names. At the end WriteQrc writes a .qrc that lists every file for rcc. Add takes a lock, so
 * ParallelFor jobs may call it at once. WriteQrc and Count read the list without the lock.
 */
#include "assets/gen/resource_list.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace corvane::assets {

ResourceList::ResourceList(QString folder, QString prefix) : folder_(std::move(folder)), prefix_(std::move(prefix)) {
  QDir().mkpath(folder_);
}

void ResourceList::Add(const QString& name, const QByteArray& data) {
  // Names that differ only in case collide. The file is written before the lock and the duplicate
  // check, so a duplicate has already replaced the first file when it throws.
  const QString key = name.toLower();
  QFile file(folder_ + QLatin1Char('/') + key);
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
    throw std::runtime_error("cannot write " + file.fileName().toStdString());
  std::lock_guard lock(mutex_);
  if (names_.contains(key)) throw std::runtime_error("resource made twice: " + key.toStdString());
  names_.push_back(key);
}

void ResourceList::AddPng(const QString& name, const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (picture.isNull() || !picture.save(&buffer, "PNG"))
    throw std::runtime_error("cannot encode " + name.toStdString());
  Add(name, bytes);
}

void ResourceList::AddJpeg(const QString& name, const QImage& picture, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // JPEG has no alpha, so the picture is converted to RGB32 first.
  if (picture.isNull() || !picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", quality))
    throw std::runtime_error("cannot encode " + name.toStdString());
  Add(name, bytes);
}

bool ResourceList::WriteQrc(const QString& qrcPath) const {
  QStringList sorted = names_;
  // Sorting gives the .qrc the same order every run, whatever order the threads added in.
  std::sort(sorted.begin(), sorted.end());
  QString text =
      QStringLiteral("<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"") + prefix_ + QStringLiteral("\">\n");
  // File paths in a .qrc are resolved from the .qrc's own folder, so folder_ is made relative to
  // it.
  const QString relative = QFileInfo(qrcPath).absoluteDir().relativeFilePath(folder_);
  for (const QString& name : sorted)
    text += QStringLiteral("  <file alias=\"") + name + QStringLiteral("\">") + relative + QLatin1Char('/') + name +
            QStringLiteral("</file>\n");
  text += QStringLiteral("</qresource>\n</RCC>\n");
  QSaveFile file(qrcPath);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(text.toUtf8());
  return file.commit();
}

void ParallelFor(int count, const std::function<void(int)>& f) {
  // At most four threads, and at least one when hardware_concurrency reports 0.
  const int threads = std::max(1, std::min<int>(static_cast<int>(std::thread::hardware_concurrency()), 4));
  std::atomic<int> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      // Each next++ hands out a distinct index, so every index from 0 to count−1 runs exactly once
      // across all threads.
      for (int i = next++; i < count; i = next++) {
        try {
          f(i);
        } catch (...) {
          std::lock_guard lock(failureMutex);
          // Only the first exception is kept; the remaining indices still run, and the exception
          // is rethrown after the joins.
          if (!failure) failure = std::current_exception();
        }
      }
    });
  for (auto& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace corvane::assets
