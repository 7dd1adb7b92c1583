/*
 * Draws the radio's pictures with QPainter and hands them to a ResourceList as PNGs. It also
 * writes the station list and two demo audio files to disk. Every picture builder follows the same
 * steps: Blank gives the canvas, an antialiased painter draws on it, and the image goes to AddPng
 * under its resource name. MakeRadioFiles renders a MIDI song and synthesizes a chime track,
 * reduces both to 16-bit mono at kRate, and wraps each in a WAV header through Wave. A failure to
 * find, render, encode or write throws std::runtime_error.
 */
#include "assets/gen/radio_pack.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/gen/midi_song.h"
#include "assets/gen/canvas.h"
#include "engine/codepage.h"
#include "extras/midi_player.h"

namespace corvane::assets {
namespace {

// The cabinet and its lamp layers share this size, so a lamp image laid over the cabinet lines up
// pixel for pixel.
constexpr int kSetWidth = 146, kSetHeight = 90;
// Sample rate written into both demo WAV headers and used to time the chimes.
constexpr int kRate = 22050;

// Centres text in area at a pixel size rather than a point size, so the lettering keeps its size
// against the picture. It leaves the painter's font and pen changed for whatever is drawn next.
void Text(QPainter& p, const QRectF& area, const QString& text, int pixels, QColor colour, bool bold = true) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(area, Qt::AlignCenter, text);
}

// A round lamp with a glow.
void Lamp(QPainter& p, QPointF centre, qreal radius, QColor colour) {
  // The gradient's centre sits a third of the radius up and to the left of the disc's centre and
  // spreads to 1.3 radii. This puts a highlight at the upper left and darkens the lower right;
  // radius 6 moves it 2 px each way.
  QRadialGradient g(centre - QPointF(radius / 3, radius / 3), radius * 1.3);
  g.setColorAt(0, colour.lighter(170));
  g.setColorAt(0.6, colour);
  g.setColorAt(1, colour.darker(200));
  p.setPen(QPen(QColor(40, 30, 20), 1));
  p.setBrush(g);
  p.drawEllipse(centre, radius, radius);
}

// The old wooden radio: a cabinet with a speaker cloth, a dial and two knobs.
QImage RadioCabinet() {
  QImage set = Blank(kSetWidth, kSetHeight);
  QPainter p(&set);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient wood(0, 0, 0, kSetHeight);
  wood.setColorAt(0, QColor(150, 90, 40));
  wood.setColorAt(1, QColor(90, 50, 20));
  p.setPen(QPen(QColor(60, 30, 10), 2));
  p.setBrush(wood);
  // The body is inset 2 px so the 2 px outline is not cut off at the image edges.
  p.drawRoundedRect(QRectF(2, 2, kSetWidth - 4, kSetHeight - 4), 14, 14);
  // Speaker cloth.
  p.setPen(QPen(QColor(70, 40, 15), 1));
  p.setBrush(QColor(210, 180, 120));
  p.drawRoundedRect(QRectF(12, 12, 70, 62), 8, 8);
  p.setPen(QPen(QColor(170, 140, 90), 1));
  // Vertical threads every 5 px, at x = 16, 21, … 76, inside the cloth that spans 12..82.
  for (int x = 16; x < 80; x += 5) p.drawLine(QPointF(x, 14), QPointF(x, 72));
  // Dial.
  p.setPen(QPen(QColor(60, 30, 10), 1));
  p.setBrush(QColor(245, 230, 170));
  p.drawRoundedRect(QRectF(90, 14, 46, 22), 4, 4);
  p.setPen(QPen(QColor(120, 80, 40), 1));
  // Ticks every 4 px from 94 to 130. Where x is a multiple of 8 the tick runs 28..30, otherwise
  // 28..32, so 94 is long, 96 short and 98 long.
  for (int x = 94; x < 134; x += 4) p.drawLine(QPointF(x, 28), QPointF(x, x % 8 ? 32 : 30));
  p.setPen(QPen(QColor(200, 30, 30), 1.5));
  p.drawLine(QPointF(110, 16), QPointF(110, 34));
  // Knobs.
  for (qreal x : {100.0, 126.0}) {
    p.setPen(QPen(QColor(30, 20, 10), 1));
    p.setBrush(QColor(60, 40, 25));
    p.drawEllipse(QPointF(x, 62), 9, 9);
  }
  return set;
}

// The lamp of the radio set on its own layer, drawn over the cabinet.
QImage CabinetLamp(QColor colour) {
  // Only the lamp is drawn, on a canvas the cabinet's size, so it lands between the dial and the
  // knobs when layered.
  QImage lamp = Blank(kSetWidth, kSetHeight);
  QPainter p(&lamp);
  p.setRenderHint(QPainter::Antialiasing);
  Lamp(p, QPointF(113, 46), 5, colour);
  return lamp;
}

// A shelf seen from above. Its top is a trapezoid 24 px deep, narrower at the back (14..206) than
// at the front (0..220), with a 10 px front edge and two legs reaching the bottom of the 54 px
// image.
QImage Shelf() {
  QImage shelf = Blank(220, 54);
  QPainter p(&shelf);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient top(0, 0, 0, 24);
  top.setColorAt(0, QColor(170, 110, 55));
  top.setColorAt(1, QColor(120, 70, 30));
  p.setPen(Qt::NoPen);
  p.setBrush(top);
  p.drawPolygon(QPolygonF({QPointF(14, 0), QPointF(206, 0), QPointF(220, 24), QPointF(0, 24)}));
  p.setBrush(QColor(85, 45, 20));
  p.drawRect(QRectF(0, 24, 220, 10));
  p.setBrush(QColor(70, 40, 20));
  p.drawRect(QRectF(20, 34, 10, 20));
  p.drawRect(QRectF(190, 34, 10, 20));
  return shelf;
}

// The badge runs from a lighter ground at the top to ground itself, with a darker outline. The
// first line is bold at 20 px in the upper part, the second regular at 12 px below it.
QImage Logo(const QString& line1, const QString& line2, QColor ground, QColor ink) {
  QImage logo = Blank(120, 60);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 60);
  g.setColorAt(0, ground.lighter(140));
  g.setColorAt(1, ground);
  p.setPen(QPen(ground.darker(160), 1));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(0.5, 0.5, 119, 59), 8, 8);
  Text(p, QRectF(0, 4, 120, 30), line1, 20, ink);
  Text(p, QRectF(0, 32, 120, 24), line2, 12, ink, false);
  return logo;
}

