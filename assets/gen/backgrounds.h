// Table backgrounds: ten kinds in seven colours, drawn by code, stored as JPEG.
#pragma once

#include <QImage>

#include "assets/gen/resource_list.h"

namespace corvane::assets {

QImage MakeBackground(int kind, int colour, QSize size);
void MakeBuiltInBackgrounds(ResourceList& out);
void MakePackBackgrounds(ResourceList& out);

}  // namespace corvane::assets
