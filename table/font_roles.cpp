/*
 * Points the font names of the settings at installed families and lists the families the windows
 * draw with. The list comes from default settings, not the user's, plus the system's fixed and
 * general fonts, with repeats dropped.
 */
#include "table/font_roles.h"

#include <QFont>
#include <QFontDatabase>

#include "settings/settings.h"

namespace corvane {

void SubstituteFonts() {
  // A request for the first name is served by the second family.
  QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
  QFont::insertSubstitution(QStringLiteral("FixedSys"), QStringLiteral("DejaVu Sans Mono"));
  QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"));
}

QStringList FontRoleFamilies() {
  const Settings defaults;
  QStringList families;
  for (const std::string& name :
       {defaults.FontLarge, defaults.FontSmall, defaults.FontSpecial1, defaults.FontSpecial2}) {
    families << QString::fromStdString(name);
  }
  families << QFontDatabase::systemFont(QFontDatabase::FixedFont).family()
           << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  families.removeDuplicates();
  return families;
}

}  // namespace corvane
