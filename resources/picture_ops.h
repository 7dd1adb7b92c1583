// Pixel operations on loaded pictures: the inverting ellipse of pack faces, the
// key-colour flood fill of a suit mark and the title recolouring.
#pragma once

#include <QImage>
#include <QRect>

namespace corvane {

// Bounding box (inclusive corners) of the inverting ellipse for a face picture.
QRect FaceEllipseBox(int sizeClass, bool wideCards);

// Inverts the colour of every pixel inside the ellipse of the box, keeping alpha.
// Applying it twice gives the original picture back; the generator stores pack faces
// inverted so that the loader's pass shows them the right way.
void InvertEllipse(QImage& picture, const QRect& box);

// Replaces the 4-connected region of colour `from` that touches the top-left corner by `to`.
void FloodFillFromCorner(QImage& picture, QRgb from, QRgb to);

// Title colour variants 2..7; 1 and anything else leave the picture as it is.
QRgb RecolourPixel(QRgb pixel, int variant);
void RecolourPicture(QImage& picture, int variant);

}  // namespace corvane
