// How each face set looks: the card deck it is drawn from and what makes it its own.
#pragma once

#include <QImage>
#include <QRgb>

namespace corvane::assets {

struct FaceStyle {
  const char* deck;         // folder of the card deck collection
  QRgb paper = 0;           // tint of the white card ground; 0 keeps white
  QRgb frame = 0;           // colour of an inner frame line; 0 for none
  int courtHue = 0;         // hue turn of the court card and ace art, in degrees
  bool sepia = false;       // court cards and aces in brown tones
  bool fourColour = false;  // diamonds gold and spades green, as on tournament decks
};

const FaceStyle& StyleOfSet(int set);

// Applies the set's look to a rendered card (rank 1..9, suit 1..4).
void ApplyFaceStyle(QImage& card, const FaceStyle& style, int rank, int suit);

// The suit mark of a set on its key colour (20 x 20) or transparent (big).
QImage MakeSuitMark(const FaceStyle& style, int suit, int size, QRgb keyColour, bool transparent);

}  // namespace corvane::assets
