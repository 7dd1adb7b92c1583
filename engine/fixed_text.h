// Fixed-width fields of the data files: padding, cutting and locale-free numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

std::string PadRight(std::string_view text, size_t width);  // blanks after, cut to width
std::string PadLeft(std::string_view text, size_t width);   // blanks before, cut to width
std::string TrimRight(std::string_view text);
std::string_view Trim(std::string_view text);

// Decimal integer right-aligned in `width` columns; values too wide are held at the largest
// (or smallest) number the columns can show, so the layout never breaks.
std::string IntField(long long value, size_t width);

// Digits with leading zeros: ZeroPadded(42, 6) is "000042".
std::string ZeroPadded(long long value, size_t width);

// A whole number written with optional blanks around it and an optional leading "-".
std::optional<long long> ParseInt(std::string_view text);

// Fixed decimals with a comma: DecimalComma(1.5, 6) is "1,500000". Independent of the locale.
std::string DecimalComma(double value, int decimals);
// Reads "1,5", "-0,05" or "1.5"; nothing for anything else.
std::optional<double> ParseDecimal(std::string_view text);

// The rating figure of the history and counting windows: two decimals with a comma, a
// leading "-" when negative, "0,00" for zero, "0,05" for five hundredths.
std::string RatingText(double rating);

// Lines split at CR LF; a last line without its CR LF counts too. For the files whose layout
// is checked byte for byte.
std::vector<std::string> SplitCrLf(std::string_view bytes);
// Each line followed by CR LF.
std::string JoinCrLf(const std::vector<std::string>& lines);

// The lines of a small text file, at most maxLines of them, forgiving about line ends: a line
// ends at LF, and one CR right before that LF belongs to the line end; a last line without a
// line end still counts, an empty rest after the last line end does not.
std::vector<std::string> SplitLines(std::string_view text, std::size_t maxLines = SIZE_MAX);

// A line as one CR LF line may hold it: without LF bytes, which would split it.
std::string WithoutLineFeeds(std::string_view text);

// A whole text that is a decimal number: an optional "-" and digits, nothing else (no
// blanks), within the range of int. Nothing otherwise.
std::optional<int> ParseStrictInt(std::string_view text);

}  // namespace corvane
