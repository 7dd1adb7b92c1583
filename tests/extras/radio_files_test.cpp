/*
 * Exercises the radio's text formats in code page 1251: the '#'-separated station list and the
 * country table it is filtered by, the seven-line settings file read and written back, and the
 * volume steps with their scale pictures. Inputs are written as UTF-8 literals and converted with
 * Cp, so each parser sees the bytes a file on disk would hold. Parsed settings are compared field
 * by field or whole against RadioSettings defaults, and building is checked by parsing its output
 * again.
 */
#include "extras/radio_files.h"

#include <gtest/gtest.h>

#include "engine/codepage.h"

namespace corvane {
namespace {

// Converts a UTF-8 literal to code page 1251 and takes the result with value(), so every literal
// here must be representable in that code page.
std::string Cp(const std::string& utf8) { return Utf8ToCp1251(utf8).value(); }

TEST(StationList, StationLinesCommentsShortLinesAndMissingFields) {
  // Ten lines, of which the expectations keep four: the header and the commented-out station
  // starting with '#', the empty line, the two-field line, the line keyed KEY and the line with an
  // empty name are dropped. A line with no logo field, one ending in a bare LF, one with an extra
  // seventh field, and one with no final line end are still read.
  const std::string list =
      Cp("# Radio stations\r\n"
         "RUS#AVTORAD#Авторадио Moscow#Russian Federation#http://a.example/avto#RRADIO_LOGO_AVTORADIO\r\n"
         "#RUS#COMMENT#Not a station#Russian Federation#http://x#RRADIO_LOGO_X\r\n"
         "\r\n"
         "RUS#SHORT\r\n"
         "RUS#KEY#Short key#Russian Federation#http://b.example#LOGO\r\n"
         "USA#JAZZ001#Jazz One#USA#http://c.example/jazz\n"
         "USA#NONAME0##USA#http://d.example#LOGO\r\n"
         "UK0#TALK001#Talk#United Kingdom#http://e.example#RRADIO_LOGO_TALK#trailing note\r\n"
         "RUS#DIGITS1#Radio 7#Russian Federation#http://f.example#RRADIO_LOGO_7");
  const std::vector<Station> stations = ParseStationList(list);
  const std::vector<Station> expected = {
      {"RUS", "AVTORAD", "Авторадио Moscow", "Russian Federation", "http://a.example/avto", "RRADIO_LOGO_AVTORADIO"},
      {"USA", "JAZZ001", "Jazz One", "USA", "http://c.example/jazz", ""},
      {"UK0", "TALK001", "Talk", "United Kingdom", "http://e.example", "RRADIO_LOGO_TALK"},
      {"RUS", "DIGITS1", "Radio 7", "Russian Federation", "http://f.example", "RRADIO_LOGO_7"},
  };
  EXPECT_EQ(stations, expected);
  // StationsOf picks stations by country index into RadioCountries and keeps list order: index 0
  // is RUS, so it yields AVTORAD then DIGITS1; 12 yields the one USA station and 14 the UK0 one.
  EXPECT_EQ(StationsOf(stations, 0).size(), 2u);
  EXPECT_EQ(StationsOf(stations, 0)[1].key, "DIGITS1");
  EXPECT_EQ(StationsOf(stations, 12).size(), 1u);
  EXPECT_EQ(StationsOf(stations, 14)[0].name, "Talk");
  EXPECT_TRUE(StationsOf(stations, 27).empty());  // a country without stations
  EXPECT_TRUE(StationsOf(stations, 28).empty());
  EXPECT_TRUE(ParseStationList("").empty());
}

TEST(StationList, TheCountriesInListOrder) {
  const auto& countries = RadioCountries();
  EXPECT_EQ(countries[0].code, "RUS");
  EXPECT_EQ(countries[14].name, "United Kingdom");
  EXPECT_EQ(countries[16].code, "DE0");
  EXPECT_EQ(countries[27].name, "South Korea");
  for (const RadioCountry& c : countries) EXPECT_EQ(c.code.size(), 3u);
}

TEST(RadioSettingsFile, SevenLinesReadAndWrittenBack) {
  const std::string file =
      Cp("Джаз FM\r\nhttp://jazz.example/stream\r\nRussian Federation\r\nRRADIO_LOGO_JAZZ\r\n1\r\n70\r\n12\r\n");
  const RadioSettings s = ParseRadioSettings(file);
  EXPECT_EQ(s.StationName, "Джаз FM");
  EXPECT_EQ(s.StreamUrl, "http://jazz.example/stream");
  EXPECT_EQ(s.StationCountry, "Russian Federation");
  EXPECT_EQ(s.StationLogo, "RRADIO_LOGO_JAZZ");
  EXPECT_TRUE(s.RadioOn);
  EXPECT_EQ(s.Volume, 70);
  EXPECT_EQ(s.CountryIndex, 12);
  // Building writes the fields back in the same order with CRLF after each, so the bytes match the
  // input exactly.
  EXPECT_EQ(BuildRadioSettings(s), file);
}

TEST(RadioSettingsFile, WhatCannotBeReadKeepsItsDefault) {
  const RadioSettings defaults;
  struct Case {
    const char* what;
    std::string file;
    RadioSettings expected;
  };
  RadioSettings onAt30 = defaults;
  onAt30.RadioOn = true;
  RadioSettings named = defaults;
  named.StationName = "Jazz";
  named.StreamUrl = "http://j";
  named.StationCountry = "USA";
  named.StationLogo = "L";
  RadioSettings namedOff = named;
  RadioSettings namedVolume = named;
  namedVolume.Volume = 100;
  // A field keeps its value only when it parses. An on flag other than 1, a volume outside 0..100
  // and a country index of 28 leave the defaults. An empty logo line brings back the default
  // station while the on flag after it is still read.
  const Case cases[] = {
      {"empty file", "", defaults},
      {"station only", "Jazz\r\nhttp://j\r\nUSA\r\nL\r\n", namedOff},
      {"missing logo: the default station", "Jazz\r\nhttp://j\r\nUSA\r\n\r\n1\r\n", onAt30},
      {"on is exactly 1", "Jazz\nhttp://j\nUSA\nL\nyes\n100\n", namedVolume},
      {"bad numbers", "Jazz\nhttp://j\nUSA\nL\n0\nloud\n-1\n", namedOff},
      {"out of range", "Jazz\nhttp://j\nUSA\nL\n0\n110\n28\n", namedOff},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRadioSettings(c.file), c.expected) << c.what;
}

TEST(RadioSettingsFile, AnEmptyStationTextWritesTheDefaultStation) {
  RadioSettings s;
  s.StationName = "Jazz";
  s.StationLogo = "";
  s.RadioOn = true;
  s.Volume = 50;
  s.CountryIndex = 3;
  const RadioSettings back = ParseRadioSettings(BuildRadioSettings(s));
  EXPECT_EQ(back.StationName, RadioSettings().StationName);
  EXPECT_EQ(back.StationLogo, RadioSettings().StationLogo);
  EXPECT_TRUE(back.RadioOn);
  EXPECT_EQ(back.Volume, 50);
  EXPECT_EQ(back.CountryIndex, 3);
  // The default station's name in code page 1251, as the file keeps it.
  EXPECT_EQ(BuildRadioSettings(RadioSettings()).substr(0, 18), Cp("Авторадио Moscow\r\n"));
}

// Steps of 10 are clamped to 0..100: 95 up gives 100 and 5 down gives 0. The picture number is the
// volume divided by ten and rounded up, so 11 shows 02 and 91 shows 10.
TEST(RadioVolume, StepsOfTenAndTheScalePicture) {
  EXPECT_EQ(VolumeUp(100), 100);
  EXPECT_EQ(VolumeUp(30), 40);
  EXPECT_EQ(VolumeUp(95), 100);
  EXPECT_EQ(VolumeDown(0), 0);
  EXPECT_EQ(VolumeDown(30), 20);
  EXPECT_EQ(VolumeDown(5), 0);
  const std::pair<int, const char*> scale[] = {
      {0, "RRADIO_VOLUME00"},  {1, "RRADIO_VOLUME01"},  {10, "RRADIO_VOLUME01"}, {11, "RRADIO_VOLUME02"},
      {30, "RRADIO_VOLUME03"}, {91, "RRADIO_VOLUME10"}, {100, "RRADIO_VOLUME10"}};
  for (const auto& [volume, name] : scale) EXPECT_EQ(VolumePictureName(volume), name) << volume;
}

}  // namespace
}  // namespace corvane
