/*
 * Encodes frames into an animated GIF held in memory, through giflib's output callback. EncodeGif
 * writes the screen descriptor and a loop-for-ever application block, then builds one palette from
 * the most frequent colours of all frames. It may reserve a palette entry for the transparent
 * colour. Each frame is then written as a graphics-control block, a 256-entry local colour table
 * and its indexed scan lines. Any giflib failure throws std::runtime_error naming the step that
 * failed.
 */
#include "assets/gen/gif_writer.h"

#include <gif_lib.h>

#include <QHash>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace corvane::assets {
namespace {

// giflib output callback. It appends the bytes to the QByteArray given as user data and reports
// all of them as written.
int Append(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
  return length;
}

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("gif: ") + what);
}

// One palette for the whole animation: the 256 most used colours of all frames. Our animations
// are flat colours with antialiased edges, so the edges take the nearest of them and the flat
// areas stay exact (a fixed colour cube would dither them).
QList<QRgb> Palette(const QList<QImage>& frames) {
  // Counts each opaque colour over all frames. The OR with 0xff000000 keeps the keys in the same
  // form as the clear colour looked up later.
  QHash<QRgb, qint64> counts;
  for (const QImage& frame : frames) {
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
      for (int x = 0; x < rgb.width(); ++x) ++counts[line[x] | 0xff000000u];
    }
  }
  std::vector<std::pair<qint64, QRgb>> ranked;
  ranked.reserve(counts.size());
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) ranked.emplace_back(it.value(), it.key());
  // At most 256 colours are kept. partial_sort orders only those by descending count, and ties
  // fall in any order.
  const std::size_t kept = std::min<std::size_t>(256, ranked.size());
  std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept), ranked.end(),
                    [](const auto& a, const auto& b) { return a.first > b.first; });
  QList<QRgb> palette;
  for (std::size_t k = 0; k < kept; ++k) palette << ranked[k].second;
  return palette;
}

}  // namespace

QByteArray EncodeGif(const QList<QImage>& frames, int delayMs, std::optional<QRgb> clear) {
  if (frames.isEmpty()) throw std::runtime_error("gif: no frames");
  QByteArray out;
  int error = 0;
  // Encoded bytes accumulate in out through Append as giflib writes them.
  GifFileType* gif = EGifOpen(&out, &Append, &error);
  Check(gif != nullptr, "open");
  // The first frame fixes the canvas size, and later frames are scaled to it.
  const int w = frames.front().width(), h = frames.front().height();
  EGifSetGifVersion(gif, true);
  // Colour resolution is 8 bits and there is no global colour map; every frame carries its own
  // table.
  Check(EGifPutScreenDesc(gif, w, h, 8, 0, nullptr) == GIF_OK, "screen");
  static const GifByteType kNetscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  // The NETSCAPE2.0 block has sub-block id 1 followed by a little-endian loop count of 0, which
  // means loop for ever.
  static const GifByteType kLoop[] = {1, 0, 0};
  Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
            EGifPutExtensionBlock(gif, 11, kNetscape) == GIF_OK && EGifPutExtensionBlock(gif, 3, kLoop) == GIF_OK &&
            EGifPutExtensionTrailer(gif) == GIF_OK,
        "loop");
  // GIF delays are in hundredths of a second: 80 ms gives 8, and 15 ms truncates to 1.
  const int centis = delayMs / 10;
  QList<QRgb> palette = Palette(frames);
  int clearIndex = -1;
  if (clear) {
    // A clear colour already in the palette keeps its index. Otherwise it is appended, replacing
    // the least used colour when the palette is full.
    clearIndex = static_cast<int>(palette.indexOf(*clear | 0xff000000u));
    if (clearIndex < 0) {
      if (palette.size() == 256) palette.removeLast();
      palette << (*clear | 0xff000000u);
      clearIndex = static_cast<int>(palette.size()) - 1;
    }
  }
  for (const QImage& frame : frames) {
    // ThresholdDither maps each pixel to a palette colour without dithering, so flat areas stay
    // one index.
    const QImage indexed = frame.convertToFormat(QImage::Format_RGB32)
                               .scaled(w, h)
                               .convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
    // With a transparent colour each frame clears to the ground before the next one (disposal 2).
    const GifByteType control[4] = {static_cast<GifByteType>(clearIndex >= 0 ? (2 << 2) | 1 : 0),
                                    static_cast<GifByteType>(centis & 0xff), static_cast<GifByteType>(centis >> 8),
                                    static_cast<GifByteType>(clearIndex >= 0 ? clearIndex : 0)};
    // The packed byte (2<<2)|1 = 9 sets disposal 2 and the transparency flag. The delay follows
    // little-endian, so 8 centiseconds gives the bytes 8 and 0.
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK, "delay");
    // The table is padded with black to 256 entries, matching the 256 given to GifMakeMapObject.
    std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
    const auto table = indexed.colorTable();
    for (int k = 0; k < table.size() && k < 256; ++k)
      colours[k] = GifColorType{static_cast<GifByteType>(qRed(table[k])), static_cast<GifByteType>(qGreen(table[k])),
                                static_cast<GifByteType>(qBlue(table[k]))};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    const bool described = EGifPutImageDesc(gif, 0, 0, w, h, false, map) == GIF_OK;
    // The map is freed before the result is checked, so a failed descriptor does not leave it
    // behind.
    GifFreeMapObject(map);
    Check(described, "frame");
    // Only w bytes of each indexed scan line are passed, leaving out any padding at the line's
    // end.
    for (int y = 0; y < h; ++y)
      Check(EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)), w) == GIF_OK, "line");
  }
  Check(EGifCloseFile(gif, &error) == GIF_OK, "close");
  return out;
}

}  // namespace corvane::assets
