/*
 * Builds the background song in memory as the bytes of a standard MIDI file. Notes and control
 * messages are first collected as events with an absolute tick and an order key. They are then
 * stably sorted, written as delta-time track bytes and wrapped in an MThd header and a single MTrk
 * chunk. The tune table is played twice over the harmony table, and strings, bass and drums are
 * added bar by bar. The end-of-track event is placed at exactly 32 bars, after the last note-off.
 */
#include "assets/gen/midi_song.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace corvane::assets {
namespace {

constexpr int kTicksPerQuarter = 480;
constexpr int kEighth = kTicksPerQuarter / 2;
// One bar is 8 eighths of 240 ticks, so 1920 ticks, a 4/4 bar.
constexpr int kBar = 8 * kEighth;
constexpr int kTempoMicroseconds = 600000;  // 100 beats a minute

// Channel 9 is the General MIDI percussion channel, so note numbers sent on it choose drum sounds
// rather than pitches.
constexpr int kMelody = 0, kStrings = 1, kBass = 2, kDrums = 9;

// Holds a MIDI message or meta event at an absolute tick. Delta times are worked out only after
// sorting.
struct Event {
  int tick;
  int order;  // at one tick: programs and note-offs before note-ons
  std::vector<std::uint8_t> bytes;
};

struct Note {
  int pitch;
  // Length in eighths. In every bar of kTune the lengths add up to 8.
  int eighths;
};

// The tune, bar by bar (eight eighths each).
const std::vector<std::vector<Note>> kTune = {
    {{69, 2}, {72, 1}, {76, 1}, {74, 2}, {72, 2}}, {{69, 2}, {65, 1}, {69, 1}, {72, 4}},
    {{67, 2}, {72, 1}, {76, 1}, {79, 2}, {76, 2}}, {{74, 3}, {71, 1}, {67, 4}},
    {{69, 2}, {72, 1}, {76, 1}, {81, 2}, {79, 2}}, {{77, 2}, {76, 1}, {74, 1}, {72, 2}, {69, 2}},
    {{74, 2}, {77, 2}, {76, 2}, {74, 2}},          {{76, 3}, {74, 1}, {71, 2}, {68, 2}},
    {{72, 2}, {69, 1}, {72, 1}, {77, 2}, {76, 2}}, {{74, 2}, {71, 1}, {74, 1}, {79, 4}},
    {{76, 2}, {79, 1}, {76, 1}, {72, 2}, {76, 2}}, {{81, 3}, {79, 1}, {76, 4}},
    {{77, 2}, {76, 2}, {74, 2}, {69, 2}},          {{72, 2}, {76, 2}, {81, 2}, {84, 2}},
    {{83, 2}, {80, 2}, {76, 2}, {74, 2}},          {{69, 8}},
};

// The harmony of each bar: the chord (three notes) and the bass root.
struct Chord {
  std::array<int, 3> notes;
  int root;
};
constexpr Chord kAm{{57, 60, 64}, 45}, kF{{53, 57, 60}, 41}, kC{{55, 60, 64}, 48}, kG{{55, 59, 62}, 43},
    kDm{{57, 62, 65}, 50}, kE{{56, 59, 64}, 40};
// Indexed by the same bar number as kTune. kTune must not grow past 16 bars, and the pass start
// and song end also assume 16 bars.
const std::array<Chord, 16> kHarmony = {kAm, kF, kC, kG, kAm, kF, kDm, kE, kF, kG, kC, kAm, kDm, kAm, kE, kAm};

// Adds a note as two events: a note-on with order 2, and a note-off with order 1 and velocity 0
// placed length ticks later. When a note ends on the tick where the same pitch starts again, it is
// switched off first.
void NoteOn(std::vector<Event>& events, int tick, int channel, int pitch, int velocity, int length) {
  events.push_back({tick,
                    2,
                    {static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(pitch),
                     static_cast<std::uint8_t>(velocity)}});
  events.push_back(
      {tick + length, 1, {static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(pitch), 0}});
}

// Writes a MIDI variable-length quantity: 7-bit groups, most significant first, with the top bit
// set on all but the last group. For example, 240 is 1·128 + 0x70 and gives 0x81 0x70. Five slots
// are enough for any 32-bit value.
void VariableLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::array<std::uint8_t, 5> bytes{};
  int n = 0;
  do {
    bytes[static_cast<size_t>(n++)] = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value);
  while (n > 0) {
    --n;
    out.push_back(static_cast<std::uint8_t>(bytes[static_cast<size_t>(n)] | (n > 0 ? 0x80 : 0)));
  }
}

// Appends the lowest bytes bytes of value, most significant first, as MIDI chunk headers require.
void BigEndian(QByteArray& out, std::uint32_t value, int bytes) {
  for (int k = bytes - 1; k >= 0; --k) out.append(static_cast<char>((value >> (8 * k)) & 0xFF));
}

}  // namespace

