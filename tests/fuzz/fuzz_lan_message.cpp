// Local-network messages from arbitrary bytes: never a crash; a message read is exactly the
// bytes it encodes to; the splitter finds the same messages whatever the chunks (a chat line,
// which ends with its read, aside); and the receive dispatch takes every message in every role.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/deal.h"
#include "engine/turn_engine.h"
#include "net/lan_play.h"

namespace {

using namespace corvane;
using namespace corvane::lan;

// One started hand, the same on every run.
const HandState& StartedHand() {
  static const HandState state = [] {
    HandState s;
    DeckRng rng(7);
    TurnEngine engine(s, rng);
    engine.Setup().mode = GameMode::NetworkHost;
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
  if (parsed.status == ParseStatus::Complete) {
    if (parsed.length == 0 || parsed.length > size) std::abort();
    if (Encode(parsed.message) != bytes.substr(0, parsed.length)) std::abort();
  }
  if (parsed.status == ParseStatus::Incomplete && size >= kLongestMessage) std::abort();

  MessageSplitter whole;
  MessageSplitter bytewise;
  const auto all = whole.Feed(bytes);
  std::vector<Message> one;
  for (char c : bytes) {
    for (Message& m : bytewise.Feed(std::string_view(&c, 1))) one.push_back(std::move(m));
  }
  const bool chat =
      std::any_of(all.begin(), all.end(), [](const Message& m) { return std::holds_alternative<ChatMessage>(m); });
  if (!chat && (!(all == one) || whole.Broken() != bytewise.Broken())) std::abort();
  if (whole.Pending() >= kLongestMessage || bytewise.Pending() >= kLongestMessage) std::abort();

  const LanState roles[] = {{1, 1, -1}, {1, 1, 0}, {1, 3, 0}, {1, 3, 1},         {2, 1, -1},
                            {2, 2, 0},  {2, 2, 1}, {3, 2, 1}, {1, 3, 1, 1 << 3}, {3, 2, 1, 1 << 2}};
  for (const Message& m : all) {
    for (const LanState& lan : roles) {
      for (int from = 0; from <= 3; ++from) {
        const Reaction r = Dispatch(lan, StartedHand(), from, m);
        // A move or pass the dispatch lets through is one the engine takes.
        if (r.action == Action::LayCard || r.action == Action::PassTurn) {
          HandState copy = StartedHand();
          DeckRng rng(1);
          TurnEngine engine(copy, rng);
          engine.Setup().mode = GameMode::NetworkClient;
          const bool taken = r.action == Action::LayCard ? engine.LayCard(r.seat, r.place, false)
                                                         : engine.PassTurn(r.seat, false, true);
          if (!taken) std::abort();
        }
        for (const Outgoing& o : r.send) {
          if (o.networkSeat < 1 || o.networkSeat > 3 || ParseMessage(o.bytes).status != ParseStatus::Complete) {
            std::abort();
          }
        }
      }
    }
  }
  return 0;
}
