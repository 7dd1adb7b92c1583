// The graphics pack: the purple design of the auxiliary windows (backgrounds, titles, side
// strips, animated icons), the purple menu background, the touch effect and the animations.
#pragma once

#include "assets/gen/resource_list.h"

namespace corvane::assets {

void MakeGraphicsPack(ResourceList& out);

}  // namespace corvane::assets
