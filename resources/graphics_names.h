// The pictures of the graphics pack: the headers, titles, strips and icon strips of the
// auxiliary windows, the purple menu background, the touch effect and the animations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// One auxiliary window's pictures in the graphics pack: "GForm" + stem (JPEG, the purple
// design's background), "GForm" + stem + language picture code (PNG title), "GForm" + stem +
// "L" (PNG side strip, some windows only) and "GIcon48" + icon (ten 48 x 48 frames).
struct WindowPictureNames {
  std::string_view stem;
  std::string_view icon;  // empty when the window has no icon strip of its own
  bool strip;
};

inline constexpr WindowPictureNames kWindowPictures[] = {
    {"About", "", false},      {"Acc1", "Acc", false},        {"Adv", "Adv", false},
    {"Chat", "Chat", true},    {"Count", "COunt", true},      {"EndG", "", false},
    {"History", "History", false}, {"Opt", "Opt", false},     {"Pass", "Pass", false},
    {"Pw", "", true},          {"Radio", "", true},           {"ServerW", "WT", true},
    {"Speed", "Speed", false}, {"Stat", "Stat", true},        {"TopTen", "", true},
    {"Tour", "Tour", true},    {"Wait", "", false},
};

inline constexpr int kIconFrames = 10;     // frames of an icon strip, 48 x 48 each
inline constexpr int kIconSize = 48;
inline constexpr int kTouchFrameSize = 100;  // "GTouch": square frames side by side
inline constexpr int kTouchFrames = 8;
inline constexpr int kPackAnimations = 7;  // "GifA".."GifG"

// The window's entry, or nullptr for an unknown stem.
const WindowPictureNames* WindowPicturesOf(std::string_view stem);

// Every picture name the graphics pack holds, for the given language picture codes.
std::vector<std::string> GraphicsPackNames(const std::vector<std::string>& pictureCodes);

}  // namespace corvane
