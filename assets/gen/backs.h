// Card backs: the built-in classic backs, or every back set of the cards pack.
#pragma once

#include "assets/gen/resource_list.h"

namespace corvane::assets {

void MakeBuiltInBacks(ResourceList& out);
void MakePackBacks(ResourceList& out);

}  // namespace corvane::assets
