// The password as the user file keeps it: enciphered with a fixed 16-bit key into one line of
// hexadecimal digits, so that it is not readable at a glance. This hides, it does not protect.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Two upper-case hexadecimal digits per byte of the password; empty for an empty password.
std::string EncipherPassword(std::string_view password);

// The password back, or nothing when the text is not one EncipherPassword could have written.
std::optional<std::string> DecipherPassword(std::string_view enciphered);

}  // namespace corvane
