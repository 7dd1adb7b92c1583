// Word texts as Qt strings, for the windows.
#pragma once

#include <QString>

#include "words/word_table.h"

namespace corvane {

inline QString Tr(WordId word, int language) {
  const std::string_view text = Text(word, language);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString TrAt(WordId base, int k, int language) {
  const std::string_view text = TextAt(base, k, language);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace corvane
