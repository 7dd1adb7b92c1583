/*
 * Turns a series of window pictures into a looping animated GIF held in memory. GameRecording
 * holds each new picture back until a different one arrives, then hands the held one to GifStream
 * with the steady delay; Finish writes the last with its own delay and closes. GifStream writes
 * only the rectangle that changed since the frame before and gives it its own colour table, exact
 * when possible, else a median cut refined to mean colours. Any giflib failure makes the stream
 * return an empty result.
 */
#include "table/game_recording.h"

#include <gif_lib.h>

#include <QHash>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace corvane {

namespace {

// A frame of at most 256 colours keeps them exactly; `used` tells how many.
bool ExactPalette(const QImage& rgb, std::vector<GifByteType>& indexed, GifColorType* palette, int* used) {
  QHash<quint32, int> index;
  std::size_t i = 0;
  for (int y = 0; y < rgb.height(); ++y) {
    const uchar* line = rgb.constScanLine(y);
    for (int x = 0; x < rgb.width(); ++x, ++i) {
      // The three bytes pack into one key, and each new colour takes the next free index in order
      // of first use.
      const quint32 key = (quint32(line[3 * x]) << 16) | (quint32(line[3 * x + 1]) << 8) | line[3 * x + 2];
      auto found = index.constFind(key);
      if (found == index.constEnd()) {
        // A 257th colour ends the attempt; the caller then quantizes and rewrites every index.
        if (index.size() == 256) return false;
        const int n = static_cast<int>(index.size());
        palette[n] = GifColorType{line[3 * x], line[3 * x + 1], line[3 * x + 2]};
        found = index.insert(key, n);
      }
      indexed[i] = static_cast<GifByteType>(*found);
    }
  }
  *used = static_cast<int>(index.size());
  return true;
}

// The median cut works on 5 bits a channel; each palette colour becomes the true mean of the
// pixels that use it, which takes the coarse steps out of flat areas.
void RefinePalette(const std::vector<GifByteType>& red, const std::vector<GifByteType>& green,
                   const std::vector<GifByteType>& blue, const std::vector<GifByteType>& indexed,
                   GifColorType* palette) {
  std::array<std::array<std::uint64_t, 4>, 256> sums{};
  for (std::size_t i = 0; i < indexed.size(); ++i) {
    auto& sum = sums[indexed[i]];
    sum[0] += red[i];
    sum[1] += green[i];
    sum[2] += blue[i];
    ++sum[3];
  }
  for (std::size_t c = 0; c < 256; ++c) {
    const auto& sum = sums[c];
    if (sum[3] == 0) continue;
    // The rounded mean: two pixels with red 10 and 11 give (21 + 1) / 2 = 11. Indices no pixel
    // uses keep the quantizer's colour.
    palette[c] = GifColorType{static_cast<GifByteType>((sum[0] + sum[3] / 2) / sum[3]),
                              static_cast<GifByteType>((sum[1] + sum[3] / 2) / sum[3]),
                              static_cast<GifByteType>((sum[2] + sum[3] / 2) / sum[3])};
  }
}

}  // namespace