QByteArray MakeMidiSong() {
  std::vector<Event> events;
  // The tempo meta event goes at tick 0 with order 0, so it precedes every note.
  events.push_back({0,
                    0,
                    {0xFF, 0x51, 0x03, (kTempoMicroseconds >> 16) & 0xFF, (kTempoMicroseconds >> 8) & 0xFF,
                     kTempoMicroseconds & 0xFF}});
  // Time signature 4/4: the denominator is written as a power of two (2 means a quarter), followed
  // by 24 clocks per click and 8 thirty-seconds per quarter.
  events.push_back({0, 0, {0xFF, 0x58, 0x04, 4, 2, 24, 8}});
  // Flute, string ensemble, acoustic bass; a little reverb on all.
  for (const auto& [channel, program] : {std::pair{kMelody, 73}, std::pair{kStrings, 48}, std::pair{kBass, 32}}) {
    events.push_back({0, 0, {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(program)}});
    // Controller 91 is reverb depth and controller 7 is channel volume. The melody is set to 100
    // and the strings and bass to 80.
    events.push_back({0, 0, {static_cast<std::uint8_t>(0xB0 | channel), 91, 50}});
    events.push_back(
        {0,
         0,
         {static_cast<std::uint8_t>(0xB0 | channel), 7, static_cast<std::uint8_t>(channel == kMelody ? 100 : 80)}});
  }
  // The tune twice over the same harmony.
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass starts 16 bars later, at tick 30720.
    const int start = pass * 16 * kBar;
    for (size_t bar = 0; bar < kTune.size(); ++bar) {
      const int barStart = start + static_cast<int>(bar) * kBar;
      int tick = barStart;
      for (const Note& note : kTune[bar]) {
        // For example, a 3-eighth note is 720 ticks long. It sounds for 700 ticks on the first
        // pass and 660 on the second, yet the next note still starts 720 ticks later.
        const int length = note.eighths * kEighth;
        // The second pass plays the tune softer and a touch shorter, as an echo.
        NoteOn(events, tick, kMelody, note.pitch, pass == 0 ? 92 : 76, length - (pass == 0 ? 20 : 60));
        tick += length;
      }
      const Chord& chord = kHarmony[bar];
      // The three chord notes start together on the bar's first tick and last the bar minus 10
      // ticks, so they end before the next chord.
      for (int pitch : chord.notes) NoteOn(events, barStart, kStrings, pitch, 58, kBar - 10);
      // Bass: root, fifth, root, fifth in quarters.
      for (int beat = 0; beat < 4; ++beat) {
        // Odd beats add 7 semitones, the fifth. In an A minor bar the bass plays 45, 52, 45, 52.
        NoteOn(events, barStart + beat * kTicksPerQuarter, kBass, chord.root + (beat % 2 ? 7 : 0), 84,
               kTicksPerQuarter - 30);
      }
      // Drums: kick on one and three, side stick on two and four, closed hi-hat on every eighth.
      for (int eighth = 0; eighth < 8; ++eighth) {
        const int at = barStart + eighth * kEighth;
        // The hi-hat plays on every eighth: velocity 52 on the beats and 38 on the off-beats.
        NoteOn(events, at, kDrums, 42, eighth % 2 ? 38 : 52, kEighth / 2);
        if (eighth == 0 || eighth == 4) NoteOn(events, at, kDrums, 36, 78, kEighth / 2);
        if (eighth == 2 || eighth == 6) NoteOn(events, at, kDrums, 37, 60, kEighth / 2);
      }
    }
  }
  // The song length is 61440 ticks. The final delta carries the end-of-track event up to this tick
  // even though the last note-off comes earlier, and the max guards against a negative gap.
  const int end = 2 * 16 * kBar;
  // The stable sort keeps insertion order among events with equal tick and order. On each channel
  // the program change therefore stays before its two controllers.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<std::uint8_t> track;
  int now = 0;
  for (const Event& e : events) {
    // Each delta is the gap since the previous event. The sort makes every delta non-negative.
    VariableLength(track, static_cast<std::uint32_t>(e.tick - now));
    now = e.tick;
    track.insert(track.end(), e.bytes.begin(), e.bytes.end());
  }
  VariableLength(track, static_cast<std::uint32_t>(std::max(0, end - now)));
  track.insert(track.end(), {0xFF, 0x2F, 0x00});

  QByteArray file("MThd");
  BigEndian(file, 6, 4);
  BigEndian(file, 0, 2);  // format 0: one track
  // The track count is 1, and the division that follows gives ticks per quarter note.
  BigEndian(file, 1, 2);
  BigEndian(file, kTicksPerQuarter, 2);
  file.append("MTrk");
  BigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
  file.append(reinterpret_cast<const char*>(track.data()), static_cast<qsizetype>(track.size()));
  return file;
}

}  // namespace corvane::assets
