// A clear picture to draw on, shared by the picture and pack generators.
#pragma once

#include <QImage>

namespace corvane::assets {

inline QImage Blank(int w, int h) {
  QImage picture(w, h, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  return picture;
}

}  // namespace corvane::assets
