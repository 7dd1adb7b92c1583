// Named resources of the program and of the resource packs. A pack is a Qt binary
// resource file under its traditional file name; it is looked for in the game folder,
// then in the folder above it, and released again when the last handle goes.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/game_paths.h"

namespace corvane {

// Makes the resources compiled into the program available; safe to call often.
void InitBuiltInResources();

class ResourceContainer {
 public:
  // The program's own resources.
  static std::shared_ptr<ResourceContainer> BuiltIn();
  // A pack file; nothing when it does not exist or is not a readable pack.
  static std::shared_ptr<ResourceContainer> OpenPack(const QString& path);
  ~ResourceContainer();
  ResourceContainer(const ResourceContainer&) = delete;
  ResourceContainer& operator=(const ResourceContainer&) = delete;

  // The bytes of a resource, by name ignoring case; nothing when it is not there.
  std::optional<QByteArray> Data(std::string_view name) const;
  // A PNG, GIF or JPEG picture; a null image when it is missing or cannot be decoded.
  QImage Picture(std::string_view name) const;
  bool IsBuiltIn() const { return packPath_.isEmpty(); }
  const QString& PackPath() const { return packPath_; }

 private:
  ResourceContainer(QString root, QString packPath) : root_(std::move(root)), packPath_(std::move(packPath)) {}
  QString root_;      // ":/corvane/" or the map root of the pack
  QString packPath_;  // empty for the program itself
};

// The packs installed with the program: share/games/corvane beside the program's folder.
QString InstalledPackFolder();
// A pack from the game folder, the folder above it or the installed packs, in that order.
std::shared_ptr<ResourceContainer> FindPack(const GamePaths& paths, std::string_view fileName);
// True when the pack file is in any of these folders (it is not opened).
bool PackPresent(const GamePaths& paths, std::string_view fileName);

enum class PackPictureResult { Loaded, PackMissing, PictureMissing };

// Loads one picture from a pack, or from the program when packFile is empty; the pack is
// released afterwards. Only a missing pack leaves the target as it was and says so.
PackPictureResult LoadPackPicture(const GamePaths& paths, std::string_view name, std::string_view packFile,
                                  QImage& target);

}  // namespace corvane
