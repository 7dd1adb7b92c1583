// Names of the card, back and background pictures and of the spoken card names,
// and which container (the program or a pack) holds them. Plain C++: the asset
// generator and the loader share these rules, so a picture is always made under
// the name it is later asked for.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

inline constexpr int kFaceSetCount = 48;  // face sets 0..47
inline constexpr int kBackSetCount = 13;  // back sets 0..12
inline constexpr int kBackgroundKinds = 10;
inline constexpr int kBackgroundColours = 7;

inline constexpr std::string_view kPackCardsA = "ZelCards06A.dll";
inline constexpr std::string_view kPackCardsB = "ZelCards06B.dll";
inline constexpr std::string_view kPackCardsC = "ZelCards06C.dll";
inline constexpr std::string_view kPackBackgrounds = "ZelBackG03.dll";
inline constexpr std::string_view kPackGraphics = "ZelCGraph1.dll";
inline constexpr std::string_view kPackVoice = "ZelCVoice3.dll";
inline constexpr std::string_view kPackCalendar = "ZelCalendar01.dll";
inline constexpr std::string_view kPackRadio = "ZelRadio02.dll";

// Picture sizes in pixels: normal cards, and big cards of the wide and narrow formats.
inline constexpr int kCardWidth = 69, kCardHeight = 94;
inline constexpr int kBigWideWidth = 144, kBigNarrowWidth = 124, kBigHeight = 196;
inline constexpr int kMarkSize = 20, kBigMarkSize = 40;
inline constexpr int kBackgroundWidth = 760, kBackgroundHeight = 500;
inline constexpr int kBigBackgroundWidth = 1520, kBigBackgroundHeight = 1000;

// Three-letter set code appended to face picture names; empty for set 0 and out of range.
std::string_view FaceSetCode(int set);
// Codes whose pictures a set uses for its six to ten, its suit marks and its aces.
std::string_view NumberCardCode(int set);
std::string_view MarkCode(int set);
std::string_view AceCode(int set);
// Wide cards for sets 0..27, 40 and 45; narrow for the others.
bool WideCards(int set);
// The pack holding a face set; empty for the built-in set 0.
std::string_view FacePackFile(int set);

// 1: normal pictures (scale below 1.3); 0: big pictures drawn scaled; 2: big pictures at their size.
int SizeClassForScale(double cardScale);
std::string_view FaceSizeSuffix(int sizeClass);
std::string_view BackSizeSuffix(int sizeClass, bool wideCards);

// rank 1..9 (six..ace), suit 1..4 (hearts, diamonds, clubs, spades).
std::string FacePictureName(int set, int rank, int suit, int sizeClass);
// The 20 x 20 mark ("Cher" + code) and the big mark ("Cher" + code + "B").
std::string MarkPictureName(int set, int suit, bool big);

std::string_view BackSetCode(int backSet);
int BackCount(int backSet);  // 10 for back sets 8..11, else 7
// back 1..10 ("Ob01Mo" .. "Ob10XX").
std::string BackPictureName(int backSet, int back, int sizeClass, bool wideCards);
// The built-in container serves back set 0 when the cards are wide or the pictures normal.
bool BackSetBuiltIn(int backSet, bool wideCards, int sizeClass);

// kind 1..10, colour 0..6; the built-in "FonG" for kind 2 with colour 0.
std::string BackgroundPictureName(int kind, int colour, bool smallWindow);
bool BackgroundBuiltIn(int kind, int colour);

// Language 0..9; the picture code used for "Cap", "Elite" and "Net__" pictures and the voice code.
std::string_view LanguagePictureCode(int language);
std::string_view LanguageVoiceCode(int language);
std::string_view LanguageFlagCode(int language);  // "FlagO" + this
std::string CardVoiceName(int rank, int suit, int language);

// Pack files by download number 1..9; empty otherwise.
std::string_view DownloadFileName(int number);

// Lower-case form used as the key of every resource: names are matched ignoring case.
std::string ResourceKey(std::string_view name);

}  // namespace corvane
