// Every text of every language draws with real glyphs in every font the windows use: a glyph
// index 0 is the empty box a font shows for a character it (and its fallbacks) lack.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "table/font_roles.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

// How many characters of a text the font, with the fallbacks Qt finds, draws as boxes.
int Boxes(const QString& text, const QFont& font) {
  QString line = text;
  line.replace('\r', ' ').replace('\n', ' ');
  QTextLayout layout(line, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  int missing = 0;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    for (quint32 glyph : run.glyphIndexes()) missing += glyph == 0 ? 1 : 0;
  }
  return missing;
}

TEST(FontRoles, SettingsFontNamesFindTheInstalledFonts) {
  SubstituteFonts();
  EXPECT_EQ(QFontInfo(QFont("Comic Sans MS")).family(), "Comic Neue");
  EXPECT_EQ(QFontInfo(QFont("FixedSys")).family(), "DejaVu Sans Mono");
  EXPECT_EQ(QFontInfo(QFont("Courier New")).family(), "DejaVu Sans Mono");
}

TEST(FontRoles, TheCheckSeesABoxWhereNoFontHasTheCharacter) {
  SubstituteFonts();
  const QFont font("Comic Sans MS");
  EXPECT_EQ(Boxes("Corvane", font), 0);
  // A private-use character that no installed font draws.
  EXPECT_EQ(Boxes(QString("a") + QChar(0xE123) + "b", font), 1);
}

TEST(FontRoles, EveryWordOfEveryLanguageDrawsWithoutBoxesInEveryRole) {
  SubstituteFonts();
  const QStringList families = FontRoleFamilies();
  ASSERT_GE(families.size(), 4);
  for (const QString& family : families) {
    const QFont font(family);
    for (int w = 0; w < kWordCount; ++w) {
      for (int l = 0; l < kLanguageCount; ++l) {
        const QString text = Tr(static_cast<WordId>(w), l);
        EXPECT_EQ(Boxes(text, font), 0) << family.toStdString() << ": " << text.toStdString();
      }
    }
    for (int l = 0; l < kLanguageCount; ++l) {  // the language list shows each name in its own script
      const std::string_view name = LanguageOf(l).name;
      EXPECT_EQ(Boxes(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), font), 0)
          << family.toStdString();
    }
  }
}

}  // namespace
}  // namespace corvane
