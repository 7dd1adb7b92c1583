// The body forms of the requests to the web services and the five ways their answers are read.
// Plain C++: the same rules serve the game, its tests and the fuzz targets.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

// Names and values in UTF-8, in the order they are sent.
using RequestFields = std::vector<std::pair<std::string, std::string>>;

enum class BodyForm { Plain, Encoded };

// Code page 1251 for a UTF-8 text; a character the code page lacks (or a broken byte) becomes "?".
std::string Utf8ToCp1251Lossy(std::string_view utf8);
// UTF-8 for code page 1251 text; the one hole of the code page (0x98) becomes "?".
std::string Cp1251ToUtf8Lossy(std::string_view cp1251);

// The HTML form encoding of UTF-8 bytes: letters, digits and "*-._" kept, space "+", the rest
// "%" and two upper-case hexadecimal digits.
std::string FormEncode(std::string_view utf8);

// Plain form: name=value joined by "&", code page 1251. Inside a value "%", "&", "=" and "+"
// are sent as "%25", "%26", "%3D" and "%2B", so that a profile text cannot break into other
// fields; every other byte stays as it is.
// Encoded form: FormEncode of every name and value.
std::string BuildBody(const RequestFields& fields, BodyForm form);

// Marker: the two letters anywhere in the answer, case-sensitive.
bool HasMarker(std::string_view answer, std::string_view marker);

// Words of a payload: after the first "$" up to the next "$" (or the end), split at every
// separator; element 0 is always empty, so words count from 1 as the catalogue numbers them.
// The words are UTF-8 (the answer is code page 1251), with soft hyphens taken out.
std::vector<std::string> PayloadWords(std::string_view answer, char separator = ' ');

// The raw text between the first "$" and the next "$" (or the end); nothing without a "$".
std::optional<std::string_view> PayloadText(std::string_view answer);

// List: every "$" opens a row up to the next "*" (or the end); at most ten rows, each split
// like a payload. A "$" that ends the answer opens nothing.
inline constexpr std::size_t kListRowLimit = 10;
std::vector<std::vector<std::string>> ListRows(std::string_view answer);

// Number: the digits right after the last "$"; nothing when there are none or too many.
std::optional<long long> ReadNumber(std::string_view answer);

// Acknowledgement: after the last "$" up to the first "#", characters 2 and 3 are "ok".
bool Acknowledged(std::string_view answer);

// A rating in an answer: the first character that is not a digit, "-" or a space is the
// decimal separator. Nothing when the text does not read as a number.
std::optional<double> ReadRating(std::string_view word);
// A rating in a request: "." separator, up to 15 significant digits, "0" below 0.00001.
std::string WriteRating(double rating);

// A whole decimal integer with an optional "-"; nothing for anything else.
std::optional<long long> ReadInteger(std::string_view word);

// Word i of a split payload or row, or the fallback when the answer has no such word (an empty
// word between two spaces is a word).
std::string WordOr(const std::vector<std::string>& words, std::size_t i, std::string_view fallback);

}  // namespace corvane