// Builds a 44-byte RIFF/WAVE header for 16-bit mono PCM at kRate, followed by the samples. For
// 22050 samples the data chunk is 44100 bytes and the RIFF size field is 36 + 44100 = 44136, the
// length of everything after that field.
QByteArray Wave(const std::vector<std::int16_t>& mono) {
  QByteArray wave("RIFF");
  auto u32 = [&wave](quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    wave.append(b, 4);
  };
  auto u16 = [&wave](quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    wave.append(b, 2);
  };
  const auto bytes = static_cast<quint32>(mono.size() * 2);
  u32(36 + bytes);
  wave.append("WAVEfmt ");
  // fmt chunk length 16, format 1 (PCM) and one channel, then the sample rate and the byte rate,
  // which is kRate × 2 because each frame is two bytes.
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  wave.append("data");
  u32(bytes);
  // Each signed sample is reinterpreted as unsigned, so its two's-complement bytes are written
  // unchanged.
  for (std::int16_t s : mono) u16(static_cast<quint16>(s));
  return wave;
}

void WriteFile(const QString& path, const QByteArray& data) {
  QFile file(path);
  // Throws when the file can't be opened or fewer bytes are written than given.
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
    throw std::runtime_error("cannot write " + path.toStdString());
  }
}

// Our song through the synthesizer, three minutes, mixed down to mono at 22050 Hz.
std::vector<std::int16_t> RenderedSong(const QString& soundFont) {
  // The MIDI file exists only while the player needs it; the temporary folder and its file are
  // removed when the function returns.
  QTemporaryDir folder;
  const QString song = folder.filePath(QStringLiteral("song.mid"));
  WriteFile(song, MakeMidiSong());
  MidiPlayer player;
  if (!player.Open(song.toStdString(), soundFont.toStdString())) throw std::runtime_error("cannot render the song");
  const std::vector<std::int16_t> stereo = player.Render(180 * 44100);
  std::vector<std::int16_t> mono;
  mono.reserve(stereo.size() / 4);
  // The output is taken as interleaved left/right values. Averaging each run of four (two pairs)
  // mixes the channels and halves the rate, so eight values become two mono samples.
  for (size_t i = 0; i + 3 < stereo.size(); i += 4) {
    // The four int16 values are promoted to int, so their sum cannot overflow before the division.
    mono.push_back(static_cast<std::int16_t>((stereo[i] + stereo[i + 1] + stereo[i + 2] + stereo[i + 3]) / 4));
  }
  return mono;
}

