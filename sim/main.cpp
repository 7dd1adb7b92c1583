// corvane-sim: computer-only hands, for speed figures, statistics and reproducing a deal.
//
//   corvane-sim [HANDS] [--seed N]     play HANDS hands (default 100000) and print figures
//   corvane-sim --deck "9б 1п ..."     play one given deck and print every move
//   corvane-sim --deck -               the same, the deck read from standard input
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "engine/codepage.h"
#include "engine/deck_text.h"
#include "sim/simulation.h"

namespace {

using namespace corvane;

int Usage() {
  std::cerr << "usage: corvane-sim [HANDS] [--seed N]\n"
               "       corvane-sim --deck CODES   (36 card codes in deal order, or - to read them)\n";
  return 2;
}

std::string Utf8(CardCode code) { return CardToUtf8(code); }

int PlayGivenDeck(const std::string& utf8) {
  const std::optional<std::string> bytes = Utf8ToCp1251(utf8);
  const std::optional<DeckCards> deck = bytes ? ParseDeckText(*bytes) : std::nullopt;
  if (!deck) {
    std::cerr << "corvane-sim: the deck must be the 36 different card codes (6 7 8 9 1 В Д К Т and ч б к п)\n";
    return 2;
  }
  HandState state;
  DeckRng rng(0);
  TurnEngine engine(state, rng);
  engine.Setup().mode = GameMode::SinglePlayer;
  engine.DealGivenDeck(*deck, false);
  std::cout << "seat " << state.Turn << " holds " << Utf8(kNineOfDiamonds) << " and begins\n";
  const SimHandResult result = PlayDealtHand(engine, [](const SimMove& move) {
    if (move.pass) {
      std::cout << "seat " << move.seat << ": pass\n";
    } else {
      std::cout << "seat " << move.seat << ": " << Utf8(move.card) << " from place " << move.place << "\n";
    }
  });
  if (!result.fault.empty()) {
    std::cerr << "corvane-sim: " << result.fault << "\n";
    return 1;
  }
  std::cout << "seat " << result.winner << " wins\n";
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    std::cout << "seat " << seat << ": " << (result.scoreChange[seat] > 0 ? "+" : "") << result.scoreChange[seat]
              << "\n";
  }
  return 0;
}

int PlayMany(long hands, std::optional<std::uint64_t> seed) {
  HandState state;
  DeckRng rng = seed ? DeckRng(*seed) : DeckRng();
  TurnEngine engine(state, rng);
  Array1<long long, kSeatCount> totals{};
  long long passes = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long hand = 0; hand < hands; ++hand) {
    engine.DealHand(hand != 0);
    const SimHandResult result = PlayDealtHand(engine);
    if (!result.fault.empty()) {
      std::cerr << "corvane-sim: hand " << hand + 1 << ": " << result.fault << "\n"
                << "deck: " << Cp1251ToUtf8(FormatDeckText(DeckOf(state))).value_or("?") << "\n";
      return 1;
    }
    for (int seat = 1; seat <= kSeatCount; ++seat) totals[seat] += result.scoreChange[seat];
    passes += result.passes;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("hands: %ld in %.3f s, %.0f hands per second\n", hands, seconds, hands / seconds);
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    std::printf("seat %d: average score %+.4f per hand\n", seat, hands ? double(totals[seat]) / hands : 0.0);
  }
  std::printf("passes: %.4f per hand\n", hands ? double(passes) / hands : 0.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  long hands = 100000;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> deck;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--deck" && i + 1 < argc) {
      deck = argv[++i];
    } else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) {
      hands = std::strtol(arg.c_str(), nullptr, 10);
    } else {
      return Usage();
    }
  }
  if (deck) {
    if (*deck == "-" && !std::getline(std::cin, *deck)) return Usage();
    return PlayGivenDeck(*deck);
  }
  return PlayMany(hands, seed);
}
