// Captions of the club list in the main menu.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// A record line of the club file as a caption (code page 1251): the name, then by display
// mode 1 the position in the cycle and the cycle score, or by mode 2 the lifetime hands and
// the rating with two decimals; an empty slot shows "###" in the number columns.
std::string ClubCaption(std::string_view recordLine, int mode);

}  // namespace corvane