// Bells: a slow pentatonic chime, each note decaying, for three minutes.
std::vector<std::int16_t> Chimes() {
  const double notes[] = {523.25, 587.33, 659.25, 783.99, 880.00, 783.99, 659.25, 587.33};
  std::vector<std::int16_t> mono(static_cast<size_t>(180 * kRate));
  // A new note starts every 16537 samples (three quarters of a second) and rings for two seconds,
  // so about three notes overlap. One note peaks at 6000 × 1.3 = 7800, and the sum is clamped to
  // ±32000.
  const int step = kRate * 3 / 4;
  for (size_t start = 0, k = 0; start < mono.size(); start += static_cast<size_t>(step), ++k) {
    // The index steps by 3 modulo 8, so each run of eight notes visits every entry once: 0, 3, 6,
    // 1, 4, 7, 2, 5.
    const double f = notes[(k * 3) % 8];
    for (int n = 0; n < kRate * 2 && start + static_cast<size_t>(n) < mono.size(); ++n) {
      const double t = static_cast<double>(n) / kRate;
      // After two seconds e^(−2.5t) is e^−5, about 0.7 %, so cutting the note there is nearly
      // silent.
      const double v = std::exp(-2.5 * t) * (std::sin(2 * M_PI * f * t) + 0.3 * std::sin(2 * M_PI * 2 * f * t));
      const int mixed = mono[start + static_cast<size_t>(n)] + static_cast<int>(6000 * v);
      mono[start + static_cast<size_t>(n)] = static_cast<std::int16_t>(std::clamp(mixed, -32000, 32000));
    }
  }
  return mono;
}

// A round button of the web music player with its symbol.
QImage RoundButton(const std::function<void(QPainter&)>& symbol) {
  // A 61 × 61 canvas with a 56 px disc lit from the upper left. The pen is switched off and the
  // brush set to near-white before symbol runs, so the callback's shapes come out white with no
  // outline.
  QImage button = Blank(61, 61);
  QPainter p(&button);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient g(QPointF(22, 20), 40);
  g.setColorAt(0, QColor(90, 140, 230));
  g.setColorAt(1, QColor(20, 40, 110));
  p.setPen(QPen(QColor(200, 200, 220), 2));
  p.setBrush(g);
  p.drawEllipse(QRectF(2, 2, 56, 56));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(245, 245, 250));
  symbol(p);
  return button;
}

}  // namespace

void MakePlayerButtons(ResourceList& out) {
  out.AddPng(QStringLiteral("MP_Play"), RoundButton([](QPainter& p) {
               p.drawPolygon(QPolygonF({QPointF(23, 17), QPointF(44, 30), QPointF(23, 43)}));
             }));
  out.AddPng(QStringLiteral("MP_Pause"), RoundButton([](QPainter& p) {
               p.drawRect(QRectF(21, 18, 7, 24));
               p.drawRect(QRectF(33, 18, 7, 24));
             }));
  out.AddPng(QStringLiteral("MP_Next"), RoundButton([](QPainter& p) {
               p.drawPolygon(QPolygonF({QPointF(17, 19), QPointF(30, 30), QPointF(17, 41)}));
               p.drawPolygon(QPolygonF({QPointF(30, 19), QPointF(43, 30), QPointF(30, 41)}));
               p.drawRect(QRectF(43, 19, 3, 22));
             }));
  // The volume button: minus on the left, plus on the right; the number is drawn in between.
  out.AddPng(QStringLiteral("MP_Volume"), RoundButton([](QPainter& p) {
               // The minus bar spans x 9..19. The plus sign's horizontal bar 42..52 and vertical
               // bar 45.5..48.5 are both centred on (47, 30.5).
               p.drawRect(QRectF(9, 29, 10, 3));
               p.drawRect(QRectF(42, 29, 10, 3));
               p.drawRect(QRectF(45.5, 25.5, 3, 10));
             }));
}

