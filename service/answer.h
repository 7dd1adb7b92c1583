// The layouts of the service's answers as the game reads them: markers, "$"-payloads split
// at spaces or "~", lists of "$ ... *" rows, numbers after the last "$", and acknowledgements.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::service {

inline constexpr std::string_view kMarkerOk = "ok";
inline constexpr std::string_view kMarkerNo = "no";
inline constexpr std::string_view kMarkerTaken = "is";

// A value made safe for a word of a space-split payload or row: the separators of the
// readings ("$", "*", "~", space) become "_", and an empty value becomes "#" (the game's
// default of an unknown text).
std::string Word(std::string_view value);

// A value made safe for a "~"-split payload: "$" and "~" become a space.
std::string TildeWord(std::string_view value);

// The game refuses a ReadUser, ReadZels or ReadInfo answer that holds "no" anywhere, so a
// stored "no" (an e-mail at "nomail", a profile saying "I know") would lock the player out. A
// soft hyphen, invisible when shown, goes between the two letters; decoding takes it out again.
std::string BreakRefusalMarker(std::string_view text);
inline constexpr std::string_view kSoftHyphen = "\xC2\xAD";

// "$" + words joined by single spaces + "$".
std::string Payload(const std::vector<std::string>& words);
// "$" + words joined by "~" + "$".
std::string TildePayload(const std::vector<std::string>& words);
// One list row: "$" + words joined by single spaces + "*".
std::string ListRow(const std::vector<std::string>& words);
// "$" + the decimal number.
std::string Number(long long value);
// An acknowledgement: "$ ok#".
std::string Acknowledgement();

// A rating as the game writes one: "." separator, up to 15 significant digits, "0" below 0.00001.
std::string FormatRating(double rating);

// Reads a whole decimal integer (optional leading "-"); false for anything else or overflow.
bool ParseInteger(std::string_view text, long long& out);
// Reads a rating: digits with an optional "-" and one "." or "," separator.
bool ParseRating(std::string_view text, double& out);

}  // namespace corvane::service
