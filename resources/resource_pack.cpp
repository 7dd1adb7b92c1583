/*
 * Opens named resources either from the resources compiled into the program or from pack files
 * registered with QResource under a unique map root. OpenPack checks the file header before
 * registering, and the container's destructor unregisters the pack, so the pack lives as long as
 * its last shared_ptr. FindPack searches the game folder, the parent folder and the installed
 * folder in turn. LoadPackPicture picks the built-in or a found pack, decodes one picture and
 * drops the container on return.
 */
#include "resources/resource_pack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QtEndian>
#include <atomic>

#include "resources/resource_names.h"

// Kept outside the namespace because Q_INIT_RESOURCE does not work inside one.
static void InitBuiltInResourcesOnce() { Q_INIT_RESOURCE(corvane_builtin); }

namespace corvane {
namespace {

// A cheap look at the header of a binary resource file before Qt maps it: the magic
// word and offsets that lie inside the file. Qt trusts the offsets it reads.
bool LooksLikeResourceFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(20);
  // The 20 bytes must start with "qres"; the three big-endian words at offsets 8, 12 and 16 must
  // each be below the file size.
  if (head.size() < 20 || !head.startsWith("qres")) return false;
  const qint64 size = file.size();
  for (int at = 8; at < 20; at += 4) {
    const quint32 offset = qFromBigEndian<quint32>(head.constData() + at);
    if (offset >= size) return false;
  }
  return true;
}

}  // namespace

void InitBuiltInResources() {
  static std::atomic<bool> done{false};
  // exchange returns the old value, so only the first caller runs the initialisation.
  if (!done.exchange(true)) InitBuiltInResourcesOnce();
}

std::shared_ptr<ResourceContainer> ResourceContainer::BuiltIn() {
  InitBuiltInResources();
  return std::shared_ptr<ResourceContainer>(new ResourceContainer(QStringLiteral(":/corvane/"), QString()));
}

std::shared_ptr<ResourceContainer> ResourceContainer::OpenPack(const QString& path) {
  if (!QFileInfo(path).isFile() || !LooksLikeResourceFile(path)) return nullptr;
  static std::atomic<int> counter{0};
  // A fresh counter value per pack keeps map roots distinct even when the same file is opened
  // twice, e.g. ":/corvane-pack-3/".
  const QString mapRoot = QStringLiteral("/corvane-pack-%1").arg(++counter);
  if (!QResource::registerResource(path, mapRoot)) return nullptr;
  return std::shared_ptr<ResourceContainer>(new ResourceContainer(QLatin1Char(':') + mapRoot + QLatin1Char('/'), path));
}

ResourceContainer::~ResourceContainer() {
  // For root_ ":/corvane-pack-3/", mid(1, size-2) gives "/corvane-pack-3", the same map root that
  // was registered.
  if (!packPath_.isEmpty()) QResource::unregisterResource(packPath_, root_.mid(1, root_.size() - 2));
}

std::optional<QByteArray> ResourceContainer::Data(std::string_view name) const {
  // Without this guard, an empty name would open root_ itself, which is a directory.
  if (name.empty()) return std::nullopt;
  QFile file(root_ + QString::fromStdString(ResourceKey(name)));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

QImage ResourceContainer::Picture(std::string_view name) const {
  const auto data = Data(name);
  if (!data) return {};
  return QImage::fromData(*data);  // the format is told by the data: PNG, GIF or JPEG
}

QString InstalledPackFolder() {
  if (!QCoreApplication::instance()) return QString();
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/games/corvane"));
}

std::shared_ptr<ResourceContainer> FindPack(const GamePaths& paths, std::string_view fileName) {
  const QString name = QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size()));
  // The player's own packs (downloaded or copied) come before the installed ones.
  for (const QString& folder :
       {QString::fromStdString(paths.gameFolder), QString::fromStdString(paths.parentFolder), InstalledPackFolder()}) {
    if (folder.isEmpty()) continue;
    // The first folder whose file passes OpenPack wins; a damaged file there is skipped and the
    // next folder is tried.
    if (auto pack = ResourceContainer::OpenPack(folder + QLatin1Char('/') + name)) return pack;
  }
  return nullptr;
}

bool PackPresent(const GamePaths& paths, std::string_view fileName) {
  const std::string name(fileName);
  const QString installed = InstalledPackFolder();
  // Only existence is checked, so a file that OpenPack would reject still counts as present here.
  return QFileInfo::exists(QString::fromStdString(paths.InGame(name))) ||
         QFileInfo::exists(QString::fromStdString(paths.InParent(name))) ||
         (!installed.isEmpty() && QFileInfo::exists(installed + QLatin1Char('/') + QString::fromStdString(name)));
}

PackPictureResult LoadPackPicture(const GamePaths& paths, std::string_view name, std::string_view packFile,
                                  QImage& target) {
  // When this function returns, the container is released, which unregisters a pack.
  const auto container = packFile.empty() ? ResourceContainer::BuiltIn() : FindPack(paths, packFile);
  if (!container) return PackPictureResult::PackMissing;
  QImage picture = container->Picture(name);
  if (picture.isNull()) return PackPictureResult::PictureMissing;
  target = std::move(picture);
  return PackPictureResult::Loaded;
}

}  // namespace corvane