void MakeRadioSet(ResourceList& out) {
  // The flags of the radio window's countries.
  for (const char* code : {"ru", "ua", "by", "md", "ee", "lv", "lt", "am", "ge", "az", "kz", "uz", "us", "ca",
                           "gb", "au", "de", "fr", "it", "nl", "se", "cz", "es", "br", "in", "cn", "jp", "kr"}) {
    // Flags come from a folder of 16 × 11 pictures; a missing code throws instead of leaving a
    // gap.
    QImage flag(QStringLiteral("/usr/share/flags/countries/16x11/%1.png").arg(QLatin1String(code)));
    if (flag.isNull()) throw std::runtime_error(std::string("no flag picture for ") + code);
    // ResourceList lower-cases the whole name again when it stores the file.
    out.AddPng(QStringLiteral("RFlag") + QLatin1String(code), flag.convertToFormat(QImage::Format_ARGB32));
  }
  out.AddPng(QStringLiteral("GPolkaNw"), Shelf());
  out.AddPng(QStringLiteral("GRadioA"), RadioCabinet());
  out.AddPng(QStringLiteral("GRadioB"), CabinetLamp(QColor(110, 110, 110)));
  out.AddPng(QStringLiteral("GRadioR"), CabinetLamp(QColor(200, 30, 30)));
  out.AddPng(QStringLiteral("GRadioG"), CabinetLamp(QColor(40, 210, 60)));
}

void MakeRadioPack(ResourceList& out) {
  for (const auto& [name, colour] :
       {std::pair{"RRADIO_MAING", QColor(40, 210, 60)}, std::pair{"RRADIO_MAINR", QColor(200, 30, 30)}}) {
    // Radius 17 in a 40 px square leaves room for the outline and the antialiasing.
    QImage lamp = Blank(40, 40);
    QPainter p(&lamp);
    p.setRenderHint(QPainter::Antialiasing);
    Lamp(p, QPointF(20, 20), 17, colour);
    // The painter is ended before the image is encoded, so all drawing is finished when AddPng
    // reads it.
    p.end();
    out.AddPng(QString::fromLatin1(name), lamp);
  }
  {
    QImage frame = Blank(150, 90);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath ring;
    // Two rounded rectangles in one path. Under the path's default odd-even fill the inner one
    // becomes a hole, leaving a 12 px ring around a 124 × 64 window.
    ring.addRoundedRect(QRectF(1, 1, 148, 88), 12, 12);
    ring.addRoundedRect(QRectF(13, 13, 124, 64), 8, 8);
    p.setPen(QPen(QColor(60, 40, 20), 1.5));
    p.setBrush(QColor(170, 120, 60));
    p.drawPath(ring);
    out.AddPng(QStringLiteral("RRADIO_RAMKA"), frame);
  }
  // Eleven pictures, levels 0 to 10, named with two-digit padding: RRADIO_VOLUME00 …
  // RRADIO_VOLUME10. In each picture the first level bars are lit.
  for (int level = 0; level <= 10; ++level) {
    QImage scale = Blank(150, 20);
    QPainter p(&scale);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 10; ++k) {
      // Bars 0–5 are green, 6–7 yellow and 8–9 red; level 7 lights six green bars and one yellow.
      const QColor lit = k < 6 ? QColor(40, 200, 60) : (k < 8 ? QColor(230, 200, 30) : QColor(220, 40, 30));
      p.setPen(QPen(QColor(40, 40, 40), 1));
      p.setBrush(k < level ? lit : QColor(70, 70, 70));
      // Bars stand 14.6 px apart on y = 19 and grow by one pixel each, from 6 to 15 px tall. The
      // last bar spans x 133.4..145.4.
      p.drawRoundedRect(QRectF(2 + k * 14.6, 19 - (6 + k), 12, 6 + k), 2, 2);
    }
    p.end();
    out.AddPng(QStringLiteral("RRADIO_VOLUME%1").arg(level, 2, 10, QLatin1Char('0')), scale);
  }
  struct LogoText {
    const char* name;
    const char16_t* line1;
    const char16_t* line2;
    QColor ground, ink;
  };
  // The lines are UTF-16 literals, so Cyrillic text goes straight into QString::fromUtf16.
  const LogoText logos[] = {
      {"RRADIO_LOGO_RADIOUN", u"?", u"Radio", QColor(120, 120, 130), Qt::white},
      {"RRADIO_LOGO_AVTORADIO", u"Авто", u"радио", QColor(30, 90, 170), Qt::white},
      {"RRADIO_LOGO_CORVANE", u"Corvane", u"Demo FM", QColor(30, 110, 60), QColor(250, 230, 150)},
      {"RRADIO_LOGO_CHIMES", u"Chimes", u"Demo", QColor(90, 60, 140), QColor(250, 230, 150)},
      {"RRADIO_LOGO_SOMAFM", u"SomaFM", u"Groove Salad", QColor(40, 40, 40), QColor(120, 220, 120)},
      {"RRADIO_LOGO_PARADISE", u"Radio", u"Paradise", QColor(20, 80, 120), Qt::white},
      {"RRADIO_LOGO_DLF", u"DLF", u"Deutschlandfunk", QColor(20, 40, 90), Qt::white},
      {"RRADIO_LOGO_FIP", u"FIP", u"Radio France", QColor(200, 20, 90), Qt::white},
  };
  for (const LogoText& logo : logos) {
    out.AddPng(QString::fromLatin1(logo.name),
               Logo(QString::fromUtf16(logo.line1), QString::fromUtf16(logo.line2), logo.ground, logo.ink));
  }
}

