#include "net/lan_message.h"

#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>

namespace corvane::lan {
namespace {

// A message shape is one class per byte. Bytes below 0x10 name a class; every other byte
// stands for itself. The message kinds differ in a literal byte early on, so at most one shape
// fits any input.
enum ByteClass : char {
  kDigit = 1,         // "0".."9"
  kSeat = 2,          // "1".."3": a network seat
  kJoinerSeat = 3,    // "2".."3": a network seat a joiner can take
  kText = 4,          // a character of a name or a chat text
  kCardRankByte = 5,  // the first byte of a card code
  kCardSuitByte = 6,  // the second byte of a card code
  kRankDigit = 7,     // "1".."9": the rank number of a deal card
  kSign = 8,          // "+" or "-"
  kFlag = 9,          // "0" or "1"
};

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// Shapes name their message by its index in Message.
static_assert(std::is_same_v<std::variant_alternative_t<0, Message>, Handshake>);
static_assert(std::is_same_v<std::variant_alternative_t<3, Message>, DealMessage>);
static_assert(std::is_same_v<std::variant_alternative_t<5, Message>, MoveMessage>);
static_assert(std::is_same_v<std::variant_alternative_t<8, Message>, ChatMessage>);
static_assert(std::is_same_v<std::variant_alternative_t<10, Message>, StandInMessage>);
static_assert(std::variant_size_v<Message> == 12);

struct Shape {
  int kind;
  std::string bytes;
};

std::string Score() { return std::string(1, kSign) + Repeat(kDigit, 4); }

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = [] {
    std::string deal = "b";
    for (int i = 0; i < kDeckSize; ++i) deal += {kCardRankByte, kCardSuitByte};
    deal += Repeat(kRankDigit, kDeckSize);
    return std::vector<Shape>{
        {0, "zel" + Repeat(kDigit, 4) + "connect1" + Repeat(kText, kNameBytes)},
        {1, "connect2+" + std::string(1, kJoinerSeat) + Repeat(kText, 3 * kNameBytes)},
        {2, "connect3+" + Repeat(kText, 3 * kNameBytes)},
        {3, deal},
        {4, "hbegin1"},
        {5, "hhod" + Repeat(kDigit, 2) + std::string(1, kSeat)},
        {6, "hpass0" + std::string(1, kSeat)},
        {7, "hitogs1"},
        {8, "s" + std::string(1, kSeat) + std::string(1, kText)},  // at least one text byte
        {9, "abort"},
        {10, "kseat" + std::string(1, kJoinerSeat) + std::string(1, kFlag)},
        {11, "rgame" + Repeat(kDigit, 3) + Score() + Score() + Score() + Repeat(kFlag, 2)},
    };
  }();
  return shapes;
}

bool Fits(char shape, char c) {
  switch (shape) {
    case kDigit: return c >= '0' && c <= '9';
    case kSeat: return c >= '1' && c <= '3';
    case kJoinerSeat: return c == '2' || c == '3';
    case kText: return IsWireTextByte(c);
    case kCardRankByte: return CardRank(CardCode{c, kSuitChar[1]}) != 0;
    case kCardSuitByte: return CardSuit(CardCode{kRankChar[1], c}) != 0;
    case kRankDigit: return c >= '1' && c <= '9';
    case kSign: return c == '+' || c == '-';
    case kFlag: return c == '0' || c == '1';
    default: return shape == c;
  }
}

int Digits(std::string_view bytes, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) value = value * 10 + (bytes[at + i] - '0');
  return value;
}

std::array<std::string, 3> Names(std::string_view bytes, std::size_t at) {
  return {std::string(bytes.substr(at, kNameBytes)), std::string(bytes.substr(at + kNameBytes, kNameBytes)),
          std::string(bytes.substr(at + 2 * kNameBytes, kNameBytes))};
}

// The fields of a message whose bytes fit its shape; nothing when the values do not make sense
// together (a place beyond the hand, a deck with a card twice, a rank that is not its card's).
std::optional<Message> Decode(int kind, std::string_view b) {
  switch (kind) {
    case 0: return Handshake{Digits(b, 3, 2), Digits(b, 5, 2), std::string(b.substr(15, kNameBytes))};
    case 1: return SeatGrant{b[9] - '0', Names(b, 10)};
    case 2: return ThirdPlayerNotice{Names(b, 9)};
    case 3: {
      DealMessage deal;
      std::array<bool, kDeckSize + 1> seen{};
      for (int i = 0; i < kDeckSize; ++i) {
        const CardCode code{b[1 + 2 * i], b[2 + 2 * i]};
        const int number = CardNumber(code);
        if (seen[number] || b[1 + 2 * kDeckSize + i] - '0' != CardRank(code)) return std::nullopt;
        seen[number] = true;
        deal.deck[i] = code;
      }
      return deal;
    }
    case 4: return StartMessage{};
    case 5: {
      const int place = Digits(b, 4, 2);
      if (place < 1 || place > kHandMax) return std::nullopt;
      return MoveMessage{place, b[6] - '0'};
    }
    case 6: return PassMessage{b[6] - '0'};
    case 7: return ResultMessage{};
    case 8: return ChatMessage{b[1] - '0', std::string(b.substr(2))};
    case 9: return AbortMessage{};
    case 10: return StandInMessage{b[5] - '0', b[6] == '1'};
    case 11: {
      ResumeMessage resume;
      resume.handsDealt = Digits(b, 5, 3);
      for (std::size_t n = 0; n < 3; ++n) {
        const std::size_t at = 8 + 5 * n;
        const int size = Digits(b, at + 1, 4);
        // Zero has one form, "+0000", so that every message reads back to its own bytes.
        if (b[at] == '-' && size == 0) return std::nullopt;
        resume.scores[n] = (b[at] == '-' ? -1 : 1) * size;
      }
      resume.hostPlays = {b[23] == '1', b[24] == '1'};
      return resume;
    }
  }
  return std::nullopt;
}

