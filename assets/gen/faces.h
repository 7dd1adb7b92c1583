// Card faces and suit marks: the built-in classic set, or every face set of one pack.
#pragma once

#include <QString>

#include "assets/gen/resource_list.h"

namespace corvane::assets {

void MakeBuiltInFaces(ResourceList& out);
void MakePackFaces(ResourceList& out, const QString& packFile);

}  // namespace corvane::assets
