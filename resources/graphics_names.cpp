/*
 * Looks up the picture entries of a window and lists every picture name of the graphics pack in a
 * fixed order.
 */
#include "resources/graphics_names.h"

namespace corvane {

// A linear search that returns the first entry whose stem matches.
const WindowPictureNames* WindowPicturesOf(std::string_view stem) {
  for (const auto& window : kWindowPictures)
    if (window.stem == stem) return &window;
  return nullptr;
}

std::vector<std::string> GraphicsPackNames(const std::vector<std::string>& pictureCodes) {
  std::vector<std::string> names;
  // For each window the list holds the ground, then one title per code, then the strip, then the
  // icon strip. With codes {"E"}, "Chat" gives GFormChat, GFormChatE, GFormChatL and GIcon48Chat.
  for (const auto& window : kWindowPictures) {
    const std::string form = "GForm" + std::string(window.stem);
    names.push_back(form);
    for (const auto& code : pictureCodes) names.push_back(form + code);
    if (window.strip) names.push_back(form + "L");
    if (!window.icon.empty()) names.push_back("GIcon48" + std::string(window.icon));
  }
  // The about window animates the plain icon strip; the concise grey design shows "Options".
  names.push_back("GIcon48");
  for (const auto& code : pictureCodes) names.push_back("Options" + code);
  names.push_back("BGLilu");
  names.push_back("GTouch");
  // For k from 0 to kPackAnimations - 1, the letter 'A' + k gives "GifA", "GifB" and so on.
  for (int k = 0; k < kPackAnimations; ++k) names.push_back(std::string("Gif") + static_cast<char>('A' + k));
  return names;
}

}  // namespace corvane
