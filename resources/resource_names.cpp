/*
 * Builds the resource names shared by the picture generator and the loader from set, rank, suit,
 * size and language numbers, using fixed code tables. A face name is a suit-and-rank stem plus a
 * set code and a size suffix. Sets in kBorrowed take their number cards, marks and aces under
 * another set's code. Range checks return an empty name or an empty code instead of reading
 * outside a table. ResourceKey lower-cases a name, and ResourceContainer::Data looks resources up
 * by that key.
 */
#include "resources/resource_names.h"

#include <array>
#include <cctype>

namespace corvane {
namespace {

// Indexed by set number; set 0 has an empty code, so built-in face names carry no set code.
constexpr std::array<std::string_view, kFaceSetCount> kFaceCodes = {
    "",    "Med", "Mod", "Anc", "Bar", "Cel", "Cor", "Cro", "Eng", "Fra", "His", "Nat", "Old", "Par", "Roy", "Sha",
    "Big", "004", "Lon", "Cl2", "Hea", "Sea", "Rhi", "Me2", "Doo", "Boy", "Epi", "USR", "Pla", "SkN", "SkT", "SkF",
    "Bel", "Dia", "Kny", "Pas", "Rus", "Sla", "May", "Lub", "Fra", "Mus", "BS1", "BS2", "BS3", "Chi", "BIt", "Cze"};

struct Borrowed {
  int set;
  std::string_view numbers, marks, aces;
};
// Sets that take their number cards, suit marks and aces from another set's pictures.
constexpr std::array<Borrowed, 9> kBorrowed = {{
    {6, "Mod", "Mod", "Cor"},
    {7, "Mod", "Mod", "Mod"},
    {10, "Mod", "Mod", "Mod"},
    {11, "Nat", "Mod", "Nat"},
    {13, "Mod", "Mod", "Mod"},
    {19, "Sea", "Sea", "Sea"},
    {20, "Sea", "Sea", "Sea"},
    {25, "Rhi", "Rhi", "Boy"},
    {27, "Big", "Big", "USR"},
}};

// A linear scan over nine entries; nullptr means the set uses its own code for everything.
const Borrowed* FindBorrowed(int set) {
  for (const auto& b : kBorrowed)
    if (b.set == set) return &b;
  return nullptr;
}

constexpr std::array<std::string_view, kBackSetCount> kBackCodes = {"",    "Cl1", "Cl2", "Car", "Cro", "Che", "Dia",
                                                                    "Kni", "Ani", "Flo", "Pla", "Oth", "Rus"};
constexpr std::array<std::string_view, 10> kBackStems = {"Ob01Mo", "Ob02Tu", "Ob03We", "Ob04Th", "Ob05Fr",
                                                         "Ob06Su", "Ob07Su", "Ob08XX", "Ob09XX", "Ob10XX"};
constexpr std::array<std::string_view, kBackgroundColours> kColourCodes = {"Gr", "Re", "Or", "Ye", "B1", "B2", "Fi"};
constexpr std::array<std::string_view, 4> kMarkStems = {"Cher", "Bubi", "Kres", "Piki"};
constexpr std::array<std::string_view, 10> kPictureLanguage = {"Eng", "Rus", "Deu", "Fra", "Spa",
                                                               "Chi", "Ita", "Cze", "Eng", "Eng"};
constexpr std::array<std::string_view, 10> kVoiceLanguage = {"Eng", "Rus", "Deu", "Fra", "Spa",
                                                             "Chi", "Ita", "Cze", "Jap", "Kor"};
// Index 0 is empty so DownloadFileName(0) gives nothing; entries 1..4 and 6..9 match the header's
// kPack names.
constexpr std::array<std::string_view, 10> kDownloads = {"",
                                                         "ZelCards06A.dll",
                                                         "ZelCards06B.dll",
                                                         "ZelBackG03.dll",
                                                         "ZelCalendar01.dll",
                                                         "ZelRadio.rad",
                                                         "ZelRadio02.dll",
                                                         "ZelCVoice3.dll",
                                                         "ZelCards06C.dll",
                                                         "ZelCGraph1.dll"};

bool ValidSet(int set) { return set >= 0 && set < kFaceSetCount; }
bool ValidCard(int rank, int suit) { return rank >= 1 && rank <= 9 && suit >= 1 && suit <= 4; }
// Callers must check ValidCard first, because both tables are indexed without checks; rank 6, suit
// 2 gives "Bu2J".
std::string Stem(int rank, int suit) {
  static constexpr std::array<std::string_view, 4> prefix = {"Ch", "Bu", "Kr", "Pi"};
  static constexpr std::array<std::string_view, 9> rankCode = {"06", "07", "08", "09", "10", "2J", "3Q", "4K", "5A"};
  return std::string(prefix[suit - 1]) + std::string(rankCode[rank - 1]);
}

}  // namespace

std::string_view FaceSetCode(int set) { return ValidSet(set) ? kFaceCodes[set] : std::string_view{}; }

std::string_view NumberCardCode(int set) {
  const Borrowed* b = FindBorrowed(set);
  return b ? b->numbers : FaceSetCode(set);
}
std::string_view MarkCode(int set) {
  const Borrowed* b = FindBorrowed(set);
  return b ? b->marks : FaceSetCode(set);
}
std::string_view AceCode(int set) {
  const Borrowed* b = FindBorrowed(set);
  return b ? b->aces : FaceSetCode(set);
}

bool WideCards(int set) { return (set >= 0 && set <= 27) || set == 40 || set == 45; }

// An empty result makes LoadPackPicture read from the built-in container, for set 0 and for
// out-of-range sets alike.
std::string_view FacePackFile(int set) {
  if (set >= 1 && set <= 31) return kPackCardsA;
  if (set >= 32 && set <= 39) return kPackCardsB;
  if (set >= 40 && set <= 47) return kPackCardsC;
  return {};
}

// Scale 1.0 gives 1, 1.5 gives 0, and 2.0 or more gives 2.
int SizeClassForScale(double cardScale) {
  if (cardScale < 1.3) return 1;
  return cardScale < 2.0 ? 0 : 2;
}

std::string_view FaceSizeSuffix(int sizeClass) { return sizeClass == 1 ? "" : "B"; }
std::string_view BackSizeSuffix(int sizeClass, bool wideCards) {
  if (sizeClass == 1) return "";
  return wideCards ? "B" : "U";
}

std::string FacePictureName(int set, int rank, int suit, int sizeClass) {
  if (!ValidCard(rank, suit)) return {};
  // Ranks 1..5 use the number-card code, 9 the ace code and 6..8 the set's own code; set 25, rank
  // 9, suit 1, class 2 gives "Ch5A" + "Boy" + "B" = "Ch5ABoyB".
  std::string_view code = rank <= 5 ? NumberCardCode(set) : rank == 9 ? AceCode(set) : FaceSetCode(set);
  return Stem(rank, suit) + std::string(code) + std::string(FaceSizeSuffix(sizeClass));
}

std::string MarkPictureName(int set, int suit, bool big) {
  if (suit < 1 || suit > 4) return {};
  return std::string(kMarkStems[suit - 1]) + std::string(MarkCode(set)) + (big ? "B" : "");
}

std::string_view BackSetCode(int backSet) {
  return backSet >= 0 && backSet < kBackSetCount ? kBackCodes[backSet] : std::string_view{};
}
int BackCount(int backSet) { return backSet >= 8 && backSet <= 11 ? 10 : 7; }

std::string BackPictureName(int backSet, int back, int sizeClass, bool wideCards) {
  // BackCount limits `back`, which keeps the kBackStems index in range; an out-of-range backSet
  // still allows 7 backs, with an empty set code.
  if (back < 1 || back > BackCount(backSet)) return {};
  // Back set 3, back 2, size class 1 gives "Ob02Tu" + "Car" + "" = "Ob02TuCar".
  return std::string(kBackStems[back - 1]) + std::string(BackSetCode(backSet)) +
         std::string(BackSizeSuffix(sizeClass, wideCards));
}

bool BackSetBuiltIn(int backSet, bool wideCards, int sizeClass) {
  return backSet == 0 && (wideCards || sizeClass == 1);
}

std::string BackgroundPictureName(int kind, int colour, bool smallWindow) {
  if (kind < 1 || kind > kBackgroundKinds || colour < 0 || colour >= kBackgroundColours) return {};
  std::string suffix = smallWindow ? "" : "B";
  // Kind 2 with colour 0 gives "FonG" or "FonGB" instead of "Fon02Gr".
  if (BackgroundBuiltIn(kind, colour)) return "FonG" + suffix;
  std::string name = "Fon";
  // The kind is written as two digits, so kind 7, colour 1 in the big window gives "Fon07ReB".
  name += static_cast<char>('0' + kind / 10);
  name += static_cast<char>('0' + kind % 10);
  return name + std::string(kColourCodes[colour]) + suffix;
}
bool BackgroundBuiltIn(int kind, int colour) { return kind == 2 && colour == 0; }

std::string_view LanguagePictureCode(int language) {
  // Out-of-range languages fall back to entry 0; picture codes for 8 and 9 reuse "Eng", while the
  // voice table has codes of its own.
  return language >= 0 && language < 10 ? kPictureLanguage[language] : kPictureLanguage[0];
}
std::string_view LanguageVoiceCode(int language) {
  return language >= 0 && language < 10 ? kVoiceLanguage[language] : kVoiceLanguage[0];
}
std::string_view LanguageFlagCode(int language) { return LanguageVoiceCode(language); }

std::string CardVoiceName(int rank, int suit, int language) {
  if (!ValidCard(rank, suit)) return {};
  return Stem(rank, suit) + "Voice" + std::string(LanguageVoiceCode(language));
}

std::string_view DownloadFileName(int number) {
  return number >= 1 && number <= 9 ? kDownloads[number] : std::string_view{};
}

std::string ResourceKey(std::string_view name) {
  std::string key(name);
  // The cast to unsigned char keeps bytes above 127 valid for std::tolower.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace corvane
