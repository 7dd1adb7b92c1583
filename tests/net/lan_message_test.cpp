/*
 * Checks the LAN wire format at two levels: Encode and ParseMessage on one message at a time, and
 * MessageSplitter on a byte stream cut into arbitrary reads. Catalogue holds one message of each
 * kind with its exact bytes. Most tests walk it for round trips, lengths and prefixes, or glue its
 * entries into streams. ParseMessage answers Complete with a length, Incomplete, or Bad. The
 * splitter holds unfinished bytes between Feed calls and stops for good once it sees Bad. Chat
 * lines carry no length, so they end at 15 text bytes, at a control byte or with their read, and
 * several tests treat them apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lan_test_support.h"
#include "net/lan_message.h"

namespace corvane::lan {
namespace {

using test::Cp;

// Turns the bytes into UTF-8 so that a failed comparison prints readable Cyrillic; bytes that do
// not convert print as "<not 1251>".
std::string Quoted(std::string_view bytes) { return Cp1251ToUtf8(bytes).value_or("<not 1251>"); }

// One message of every kind with the bytes it must have on the wire.
struct WireCase {
  // Name shown by SCOPED_TRACE when a case fails.
  const char* label;
  Message message;
  // Exact wire bytes: Encode must produce them and ParseMessage must read them back into message.
  std::string bytes;
};

std::vector<WireCase> Catalogue() {
  // Builds the deal's card codes from kSampleDeck by dropping its blanks, so the expected bytes do
  // not come from Encode itself.
  const std::string deckBytes = [] {
    std::string codes;
    for (char c : Cp(test::kSampleDeck)) {
      if (c != ' ') codes += c;
    }
    return codes;
  }();
  // Handshake is "zel", then game and protocol numbers as two digits each (45 and 25 give "4525"),
  // then "connect1" and a six-byte name, 21 bytes in all. ResumeMessage is "rgame", a three-digit
  // number, three signed four-digit scores and two 0/1 flags: 4, {12, -7, -5}, {false, true} give
  // "004+0012-0007-000501".
  return {
      {"handshake", Handshake{45, 25, "Ivan  "}, "zel4525connect1Ivan  "},
      {"handshake of another game", Handshake{7, 3, Cp("Пётр  ")}, "zel0703connect1" + Cp("Пётр  ")},
      {"seat grant, one joiner", SeatGrant{2, {"Host  ", Cp("Ваня  "), "PC    "}},
       "connect2+2Host  " + Cp("Ваня  ") + "PC    "},
      {"seat grant, second joiner", SeatGrant{3, {"Host  ", "Anna  ", "Bob   "}}, "connect2+3Host  Anna  Bob   "},
      {"third-player notice", ThirdPlayerNotice{{"Host  ", "Anna  ", "Bob   "}}, "connect3+Host  Anna  Bob   "},
      {"deal", DealMessage{test::SampleDeck()}, "b" + deckBytes + std::string(test::kSampleRanks)},
      {"start", StartMessage{}, "hbegin1"},
      {"move", MoveMessage{7, 3}, "hhod073"},
      {"move of the last place", MoveMessage{12, 1}, "hhod121"},
      {"pass", PassMessage{2}, "hpass02"},
      {"result", ResultMessage{}, "hitogs1"},
      {"chat", ChatMessage{2, Cp("Привет!")}, "s2" + Cp("Привет!")},
      {"chat of the full 15", ChatMessage{1, "abcdefghijklmno"}, "s1abcdefghijklmno"},
      {"abort", AbortMessage{}, "abort"},
      {"seat kept by the host's computer", StandInMessage{3, true}, "kseat31"},
      {"seat given back", StandInMessage{2, false}, "kseat20"},
      {"the game so far, for a player who came back", ResumeMessage{4, {12, -7, -5}, {false, true}},
       "rgame004+0012-0007-000501"},
  };
}

TEST(LanMessage, EveryMessageHasItsExactBytesAndParsesBack) {
  for (const WireCase& c : Catalogue()) {
    SCOPED_TRACE(c.label);
    // Comparing decoded text keeps Cyrillic names readable in the failure output.
    EXPECT_EQ(Quoted(Encode(c.message)), Quoted(c.bytes));
    const ParseResult parsed = ParseMessage(c.bytes);
    ASSERT_EQ(parsed.status, ParseStatus::Complete);
    // The length must cover exactly this message, because the splitter uses it to find where the
    // next message starts.
    EXPECT_EQ(parsed.length, c.bytes.size());
    EXPECT_TRUE(parsed.message == c.message);
  }
}

TEST(LanMessage, LengthsAreTheCatalogueLengths) {
  // A chat line is "s", the seat and its text: 2 + 7 and 2 + 15 here.
  const std::vector<std::size_t> lengths = {21, 21, 28, 28, 27, 109, 7, 7, 7, 7, 7, 9, 17, 5, 7, 7, 25};
  const auto catalogue = Catalogue();
  // Keeps the table in step with Catalogue, so a new case needs its length added here in the same
  // position.
  ASSERT_EQ(catalogue.size(), lengths.size());
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    EXPECT_EQ(catalogue[i].bytes.size(), lengths[i]) << catalogue[i].label;
  }
}

// A reader may only wait while the message is unfinished, and must not look past its end.
// A chat line is complete from its first text byte on and ends before a control byte.
TEST(LanMessage, EveryShorterPrefixWaitsAndTrailingBytesStayUnread) {
  for (const WireCase& c : Catalogue()) {
    SCOPED_TRACE(c.label);
    // Chat lines are the exception below, because they carry no length of their own.
    const bool chat = std::holds_alternative<ChatMessage>(c.message);
    for (std::size_t n = 0; n < c.bytes.size(); ++n) {
      // From n = 3 ("s", the seat digit and one text byte) a chat prefix is already a whole,
      // shorter chat line.
      if (chat && n >= 3) {
        const ParseResult part = ParseMessage(std::string_view(c.bytes).substr(0, n));
        ASSERT_EQ(part.status, ParseStatus::Complete) << n;
        EXPECT_EQ(part.length, n);
        continue;
      }
      // Every other prefix, including the empty one at n = 0, must wait for more bytes rather than
      // be called Bad.
      ASSERT_EQ(ParseMessage(std::string_view(c.bytes).substr(0, n)).status, ParseStatus::Incomplete) << n;
    }
    // The \x01 ends a chat's text. For the other kinds the trailing bytes are simply left
    // unparsed, so length stays the message's own.
    const ParseResult parsed = ParseMessage(c.bytes + "\x01garbage");
    ASSERT_EQ(parsed.status, ParseStatus::Complete);
    EXPECT_EQ(parsed.length, c.bytes.size());
  }
}

// Ranks agree with their cards here, so only the repeated card is wrong.
std::string DealWithCardTwice() {
  DeckCards deck = test::SampleDeck();
  // Slot 20 gets the card of slot 5, so the deck holds that card twice.
  deck[20] = deck[5];
  return Encode(DealMessage{deck});
}

// Encodes the sample deal and overwrites one byte. Byte 1 is the first byte after the leading "b",
// inside the first card code, and the cases below use byte 73 as a rank byte.
std::string DealWith(std::size_t at, char byte) {
  std::string bytes = Encode(DealMessage{test::SampleDeck()});
  bytes[at] = byte;
  return bytes;
}

TEST(LanMessage, RefusesBytesThatCannotBeAMessage) {
  struct Case {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"unknown first byte", "x"},
      {"NUL", std::string(1, '\0')},
      {"upper case", "ABORT"},
      {"place 00", "hhod001"},
      {"place beyond twelve", "hhod131"},
      {"place not a number", "hhod0a1"},
      {"place with a blank", "hhod 11"},
      {"mover seat 4", "hhod014"},
      {"mover seat 0", "hpass00"},
      {"start with a seat digit", "hbegin2"},
      {"result with a seat digit", "hitogs3"},
      {"unknown seven-character word", "hstop01"},
      {"granted seat 1", "connect2+1Host  Anna  Bob   "},
      {"granted seat 4", "connect2+4"},
      {"connect without plus", "connect2-2"},
      {"unknown connect", "connect4+"},
      {"handshake keyword", "zel4525connect2Ivan  "},
      {"handshake game number not digits", "zel4x25"},
      {"control byte in a name", "zel4525connect1Iv\nan "},
      {"no-character byte in a name", "connect3+Host  Anna  Bo\x98   "},
      {"chat from seat 4", "s4hello"},
      {"line feed for a chat text", "s1\r\nhello"},
      {"deal with a card twice", DealWithCardTwice()},
      {"deal with a rank that is not its card's", DealWith(73, '8')},
      {"deal with rank 0", DealWith(73, '0')},
      {"deal with an empty card", DealWith(1, '#')},
      {"kept seat 1", "kseat11"},
      {"kept seat with a flag 2", "kseat32"},
      {"score without a sign", "rgame0010012+0000+000000"},
      {"minus zero", "rgame001-0000+0000+000000"},
      {"computer flag 2", "rgame001+0000+0000+000020"},
  };
  // Each case must be Bad, not Incomplete: each already holds a byte that no message can have at
  // that position, so a reader stops at once instead of waiting.
  for (const Case& c : cases) {
    EXPECT_EQ(ParseMessage(c.bytes).status, ParseStatus::Bad) << c.label;
  }
}

TEST(LanMessage, HandshakeCarriesAForeignGameNumberForTheHostToJudge) {
  // Game number 99 is not the 45 the catalogue uses, yet the parse succeeds; refusing another game
  // is left to Dispatch on the host.
  const ParseResult parsed = ParseMessage("zel9901connect1Eve   ");
  ASSERT_EQ(parsed.status, ParseStatus::Complete);
  EXPECT_TRUE(parsed.message == Message(Handshake{99, 1, "Eve   "}));
}

// Whatever the program puts into a message, the bytes it sends are a message a reader takes.
TEST(LanMessage, OutOfRoomFieldsAreCutPaddedOrHeld) {
  // Encode clamps instead of failing. Names are cut or blank-padded to six bytes, and a control
  // byte becomes '?'. A game number of 145 becomes 99 and -3 becomes 00. Place 40 becomes 12, seat
  // 9 becomes 3, and a grant of seat 1 becomes seat 2. Chat text keeps its first 15 bytes.
  struct Case {
    const char* label;
    Message in;
    std::string bytes;
  } cases[] = {
      {"long name cut", Handshake{45, 25, "Alexander"}, "zel4525connect1Alexan"},
      {"short name padded", Handshake{45, 25, "Al"}, "zel4525connect1Al    "},
      {"control byte in a name", SeatGrant{2, {"a\tb", "", "PC    "}}, "connect2+2a?b         PC    "},
      {"game number beyond two digits", Handshake{145, -3, "Ivan  "}, "zel9900connect1Ivan  "},
      {"place beyond the hand", MoveMessage{40, 2}, "hhod122"},
      {"seat beyond three", PassMessage{9}, "hpass03"},
      {"grant of seat 1", SeatGrant{1, {"a", "b", "c"}}, "connect2+2a     b     c     "},
      {"long chat cut", ChatMessage{3, "this line is far too long"}, "s3this line is fa"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Encode(c.in), c.bytes) << c.label;
    // A clamped encoding that the parser refused would leave the peer's splitter broken for good,
    // so each one is parsed as well.
    EXPECT_EQ(ParseMessage(Encode(c.in)).status, ParseStatus::Complete) << c.label;
  }
}

// The messages that carry their length: everything but the chat line.
std::vector<WireCase> FixedLengthCatalogue() {
  std::vector<WireCase> cases;
  for (const WireCase& c : Catalogue()) {
    // Chat lines are dropped because, in the middle of a stream, one would swallow the bytes after
    // it.
    if (!std::holds_alternative<ChatMessage>(c.message)) cases.push_back(c);
  }
  return cases;
}

// TCP may cut the stream anywhere: one byte per read, the whole stream glued into one read,
// and every size between. A chat line closing the last read is still read whole.
TEST(MessageSplitter, FindsEveryMessageWhateverTheChunkSize) {
  std::string stream;
  std::vector<Message> expected;
  for (const WireCase& c : FixedLengthCatalogue()) {
    // Fixed-length messages are glued back to back with nothing between them.
    stream += c.bytes;
    expected.push_back(c.message);
  }
  const ChatMessage chat{2, "last word"};
  expected.push_back(chat);
  // Every chunk size is tried, from one byte to the whole stream in one read, each with a new
  // splitter.
  for (std::size_t chunk = 1; chunk <= stream.size(); ++chunk) {
    MessageSplitter splitter;
    std::vector<Message> got;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
      std::string read(std::string_view(stream).substr(at, chunk));
      // The chat goes into the final read because a chat line ends with its read; split over two
      // reads it would arrive cut short.
      if (at + chunk >= stream.size()) read += Encode(chat);
      for (Message& m : splitter.Feed(read)) got.push_back(std::move(m));
    }
    ASSERT_TRUE(got == expected) << "chunks of " << chunk;
    EXPECT_FALSE(splitter.Broken());
    // Nothing may be left held once the chat in the final read is taken.
    EXPECT_EQ(splitter.Pending(), 0u);
  }
}

// A whole hand as the host sends it (deal, start, every move and pass, result) in one read and
// one byte per read gives the same messages in the same order.
TEST(MessageSplitter, AWholeHandGluedOrByteByByte) {
  // No engine sees these messages, so the moves only have to be well formed, not legal.
  const std::vector<Message> hand = {DealMessage{test::SampleDeck()},
                                     StartMessage{},
                                     MoveMessage{7, 1},
                                     MoveMessage{3, 2},
                                     PassMessage{3},
                                     MoveMessage{12, 1},
                                     MoveMessage{1, 2},
                                     MoveMessage{5, 3},
                                     PassMessage{1},
                                     MoveMessage{10, 2},
                                     MoveMessage{11, 3},
                                     PassMessage{1},
                                     PassMessage{2},
                                     MoveMessage{9, 3},
                                     ResultMessage{},
                                     AbortMessage{}};
  std::string stream;
  for (const Message& m : hand) stream += Encode(m);
  MessageSplitter glued;
  // One read holding all sixteen messages must give them all from a single Feed call.
  EXPECT_TRUE(glued.Feed(stream) == hand);
  MessageSplitter bytewise;
  std::vector<Message> got;
  for (char c : stream) {
    // Each byte is a separate Feed call, and each message comes out of the call that brings its
    // last byte.
    for (Message& m : bytewise.Feed(std::string_view(&c, 1))) got.push_back(std::move(m));
  }
  EXPECT_TRUE(got == hand);
  EXPECT_FALSE(glued.Broken() || bytewise.Broken());
}

// Each case feeds its chunks to one new splitter and compares every returned message, in order.
TEST(MessageSplitter, ReadsSeveralMessagesOfOneRead) {
  struct Case {
    const char* label;
    std::vector<std::string> chunks;
    std::vector<Message> messages;
  } cases[] = {
      {"move then pass", {"hhod051hpass02"}, {MoveMessage{5, 1}, PassMessage{2}}},
      // A chat line has no length: it takes its read, up to 15 text bytes.
      {"chat and move in one read", {"s2hihhod012"}, {ChatMessage{2, "hihhod012"}}},
      {"chat of 15 then move", {"s1abcdefghijklmnohhod012"}, {ChatMessage{1, "abcdefghijklmno"}, MoveMessage{1, 2}}},
      {"chat ends with its read",
       {"hhod011s2hi", "hhod012"},
       {MoveMessage{1, 1}, ChatMessage{2, "hi"}, MoveMessage{1, 2}}},
      {"chat waits for its first text byte", {"s", "3", "gg"}, {ChatMessage{3, "gg"}}},
      {"control byte ends a chat", {"s1ok\r\n"}, {ChatMessage{1, "ok"}}},
      {"move then deal",
       {"hhod011" + Encode(DealMessage{test::SampleDeck()})},
       {MoveMessage{1, 1}, DealMessage{test::SampleDeck()}}},
      {"result split in the middle", {"hhod0", "11hit", "ogs1"}, {MoveMessage{1, 1}, ResultMessage{}}},
      {"eight bytes leave one waiting", {"hpass03h"}, {PassMessage{3}}},
  };
  for (const Case& c : cases) {
    MessageSplitter splitter;
    std::vector<Message> got;
    for (const std::string& chunk : c.chunks) {
      for (Message& m : splitter.Feed(chunk)) got.push_back(std::move(m));
    }
    EXPECT_TRUE(got == c.messages) << c.label;
    // Only the control-byte case ends broken, because the "\r\n" left after the chat line cannot
    // start any message. The other cases end clean, including the one still holding a lone "h".
    EXPECT_EQ(splitter.Broken(), std::string(c.label) == "control byte ends a chat") << c.label;
  }
}

TEST(MessageSplitter, StopsForGoodAtBadBytes) {
  MessageSplitter splitter;
  // The first pass is whole. The rest, "hpass9", holds a 9 where every encoded pass has a 0, so it
  // is Bad before it is even complete.
  const auto first = splitter.Feed("hpass01hpass9");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0] == Message(PassMessage{1}));
  EXPECT_TRUE(splitter.Broken());
  // Once the splitter is broken, later reads are dropped whole, even a well-formed pass, and
  // nothing is held.
  EXPECT_TRUE(splitter.Feed("hpass02").empty());
  EXPECT_EQ(splitter.Pending(), 0u);
}

// An unfinished message never holds more than the longest message's bytes.
TEST(MessageSplitter, HoldsNoMoreThanOneUnfinishedMessage) {
  MessageSplitter splitter;
  const std::string deal = Encode(DealMessage{test::SampleDeck()});
  // The first kLongestMessage - 1 bytes of the deal stay unfinished, which needs kLongestMessage
  // to be no more than the deal's 109 bytes.
  EXPECT_TRUE(splitter.Feed(deal.substr(0, kLongestMessage - 1)).empty());
  EXPECT_EQ(splitter.Pending(), kLongestMessage - 1);
  EXPECT_EQ(splitter.Feed(deal.substr(kLongestMessage - 1)).size(), 1u);
  // 5000 bytes that never form a deal leave the splitter broken with nothing held, rather than
  // 5000 bytes buffered.
  EXPECT_TRUE(splitter.Feed(std::string(5000, 'b')).empty());
  EXPECT_TRUE(splitter.Broken());
  EXPECT_EQ(splitter.Pending(), 0u);
}

}  // namespace
}  // namespace corvane::lan
