// The built-in pictures of the auxiliary windows: the grey header plaque and ribbon, the
// options window's animation, the logo, the top-ten, counting and end-of-game pictures.
#pragma once

#include "assets/gen/resource_list.h"

namespace corvane::assets {

void MakeWindowPictures(ResourceList& out);

}  // namespace corvane::assets
