// The small pictures of the program: titles, flags, table parts, clocks, cursors,
// end-of-game medals and places, account, lamp and star pictures.
#pragma once

#include "assets/gen/resource_list.h"

namespace corvane::assets {

void MakePictures(ResourceList& out);

}  // namespace corvane::assets
