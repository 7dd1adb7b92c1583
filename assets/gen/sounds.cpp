/*
 * Synthesizes the game's sound effects sample by sample and stores them as 16-bit mono WAV
 * resources. It also has espeak-ng speak the card names. Synth holds one float buffer at 44100 Hz;
 * Tone, Noise, Strike and Band each add into it, so later calls mix over earlier ones. Done then
 * scales and fades the buffer. MakeEffects runs each recipe and encodes it with WaveFile, while
 * MakeVoices runs one speech process per language, suit and rank through ParallelFor and stores
 * each resulting WAV unchanged.
 */
#include "assets/gen/sounds.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>

#include "resources/resource_names.h"

namespace corvane::assets {
namespace {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

// Lowest byte first; 0x1234 in two bytes gives 0x34 then 0x12.
void PutLe(QByteArray& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

struct Synth {
  std::vector<float> s;
  // The buffer starts silent and never grows. Every method stops at its end, so sound scheduled
  // past it is dropped.
  explicit Synth(double seconds) : s(static_cast<std::size_t>(seconds * kRate), 0.0f) {}

  // A decaying tone; partials add a brighter, bell-like colour.
  void Tone(double start, double length, double freq, double gain, double decay, int partials = 1) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      // A 4 ms linear rise avoids a click at the start. Partial k sounds at k × freq with level
      // 1/k², so three partials weigh 1, 0.25 and about 0.11, and all of it decays as
      // e^(−decay·t).
      const double attack = std::min(1.0, t / 0.004);
      double v = 0;
      for (int k = 1; k <= partials; ++k) v += std::sin(kTau * freq * k * t) / (k * k);
      s[first + i] += static_cast<float>(gain * attack * std::exp(-t * decay) * v);
    }
  }
  // A burst of filtered noise: paper and card sounds.
  void Noise(double start, double length, double gain, double decay, double smooth, std::uint32_t seed) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    double low = 0;
    for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
      // A linear congruential generator seeded by the caller, so the same seed gives the same
      // noise. Its top 24 bits are scaled to [0, 1) and then to [−1, 1).
      seed = seed * 1664525u + 1013904223u;
      const double white = static_cast<double>(seed >> 8) / (1 << 24) * 2 - 1;
      // low follows white as a one-pole low-pass. Subtracting it keeps the upper part of the
      // noise, and a larger smooth removes more of the low end.
      low += (white - low) * smooth;
      const double t = static_cast<double>(i) / kRate;
      s[first + i] += static_cast<float>(gain * std::exp(-t * decay) * (white - low));
    }
  }
  // A struck piece of metal: inharmonic partials that ring down at their own rates, after a
  // short click of the impact.
  void Strike(double start, double freq, double gain, std::mt19937& random) {
    static constexpr std::array<double, 5> ratios = {1.0, 2.32, 3.87, 5.12, 6.73};
    static constexpr std::array<double, 5> levels = {1.0, 0.7, 0.45, 0.3, 0.2};
    std::uniform_real_distribution<double> spread(0.985, 1.015);
    for (std::size_t k = 0; k < ratios.size(); ++k) {
      const double f = freq * ratios[k] * spread(random);
      // Partials above 0.45 × 44100 = 19845 Hz are skipped to stay below half the rate. Higher
      // partials ring down faster (decay 14 + 9k), and each ratio and decay is jittered by up to
      // ±1.5 %.
      if (f > kRate * 0.45) continue;
      Tone(start, 0.3, f, gain * levels[k] / 2, 14 + 9 * static_cast<double>(k) * spread(random), 1);
    }
    // A 6 ms noise burst at three times the base frequency is the click of the impact.
    Band(start, 0.006, freq * 3, 1.0, gain * 0.5, 600, random);
  }
  // Noise through a band-pass filter (centre frequency and width in octaves), with a fast
  // attack and an exponential decay.
  void Band(double start, double length, double centre, double octaves, double gain, double decay,
            std::mt19937& random) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    const double w = kTau * centre / kRate;
    // Coefficients are normalised by a0. With b1 zero and b2 = −b0, the filter below reduces to
    // b0·(x − x2) − a1·y1 − a2·y2. The output is multiplied by 3 to make up the level a narrow
    // band loses.
    const double alpha = std::sin(w) * std::sinh(std::log(2.0) / 2 * octaves * w / std::sin(w));
    const double a0 = 1 + alpha;
    const double b0 = alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
      const double x = white(random);
      const double y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = x;
      y2 = y1;
      y1 = y;
      const double t = static_cast<double>(i) / kRate;
      const double attack = std::min(1.0, t / 0.0015);
      s[first + i] += static_cast<float>(gain * attack * std::exp(-t * decay) * y * 3);
    }
  }
  void Chord(double start, double length, std::initializer_list<double> freqs, double gain, double decay) {
    for (double f : freqs) Tone(start, length, f, gain, decay, 3);
  }
  std::vector<float> Done() {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    // Only loud buffers are scaled: a peak of 1.8 is halved to 0.9, and a peak of 0.5 is left as
    // it is.
    if (peak > 0.9f)
      for (float& v : s) v *= 0.9f / peak;
    // A ringing tone stopped at the last sample clicks: every effect fades out over its last 30 ms.
    const std::size_t fade = std::min<std::size_t>(s.size(), kRate * 3 / 100);
    for (std::size_t i = 0; i < fade; ++i) {
      s[s.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kTau / 2 * static_cast<double>(i) / fade));
    }
    return s;
  }
};

