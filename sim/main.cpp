// corvane-sim: computer-only hands, for speed figures, statistics and reproducing a deal.
//
//   corvane-sim [HANDS] [--seed N] [--players sSs]
//                                      play HANDS hands (default 100000) and print figures;
//                                      --players names the player of seats 1, 2, 3:
//                                      s the fixed computer player, S the strong one;
//                                      --deals N sizes the strong player's search, --tries N
//                                      its tries per deal to match the cards others laid
//   corvane-sim --deck "9б 1п ..."     play one given deck and print every move
//   corvane-sim --deck -               the same, the deck read from standard input
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <time.h>

#include "engine/codepage.h"
#include "engine/deck_text.h"
#include "engine/strong_player.h"
#include "sim/simulation.h"

namespace {

using namespace corvane;

// Prints the usage and returns 2, the exit code for a bad command line. Every argument error
// leaves through here.
int Usage() {
  std::cerr << "usage: corvane-sim [HANDS] [--seed N] [--players XYZ] [--deals N] [--tries N]\n"
               "       (per seat 1..3: s fixed, S strong; N random deals per candidate card)\n"
               "       corvane-sim --deck CODES   (36 card codes in deal order, or - to read them)\n";
  return 2;
}

std::string Utf8(CardCode code) { return CardToUtf8(code); }

// Plays one deck given as text and prints each move, the winner and each seat's score change. The
// text is turned from UTF-8 into the single-byte code page before parsing. A failure of either
// step exits with 2; a fault found while playing exits with 1.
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
    // Positive changes get a plus sign; zero prints bare, and negatives carry their own minus.
    std::cout << "seat " << seat << ": " << (result.scoreChange[seat] > 0 ? "+" : "") << result.scoreChange[seat]
              << "\n";
  }
  return 0;
}

// The strong player with the time of every decision it makes.
class TimedStrongSeat : public SeatInput {
 public:
  TimedStrongSeat(std::uint64_t seed, StrongSettings settings) : strong_(seed, settings) {}
  // Only the strong player's choice is timed, both by the wall clock and by this thread's
  // processor time. Laying or passing and AfterMove fall outside the timing. A place of 0 means
  // pass.
  void TakeTurn(TurnEngine& engine, int seat) override {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMicros();
    const int place = strong_.Choose(engine.State(), seat);
    micros_.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    cpuMicros_.push_back(ThreadCpuMicros() - cpuStart);
    if (place != 0) {
      engine.LayCard(seat, place, true);
    } else {
      engine.PassTurn(seat, true, true);
    }
    // AfterMove sees the state after the engine has applied the move.
    strong_.AfterMove(engine.State(), seat);
  }
  std::vector<double>& Micros() { return micros_; }
  std::vector<double>& CpuMicros() { return cpuMicros_; }

 private:
  // Time on the processor, which a busy machine does not stretch as it does the clock.
  static double ThreadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds and nanoseconds are combined into microseconds: 2 s and 500000 ns give 2000500.
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
  }
  StrongComputerSeat strong_;
  std::vector<double> micros_;
  std::vector<double> cpuMicros_;
};

