/*
 * Reads and writes the radio's text files: the station list, split by fixed positions and "#" into
 * Station records, and the seven-line settings file. Both files are kept in the CP1251 code page
 * and converted to and from UTF-8 here. Parsing is lenient: bad list lines are skipped and bad
 * settings fall back to the defaults of RadioSettings. Writing clamps the numbers back into range.
 * The country table links the index stored in the settings to the code each station carries.
 */
#include "extras/radio_files.h"

#include <algorithm>
#include <charconv>

#include "engine/codepage.h"

namespace corvane {
namespace {

// The position in this table is the CountryIndex of the settings; StationsOf matches a station's
// three-character countryCode against the first column.
constexpr std::array<RadioCountry, kRadioCountries> kCountries = {{
    {"RUS", "Russian Federation", "ru"},
    {"UA0", "Ukraine", "ua"},
    {"BEL", "Belarus", "by"},
    {"MOL", "Moldova", "md"},
    {"EST", "Estonia", "ee"},
    {"LAT", "Latvia", "lv"},
    {"LIT", "Lithuania", "lt"},
    {"ARM", "Armenia", "am"},
    {"GEO", "Georgia", "ge"},
    {"AZE", "Azerbaijan", "az"},
    {"KZ0", "Kazakhstan", "kz"},
    {"UZ0", "Uzbekistan", "uz"},
    {"USA", "USA", "us"},
    {"CAN", "Canada", "ca"},
    {"UK0", "United Kingdom", "gb"},
    {"AUS", "Australia", "au"},
    {"DE0", "Deutschland", "de"},
    {"FRA", "France", "fr"},
    {"ITA", "Italy", "it"},
    {"NED", "Netherlands", "nl"},
    {"SWE", "Sweden", "se"},
    {"CZ0", "Czech Republic", "cz"},
    {"ESP", "Spain", "es"},
    {"BRA", "Brazil", "br"},
    {"IND", "India", "in"},
    {"CHI", "China", "cn"},
    {"JAP", "Japan", "jp"},
    {"SK0", "South Korea", "kr"},
}};

// The lines of a text file, without their line ends.
std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  // A final newline adds no empty line, because the loop stops once the bytes are used up; both
  // "\r\n" and "\n" line ends work.
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

// Text that does not convert gives an empty string. A list line whose name fails to convert is
// therefore dropped, and a saved station with such a text falls back to the default.
std::string Utf8(std::string_view cp1251) { return Cp1251ToUtf8(cp1251).value_or(std::string()); }

bool Number(std::string_view text, int& value) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  int n = 0;
  // Blanks and tabs around the digits are allowed, but the rest must be one whole number. "7x" or
  // an empty field fails and leaves value untouched.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  value = n;
  return true;
}

// A station with any text missing cannot be played or shown: it is the default station then.
bool StationComplete(const RadioSettings& s) {
  return !s.StationName.empty() && !s.StreamUrl.empty() && !s.StationCountry.empty() && !s.StationLogo.empty();
}

void TakeDefaultStation(RadioSettings& s) {
  const RadioSettings defaults;
  s.StationName = defaults.StationName;
  s.StreamUrl = defaults.StreamUrl;
  s.StationCountry = defaults.StationCountry;
  s.StationLogo = defaults.StationLogo;
}

}  // namespace

const std::array<RadioCountry, kRadioCountries>& RadioCountries() { return kCountries; }