// Note frequencies by semitones from A4.
double Note(int semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

// A card laid on the cloth: a soft, damped brush of noise, no tone in it.
std::vector<float> CardLaid() {
  // Fixed seeds give the same effect on every run.
  std::mt19937 random(7);
  Synth x(0.22);                                     // the length of a waiting effect sets the pace of play
  x.Band(0, 0.12, 900, 2.5, 0.9, 45, random);        // the card's face meeting the cloth
  x.Band(0.004, 0.08, 2600, 1.5, 0.35, 70, random);  // its edge sliding a little
  return x.Done();
}
// Coins dropped into the pot: a few small strikes of metal on metal, never quite in step.
std::vector<float> Pass() {
  std::mt19937 random(3);
  Synth x(0.35);  // the length of a waiting effect sets the pace of play
  x.Strike(0.0, 2350, 0.55, random);
  x.Strike(0.052, 2780, 0.35, random);
  x.Strike(0.093, 2510, 0.22, random);
  return x.Done();
}
// A riffle: the cards of two halves flicking past the thumbs, fast in the middle, uneven throughout,
// then squared up with a soft knock.
std::vector<float> Shuffle() {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> jitter(0.7, 1.3);
  std::uniform_real_distribution<double> level(0.45, 1.0);
  Synth x(0.9);
  double at = 0.02;
  const int flicks = 34;
  for (int i = 0; i < flicks; ++i) {
    // middle is 1 at the first and last flick and 0 at flick 17. Gaps therefore run from 12 ms in
    // the middle to 26 ms at the ends, each scaled by a random 0.7–1.3.
    const double middle = std::abs(i - flicks / 2.0) / (flicks / 2.0);  // 0 in the middle of the riffle
    x.Band(at, 0.03, 3200 * jitter(random), 2.0, 0.35 * level(random), 160, random);
    at += (0.012 + 0.014 * middle) * jitter(random);
  }
  // The knock falls 120 ms after the last flick; any part past 0.9 s is dropped by Synth's bounds.
  x.Band(at + 0.12, 0.1, 500, 2.0, 0.8, 55, random);
  return x.Done();
}
std::vector<float> ResultBooked() {
  Synth x(0.6);
  // About 523 Hz, then 784 Hz a fifth above, overlapping from 0.15 s.
  x.Tone(0, 0.3, Note(3), 0.4, 8, 3);
  x.Tone(0.15, 0.45, Note(10), 0.4, 6, 3);
  return x.Done();
}
std::vector<float> Wrong() {
  Synth x(0.4);
  // Tones 8 Hz apart beat against each other, and five partials make them rough.
  x.Tone(0, 0.4, 130, 0.5, 6, 5);
  x.Tone(0, 0.4, 138, 0.4, 6, 5);
  return x.Done();
}
std::vector<float> MenuClick() {
  Synth x(0.08);
  x.Tone(0, 0.06, 1500, 0.5, 90, 2);
  x.Noise(0, 0.02, 0.3, 200, 0.6, 3);
  return x.Done();
}
std::vector<float> Bell() {
  Synth x(1.2);
  // About 1047 Hz plus a quieter partial at 2.76 times that, about 2888 Hz. It is not a whole
  // multiple, which gives the bell colour.
  x.Tone(0, 1.2, Note(15), 0.5, 3.5, 4);
  x.Tone(0, 1.2, Note(15) * 2.76, 0.15, 5);
  return x.Done();
}
std::vector<float> Tick(double freq) {
  Synth x(0.06);
  // Decay 120 silences the tick within a few hundredths of a second.
  x.Tone(0, 0.05, freq, 0.6, 120, 3);
  return x.Done();
}
// Rising major arpeggio and chord for good news, falling minor for bad news.
std::vector<float> Chords(bool major, double length, int rootSemitones, bool fanfare) {
  Synth x(length);
  // Major rises through root, third, fifth and octave every 0.11 s. Minor falls from the octave by
  // 12 minus each step, so root −9 plays about 523, 440, 349 and 262 Hz.
  const int third = major ? 4 : 3;
  const std::array<int, 4> steps = {0, third, 7, 12};
  if (major)
    for (std::size_t i = 0; i < steps.size(); ++i)
      x.Tone(0.11 * static_cast<double>(i), 0.4, Note(rootSemitones + steps[i]), 0.35, 6, 3);
  else
    for (std::size_t i = 0; i < steps.size(); ++i)
      x.Tone(0.14 * static_cast<double>(i), 0.45, Note(rootSemitones + 12 - steps[i]), 0.35, 5, 3);
  const double at = major ? 0.45 : 0.6;
  // The triad holds to the end: length 1.4 with at 0.6 gives 0.8 s. A fanfare adds the octave and
  // twelfth 0.3 s later.
  x.Chord(at, length - at, {Note(rootSemitones), Note(rootSemitones + third), Note(rootSemitones + 7)}, 0.25, 2.5);
  if (fanfare) x.Chord(at + 0.3, length - at - 0.3, {Note(rootSemitones + 12), Note(rootSemitones + 19)}, 0.2, 2);
  return x.Done();
}

// One language's words and the pattern that joins them. voice goes to espeak-ng's -v option; with
// en-gb, rank 9 and suit 1 read "ace of hearts".
struct Spoken {
  const char* voice;
  std::array<const char*, 9> ranks;  // six .. ace
  std::array<const char*, 4> suits;  // hearts, diamonds, clubs, spades
  const char* pattern;               // %1 rank, %2 suit
};

// The card names as a player of each language says them.
const std::array<Spoken, 10> kSpoken = {{
    {"en-gb",
     {"six", "seven", "eight", "nine", "ten", "jack", "queen", "king", "ace"},
     {"hearts", "diamonds", "clubs", "spades"},
     "%1 of %2"},
    {"ru",
     {"шестёрка", "семёрка", "восьмёрка", "девятка", "десятка", "валет", "дама", "король", "туз"},
     {"червей", "бубен", "треф", "пик"},
     "%1 %2"},
    {"de",
     {"Sechs", "Sieben", "Acht", "Neun", "Zehn", "Bube", "Dame", "König", "Ass"},
     {"Herz", "Karo", "Kreuz", "Pik"},
     "%2 %1"},
    {"fr",
     {"six", "sept", "huit", "neuf", "dix", "valet", "dame", "roi", "as"},
     {"cœur", "carreau", "trèfle", "pique"},
     "%1 de %2"},
    {"es",
     {"seis", "siete", "ocho", "nueve", "diez", "jota", "reina", "rey", "as"},
     {"corazones", "diamantes", "tréboles", "picas"},
     "%1 de %2"},
    {"cmn", {"六", "七", "八", "九", "十", "杰克", "皇后", "国王", "尖"}, {"红桃", "方块", "梅花", "黑桃"}, "%2%1"},
    {"it",
     {"sei", "sette", "otto", "nove", "dieci", "fante", "regina", "re", "asso"},
     {"cuori", "quadri", "fiori", "picche"},
     "%1 di %2"},
    {"cs",
     {"šestka", "sedmička", "osmička", "devítka", "desítka", "kluk", "dáma", "král", "eso"},
     {"srdcová", "kárová", "křížová", "piková"},
     "%2 %1"},
    {"ja",
     {"ろく", "なな", "はち", "きゅう", "じゅう", "ジャック", "クイーン", "キング", "エース"},
     {"ハート", "ダイヤ", "クラブ", "スペード"},
     "%2の%1"},
    {"ko",
     {"육", "칠", "팔", "구", "십", "잭", "퀸", "킹", "에이스"},
     {"하트", "다이아몬드", "클로버", "스페이드"},
     "%2 %1"},
}};

}  // namespace

