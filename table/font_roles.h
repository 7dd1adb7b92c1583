// The font names the settings and windows ask for, and the installed fonts that stand for them.
#pragma once

#include <QStringList>

namespace corvane {

// Maps the font names of the settings to the fonts the setup installs. Call once after the
// application object exists; text in scripts those fonts lack (Chinese, Japanese, Korean)
// falls back through fontconfig to WenQuanYi Micro Hei.
void SubstituteFonts();

// Every font name a window draws its texts with: the large, small and two special fonts of the
// settings and the fixed-width font of the club list.
QStringList FontRoleFamilies();

}  // namespace corvane