std::vector<Station> ParseStationList(std::string_view bytes) {
  std::vector<Station> stations;
  for (std::string_view line : Lines(bytes)) {
    if (line.empty() || line[0] == '#') continue;
    // The key is read by position: the second "#" must be character 12.
    if (line.size() < 12 || line[3] != '#' || line[11] != '#') continue;
    Station station;
    station.countryCode = std::string(line.substr(0, 3));
    station.key = std::string(line.substr(4, 7));
    std::string_view rest = line.substr(12);
    std::array<std::string, 4> fields;
    // Up to four "#"-separated fields follow. Missing ones stay empty, and text after a fourth "#"
    // is ignored.
    for (std::string& field : fields) {
      const size_t end = rest.find('#');
      field = Utf8(rest.substr(0, end));
      if (end == std::string_view::npos) {
        rest = {};
        break;
      }
      rest.remove_prefix(end + 1);
    }
    // A line without a name yields no station, though an empty stream address or logo is kept.
    if (fields[0].empty()) continue;
    station.name = std::move(fields[0]);
    station.countryName = std::move(fields[1]);
    station.streamUrl = std::move(fields[2]);
    station.logo = std::move(fields[3]);
    stations.push_back(std::move(station));
  }
  return stations;
}

std::vector<Station> StationsOf(const std::vector<Station>& list, int countryIndex) {
  std::vector<Station> out;
  if (countryIndex < 0 || countryIndex >= kRadioCountries) return out;
  const std::string_view code = kCountries[static_cast<size_t>(countryIndex)].code;
  std::copy_if(list.begin(), list.end(), std::back_inserter(out),
               [code](const Station& s) { return s.countryCode == code; });
  return out;
}

RadioSettings ParseRadioSettings(std::string_view bytes) {
  RadioSettings s;
  const std::vector<std::string_view> lines = Lines(bytes);
  // Missing lines read as empty, so a short file still gives a full set of settings with defaults.
  auto line = [&lines](size_t k) { return k < lines.size() ? lines[k] : std::string_view(); };
  s.StationName = Utf8(line(0));
  // The stream address is kept as raw bytes, not converted like the texts.
  s.StreamUrl = std::string(line(1));
  s.StationCountry = Utf8(line(2));
  s.StationLogo = Utf8(line(3));
  // If any of the four station texts is empty, all four are replaced by the default station, so a
  // saved station is never mixed with default texts.
  if (!StationComplete(s)) TakeDefaultStation(s);
  s.RadioOn = line(4) == "1";
  int n = 0;
  // Unreadable or out-of-range numbers keep the defaults; a volume of 150 is one example.
  if (Number(line(5), n) && n >= 0 && n <= 100) s.Volume = n;
  if (Number(line(6), n) && n >= 0 && n < kRadioCountries) s.CountryIndex = n;
  return s;
}

std::string BuildRadioSettings(const RadioSettings& settings) {
  RadioSettings s = settings;
  if (!StationComplete(s)) TakeDefaultStation(s);
  // Text with no CP1251 form is written as "?".
  auto cp1251 = [](const std::string& utf8) { return Utf8ToCp1251(utf8).value_or(std::string("?")); };
  std::string out;
  for (const std::string& text : {cp1251(s.StationName), s.StreamUrl, cp1251(s.StationCountry), cp1251(s.StationLogo),
                                  std::string(s.RadioOn ? "1" : "0"), std::to_string(std::clamp(s.Volume, 0, 100)),
                                  std::to_string(std::clamp(s.CountryIndex, 0, kRadioCountries - 1))}) {
    out += text;
    out += "\r\n";
  }
  return out;
}

// For example, 95 goes up to 100, and a value already at or above 100 stays 100.
int VolumeUp(int volume) { return volume < 100 ? std::min(100, volume + 10) : 100; }
// For example, 5 goes down to 0, and a value at or below 0 gives 0.
int VolumeDown(int volume) { return volume > 0 ? std::max(0, volume - 10) : 0; }

std::string VolumePictureName(int volume) {
  // The level rounds up to the next tenth: 0 gives "RRADIO_VOLUME00", 35 gives "RRADIO_VOLUME04",
  // and 91 to 100 give "RRADIO_VOLUME10".
  const int level = (std::clamp(volume, 0, 100) + 9) / 10;
  return std::string("RRADIO_VOLUME") + (level < 10 ? "0" : "") + std::to_string(level);
}

}  // namespace corvane
