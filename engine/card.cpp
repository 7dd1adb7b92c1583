/*
 * Converts two-byte card codes between raw bytes, picture file names and UTF-8 text.
 */
#include "engine/card.h"

#include "engine/codepage.h"

namespace corvane {

bool ParseCardCode(std::string_view bytes, CardCode& out) {
  if (bytes.size() != 2) return false;
  CardCode code{bytes[0], bytes[1]};
  // Only "##" or a real card passes; on rejection `out` keeps its old value.
  if (code != kEmptyCard && !IsCard(code)) return false;
  out = code;
  return true;
}

std::string CardPictureName(CardCode code) {
  if (!IsCard(code)) return {};
  std::string name{kSuitPicturePrefix[CardSuit(code)]};
  name += kRankPictureCode[CardRank(code)];
  return name;
}

std::string CardToUtf8(CardCode code) {
  if (!IsCard(code)) return "##";
  return Cp1251ToUtf8(code.Bytes()).value_or("##");
}

}  // namespace corvane
