// The one random source of the dealing program.
#pragma once

#include <cstdint>
#include <random>

namespace corvane {

class DeckRng {
 public:
  DeckRng();  // seeded from std::random_device
  explicit DeckRng(std::uint64_t seed) : engine_(seed) {}

  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // Uniform in [0, bound) without modulo bias; the same numbers on every standard library.
  std::uint32_t Below(std::uint32_t bound);

 private:
  std::mt19937_64 engine_;
};

}  // namespace corvane