// Plays many random hands and prints the mean score change per seat with a 95 % interval, the
// passes per hand and the strong player's decision times. On the first faulty hand it prints the
// fault and that hand's deck, then returns 1.
int PlayMany(long hands, std::optional<std::uint64_t> seed, const std::string& players, StrongSettings settings) {
  HandState state;
  DeckRng rng = seed ? DeckRng(*seed) : DeckRng();
  TurnEngine engine(state, rng);
  // The strong player's seed is derived from --seed, so one seed repeats both the deals and the
  // decisions. Without --seed it is the constant alone.
  TimedStrongSeat strong(seed.value_or(0) ^ 0x5EEDC0FFEEULL, settings);
  ComputerSeat fixed;
  // Seats 1 and 2 are handed to the engine. One strong object and one fixed object serve every
  // seat of their kind, so the times of all strong seats are pooled.
  for (int seat = 1; seat <= 2; ++seat) {
    engine.SetSeatInput(seat, players[seat - 1] == 'S' ? static_cast<SeatInput*>(&strong) : &fixed);
  }
  // The third letter goes to PlayDealtHand as the local seat's input. With 's' the local seat gets
  // nullptr and plays by ChooseCard.
  SeatInput* const local = players[2] == 'S' ? &strong : nullptr;
  Array1<long long, kSeatCount> totals{};
  Array1<double, kSeatCount> squares{};
  long long passes = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long hand = 0; hand < hands; ++hand) {
    // The argument is false only for the first hand.
    engine.DealHand(hand != 0);
    const SimHandResult result = PlayDealtHand(engine, nullptr, local);
    if (!result.fault.empty()) {
      std::cerr << "corvane-sim: hand " << hand + 1 << ": " << result.fault << "\n"
                << "deck: " << Cp1251ToUtf8(FormatDeckText(DeckOf(state))).value_or("?") << "\n";
      return 1;
    }
    for (int seat = 1; seat <= kSeatCount; ++seat) {
      totals[seat] += result.scoreChange[seat];
      // Keeping sums of squares beside the totals gives the variance without storing each hand.
      squares[seat] += double(result.scoreChange[seat]) * result.scoreChange[seat];
    }
    passes += result.passes;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("hands: %ld in %.3f s, %.0f hands per second\n", hands, seconds, hands / seconds);
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    const double mean = hands ? double(totals[seat]) / hands : 0.0;
    // 95 % interval of the mean from the sample variance of the per-hand scores.
    const double variance = hands > 1 ? (squares[seat] - hands * mean * mean) / (hands - 1) : 0.0;
    // The max keeps a slightly negative variance from rounding out of the square root.
    const double half = hands > 1 ? 1.96 * std::sqrt(std::max(variance, 0.0) / hands) : 0.0;
    std::printf("seat %d (%s): average score %+.4f per hand, 95%% interval +-%.4f\n", seat,
                players[seat - 1] == 'S' ? "strong" : "fixed", mean, half);
  }
  std::printf("passes: %.4f per hand\n", hands ? double(passes) / hands : 0.0);
  std::vector<double>& micros = strong.Micros();
  if (!micros.empty()) {
    // After sorting, the median is at index size / 2 (the upper middle for an even count, such as
    // index 2 of 4) and the slowest is last.
    std::sort(micros.begin(), micros.end());
    std::vector<double>& cpu = strong.CpuMicros();
    std::sort(cpu.begin(), cpu.end());
    std::printf(
        "strong player: %zu decisions, median %.1f us, slowest %.1f us; processor time median %.1f us, "
        "slowest %.1f us\n",
        micros.size(), micros[micros.size() / 2], micros.back(), cpu[cpu.size() / 2], cpu.back());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  long hands = 100000;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> deck;
  std::string players = "sss";
  StrongSettings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option whose value is missing falls through to the number test, fails it and ends in
    // Usage.
    if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--players" && i + 1 < argc) {
      players = argv[++i];
      if (players.size() != kSeatCount || players.find_first_not_of("sS") != std::string::npos) return Usage();
    } else if (arg == "--deals" && i + 1 < argc) {
      // The strong player's search size: deals per candidate, and four times that per decision.
      settings.deals = std::max(1, std::atoi(argv[++i]));
      // For example, --deals 25 gives a budget of 100. A 0 or a non-number is raised to 1, which
      // gives a budget of 4.
      settings.playoutBudget = 4 * settings.deals;
    } else if (arg == "--tries" && i + 1 < argc) {
      settings.triesPerDeal = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--deck" && i + 1 < argc) {
      deck = argv[++i];
    } else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) {
      hands = std::strtol(arg.c_str(), nullptr, 10);
    } else {
      return Usage();
    }
  }
  // --deck takes precedence: the hand count, seed and players are then ignored.
  if (deck) {
    // Only the first line of standard input is read; an empty input is a usage error.
    if (*deck == "-" && !std::getline(std::cin, *deck)) return Usage();
    return PlayGivenDeck(*deck);
  }
  return PlayMany(hands, seed, players, settings);
}
