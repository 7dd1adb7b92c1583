#include "engine/deck_rng.h"

namespace corvane {

DeckRng::DeckRng() {
  std::random_device device;
  std::seed_seq seeds{device(), device(), device(), device()};
  engine_.seed(seeds);
}

std::uint32_t DeckRng::Below(std::uint32_t bound) {
  // Rejection over the largest multiple of bound that fits in 64 bits.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  std::uint64_t value;
  do {
    value = engine_();
  } while (value >= limit);
  return static_cast<std::uint32_t>(value % bound);
}

}  // namespace corvane