QRect ChangedArea(const QImage& a, const QImage& b) {
  // Pictures that cannot be compared as 32-bit words count as changed everywhere.
  if (a.size() != b.size() || a.format() != b.format() || a.depth() != 32) return a.rect();
  int left = a.width(), right = -1, top = a.height(), bottom = -1;
  for (int y = 0; y < a.height(); ++y) {
    const auto* p = reinterpret_cast<const quint32*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const quint32*>(b.constScanLine(y));
    // Equal rows are skipped whole; the left scan stops at the current left and the right scan at
    // the current right, so later rows can only widen the area.
    if (std::memcmp(p, q, static_cast<std::size_t>(a.width()) * 4) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    for (int x = 0; x < left; ++x) {
      if (p[x] != q[x]) {
        left = x;
        break;
      }
    }
    for (int x = a.width() - 1; x > right; --x) {
      if (p[x] != q[x]) {
        right = x;
        break;
      }
    }
  }
  if (bottom < 0) return QRect(0, 0, 1, 1);  // nothing changed: one pixel keeps the frame
  // Both corners are inclusive: when only pixel (5,7) differs, the result is the 1 by 1 rectangle
  // at (5,7).
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// giflib writing into memory: the logical screen is the first frame's size, every frame brings
// its own 256-colour table (exact, or a median cut of that frame), and the animation loops.
class GifStream {
 public:
  GifStream(int width, int height) : width_(width), height_(height) {
    int error = 0;
    // giflib calls Write with each chunk of encoded bytes and passes `this` back as user data.
    gif_ = EGifOpen(this, &GifStream::Write, &error);
    if (!gif_) return;
    // true selects the GIF89 version, which the extension blocks need.
    EGifSetGifVersion(gif_, true);
    // No global colour table is written; every frame brings its own.
    ok_ = EGifPutScreenDesc(gif_, width_, height_, 8, 0, nullptr) == GIF_OK;
    // The application extension that makes viewers loop the animation.
    static const char kNetscape[] = "NETSCAPE2.0";
    const unsigned char loop[3] = {1, 0, 0};
    ok_ = ok_ && EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
          EGifPutExtensionBlock(gif_, 11, kNetscape) == GIF_OK && EGifPutExtensionBlock(gif_, 3, loop) == GIF_OK &&
          EGifPutExtensionTrailer(gif_) == GIF_OK;
  }
  ~GifStream() {
    if (gif_) EGifCloseFile(gif_, nullptr);
  }
  GifStream(const GifStream&) = delete;
  GifStream& operator=(const GifStream&) = delete;

  // Writes the part of `frame` that differs from `previous` (the whole frame at first); the
  // rest of the picture stays from the frames before.
  void Add(const QImage& frame, const QImage& previous, int delayMs) {
    if (!ok_) return;
    QImage full = frame.convertToFormat(QImage::Format_RGB32);
    // A frame of another size is stretched to the logical screen, the first frame's size.
    if (full.size() != QSize(width_, height_)) full = full.scaled(width_, height_);
    // On the first frame `previous` is null, so the whole frame is written.
    const QRect area = previous.size() == full.size() ? ChangedArea(full, previous) : full.rect();
    const QImage rgb = full.copy(area).convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width();
    const int height = rgb.height();
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), indexed(pixels);
    for (int y = 0; y < height; ++y) {
      const uchar* line = rgb.constScanLine(y);
      for (int x = 0; x < width; ++x) {
        const std::size_t i =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        red[i] = line[3 * x];
        green[i] = line[3 * x + 1];
        blue[i] = line[3 * x + 2];
      }
    }
    GifColorType palette[256] = {};
    int colours = 256;
    // Only when the exact table fails; the quantizer may lower `colours`.
    if (!ExactPalette(rgb, indexed, palette, &colours)) {
      colours = 256;
      if (GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height), &colours, red.data(),
                            green.data(), blue.data(), indexed.data(), palette) != GIF_OK) {
        ok_ = false;
        return;
      }
      RefinePalette(red, green, blue, indexed, palette);
    }
    // The colour table holds a power of two entries, no more than the frame needs.
    ColorMapObject* map = GifMakeMapObject(1 << GifBitSize(std::max(colours, 2)), palette);
    GraphicsControlBlock control{};
    // Leaving each frame in place lets the next partial rectangle land on the whole picture built
    // so far.
    control.DisposalMode = DISPOSE_DO_NOT;
    // Delays round to the nearest hundredth: 75 ms gives (75 + 5) / 10 = 8.
    control.DelayTime = std::clamp((delayMs + 5) / 10, 0, 65535);  // hundredths of a second
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    ok_ = map && EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK &&
          EGifPutImageDesc(gif_, area.x(), area.y(), width, height, false, map) == GIF_OK;
    for (int y = 0; ok_ && y < height; ++y) {
      ok_ = EGifPutLine(gif_, indexed.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width) ==
            GIF_OK;
    }
    GifFreeMapObject(map);
  }

  // Closes the stream; empty when anything failed.
  QByteArray Close() {
    if (!gif_) return {};
    const bool closed = EGifCloseFile(gif_, nullptr) == GIF_OK;
    // Clearing the handle keeps the destructor from closing the file a second time.
    gif_ = nullptr;
    return ok_ && closed ? bytes_ : QByteArray();
  }

 private:
  static int Write(GifFileType* gif, const GifByteType* data, int length) {
    auto* self = static_cast<GifStream*>(gif->UserData);
    self->bytes_.append(reinterpret_cast<const char*>(data), length);
    // Returning the full length tells giflib every byte was taken.
    return length;
  }

  int width_;
  int height_;
  GifFileType* gif_ = nullptr;
  bool ok_ = false;
  QByteArray bytes_;
};

GameRecording::GameRecording(int frameDelayMs) : delayMs_(frameDelayMs) {}

GameRecording::~GameRecording() = default;

bool GameRecording::AddFrame(const QImage& picture) {
  // Once the frame cap is reached, and for a null picture, nothing is added.
  if (count_ >= kMaxRecordingFrames || picture.isNull()) return false;
  const QImage frame = picture.convertToFormat(QImage::Format_RGB32);
  // A picture equal to the held one is dropped and not counted, so a still table adds no frames.
  if (!pending_.isNull() && frame == pending_) return false;
  // The stream takes the first accepted frame's size; later frames of another size are scaled by
  // Add.
  if (!stream_) stream_ = std::make_unique<GifStream>(frame.width(), frame.height());
  if (!pending_.isNull()) {
    // The held frame is written as its difference from the last written one, then becomes the new
    // reference.
    stream_->Add(pending_, written_, delayMs_);
    written_ = pending_;
  }
  pending_ = frame;
  ++count_;
  return true;
}

QByteArray GameRecording::Finish() {
  QByteArray bytes;
  // Without any accepted frame nothing is written and the result is empty.
  if (stream_ && !pending_.isNull()) {
    stream_->Add(pending_, written_, kLastFrameDelayMs);
    bytes = stream_->Close();
  }
  // The recording is emptied even when writing failed, so the next one starts fresh.
  Clear();
  return bytes;
}

void GameRecording::Clear() {
  stream_.reset();
  pending_ = QImage();
  written_ = QImage();
  count_ = 0;
}

void GameRecording::Restart(int frameDelayMs) {
  Clear();
  delayMs_ = frameDelayMs;
}

QString RecordingFileName(const QDateTime& at) {
  // The fields run from year down to second, so the names sort in recording order.
  return at.toString(QStringLiteral("yyyy.MM.dd-hh.mm.ss")) + QStringLiteral(".gif");
}

}  // namespace corvane