QByteArray WaveFile(const std::vector<float>& samples, int rate) {
  QByteArray out;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.append("RIFF");
  PutLe(out, 36 + dataBytes, 4);
  out.append("WAVEfmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, static_cast<std::uint32_t>(rate), 4);
  PutLe(out, static_cast<std::uint32_t>(rate * 2), 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out.append("data");
  PutLe(out, dataBytes, 4);
  for (float v : samples) {
    // Clamped to [−1, 1], then scaled by 32767 and rounded, so 1.0 becomes 32767 and 0.5 becomes
    // 16384.
    const auto sample = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
    PutLe(out, static_cast<std::uint16_t>(sample), 2);
  }
  return out;
}

void MakeEffects(ResourceList& out) {
  auto add = [&](const char* name, const std::vector<float>& s) {
    // Effects are encoded at the synth's own 44100 Hz.
    out.Add(QString::fromLatin1(name), WaveFile(s, kRate));
  };
  add("WTasoKo", Shuffle());
  add("WHodsDo", CardLaid());
  add("WHodBer", Pass());
  add("WHodOtb", ResultBooked());
  add("WKoBadX", Chords(false, 1.4, -9, false));
  add("WKoGutX", Chords(true, 1.4, 3, false));
  add("WKoGood", Chords(true, 1.2, -2, false));
  add("WKoBads", Chords(false, 1.2, -14, false));
  add("WWrongs", Wrong());
  add("WOpenFo", MenuClick());
  add("WToMenK", Bell());
  add("STimerA", Tick(1000));
  add("STimerB", Tick(1600));
  add("WFiBest", Chords(true, 2.4, 3, true));
  add("WFiGood", Chords(true, 1.8, -2, false));
  add("WFiBads", Chords(false, 1.8, -14, false));
}

void MakeVoices(ResourceList& out, const QString& workFolder) {
  QDir().mkpath(workFolder);
  struct Job {
    int language, rank, suit;
  };
  std::vector<Job> jobs;
  // 10 languages × 4 suits × 9 ranks = 360 jobs. language indexes kSpoken; rank and suit count
  // from 1.
  for (int language = 0; language < 10; ++language)
    for (int suit = 1; suit <= 4; ++suit)
      for (int rank = 1; rank <= 9; ++rank) jobs.push_back({language, rank, suit});
  // Jobs add to out from several threads at once, which ResourceList::Add locks for. The captured
  // locals outlive every job because ParallelFor joins before returning.
  ParallelFor(static_cast<int>(jobs.size()), [&](int i) {
    const Job& job = jobs[static_cast<std::size_t>(i)];
    const Spoken& words = kSpoken[static_cast<std::size_t>(job.language)];
    const QString text = QString::fromUtf8(words.pattern)
                             .arg(QString::fromUtf8(words.ranks[static_cast<std::size_t>(job.rank - 1)]),
                                  QString::fromUtf8(words.suits[static_cast<std::size_t>(job.suit - 1)]));
    const QString name = QString::fromStdString(CardVoiceName(job.rank, job.suit, job.language));
    const QString wav = workFolder + QLatin1Char('/') + name.toLower() + QStringLiteral(".wav");
    QProcess espeak;
    // espeak-ng speaks text in the language's voice at 150 words per minute and writes a WAV
    // instead of playing it.
    espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QLatin1String(words.voice), QStringLiteral("-s"),
                                               QStringLiteral("150"), QStringLiteral("-w"), wav, text});
    // A process that runs past 60 s or exits non-zero fails its job; ParallelFor rethrows after
    // all jobs finish.
    if (!espeak.waitForFinished(60000) || espeak.exitCode() != 0)
      throw std::runtime_error("espeak-ng failed for " + name.toStdString());
    QFile file(wav);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no voice " + wav.toStdString());
    const QByteArray data = file.readAll();
    // A file under 1000 bytes or not starting with RIFF counts as broken. Good files are stored as
    // espeak-ng wrote them, at its own sample rate.
    if (data.size() < 1000 || !data.startsWith("RIFF")) throw std::runtime_error("bad voice " + name.toStdString());
    out.Add(name, data);
  });
}

}  // namespace corvane::assets
