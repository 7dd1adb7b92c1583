#include "engine/club_file.h"

#include <cmath>

#include "engine/fixed_text.h"

namespace corvane {
namespace {

// 5 × 59 + 10 × 26 + 28 = 583 bytes; ClubSums pads a shorter join with zero bytes and cuts a
// longer one.
constexpr int kSummedLength = kClubSlots * kClubRecordLength + kTopTenSize * kTopTenLineLength + kClubMarkLineLength;
constexpr double kRatingLimit = 99.99;

constexpr int ExpectedLength(int line) {
  if (line <= kClubSlots) return kClubRecordLength;
  if (line < kTopTenFirstLine + kTopTenSize) return kTopTenLineLength;
  return kClubMarkLineLength;
}

// Rating of a slot line for ordering; an empty or unreadable slot is taken by any record.
std::optional<double> SlotRating(const std::string& line) {
  const auto record = ParsePlayerRecord(line);
  if (!record) return std::nullopt;
  return record->Rating;
}

}  // namespace

std::string ClubSums(const ClubLines& lines) {
  std::string joined;
  for (int line = 1; line <= kClubSlots + kTopTenSize + 1; ++line) joined += lines[line];
  joined.resize(kSummedLength, '\0');
  long all = 0, even = 0, third = 0;
  // Positions count from 1, so "even" takes the 2nd, 4th, ... bytes and "third" the 3rd, 6th, ...;
  // the byte at position 6 adds to all three sums.
  for (int position = 1; position <= kSummedLength; ++position) {
    const int byte = static_cast<unsigned char>(joined[position - 1]);
    all += byte;
    if (position % 2 == 0) even += byte;
    if (position % 3 == 0) third += byte;
  }
  // The largest possible sum, 583 × 255 = 148665, still fits six digits.
  return ZeroPadded(all, 6) + ZeroPadded(even, 6) + ZeroPadded(third, 6);
}

ClubCheck CheckClubFile(std::string_view bytes) {
  ClubCheck check;
  // Marked incorrect up front so every early return reports it; the lines copied so far stay in
  // the result.
  check.state = ClubFileState::Incorrect;
  std::vector<std::string> lines = SplitCrLf(bytes);
  if (lines.size() != kClubLines) return check;
  for (int line = 1; line <= kClubLines; ++line) {
    if (static_cast<int>(lines[line - 1].size()) != ExpectedLength(line)) return check;
    check.lines[line] = lines[line - 1];
  }
  const std::string& mark = check.lines[kClubSlots + kTopTenSize + 1];
  if (mark[0] != kGameMarkByte || mark[1] != '}') return check;
  if (check.lines[kClubLines].substr(10, 18) != ClubSums(check.lines)) return check;
  check.state = ClubFileState::Ok;
  return check;
}

std::string BuildClubFile(ClubLines lines) {
  std::string& checkLine = lines[kClubLines];
  checkLine.resize(kClubMarkLineLength, ' ');
  checkLine.replace(10, 18, ClubSums(lines));
  return JoinCrLf(std::vector<std::string>(lines.begin() + 1, lines.end()));
}

// 37 + 1 + 21 = 59 characters, the record width, with the blank where a record separates hand
// count from score.
std::string EmptySlotLine() { return std::string(37, '#') + " " + std::string(21, '#'); }
std::string EmptyTopTenLine() { return std::string(kTopTenLineLength, ' '); }
bool IsEmptySlotLine(std::string_view line) { return line == EmptySlotLine(); }

ClubLines NewClubLines() {
  ClubLines lines;
  for (int line = 1; line <= kClubSlots; ++line) lines[line] = EmptySlotLine();
  for (int row = 0; row < kTopTenSize; ++row) lines[kTopTenFirstLine + row] = EmptyTopTenLine();
  lines[16] = PadRight(std::string{kGameMarkByte, '}'} + "Corvane club", kClubMarkLineLength);
  lines[17] = PadRight("0-----cvn-", kClubMarkLineLength);  // language mark, label "cvn"
  lines[17].replace(10, 18, ClubSums(lines));
  return lines;
}

std::string EncodePassword(std::string_view password) {
  const std::string padded = PadRight(password, kPasswordLength);
  std::string field;
  // Each byte 0..255 becomes 234..489, always three digits: a padding blank (32) gives "266", so
  // the field is 15 characters.
  for (char c : padded) field += ZeroPadded(static_cast<unsigned char>(c) + 234, 3);
  return field;
}

std::string DecodePassword(std::string_view field) {
  std::string password;
  for (size_t at = 0; at + 3 <= field.size() && password.size() < kPasswordLength; at += 3) {
    const auto code = ParseInt(field.substr(at, 3));
    // Any unreadable triple makes the whole password five blanks.
    if (!code || *code < 234 || *code > 234 + 255) return PadRight("", kPasswordLength);
    password += static_cast<char>(*code - 234);
  }
  return PadRight(password, kPasswordLength);
}

std::string BuildPlayerRecord(const PlayerRecord& record) {
  double rating = record.Rating;
  if (rating > kRatingLimit) rating = kRatingLimit;
  if (rating < -kRatingLimit) rating = -kRatingLimit;
  // Built for ParsePlayerRecord's columns: name 1..20, rating 21..30, hand count 31..37, a blank,
  // score 39..44, password 45..59.
  return PadRight(record.Name, kPlayerNameLength) + PadLeft(DecimalComma(rating, 6), 10) +
         IntField(record.KonCount, 7) + " " + IntField(record.Score, 6) + EncodePassword(record.Password);
}

std::optional<PlayerRecord> ParsePlayerRecord(std::string_view line) {
  if (line.size() != kClubRecordLength || IsEmptySlotLine(line)) return std::nullopt;
  const auto rating = ParseDecimal(line.substr(20, 10));
  const auto kon = ParseInt(line.substr(30, 7));
  const auto score = ParseInt(line.substr(38, 6));
  if (!rating || !kon || !score) return std::nullopt;
  PlayerRecord record;
  record.Name = std::string(line.substr(0, kPlayerNameLength));
  record.Rating = *rating;
  record.KonCount = static_cast<int>(*kon);
  record.Score = static_cast<int>(*score);
  record.Password = DecodePassword(line.substr(44, 15));
  return record;
}

int FindRecordSlot(const ClubLines& lines, const PlayerRecord& record) {
  for (int slot = 1; slot <= kClubSlots; ++slot) {
    const auto held = ParsePlayerRecord(lines[slot]);
    // The rating is stored with six decimals.
    if (held && held->Name == record.Name && held->Password == record.Password && held->KonCount == record.KonCount &&
        held->Score == record.Score && std::abs(held->Rating - record.Rating) < 5e-7) {
      return slot;
    }
  }
  return 0;
}

void RemoveRecord(ClubLines& lines, int slot) {
  if (slot < 1 || slot > kClubSlots) return;
  for (int line = slot; line < kClubSlots; ++line) lines[line] = lines[line + 1];
  lines[kClubSlots] = EmptySlotLine();
}

TopTenEntry InsertRecord(ClubLines& lines, PlayerRecord record, bool completedCycle) {
  TopTenEntry entry;
  if (completedCycle) {
    // Rows with a strictly higher score are passed over, so a tie goes above: with scores 50, 40,
    // 40 a new 40 lands at row 2 and row 10 falls off.
    for (int row = 1; row <= kTopTenSize; ++row) {
      const int line = kTopTenFirstLine + row - 1;
      const auto score = ParseInt(std::string_view(lines[line]).substr(20, 6));
      if (score && *score > record.Score) continue;  // a blank score is below every result
      for (int below = kTopTenFirstLine + kTopTenSize - 1; below > line; --below) lines[below] = lines[below - 1];
      lines[line] = PadRight(record.Name, kPlayerNameLength) + IntField(record.Score, 6);
      entry = TopTenEntry{row, record.Score};
      break;
    }
    record.Score = 0;
  }
  const std::string recordLine = BuildPlayerRecord(record);
  // Compare the rating as stored (six decimals), as the other slots are.
  const auto stored = ParsePlayerRecord(recordLine);
  const double rating = stored ? stored->Rating : record.Rating;
  for (int slot = 1; slot <= kClubSlots; ++slot) {
    const auto slotRating = SlotRating(lines[slot]);
    // An empty or unreadable slot has no rating and is taken; when all five rate higher, the
    // record is not written at all.
    if (slotRating && *slotRating > rating) continue;
    // Slot 5's line falls off as the lines below shift down.
    for (int below = kClubSlots; below > slot; --below) lines[below] = lines[below - 1];
    lines[slot] = recordLine;
    break;
  }
  return entry;
}

TopTenLine TopTenAt(const ClubLines& lines, int row) {
  if (row < 1 || row > kTopTenSize) return {};
  const std::string& line = lines[kTopTenFirstLine + row - 1];
  return TopTenLine{line.substr(0, kPlayerNameLength), line.size() >= 26 ? line.substr(20, 6) : ""};
}

}  // namespace corvane
