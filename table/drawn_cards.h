// Pictures drawn by code: what the table shows when a picture is missing from the resources
// and packs, so a lost file never leaves a hole or stops the game.
#pragma once

#include <QImage>
#include <QSize>

#include "engine/card.h"

namespace corvane {

QImage DrawnFace(CardCode code, QSize size);
QImage DrawnBack(QSize size);
QImage DrawnFelt(QSize size);

}  // namespace corvane
