/*
 * Encodes and decodes the tournament table's wire format. Every message except the deal is
 * kMessageLength bytes: text padded with '#', with the author's table place digit, 1 to 3, in the
 * last byte. A deal starts with 'b', is kDealLength bytes long, and is read by the local-network
 * parser. ParseMessage answers incomplete, bad, or complete with the length used. Splitter gathers
 * chunks, takes off each complete message in order, and stays broken for good after a bad one.
 */
#include "net/tour_message.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/hand_state.h"
#include "net/lan_message.h"

namespace corvane::tour {
namespace {

// Places outside 1 to 3 are clamped: 0 gives '1' and 7 gives '3'.
char PlaceDigit(int place) { return static_cast<char>('0' + std::clamp(place, 1, 3)); }

// Text longer than kMessageLength - 1 is cut. For example, Padded("TOut", 2) is "TOut", then '#'
// up to the last byte, which is '2'.
std::string Padded(std::string_view text, int gamePlace) {
  std::string message(text.substr(0, kMessageLength - 1));
  message.resize(kMessageLength, '#');
  message[kMessageLength - 1] = PlaceDigit(gamePlace);
  return message;
}

// 1..3 from a place byte; 0 otherwise.
int PlaceOf(char c) { return c >= '1' && c <= '3' ? c - '0' : 0; }

bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

ParseResult Bad() { return {ParseStatus::Bad, {}, 0}; }

ParseResult ParseDeal(std::string_view bytes) {
  // A short deal waits for more bytes through the default result, the same one ParseMessage
  // returns while waiting.
  if (bytes.size() < kDealLength) return {};
  // The deal's bytes are those of the local-network deal; its reader checks the deck.
  const lan::ParseResult deal = lan::ParseMessage(bytes.substr(0, kDealLength));
  if (deal.status != lan::ParseStatus::Complete || deal.length != kDealLength) return Bad();
  const auto* m = std::get_if<lan::DealMessage>(&deal.message);
  if (m == nullptr) return Bad();
  return {ParseStatus::Complete, Deal{m->deck}, kDealLength};
}

// The author comes from the last byte. Every kind needs it except 'a', which names the leaving
// place in byte 5.
ParseResult ParseTwenty(std::string_view m) {
  const int author = PlaceOf(m[kMessageLength - 1]);
  auto done = [](Received r) { return ParseResult{ParseStatus::Complete, std::move(r), kMessageLength}; };
  switch (m[0]) {
    case 'h':
      if (author == 0) return Bad();
      if (StartsWith(m, "hbegin")) return done(Start{author});
      if (StartsWith(m, "hpass0")) return done(Pass{author});
      if (StartsWith(m, "hitogs")) return done(Result{author});
      if (StartsWith(m, "hhod") && std::isdigit(static_cast<unsigned char>(m[4])) &&
          std::isdigit(static_cast<unsigned char>(m[5]))) {
        // "hhod07" gives hand place 7; "hhod00" or a place above kHandMax is bad.
        const int handPlace = (m[4] - '0') * 10 + (m[5] - '0');
        if (handPlace >= 1 && handPlace <= kHandMax) return done(Move{handPlace, author});
      }
      return Bad();
    case 's': {
      if (author == 0) return Bad();
      // The chat body lies between the type byte and the place byte and ends at the first '#', so
      // a chat can never carry '#'. Bytes outside the wire set become '?'.
      const std::string_view body = m.substr(1, kMessageLength - 2);
      std::string text(body.substr(0, body.find('#')));
      if (text.size() > kChatTextBytes) text.resize(kChatTextBytes);
      for (char& c : text) {
        if (!lan::IsWireTextByte(c)) c = '?';
      }
      return done(Chat{author, std::move(text)});
    }
    // The totals' digits are not read; only the author is kept.
    case 'o': return author == 0 ? Bad() : done(Totals{author});
    case 'T': return author == 0 ? Bad() : done(TimeOut{author});
    case 'a': {
      const int left = PlaceOf(m[5]);
      return left == 0 ? Bad() : done(Left{left});
    }
    default: return Bad();
  }
}

}  // namespace

std::string ConnectMessage(int gamePlace) { return Padded(std::string("connect") + PlaceDigit(gamePlace), gamePlace); }
std::string StartMessage(int gamePlace) { return Padded("hbegin", gamePlace); }
// The hand place is clamped to 0 to 99 and written as two digits, so 7 becomes "hhod07".
std::string MoveMessage(int handPlace, int gamePlace) {
  const int p = std::clamp(handPlace, 0, 99);
  const std::string digits = {static_cast<char>('0' + p / 10), static_cast<char>('0' + p % 10)};
  return Padded("hhod" + digits, gamePlace);
}
std::string PassMessage(int gamePlace) { return Padded("hpass0", gamePlace); }
std::string ResultMessage(int gamePlace) { return Padded("hitogs", gamePlace); }
std::string TotalsMessage(const std::array<long long, 3>& totals, int gamePlace) {
  std::string text = "o";
  for (long long total : totals) {
    char column[32];
    // Each total is clamped to -9999 to 99999 and right-aligned five wide; 42 becomes "   42".
    std::snprintf(column, sizeof column, "%5lld", std::clamp(total, -9999LL, 99999LL));
    text += column;
  }
  return Padded(text, gamePlace);
}
std::string TimeOutMessage(int gamePlace) { return Padded("TOut", gamePlace); }
std::string GiveUpMessage(int gamePlace) { return Padded("disA", gamePlace); }
std::string ChatMessage(std::string_view cp1251Line, int gamePlace) {
  return Padded("s" + std::string(cp1251Line.substr(0, kChatTextBytes)), gamePlace);
}

ParseResult ParseMessage(std::string_view bytes) {
  if (bytes.empty()) return {};
  if (bytes[0] == 'b') return ParseDeal(bytes);
  // A short message with a known first byte waits for the rest. Any other first byte fails at
  // once, even before the full length arrives.
  if (bytes.size() < kMessageLength) {
    // Known beginnings wait for the rest; anything else can never become a message.
    return std::string_view("hsoTa").find(bytes[0]) == std::string_view::npos ? Bad() : ParseResult{};
  }
  return ParseTwenty(bytes.substr(0, kMessageLength));
}

std::vector<Received> Splitter::Feed(std::string_view chunk) {
  std::vector<Received> out;
  // A broken splitter returns nothing for every later chunk.
  if (broken_) return out;
  pending_.append(chunk);
  std::size_t used = 0;
  while (used < pending_.size()) {
    const ParseResult r = ParseMessage(std::string_view(pending_).substr(used));
    if (r.status == ParseStatus::Incomplete) break;
    // Messages parsed earlier in this call are still returned, but the bytes after the bad one are
    // dropped.
    if (r.status == ParseStatus::Bad) {
      broken_ = true;
      pending_.clear();
      return out;
    }
    out.push_back(r.message);
    used += r.length;
  }
  // Consumed bytes are removed once at the end, so an incomplete tail waits for the next chunk.
  pending_.erase(0, used);
  return out;
}

}  // namespace corvane::tour