// Each record has six '#'-separated fields and ends in CR LF. The first line is a comment naming
// the fields, and the last field names a logo made by MakeRadioPack.
void MakeRadioFiles(const QString& folder, const QString& soundFont) {
  // Stream addresses that begin with "/" are on the companion service; the others are real
  // public stations for players who are online.
  const std::string list =
      "# Corvane radio stations: country code#key (seven characters)#name#country#stream#logo\r\n"
      "RUS#AVTORAD#Авторадио Moscow#Russian Federation#http://ic7.101.ru:8000/v3_1#RRADIO_LOGO_AVTORADIO\r\n"
      "RUS#DEMO001#Corvane Demo FM#Russian Federation#/downloads/progr/cards/ZelRadioDemo1.wav#RRADIO_LOGO_"
      "CORVANE\r\n"
      "RUS#DEMO002#Corvane Chimes#Russian Federation#/downloads/progr/cards/ZelRadioDemo2.wav#RRADIO_LOGO_CHIMES\r\n"
      "USA#DEMO003#Corvane Demo FM#USA#/downloads/progr/cards/ZelRadioDemo1.wav#RRADIO_LOGO_CORVANE\r\n"
      "USA#SOMAGRS#SomaFM Groove Salad#USA#http://ice1.somafm.com/groovesalad-128-mp3#RRADIO_LOGO_SOMAFM\r\n"
      "USA#PARADIS#Radio Paradise#USA#http://stream.radioparadise.com/mp3-128#RRADIO_LOGO_PARADISE\r\n"
      "DE0#DLF0001#Deutschlandfunk#Deutschland#http://st01.dlf.de/dlf/01/128/mp3/stream.mp3#RRADIO_LOGO_DLF\r\n"
      "FRA#FIP0001#FIP#France#http://icecast.radiofrance.fr/fip-midfi.mp3#RRADIO_LOGO_FIP\r\n";
  // A character outside code page 1251 makes the conversion fail, and nothing is written.
  const std::optional<std::string> cp1251 = Utf8ToCp1251(list);
  if (!cp1251) throw std::runtime_error("the station list is not code page 1251");
  WriteFile(folder + QStringLiteral("/ZelRadio.rad"),
            QByteArray(cp1251->data(), static_cast<qsizetype>(cp1251->size())));
  // These file names match the stream paths in the list. The list is already on disk if rendering
  // the song or the chimes throws.
  WriteFile(folder + QStringLiteral("/ZelRadioDemo1.wav"), Wave(RenderedSong(soundFont)));
  WriteFile(folder + QStringLiteral("/ZelRadioDemo2.wav"), Wave(Chimes()));
}

}  // namespace corvane::assets
