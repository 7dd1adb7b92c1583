/*
 * Renders card faces and suit marks into a ResourceList. MakeBuiltInFaces draws set 0 at both size
 * classes from its own deck, with no ellipse inversion. MakePackFaces first groups every face and
 * mark name that a pack's sets need under the set that owns the matching code. It then renders
 * each owner's group as a parallel task with that owner's deck and style, inverting an ellipse on
 * each face before storing it.
 */
#include "assets/gen/faces.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "assets/gen/deck.h"
#include "assets/gen/face_styles.h"
#include "resources/picture_ops.h"
#include "resources/resource_names.h"

namespace corvane::assets {
namespace {

// Key colour placed behind small suit marks.
constexpr QRgb kMarkKey = 0xC0C0C0;
constexpr QRgb kEpicMarkGround = 0xC3C3C3;  // set 26 keeps its diamonds mark on a nearly-silver ground

// Big faces share one height; wide-card sets use the wider width.
QSize BigSize(bool wide) { return QSize(wide ? kBigWideWidth : kBigNarrowWidth, kBigHeight); }

QImage RenderFace(const Deck& deck, const FaceStyle& style, int rank, int suit, QSize size) {
  QImage card = deck.Card(rank, suit, size);
  ApplyFaceStyle(card, style, rank, suit);
  return card;
}

struct FaceJob {
  QString name;
  int rank, suit, sizeClass;
  bool wide;
  bool inverted;  // pack faces are stored with the ellipse inverted
};

// The set of a pack that owns a code: the one whose own code it is.
int OwnerOfCode(std::string_view code, std::string_view pack) {
  // Returns the lowest set index in the same pack whose own face code equals code. A set that
  // borrows another set's number cards, aces or marks therefore resolves to the lender. A code
  // that no set of the pack owns throws.
  for (int s = 0; s < kFaceSetCount; ++s)
    if (FaceSetCode(s) == code && FacePackFile(s) == pack) return s;
  throw std::runtime_error("no set owns code " + std::string(code));
}

}  // namespace

void MakeBuiltInFaces(ResourceList& out) {
  // Set 0 is drawn with its own deck and style, without any ownership lookup.
  const Deck deck(QString::fromLatin1(StyleOfSet(0).deck));
  const FaceStyle& style = StyleOfSet(0);
  for (int suit = 1; suit <= 4; ++suit) {
    for (int rank = 1; rank <= 9; ++rank) {
      // Each of the 36 cards is stored twice: size class 1 at kCardWidth x kCardHeight, and class
      // 2 at the wide big size.
      out.AddPng(QString::fromStdString(FacePictureName(0, rank, suit, 1)),
                 RenderFace(deck, style, rank, suit, QSize(kCardWidth, kCardHeight)));
      out.AddPng(QString::fromStdString(FacePictureName(0, rank, suit, 2)),
                 RenderFace(deck, style, rank, suit, BigSize(true)));
    }
    // Per suit there is one small mark on the key colour and one big transparent mark.
    out.AddPng(QString::fromStdString(MarkPictureName(0, suit, false)),
               MakeSuitMark(style, suit, kMarkSize, kMarkKey, false));
    out.AddPng(QString::fromStdString(MarkPictureName(0, suit, true)),
               MakeSuitMark(style, suit, kBigMarkSize, kMarkKey, true));
  }
}

void MakePackFaces(ResourceList& out, const QString& packFile) {
  const std::string pack = packFile.toStdString();
  // Every picture name the loader can ask this pack for, grouped by the set that draws it.
  std::map<int, std::map<QString, FaceJob>> jobsByOwner;
  std::map<int, std::map<QString, std::pair<int, bool>>> marksByOwner;  // name -> suit, big
  for (int set = 0; set < kFaceSetCount; ++set) {
    if (FacePackFile(set) != pack) continue;
    for (int suit = 1; suit <= 4; ++suit) {
      for (int rank = 1; rank <= 9; ++rank) {
        // Ranks 1..5 use the set's number-card code, rank 9 its ace code and ranks 6..8 its face
        // code. One set's pictures may therefore be drawn with another set's deck and style.
        const std::string_view code = rank <= 5 ? NumberCardCode(set) : rank == 9 ? AceCode(set) : FaceSetCode(set);
        const int owner = OwnerOfCode(code, pack);
        // The owner renders the job at the borrowing set's size, so both sets must agree on the
        // card width.
        if (WideCards(owner) != WideCards(set)) throw std::runtime_error("borrowed cards of another format");
        for (int sizeClass : {1, 2}) {
          const QString name = QString::fromStdString(FacePictureName(set, rank, suit, sizeClass));
          // Jobs are keyed by lower-cased name. Two names that differ only in case collapse into
          // one job, and the later set wins; the stored name keeps its case.
          jobsByOwner[owner][name.toLower()] = FaceJob{name, rank, suit, sizeClass, WideCards(set), true};
        }
      }
      const int markOwner = OwnerOfCode(MarkCode(set), pack);
      // Mark keys are lower-cased in the same way, and the owner is found through the set's mark
      // code.
      for (bool big : {false, true})
        marksByOwner[markOwner][QString::fromStdString(MarkPictureName(set, suit, big)).toLower()] = {suit, big};
    }
  }
  std::vector<int> owners;
  for (const auto& [owner, jobs] : jobsByOwner) owners.push_back(owner);
  // There is one task per owner, and each task builds its own Deck, so no renderer is used by two
  // tasks.
  ParallelFor(static_cast<int>(owners.size()), [&](int i) {
    const int owner = owners[static_cast<std::size_t>(i)];
    const FaceStyle& style = StyleOfSet(owner);
    const Deck deck(QString::fromLatin1(style.deck));
    for (const auto& [key, job] : jobsByOwner[owner]) {
      const QSize size = job.sizeClass == 1 ? QSize(kCardWidth, kCardHeight) : BigSize(job.wide);
      QImage card = RenderFace(deck, style, job.rank, job.suit, size);
      // The ellipse box depends on the size class and the card width, so it matches the picture
      // just rendered.
      InvertEllipse(card, FaceEllipseBox(job.sizeClass, job.wide));
      out.AddPng(job.name, card);
    }
    for (const auto& [key, mark] : marksByOwner[owner]) {
      const auto [suit, big] = mark;
      // Set 26's diamond marks get the nearly-silver ground. The big mark is transparent, so only
      // the small one shows it. Marks are added under their lower-cased key, not the original
      // name.
      const QRgb ground = (owner == 26 && suit == 2) ? kEpicMarkGround : kMarkKey;
      out.AddPng(key, big ? MakeSuitMark(style, suit, kBigMarkSize, ground, true)
                          : MakeSuitMark(style, suit, kMarkSize, ground, false));
    }
  });
}

}  // namespace corvane::assets
