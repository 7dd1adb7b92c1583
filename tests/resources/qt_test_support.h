// Helpers of the resource tests: a Qt application without a display, temporary game
// folders and small packs made with rcc.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <string>

#include "engine/game_paths.h"

namespace corvane::test {

void EnsureQtApp();

// A game folder inside a parent folder, both empty and removed afterwards.
struct TempGameFolders {
  QTemporaryDir root;
  GamePaths paths;
  TempGameFolders();
};

QByteArray PngBytes(const QImage& picture);
QImage Filled(int w, int h, QColor colour);

// Writes a pack file holding the given resources (names kept as given: lookups ignore case).
void MakePack(const QString& path, const std::map<std::string, QByteArray>& resources);

}  // namespace corvane::test
