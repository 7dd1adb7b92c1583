#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "words/word_table.h"

namespace corvane {
namespace {

TEST(WordTable, LooksUpByLanguageWithEnglishForUnknownIndexes) {
  EXPECT_EQ(Text(WordId::NewPlayer, 0), "New Player");
  EXPECT_EQ(Text(WordId::NewPlayer, -1), "New Player");
  EXPECT_EQ(Text(WordId::NewPlayer, 10), "New Player");
  EXPECT_EQ(Text(static_cast<WordId>(kWordCount), 0), "");
}

TEST(WordTable, ClubHeadingsFollowModeAsABlock) {
  EXPECT_EQ(TextAt(WordId::Mode, 1, 0), " The members of club    Games    Score ");
  EXPECT_EQ(TextAt(WordId::Mode, 2, 0), " The members of club    Games   Rating ");
}

TEST(WordTable, MessagePairsKeepTheirLineBreaksAndQuotes) {
  const std::string message = std::string(Text(WordId::FileAttributesPrefix, 0)) + "Vesk.clb" +
                              std::string(Text(WordId::FileAttributesSuffix, 0));
  EXPECT_EQ(message, "The file \"Vesk.clb\" has incorrect attributes!\r\nThe work of the program will be incorrect!");
}

// A sentence around a file name is one word with "%1" where the name goes, so that each language
// may place the name and its own quotes and punctuation around it.
TEST(WordTable, FileSentencesHoldOnePlaceForTheFileName) {
  for (WordId word : {WordId::CantFindFileQuoted, WordId::IncorrectFileQuoted, WordId::FolderInUse}) {
    for (int l = 0; l < kLanguageCount; ++l) {
      const std::string_view text = Text(word, l);
      const size_t place = text.find("%1");
      ASSERT_NE(place, std::string_view::npos) << text;
      EXPECT_EQ(text.find('%', place + 1), std::string_view::npos) << text;
      EXPECT_EQ(text.find('%'), place) << text;
    }
  }
  const auto filled = [](WordId word, int language) {
    std::string text(Text(word, language));
    return text.replace(text.find("%1"), 2, "Vesk.clb");
  };
  EXPECT_EQ(filled(WordId::CantFindFileQuoted, 0), "Can`t find the file \"Vesk.clb\"!");
  EXPECT_EQ(filled(WordId::IncorrectFileQuoted, 0), "The incorrect file \"Vesk.clb\"!");
}

TEST(WordTable, LanguageCodesForPicturesAndVoices) {
  EXPECT_EQ(LanguageOf(8).pictureCode, "Eng");
  EXPECT_EQ(LanguageOf(8).voiceCode, "Jap");
  EXPECT_EQ(LanguageOf(8).flag, "FlagOJap");
  EXPECT_EQ(LanguageOf(9).pictureCode, "Eng");
  EXPECT_EQ(LanguageOf(1).pictureCode, "Rus");
  EXPECT_EQ(LanguageOf(42).name, "English");
}

// The code points of a UTF-8 text.
std::u32string CodePoints(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? c : c & (0xFF >> (length + 1));
    for (int k = 1; k < length && i + k < text.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out += code;
    i += length;
  }
  return out;
}

// Display columns of a text in a fixed-width font: East Asian wide characters take two.
int Columns(std::string_view text, std::vector<char32_t>* chars = nullptr) {
  int columns = 0;
  for (const char32_t code : CodePoints(text)) {
    const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                      (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                      (code >= 0xFF00 && code <= 0xFF60);
    columns += wide ? 2 : 1;
    if (chars) {
      chars->push_back(code);
      if (wide) chars->push_back(U'\0');  // the second half of a wide character
    }
  }
  return columns;
}

TEST(WordTable, EveryWordHasTenTextsUnlessItIsEmptyOnPurpose) {
  for (int w = 0; w < kWordCount; ++w) {
    for (int l = 0; l < kLanguageCount; ++l) {
      const auto word = static_cast<WordId>(w);
      if (IntentionallyEmpty(word, l)) {
        EXPECT_TRUE(Text(word, l).empty()) << "word " << w << " language " << l;
      } else {
        EXPECT_FALSE(Text(word, l).empty()) << "word " << w << " language " << l;
      }
    }
  }
}

TEST(WordTable, EveryLanguageIsTranslatedAndKeepsEnglishOnlyForAFewTerms) {
  for (int l = 1; l < kLanguageCount; ++l) {
    int english = 0;
    for (int w = 0; w < kWordCount; ++w) {
      const auto word = static_cast<WordId>(w);
      if (UsesEnglish(word, l)) {
        ++english;
        EXPECT_EQ(Text(word, l), Text(word, 0));
      }
    }
    EXPECT_LE(english * 10, kWordCount) << "language " << l << " keeps English in " << english << " words";
  }
}

TEST(WordTable, ClubHeadingsKeepTheirColumnsInEveryLanguage) {
  // Name column of 20, then the games word ending in column 28 and the score or rating word in 37
  // (counted from 0), with a space after each.
  for (int k = 1; k <= 2; ++k) {
    for (int l = 0; l < kLanguageCount; ++l) {
      std::vector<char32_t> chars;
      const std::string_view heading = TextAt(WordId::Mode, k, l);
      ASSERT_EQ(Columns(heading, &chars), 39) << heading;
      EXPECT_EQ(chars[0], U' ') << heading;
      EXPECT_EQ(chars[20], U' ') << heading;
      EXPECT_NE(chars[28], U' ') << heading;
      EXPECT_EQ(chars[29], U' ') << heading;
      EXPECT_NE(chars[37], U' ') << heading;
      EXPECT_EQ(chars[38], U' ') << heading;
    }
  }
  EXPECT_EQ(TextAt(WordId::Mode, 2, 1), " Члены клуба           Партии  Рейтинг ");
}

TEST(WordTable, TitleStaysTheSameAndTheBuildDateFollowsTheLanguage) {
  for (int l = 0; l < kLanguageCount; ++l) {
    EXPECT_EQ(Text(WordId::Title, l), "Corvane");
    EXPECT_EQ(Text(WordId::TitleUpper, l), "CORVANE");
    EXPECT_FALSE(UsesEnglish(WordId::Title, l) && l > 0) << "the title is written out in language " << l;
  }
  const std::vector<std::pair<int, std::string_view>> dates = {{0, "October 18, 2022"},
                                                               {1, "18 октября 2022 г."},
                                                               {2, "18. Oktober 2022"},
                                                               {5, "2022年10月18日"},
                                                               {9, "2022년 10월 18일"}};
  for (const auto& [language, date] : dates) EXPECT_EQ(Text(WordId::BuildDate, language), date);
}

TEST(WordTable, CalendarTextsAreBlocksInLanguageOrder) {
  struct Case {
    WordId base;
    int k;
    int language;
    std::string_view text;
  };
  const std::vector<Case> cases = {
      {WordId::MonthJanuary, 0, 0, "January"},
      {WordId::MonthJanuary, 11, 0, "December"},
      {WordId::MonthJanuary, 4, 1, "мая"},
      {WordId::MonthJanuary, 9, 7, "října"},
      {WordId::ZodiacAries, 0, 0, "Aries"},
      {WordId::ZodiacAries, 11, 0, "Pisces"},
      {WordId::ZodiacAries, 5, 2, "Jungfrau"},
      {WordId::ZodiacAries, 9, 5, "摩羯座"},
      {WordId::YearRat, 0, 0, "Year Of The Rat"},
      {WordId::YearRat, 11, 0, "Year Of The Pig"},
      {WordId::YearRat, 4, 1, "Год Дракона"},
      {WordId::YearRat, 9, 9, "닭의 해"},
      {WordId::ScopeEng, 0, 0, "Holiday UK"},
      {WordId::ScopeEng, 1, 0, "Russian Festival"},
      {WordId::ScopeEng, 5, 0, "Holiday United States"},
      {WordId::ScopeEng, 7, 0, "Catholic feast"},
      {WordId::AnniversarySuffix, 0, 0, "-th anniversary"},
      {WordId::AnniversarySuffix, 0, 1, "-я годовщина"},
      {WordId::AnniversarySuffix, 0, 2, ". Jahrestag"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextAt(c.base, c.k, c.language), c.text) << c.text;
  // The blocks follow one another without gaps: 12 months, 12 signs, 12 years, 8 scopes.
  EXPECT_EQ(static_cast<int>(WordId::ZodiacAries) - static_cast<int>(WordId::MonthJanuary), 12);
  EXPECT_EQ(static_cast<int>(WordId::YearRat) - static_cast<int>(WordId::ZodiacAries), 12);
  EXPECT_EQ(static_cast<int>(WordId::ScopeEng) - static_cast<int>(WordId::YearRat), 12);
  EXPECT_EQ(static_cast<int>(WordId::AnniversarySuffix) - static_cast<int>(WordId::ScopeEng), 8);
}

TEST(WordTable, DocumentedEnglishStandIns) {
  EXPECT_TRUE(UsesEnglish(WordId::LeaveToMenu, 7));
  EXPECT_EQ(Text(WordId::LeaveToMenu, 7), "You want to leave in the main menu?");
  EXPECT_TRUE(UsesEnglish(WordId::Speed, 2));
  EXPECT_FALSE(UsesEnglish(WordId::Speed, 1));
  EXPECT_EQ(TextAt(WordId::Mode, 1, 1), Text(WordId::ClubHeadingScore, 1));
}

// One thing, one term: each language names the pot and a hand (one deal) the same way wherever
// they appear, so that the counter, the buttons, the club and the counting window agree.
TEST(WordTable, ThePotAndTheHandHaveOneTermPerLanguage) {
  using Terms = std::array<std::string_view, kLanguageCount>;
  // The counter on the table shows the pot word alone.
  const Terms pot = {"Bank", "Банк", "Pott", "Pot", "Bote", "奖池", "Piatto", "Bank", "ポット", "판돈"};
  for (int l = 0; l < kLanguageCount; ++l) EXPECT_EQ(Text(WordId::Bank, l), pot[l]) << "language " << l;

  // Every text that names a hand contains that language's word for it (English keeps "round"
  // in the counting window, as it always read).
  struct Row {
    WordId word;
    Terms term;
  };
  const std::vector<Row> hand = {
      {WordId::Game, {"Game", "Партия", "Spiel", "Partie", "Partida", "局", "Partita", "Hra", "対局", "게임"}},
      {WordId::NextGame, {"game", "партия", "Spiel", "Partie", "partida", "局", "Partita", "hra", "対局", "게임"}},
      {WordId::TotalOfGame, {"game", "партии", "Spiel", "partie", "partida", "局", "partita", "hru", "対局", "게임"}},
      {WordId::ClubHeadingScore,
       {"Games", "Партии", "Spiele", "Parties", "Partidas", "局数", "Partite", "Hry", "対局数", "게임 수"}},
      {WordId::ClubHeadingRating,
       {"Games", "Партии", "Spiele", "Parties", "Partidas", "局数", "Partite", "Hry", "対局数", "게임 수"}},
      {WordId::HistoryColumnGames,
       {"Games", "Партии", "Spiele", "Parties", "Partidas", "局数", "Partite", "Hry", "対局数", "게임 수"}},
      {WordId::CountKonAll,
       {"game", "партий", "Spiele", "parties", "partidas", "局数", "partite", "her", "対局数", "게임 수"}},
      {WordId::CountKonCur,
       {"round", "Партия", "Spiel ", "Partie", "Partida", "局数", "Partita", "Hra", "対局数", "게임 수"}},
  };
  for (const Row& row : hand) {
    for (int l = 0; l < kLanguageCount; ++l) {
      EXPECT_NE(Text(row.word, l).find(row.term[l]), std::string_view::npos)
          << "\"" << Text(row.word, l) << "\" lacks \"" << row.term[l] << "\" (language " << l << ")";
    }
  }
}

TEST(WordTable, ALanguageNamesOneThingAlikeInEveryWordThatShowsIt) {
  struct Row {
    int language;
    std::string_view term;
    std::vector<WordId> words;
  };
  const std::vector<Row> rows = {
      {2, "Blätter", {WordId::OptTabDecks}},
      {2, "latt", {WordId::OptModification, WordId::OptChangeDecks}},
      {2, "lub", {WordId::EliteClub, WordId::AboutCredit2, WordId::ClubHeadingScore}},
      {3, "10", {WordId::TopTen, WordId::InTopTen, WordId::NotInTopTen}},
      {6, "uida", {WordId::Help, WordId::HelpNotTranslated, WordId::AboutMoreInHelp}},
      {5, "总得分", {WordId::GeneralScore, WordId::CountScoAll}},
  };
  for (const Row& row : rows) {
    for (WordId word : row.words) {
      EXPECT_NE(Text(word, row.language).find(row.term), std::string_view::npos)
          << "\"" << Text(word, row.language) << "\" lacks \"" << row.term << "\"";
    }
  }
  // German writes "Club" like "Clubmitglieder", never "Klub".
  for (WordId word : {WordId::EliteClub, WordId::AboutCredit2})
    EXPECT_EQ(Text(word, 2).find("klub"), std::string_view::npos);
  // The regret at the end of a game is not the apology of an error message.
  const auto words = [](WordId word, int language) {
    std::u32string letters;
    for (const char32_t c : CodePoints(Text(word, language))) {
      if (std::u32string_view(U" .!?¡¿…。！、").find(c) == std::u32string_view::npos) letters += c;
    }
    return letters;
  };
  for (int l = 0; l < kLanguageCount; ++l) {
    EXPECT_NE(words(WordId::Regrets, l), words(WordId::Excuse, l)) << Text(WordId::Regrets, l);
  }
}

// The punctuation of each language as its readers expect it, over every translated text.
TEST(WordTable, EachLanguageKeepsItsOwnPunctuation) {
  constexpr char32_t kNoBreak = U'\u00A0';
  for (int w = 0; w < kWordCount; ++w) {
    const auto word = static_cast<WordId>(w);
    // French: a no-break space before ! ? : and inside « », and no straight quotes.
    if (!UsesEnglish(word, 3)) {
      const std::u32string text = CodePoints(Text(word, 3));
      for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'!' || c == U'?' || c == U':' || c == U'»') {
          const bool spaced =
              i > 0 && (text[i - 1] == kNoBreak || (c != U'»' && (text[i - 1] == U'!' || text[i - 1] == U'?')));
          EXPECT_TRUE(spaced) << "French word " << w << ": \"" << Text(word, 3) << "\" at " << i;
        }
        if (c == U'«') {
          EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == kNoBreak) << Text(word, 3);
        }
        EXPECT_NE(c, U'"') << "French word " << w << ": " << Text(word, 3);
      }
    }
    // Spanish: every closing ! and ? has its opening ¡ and ¿.
    if (!UsesEnglish(word, 4)) {
      const std::u32string text = CodePoints(Text(word, 4));
      const auto count = [&text](char32_t c) { return std::count(text.begin(), text.end(), c); };
      EXPECT_EQ(count(U'¡'), count(U'!')) << "Spanish word " << w << ": " << Text(word, 4);
      EXPECT_EQ(count(U'¿'), count(U'?')) << "Spanish word " << w << ": " << Text(word, 4);
    }
    // Chinese: full-width punctuation and the six-dot ellipsis; Japanese labels end in "：".
    if (!UsesEnglish(word, 5)) {
      const std::string_view text = Text(word, 5);
      EXPECT_EQ(text.find_first_of(",:;!?()\""), std::string_view::npos) << "Chinese word " << w << ": " << text;
      EXPECT_EQ(text.find("..."), std::string_view::npos) << "Chinese word " << w << ": " << text;
    }
    if (!UsesEnglish(word, 8)) {
      EXPECT_EQ(Text(word, 8).find(':'), std::string_view::npos) << "Japanese word " << w << ": " << Text(word, 8);
    }
  }
}

// Each language is listed by its own name for itself. German, Japanese and Korean were once listed
// as "Deutsche" (an adjective form), "日本" (the country) and "한국인" (a Korean person); the names
// of the languages are "Deutsch", "日本語" and "한국어".
TEST(WordTable, LanguageListNamesAndFlags) {
  const std::vector<std::pair<std::string_view, std::string_view>> list = {
      {"English", "FlagOEng"}, {"Русский", "FlagORus"}, {"Deutsch", "FlagODeu"},  {"Français", "FlagOFra"},
      {"Español", "FlagOSpa"}, {"中文", "FlagOChi"},    {"Italiano", "FlagOIta"}, {"Čeština", "FlagOCze"},
      {"日本語", "FlagOJap"},  {"한국어", "FlagOKor"}};
  for (int l = 0; l < kLanguageCount; ++l) {
    EXPECT_EQ(LanguageOf(l).name, list[l].first);
    EXPECT_EQ(LanguageOf(l).flag, list[l].second);
  }
  EXPECT_EQ(LanguageOf(9).voiceCode, "Kor");
  EXPECT_EQ(LanguageOf(5).pictureCode, "Chi");
}

}  // namespace
}  // namespace corvane