// A text field of exactly `width` bytes: cut, padded with blanks, non-characters made "?".
std::string TextField(std::string_view text, std::size_t width) {
  std::string out(width, ' ');
  for (std::size_t i = 0; i < width && i < text.size(); ++i) out[i] = IsWireTextByte(text[i]) ? text[i] : '?';
  return out;
}

std::string TwoDigits(int value) {
  value = std::clamp(value, 0, 99);
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

char SeatDigit(int seat, int low) { return static_cast<char>('0' + std::clamp(seat, low, 3)); }

struct Encoder {
  std::string operator()(const Handshake& m) const {
    return "zel" + TwoDigits(m.gameNumber) + TwoDigits(m.protocol) + "connect1" + TextField(m.name, kNameBytes);
  }
  std::string operator()(const SeatGrant& m) const {
    return "connect2+" + std::string(1, SeatDigit(m.networkSeat, 2)) + NameFields(m.names);
  }
  std::string operator()(const ThirdPlayerNotice& m) const { return "connect3+" + NameFields(m.names); }
  std::string operator()(const DealMessage& m) const {
    std::string out = "b";
    for (CardCode code : m.deck) out += code.Bytes();
    for (CardCode code : m.deck) out += static_cast<char>('0' + CardRank(code));
    return out;
  }
  std::string operator()(const StartMessage&) const { return "hbegin1"; }
  std::string operator()(const MoveMessage& m) const {
    return "hhod" + TwoDigits(std::clamp(m.place, 1, kHandMax)) + SeatDigit(m.origin, 1);
  }
  std::string operator()(const PassMessage& m) const { return std::string("hpass0") + SeatDigit(m.origin, 1); }
  std::string operator()(const ResultMessage&) const { return "hitogs1"; }
  // An empty text travels as one blank: "s" + digit alone would be no message.
  std::string operator()(const ChatMessage& m) const {
    const std::size_t width = std::clamp<std::size_t>(m.text.size(), 1, kChatTextBytes);
    return std::string("s") + SeatDigit(m.origin, 1) + TextField(m.text, width);
  }
  std::string operator()(const AbortMessage&) const { return "abort"; }
  std::string operator()(const StandInMessage& m) const {
    return std::string("kseat") + SeatDigit(m.networkSeat, 2) + (m.computer ? '1' : '0');
  }
  std::string operator()(const ResumeMessage& m) const {
    const int hands = std::clamp(m.handsDealt, 0, 999);
    std::string out = "rgame" + TwoDigits(hands / 10) + static_cast<char>('0' + hands % 10);
    for (int score : m.scores) {
      score = std::clamp(score, -9999, 9999);
      const int size = score < 0 ? -score : score;
      out += score < 0 ? '-' : '+';
      out += TwoDigits(size / 100) + TwoDigits(size % 100);
    }
    for (bool plays : m.hostPlays) out += plays ? '1' : '0';
    return out;
  }

  static std::string NameFields(const std::array<std::string, 3>& names) {
    return TextField(names[0], kNameBytes) + TextField(names[1], kNameBytes) + TextField(names[2], kNameBytes);
  }
};

}  // namespace

std::string Encode(const Message& message) { return std::visit(Encoder{}, message); }

ParseResult ParseMessage(std::string_view bytes) {
  if (bytes.empty()) return {};
  bool waiting = false;
  for (const Shape& shape : Shapes()) {
    const std::size_t seen = std::min(bytes.size(), shape.bytes.size());
    bool fits = true;
    for (std::size_t i = 0; i < seen && fits; ++i) fits = Fits(shape.bytes[i], bytes[i]);
    if (!fits) continue;
    if (seen < shape.bytes.size()) {
      waiting = true;
      continue;
    }
    std::size_t length = seen;
    if (shape.kind == 8) {
      // The chat text runs on over the text bytes that have arrived, up to its longest.
      while (length < bytes.size() && length < 2 + kChatTextBytes && IsWireTextByte(bytes[length])) ++length;
    }
    if (auto message = Decode(shape.kind, bytes.substr(0, length))) {
      return {ParseStatus::Complete, std::move(*message), length};
    }
    return {ParseStatus::Bad, {}, 0};
  }
  return {waiting ? ParseStatus::Incomplete : ParseStatus::Bad, {}, 0};
}

std::vector<Message> MessageSplitter::Feed(std::string_view chunk) {
  std::vector<Message> out;
  if (broken_) return out;
  pending_.append(chunk);
  std::string_view rest = pending_;
  while (!rest.empty()) {
    ParseResult result = ParseMessage(rest);
    if (result.status == ParseStatus::Incomplete) break;
    if (result.status == ParseStatus::Bad) {
      broken_ = true;
      rest = {};
      break;
    }
    out.push_back(std::move(result.message));
    rest.remove_prefix(result.length);
  }
  pending_ = std::string(rest);
  return out;
}

}  // namespace corvane::lan
