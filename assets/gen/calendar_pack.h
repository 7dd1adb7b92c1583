// The pictures of the calendar pack: the card background, the zodiac signs, the animals of the
// years and the holiday pictures that the holiday table names.
#pragma once

#include "assets/gen/resource_list.h"

namespace corvane::assets {

void MakeCalendarPack(ResourceList& out);

}  // namespace corvane::assets
