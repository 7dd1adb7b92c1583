// The club files "Vesk.clb" (games against the computer) and "Vesk.net" (network games):
// 17 fixed-width lines in code page 1251 with CR LF, guarded by three check sums.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

constexpr int kClubLines = 17;
constexpr int kClubSlots = 5;
constexpr int kTopTenFirstLine = 6;  // lines 6..15
constexpr int kTopTenSize = 10;
constexpr int kClubRecordLength = 59;
constexpr int kTopTenLineLength = 26;
constexpr int kClubMarkLineLength = 28;
constexpr int kPasswordLength = 5;
constexpr int kPlayerNameLength = 20;
constexpr int kGameNumber = 45;
constexpr char kGameMarkByte = static_cast<char>(100 + kGameNumber);

// Lines 1..17 without line ends; index 0 unused.
using ClubLines = std::array<std::string, kClubLines + 1>;

// One player of the club (lines 1..5).
struct PlayerRecord {
  std::string Name;  // code page 1251, trailing blanks kept as stored (20 characters)
  double Rating = 0.0;
  int KonCount = 0;      // lifetime hands
  int Score = 0;         // score of the current cycle
  std::string Password;  // up to five characters, padded with blanks to five
};

enum class ClubFileState { Ok, Missing, Incorrect };

struct ClubCheck {
  ClubFileState state = ClubFileState::Missing;
  ClubLines lines{};
};

// Lines 1..16 of a file that passes: 17 lines of the right lengths, the game mark, matching sums.
ClubCheck CheckClubFile(std::string_view bytes);

// The file's bytes with the check line's sums recomputed (columns 11..28 of line 17).
std::string BuildClubFile(ClubLines lines);

// The three sums over the first 583 characters of lines 1..16, as 18 digits.
std::string ClubSums(const ClubLines& lines);

// A fresh club: five empty slots, an empty top ten, the game mark and the check line.
ClubLines NewClubLines();

bool IsEmptySlotLine(std::string_view line);
std::string EmptySlotLine();
std::string EmptyTopTenLine();

// Record line of 59 characters; numbers too wide for their columns are held at the column's limit.
std::string BuildPlayerRecord(const PlayerRecord& record);
// Nothing for an empty slot or a line that is not a record.
std::optional<PlayerRecord> ParsePlayerRecord(std::string_view line);

// Each password character as three digits of its code plus 234, padded with blanks to five.
std::string EncodePassword(std::string_view password);
std::string DecodePassword(std::string_view field);

// Slot 1..5 loses its line; the lines below move up and line 5 becomes an empty slot.
// Any other slot (a new player, the account player) leaves the file as it is.
void RemoveRecord(ClubLines& lines, int slot);

// The slot (1..5) that holds `record` (name, password, hand count, score and rating as stored),
// 0 when none does: a record played under slot 8 is found again by what it holds.
int FindRecordSlot(const ClubLines& lines, const PlayerRecord& record);

struct TopTenEntry {
  int place = 0;  // 1..10, 0 when the cycle did not enter the top ten
  int score = 0;
};

// Puts the record among lines 1..5 by rating, a tie placed above. A record that completed a
// cycle first enters the top ten with its score and is then kept with score 0.
TopTenEntry InsertRecord(ClubLines& lines, PlayerRecord record, bool completedCycle);

// The language mark (column 1 of the check line) and the installation label (columns 7..9).
inline bool ClubAsksForRussian(const ClubLines& lines) {
  return !lines[kClubLines].empty() && lines[kClubLines][0] == '1';
}
inline std::string ClubInstallationLabel(const ClubLines& lines) { return lines[kClubLines].substr(6, 3); }

// Top-ten line r (1..10): name and score text as stored.
struct TopTenLine {
  std::string Name;
  std::string Score;
};
TopTenLine TopTenAt(const ClubLines& lines, int row);

}  // namespace corvane
