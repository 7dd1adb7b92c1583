/*
 * Turns cards, rows, boards and turns into spoken sentences in a given language through the word
 * table. Each function picks word IDs from fixed arrays by rank, suit, row or seat and fills the
 * translated template's placeholders. Out-of-range input gives an empty string.
 */
#include "table/table_speech.h"

#include <array>

#include "words/word_qt.h"

namespace corvane {
namespace {

// Ordered from six to ace, so rank r reads entry r - 1; the table columns use the same order,
// which lets RowSpeech pass a column as a rank.
constexpr std::array<WordId, kRanks> kRankWords = {WordId::SpeakSix,   WordId::SpeakSeven, WordId::SpeakEight,
                                                   WordId::SpeakNine,  WordId::SpeakTen,   WordId::SpeakJack,
                                                   WordId::SpeakQueen, WordId::SpeakKing,  WordId::SpeakAce};
// Suit 1 is hearts and suit 4 is spades, in the same order as the row words below.
constexpr std::array<WordId, kSuits> kOfSuitWords = {WordId::SpeakOfHearts, WordId::SpeakOfDiamonds,
                                                     WordId::SpeakOfClubs, WordId::SpeakOfSpades};
constexpr std::array<WordId, kSuits> kRowWords = {WordId::SpeakHeartsRow, WordId::SpeakDiamondsRow,
                                                  WordId::SpeakClubsRow, WordId::SpeakSpadesRow};
constexpr std::array<WordId, kSeatCount> kSeatWords = {WordId::SpeakWest, WordId::SpeakEast, WordId::SpeakSouth};

QString RankSpeech(int rank, int language) {
  return rank >= 1 && rank <= kRanks ? Tr(kRankWords[static_cast<std::size_t>(rank - 1)], language) : QString();
}

}  // namespace

QString CardSpeech(CardCode code, int language) {
  // Non-cards give an empty string; otherwise the rank word and the suit phrase fill the
  // template's two lowest placeholders.
  if (!IsCard(code)) return QString();
  return Tr(WordId::SpeakCard, language)
      .arg(RankSpeech(CardRank(code), language),
           Tr(kOfSuitWords[static_cast<std::size_t>(CardSuit(code) - 1)], language));
}

QString SeatSpeech(int seat, int language) {
  return seat >= 1 && seat <= kSeatCount ? Tr(kSeatWords[static_cast<std::size_t>(seat - 1)], language) : QString();
}

QString HandCardSpeech(CardCode code, bool playable, int language) {
  const QString name = CardSpeech(code, language);
  // A playable card gets the playable word appended after a comma.
  return playable ? name + QStringLiteral(", ") + Tr(WordId::SpeakPlayable, language) : name;
}

QString RowSpeech(const TableGrid& table, int row, int language) {
  if (row < 1 || row > kTableRows) return QString();
  // A row is one unbroken run through its nine: its lowest and highest card say it all.
  int low = 0, high = 0;
  for (int column = 1; column <= kTableColumns; ++column) {
    if (!IsCard(table[row][column])) continue;
    if (low == 0) low = column;
    high = column;
  }
  QString cards;
  if (low == 0) {
    cards = Tr(WordId::SpeakEmpty, language);
  } else if (low == high) {
    cards = RankSpeech(low, language);
  } else {
    cards = Tr(WordId::SpeakRowRange, language).arg(RankSpeech(low, language), RankSpeech(high, language));
  }
  return Tr(kRowWords[static_cast<std::size_t>(row - 1)], language) + QStringLiteral(": ") + cards;
}

QString BoardSpeech(const HandState& state, int seat, int language) {
  if (seat < 1 || seat > kSeatCount) return QString();
  return SeatSpeech(seat, language) + QStringLiteral(": ") + Tr(WordId::Score, language) + QLatin1Char(' ') +
         QString::number(state.Score[seat]);
}

QString PotSpeech(const HandState& state, int language) {
  return Tr(WordId::Bank, language) + QStringLiteral(": ") + QString::number(state.Bank);
}

QString TurnSpeech(const HandState& state, int language) {
  // Silent between hands and whenever the turn is not a valid seat.
  if (!state.HandActive || state.Turn < 1 || state.Turn > kSeatCount) return QString();
  return Tr(WordId::SpeakToMove, language).arg(SeatSpeech(state.Turn, language));
}

QString LaySpeech(int seat, CardCode code, int language) {
  return Tr(WordId::SpeakLays, language).arg(SeatSpeech(seat, language), CardSpeech(code, language));
}

QString PassSpeech(int seat, int language) { return Tr(WordId::SpeakPasses, language).arg(SeatSpeech(seat, language)); }

}  // namespace corvane
