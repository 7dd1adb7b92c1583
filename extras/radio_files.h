// The radio's files: the station list ("ZelRadio.rad" or its downloaded copy "ZelRadio.ser") and
// the radio settings "ZelRadio.ini". Plain C++ over the files' code page 1251 bytes; the texts
// come out as UTF-8. Readers never fail: what cannot be read is left out or keeps its default.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

inline constexpr std::string_view kStationListFile = "ZelRadio.rad";
inline constexpr std::string_view kStationListCopy = "ZelRadio.ser";
inline constexpr std::string_view kRadioSettingsFile = "ZelRadio.ini";
inline constexpr std::string_view kStationListPath = "/downloads/progr/cards/ZelRadio.rad";
inline constexpr std::string_view kUnknownStationLogo = "RRADIO_LOGO_RADIOUN";

inline constexpr int kRadioCountries = 28;
struct RadioCountry {
  std::string_view code;  // as the station list writes it
  std::string_view name;  // shown in this form in every language
  std::string_view flag;  // two-letter flag picture code
};
const std::array<RadioCountry, kRadioCountries>& RadioCountries();

struct Station {
  std::string countryCode;  // characters 1-3
  std::string key;          // characters 5-11
  std::string name;
  std::string countryName;
  std::string streamUrl;
  std::string logo;
  bool operator==(const Station&) const = default;
};

// Every station line of the list, in file order. Comment lines ("#" first) are skipped, and so
// are lines too short to hold a country code and a seven-character key between "#" signs or
// without a station name; missing fields after the name are empty.
std::vector<Station> ParseStationList(std::string_view bytes);
// The stations of one country (index 0..27), in list order.
std::vector<Station> StationsOf(const std::vector<Station>& list, int countryIndex);

struct RadioSettings {
  std::string StationName = "Авторадио Moscow";
  std::string StreamUrl = "http://ic7.101.ru:8000/v3_1";
  std::string StationCountry = "Russian Federation";
  std::string StationLogo = "RRADIO_LOGO_AVTORADIO";
  bool RadioOn = false;
  int Volume = 30;       // 0..100 in steps of ten
  int CountryIndex = 0;  // 0..27
  bool operator==(const RadioSettings&) const = default;
};

// The seven lines in order; a missing or unreadable line keeps its default, and a station whose
// four texts are not all there keeps the default station.
RadioSettings ParseRadioSettings(std::string_view bytes);
// The seven lines with CR LF; a station with an empty text is written as the default station.
std::string BuildRadioSettings(const RadioSettings& settings);

// The volume buttons: plus and minus ten within 0..100.
int VolumeUp(int volume);
int VolumeDown(int volume);
// "RRADIO_VOLUME" + "00" for 0, "01" for 1..10 ... "10" for 91..100.
std::string VolumePictureName(int volume);

}  // namespace corvane
