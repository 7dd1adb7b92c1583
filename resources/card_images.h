// Card faces, suit marks and backs of the chosen sets, loaded from the program or
// from the card packs, with the fallbacks to the classic sets when a pack is missing.
#pragma once

#include <QDate>
#include <QImage>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/game_paths.h"

namespace corvane {

// The settings that picture loading reads and, after a missing pack, resets to
// their built-in values.
struct ResourceChoice {
  int cardFaceSet = 0;  // 0..47
  int cardBackSet = 0;  // 0..12
  bool fixedCardBack = false;
  int backgroundKind = 2;    // 0 none, 1..10
  int backgroundColour = 0;  // 0..6
  int windowSize = 1;        // 1 small, 2 full screen, 3..5 medium 1, medium 2, large
  int menuDesign = 0;
  int tableDesign = 0;
  bool dialogDark = false;
};

// Pack files that were asked for and not found (or lacked a picture), in order; the
// window shows the missing-pack message for each.
struct MissingPacks {
  std::vector<std::string> files;
  void Add(std::string_view file) { files.emplace_back(file); }
};

// The English form of the missing-pack word; the message is word + " " + file name.
inline constexpr std::string_view kCanNotFindFileEnglish = "Can`t find the file";
std::string MissingPackMessage(std::string_view canNotFindWord, std::string_view file);

struct CardPictures {
  int sizeClass = 1;
  bool wideCards = true;
  std::array<QImage, 36> faces;  // by card number - 1: (rank - 1) * 4 + suit - 1
  std::array<QImage, 4> marks;   // 20 x 20, drawn transparent with the silver key colour
  std::array<QImage, 4> bigMarks;
  std::vector<QImage> backs;  // backs 1..7 or 1..10
};

// The face picture names the loading asks for, in card number order (for tests and tools).
std::array<std::string, 36> FacePictureNames(int set, int sizeClass);

class ResourceContainer;

// One face of a set as the table draws it: normal pictures as 69 x 94 bitmaps, big ones as
// they are, the pack's inverted ellipse turned back; null when the container lacks it.
QImage FaceForDrawing(const ResourceContainer& container, int set, int rank, int suit, int sizeClass);

class CardImageLoader {
 public:
  CardImageLoader(GamePaths paths, ResourceChoice& choice, MissingPacks& missing)
      : paths_(std::move(paths)), choice_(choice), missing_(missing) {}

  // Loads the faces and marks of choice.cardFaceSet at the size class, then the backs.
  // False when the face pack was missing or incomplete (set 0 was loaded instead).
  bool LoadCardFaces(int sizeClass);
  // False when the back pack was missing or incomplete (back set 0 was loaded instead).
  bool LoadCardBacks();

  const CardPictures& Pictures() const { return pictures_; }

 private:
  bool LoadFacesFrom(int set, int sizeClass);  // false when a picture is missing
  bool LoadBacksFrom(int backSet);

  GamePaths paths_;
  ResourceChoice& choice_;
  MissingPacks& missing_;
  CardPictures pictures_;
};

// The size class of the window size setting (full screen given its card scale).
int SizeClassOfWindow(int windowSize, double fullScreenCardScale = 1.0);
// The size class whose pictures fit the screen's pixels: the window's cards times the
// device pixel ratio; the window's own class on a plain screen.
int DenseSizeClass(int windowSize, double fullScreenCardScale, double pixelRatio);

// The back number 1..10 of the next deal: the weekday (Monday 1), or 7 with a fixed
// back; any of ten at random for the back sets 8..11.
int ChooseBackOfDeal(int backSet, bool fixedBack, const QDate& today, std::mt19937_64& random);

}  // namespace corvane
