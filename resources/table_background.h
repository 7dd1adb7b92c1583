// The table background picture of the chosen kind and colour, or the menu design's own.
#pragma once

#include <QImage>
#include <QSize>

#include "engine/game_paths.h"
#include "resources/card_images.h"

namespace corvane {

// Loads the background into `background`, stretched to the client size unless the
// window is the small one. With menuDesign the graphics pack's picture is used.
// False when a needed pack was missing (the choice is reset to its built-in values).
bool LoadBackground(const GamePaths& paths, bool menuDesign, QSize clientSize, ResourceChoice& choice,
                    MissingPacks& missing, QImage& background);

}  // namespace corvane
