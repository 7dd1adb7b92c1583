/*
 * Looks up entries in the generated kWordTexts table by word and by language. Every language index
 * passes through Clamp, so a language outside 0..9 reads English, entry 0. A word index outside
 * the table gives an empty text from Text, and false from UsesEnglish and IntentionallyEmpty.
 * TextAt reaches related words by adding an offset to a base id, so those words must be declared
 * next to each other.
 */
#include "words/word_table.h"

namespace corvane {
namespace {

constexpr std::array<LanguageInfo, kLanguageCount> kLanguages = {{
    {"English", "Eng", "Eng", "FlagOEng"},
    {"Русский", "Rus", "Rus", "FlagORus"},
    {"Deutsch", "Deu", "Deu", "FlagODeu"},
    {"Français", "Fra", "Fra", "FlagOFra"},
    {"Español", "Spa", "Spa", "FlagOSpa"},
    {"中文", "Chi", "Chi", "FlagOChi"},
    {"Italiano", "Ita", "Ita", "FlagOIta"},
    {"Čeština", "Cze", "Cze", "FlagOCze"},
    {"日本語", "Eng", "Jap", "FlagOJap"},  // no pictures of their own: the English ones
    {"한국어", "Eng", "Kor", "FlagOKor"},
}};

// A language outside 0..kLanguageCount-1 falls back to English: Clamp(-1) and Clamp(12) give 0,
// and Clamp(9) stays 9.
int Clamp(int language) { return language >= 0 && language < kLanguageCount ? language : 0; }

}  // namespace

const LanguageInfo& LanguageOf(int language) { return kLanguages[Clamp(language)]; }

std::string_view Text(WordId word, int language) {
  const int index = static_cast<int>(word);
  if (index < 0 || index >= kWordCount) return {};
  return detail::kWordTexts[index].text[Clamp(language)];
}

// The sum is not checked here; Text's range check returns an empty view when base plus k runs past
// the last word.
std::string_view TextAt(WordId base, int k, int language) {
  return Text(static_cast<WordId>(static_cast<int>(base) + k), language);
}

bool UsesEnglish(WordId word, int language) {
  const int index = static_cast<int>(word);
  if (index < 0 || index >= kWordCount) return false;
  return detail::kWordTexts[index].english[Clamp(language)];
}

bool IntentionallyEmpty(WordId word, int language) {
  const int index = static_cast<int>(word);
  if (index < 0 || index >= kWordCount) return false;
  return detail::kWordTexts[index].none[Clamp(language)];
}

}  // namespace corvane
