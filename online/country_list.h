// The country lists of the six continents: English names, the code names sent to the
// services, and the flag of each country.
#pragma once

#include <span>
#include <string_view>

namespace corvane {

struct CountryEntry {
  std::string_view name;  // English, as the country box shows it
  std::string_view code;  // at most 15 characters, no spaces
  std::string_view flag;  // two-letter flag file name; empty where no flag exists
};

// Continents 1 Europe, 2 Asia, 3 North America, 4 South America, 5 Oceania, 6 Africa; entry 0
// of each is "Unknown". Empty for other numbers.
std::span<const CountryEntry> CountriesOf(int continent);

}  // namespace corvane
