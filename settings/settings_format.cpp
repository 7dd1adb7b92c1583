/*
 * Converts between the Settings record and the settings file's fixed layout of section header
 * lines, each followed by its values. ParseSettings splits the bytes and decodes the switch, card,
 * deck and hint lines. It then hands the rest to ReadChain, whose result marks the read complete.
 * BuildSettings writes the lines in the same order, replacing values the reader would refuse with
 * defaults. On reading, a bad value either keeps its current field or takes a fixed fallback,
 * decided field by field.
 */
#include "settings/settings_format.h"

#include <climits>
#include <optional>
#include <vector>

#include "engine/fixed_text.h"
#include "online/country_code.h"

namespace corvane {
namespace {

constexpr char kSaveGifOn = '\xE8';   // Cyrillic "и" in code page 1251
constexpr char kSaveGifOff = '\xEB';  // Cyrillic "л"
// Length of the switch line; a position still holding '#' reads back as false, a default or a
// fallback.
constexpr std::size_t kSwitchCount = 20;
// Reading keeps at most this many characters of the top-ten name, and kCityLimit does the same for
// the city; writing does not cut them.
constexpr std::size_t kTopTenNameLimit = 12;
constexpr std::size_t kCityLimit = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number of a field with a known range; anything else keeps the field as it is.
void TakeNumber(std::string_view text, int low, int high, int& field) {
  // A failed parse and an out-of-range value both leave the field alone: TakeNumber("200", 50,
  // 150, scale) keeps the scale at 100.
  const std::optional<int> value = ParseStrictInt(text);
  if (value && *value >= low && *value <= high) field = *value;
}

void DecodeSwitches(std::string_view line, Settings& s) {
  // A position counts only when the line reaches it.
  const auto at = [&line](std::size_t i) { return i < line.size() ? line[i] : '\0'; };
  const auto has = [&line](std::size_t i) { return i < line.size(); };
  if (has(0)) {
    // "a".."k" would name languages 10..20, which this program does not have: English.
    const char c = at(0);
    s.Language = IsDigit(c) ? c - '0' : 0;
  }
  if (has(1)) {
    // Position 1 packs two switches: '0' both off, '2' sound only, '3' music only, anything else
    // both on, matching EncodeSwitches.
    switch (at(1)) {
      case '0':
        s.SoundOn = false;
        s.MusicOn = false;
        break;
      case '2':
        s.SoundOn = true;
        s.MusicOn = false;
        break;
      case '3':
        s.SoundOn = false;
        s.MusicOn = true;
        break;
      default:
        s.SoundOn = true;
        s.MusicOn = true;
        break;
    }
  }
  if (has(2)) s.GifAnimation = at(2) != '0';
  if (has(3)) s.FlyCards = at(3) != '0';
  if (has(4)) s.ClubTableMode = at(4) == '2' ? 2 : 1;
  if (has(5)) s.NetworkGame = at(5) == '1';
  if (has(6)) s.OwnCursor = at(6) != '0';
  // Here a bad digit takes a fixed value instead of keeping the field: '9' gives speed 4 at
  // position 7 and window size 1 at position 8.
  if (has(7)) s.FlightSpeed = at(7) >= '1' && at(7) <= '6' ? at(7) - '0' : 4;
  if (has(8)) s.WindowSize = at(8) >= '1' && at(8) <= '5' ? at(8) - '0' : 1;
  // These two store the letters 'R' and 'L' for true; '#' or any other character reads as false.
  if (has(9)) s.StartReported = at(9) == 'R';
  if (has(10)) s.LikeSent = at(10) == 'L';
  if (has(11)) s.RadioServerFirst = at(11) == '0';  // inverted: "0" means the server first
  // Unlike its neighbours, a title colour outside '1'..'7' keeps the current value.
  if (has(12) && at(12) >= '1' && at(12) <= '7') s.TitleColour = at(12) - '0';
  if (has(13)) s.NewButtons = at(13) == '1';
  if (has(14)) s.DialogDark = at(14) == '1';
  if (has(15)) s.DialogStyle = at(15) >= '1' && at(15) <= '3' ? at(15) - '0' : 2;
  if (has(16)) s.MenuDesign = at(16) == '1' ? 1 : 0;
  if (has(17)) s.TableDesign = at(17) == '1' ? 1 : 0;
  // Only '0' or '1' changes a touch switch; '#' or anything else keeps the default.
  if (has(18) && (at(18) == '0' || at(18) == '1')) s.TouchButtons = at(18) == '1';
  if (has(19) && (at(19) == '0' || at(19) == '1')) s.TouchCards = at(19) == '1';
}

std::string EncodeSwitches(const Settings& s) {
  std::string line(kSwitchCount, '#');
  if (s.Language >= 0 && s.Language <= 9) {
    line[0] = static_cast<char>('0' + s.Language);
  } else if (s.Language >= 10 && s.Language <= 20) {
    line[0] = static_cast<char>('a' + s.Language - 10);
  } else {
    line[0] = '0';
  }
  // Sound on with music off writes '2', which DecodeSwitches turns back into the same pair.
  line[1] = s.SoundOn ? (s.MusicOn ? '1' : '2') : (s.MusicOn ? '3' : '0');
  line[2] = s.GifAnimation ? '1' : '0';
  line[3] = s.FlyCards ? '1' : '0';
  line[4] = s.ClubTableMode == 2 ? '2' : '1';
  line[5] = s.NetworkGame ? '1' : '0';
  line[6] = s.OwnCursor ? '1' : '0';
  line[7] = s.FlightSpeed >= 1 && s.FlightSpeed <= 6 ? static_cast<char>('0' + s.FlightSpeed) : '4';
  // An out-of-range size writes '#', which DecodeSwitches reads as size 1.
  line[8] = s.WindowSize >= 1 && s.WindowSize <= 5 ? static_cast<char>('0' + s.WindowSize) : '#';
  line[9] = s.StartReported ? 'R' : '#';
  line[10] = s.LikeSent ? 'L' : '#';
  line[11] = s.RadioServerFirst ? '0' : '1';
  // The first digit of the number; a negative one has none and stays "#".
  if (s.TitleColour >= 0) line[12] = std::to_string(s.TitleColour)[0];
  line[13] = s.NewButtons ? '1' : '0';
  line[14] = s.DialogDark ? '1' : '0';
  line[15] = s.DialogStyle >= 1 && s.DialogStyle <= 3 ? static_cast<char>('0' + s.DialogStyle) : '1';
  line[16] = s.MenuDesign == 1 ? '1' : '0';
  line[17] = s.TableDesign == 1 ? '1' : '0';
  line[18] = s.TouchButtons ? '1' : '0';
  line[19] = s.TouchCards ? '1' : '0';
  return line;
}

// Two digits with a leading zero, or the fallback when the number has more or is negative.
std::string TwoDigits(int value, int fallback) {
  // TwoDigits(7, 0) gives "07", and TwoDigits(120, 2) gives "02"; the fallback must itself lie in
  // 0..99.
  if (value < 0 || value > 99) value = fallback;
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// The text as one line, or the fallback when the reader would refuse it there.
std::string LineOr(const std::string& text, std::size_t minLength, const std::string& fallback) {
  // Removing line feeds keeps the value on one line, so the file keeps its fixed line count;
  // callers pass the minimum lengths ReadChain demands, 2 for fonts and 1 for the rest.
  std::string line = WithoutLineFeeds(text);
  return line.size() >= minLength ? line : fallback;
}

// The reading of lines 8 to 35, in file order. Each line that must not be empty (or short)
// ends the reading when it is; false then.
bool ReadChain(const std::vector<std::string>& lines, Settings& s) {
  // line(n) counts the file's lines from 1, so line(10) is lines[9].
  const auto line = [&lines](int number) -> const std::string& { return lines[number - 1]; };

  std::string* const fonts[] = {&s.FontLarge, &s.FontSmall, &s.FontSpecial1, &s.FontSpecial2};
  for (int i = 0; i < 4; ++i) {
    // A font name shorter than two characters stops the reading, leaving this font and every later
    // field as they were.
    if (line(10 + i).size() < 2) return false;
    *fonts[i] = line(10 + i);
  }
  int* const scales[] = {&s.ScaleLarge, &s.ScaleSmall, &s.ScaleSpecial1, &s.ScaleSpecial2};
  for (int i = 0; i < 4; ++i) {
    // An empty scale stops the reading, while a present but invalid one only keeps its field.
    if (line(14 + i).empty()) return false;
    TakeNumber(line(14 + i), 50, 150, *scales[i]);
  }
  // The header lines line(18), line(21) and line(23) must be non-empty too, or the reading stops.
  if (line(18).empty() || line(19).empty()) return false;
  s.ServerAddress = line(19);
  if (line(20).empty()) return false;
  s.ServerPort = line(20);
  if (line(21).empty() || line(22).empty()) return false;
  const std::string& background = line(22);
  // The first two characters give the kind and the third gives the colour digit; each is checked
  // on its own, so a bad colour still lets the kind be taken.
  TakeNumber(std::string_view(background).substr(0, 2), 0, 10, s.BackgroundKind);
  if (background.size() >= 3 && background[2] >= '0' && background[2] <= '6') s.BackgroundColour = background[2] - '0';
  if (line(23).empty() || line(24).empty()) return false;
  s.PlayerName = line(24);

  // The world top-ten fields: an empty line keeps the default and the reading goes on.
  if (!line(26).empty()) s.TopTenAddress = line(26);
  if (!line(27).empty()) s.TopTenName = line(27).substr(0, kTopTenNameLimit);
  // Among the top-ten lines only the country code stops the reading, when its length is not five;
  // a five-character code that IsValidCountryCode rejects only keeps the default.
  if (line(28).size() != 5) return false;
  if (IsValidCountryCode(line(28))) s.CountryCode = line(28);
  if (!line(29).empty()) s.City = line(29).substr(0, kCityLimit);
  if (!line(30).empty()) s.Sex = line(30)[0] == 'W' ? 'W' : 'M';
  if (!line(31).empty()) s.StatAddress = line(31);
  // The last three values never stop the reading: any content but the single on marker turns
  // SaveGif off, and bad numbers keep their fields.
  s.SaveGif = line(33) == std::string(1, kSaveGifOn);
  TakeNumber(line(34), 1, 2, s.GifArea);
  TakeNumber(line(35), 10, 5000, s.GifDelay);
  return true;
}

}  // namespace

ParsedSettings ParseSettings(std::string_view bytes) {
  ParsedSettings parsed;
  const std::vector<std::string> lines = SplitLines(bytes, kSettingsLineCount);
  if (lines.size() < static_cast<std::size_t>(kSettingsLineCount)) return parsed;  // a short file sets nothing
  Settings& s = parsed.settings;

  DecodeSwitches(lines[1], s);
  // Any non-negative number is kept; the upper end of the range is not checked here.
  TakeNumber(lines[3], 0, INT_MAX, s.CardFaceSet);
  const std::string& decks = lines[5];
  // A deck line of two characters or fewer returns before the hint and ReadChain, so every later
  // field keeps its default.
  if (decks.size() <= 2) return parsed;
  const std::optional<int> backSet = ParseStrictInt(std::string_view(decks).substr(0, 2));
  // A back set this program does not know falls back to the classic backs.
  if (backSet) s.CardBackSet = *backSet >= 0 && *backSet <= 12 ? *backSet : 0;
  s.FixedCardBack = decks[2] == '1';
  // An empty hint line leaves the hint on; only a leading '0' turns it off.
  s.HintOption = lines[7].empty() || lines[7][0] != '0';

  // complete tells whether ReadChain got through every required line; the fields taken before a
  // stop are kept either way.
  parsed.complete = ReadChain(lines, s);
  return parsed;
}

std::string BuildSettings(const Settings& s) {
  // The defaults in d stand in for values the reader would refuse.
  const Settings d;  // the defaults
  std::vector<std::string> lines;
  lines.reserve(kSettingsLineCount);
  lines.push_back("<# General>");
  lines.push_back(EncodeSwitches(s));
  lines.push_back("<# Cards>");
  lines.push_back(std::to_string(s.CardFaceSet));
  lines.push_back("<# Decks>");
  // Back set 5 with a fixed back writes "051".
  lines.push_back(TwoDigits(s.CardBackSet, d.CardBackSet) + (s.FixedCardBack ? "1" : "0"));
  lines.push_back("<# Individual>");
  // The hint flag is followed by five '#' characters of padding.
  lines.push_back(std::string(s.HintOption ? "1" : "0") + "#####");
  lines.push_back("<# Fonts>");
  lines.push_back(LineOr(s.FontLarge, 2, d.FontLarge));
  lines.push_back(LineOr(s.FontSmall, 2, d.FontSmall));
  lines.push_back(LineOr(s.FontSpecial1, 2, d.FontSpecial1));
  lines.push_back(LineOr(s.FontSpecial2, 2, d.FontSpecial2));
  for (const int scale : {s.ScaleLarge, s.ScaleSmall, s.ScaleSpecial1, s.ScaleSpecial2}) {
    lines.push_back(std::to_string(scale));
  }
  lines.push_back("<# IP & Port>");
  lines.push_back(LineOr(s.ServerAddress, 1, d.ServerAddress));
  lines.push_back(LineOr(s.ServerPort, 1, d.ServerPort));
  lines.push_back("<# Background>");
  // One digit is written; a colour outside 0..9 writes the default instead.
  const int colour = s.BackgroundColour >= 0 && s.BackgroundColour <= 9 ? s.BackgroundColour : d.BackgroundColour;
  lines.push_back(TwoDigits(s.BackgroundKind, d.BackgroundKind) + static_cast<char>('0' + colour));
  lines.push_back("<# Name Of Player>");
  lines.push_back(LineOr(s.PlayerName, 1, d.PlayerName));
  lines.push_back("<# World Top Ten>");
  // The top-ten, city and statistics lines may be written empty; ReadChain then keeps their
  // defaults.
  lines.push_back(WithoutLineFeeds(s.TopTenAddress));
  lines.push_back(WithoutLineFeeds(s.TopTenName));
  // An invalid code is replaced by the default so that the reader never meets it.
  lines.push_back(IsValidCountryCode(s.CountryCode) ? s.CountryCode : d.CountryCode);
  lines.push_back(WithoutLineFeeds(s.City));
  lines.push_back(std::string(1, s.Sex == 'W' ? 'W' : 'M'));
  lines.push_back(WithoutLineFeeds(s.StatAddress));
  lines.push_back("<# Save Games as GIF>");
  lines.push_back(std::string(1, s.SaveGif ? kSaveGifOn : kSaveGifOff));
  lines.push_back(std::to_string(s.GifArea));
  lines.push_back(std::to_string(s.GifDelay));
  return JoinCrLf(lines);
}

}  // namespace corvane
