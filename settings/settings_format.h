// The bytes of "Vesk.ini": 35 CR LF lines in a fixed order, headers and values, twenty
// switches on the second line one character each.
#pragma once

#include <string>
#include <string_view>

#include "settings/settings.h"

namespace corvane {

inline constexpr int kSettingsLineCount = 35;

struct ParsedSettings {
  Settings settings;
  // Every line was read up to the last one; only then may the service directory refresh the
  // addresses.
  bool complete = false;
};

// Never fails: what the text does not set keeps its default. A text of fewer than 35 lines
// sets nothing; a malformed line ends the reading there, keeping what was read before it.
// Text where a number belongs, or a number the program cannot use (a scale outside 50..150,
// a background colour above 6, ...), keeps that field's default and the reading goes on; a
// face set of 48 or more is kept, the face loader falls back by itself.
ParsedSettings ParseSettings(std::string_view bytes);

// The 35 lines. A value the reader would refuse (an empty name, a one-letter font name, a
// country code that is not one) is written as its default, so that one bad field never costs
// the fields after it on the next start.
std::string BuildSettings(const Settings& settings);

}  // namespace corvane
