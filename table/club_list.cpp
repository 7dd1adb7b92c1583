/*
 * Builds one club-list caption from a club file record: a fixed-width name and two right-aligned
 * number columns chosen by the display mode, with '#' placeholders when the line does not parse.
 */
#include "table/club_list.h"

#include "engine/club_file.h"
#include "engine/fixed_text.h"
#include "engine/game_series.h"

namespace corvane {

std::string ClubCaption(std::string_view recordLine, int mode) {
  const auto record = ParsePlayerRecord(recordLine);
  const std::string name = record ? PadRight(record->Name, kPlayerNameLength) : std::string(kPlayerNameLength, '#');
  if (!record) return name + PadLeft("###", 8) + PadLeft("###", 9);
  if (mode == 2) return name + IntField(record->KonCount, 8) + PadLeft(DecimalComma(record->Rating, 2), 9);
  const int position = record->KonCount == 0 ? 0 : CyclePosition(record->KonCount);
  return name + IntField(position, 8) + IntField(record->Score, 9);
}

}  // namespace corvane
