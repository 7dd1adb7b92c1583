// Tournament server bytes: never a crash; the splitter finds the same messages whatever the
// chunks; and every move or pass the receive dispatch lets through is one the engine takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/deal.h"
#include "engine/turn_engine.h"
#include "net/tour_play.h"

namespace {

using namespace corvane;
using namespace corvane::tour;

// One dealt and started hand, built once with a fixed seed so every run dispatches against the
// same table; it is never changed, so each check copies it.
const HandState& StartedHand() {
  static const HandState state = [] {
    HandState s;
    DeckRng rng(7);
    TurnEngine engine(s, rng);
    engine.DealHand(false);
    engine.StartPlay(false);
    return s;
  }();
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ParseResult parsed = ParseMessage(bytes);
  if (parsed.status == ParseStatus::Complete && (parsed.length == 0 || parsed.length > size)) std::abort();
  // A prefix of kDealLength bytes or more is never left incomplete, so no message is longer than
  // that.
  if (parsed.status == ParseStatus::Incomplete && size >= kDealLength) std::abort();

  // One splitter gets all bytes at once, the other one byte at a time; both must yield equal
  // messages and agree on broken input.
  Splitter whole;
  Splitter bytewise;
  const auto all = whole.Feed(bytes);
  std::vector<Received> one;
  for (char c : bytes) {
    for (Received& m : bytewise.Feed(std::string_view(&c, 1))) one.push_back(std::move(m));
  }
  if (!(all == one) || whole.Broken() != bytewise.Broken()) std::abort();
  // Neither splitter may hold back kDealLength bytes or more, matching the bound above.
  if (whole.Pending() >= kDealLength || bytewise.Pending() >= kDealLength) std::abort();

  for (const Received& m : all) {
    // Each message is dispatched for every place from 0 to 4.
    for (int place = 0; place <= 4; ++place) {
      const Reaction r = Dispatch(StartedHand(), place, false, m);
      if (r.action == Action::LayCard || r.action == Action::PassTurn) {
        // The engine acts on a copy, so the shared hand stays as dealt for the next dispatch.
        HandState copy = StartedHand();
        DeckRng rng(1);
        TurnEngine engine(copy, rng);
        engine.Setup().mode = GameMode::Tournament;
        const bool taken = r.action == Action::LayCard ? engine.LayCard(r.seat, r.handPlace, false)
                                                       : engine.PassTurn(r.seat, false, true);
        if (!taken) std::abort();
      }
    }
  }
  return 0;
}
