// Every text the program shows, in the ten interface languages. The texts are UTF-8.
#pragma once

#include <array>
#include <string_view>

#include "words/word_ids.h"

namespace corvane {

constexpr int kLanguageCount = 10;

// Interface languages in index order.
enum class Language { English, Russian, German, French, Spanish, Chinese, Italian, Czech, Japanese, Korean };

struct LanguageInfo {
  std::string_view name;         // as the language list shows it
  std::string_view pictureCode;  // appended to pictures with text ("Cap" + code)
  std::string_view voiceCode;    // spoken card names
  std::string_view flag;         // flag picture
};

const LanguageInfo& LanguageOf(int language);

// The text of a word; a language outside 0..9 reads English.
std::string_view Text(WordId word, int language);

// The k-th word after a base word (words that belong together are declared together).
std::string_view TextAt(WordId base, int k, int language);

// Whether the language shows the English text of the word.
bool UsesEnglish(WordId word, int language);

// Whether the table declares the word empty in the language on purpose ("=none").
bool IntentionallyEmpty(WordId word, int language);

namespace detail {
struct WordTexts {
  std::array<std::string_view, kLanguageCount> text;
  std::array<bool, kLanguageCount> english;
  std::array<bool, kLanguageCount> none;
};
extern const WordTexts kWordTexts[kWordCount];
}  // namespace detail

}  // namespace corvane
