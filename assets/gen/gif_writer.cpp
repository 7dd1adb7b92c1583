#include "assets/gen/gif_writer.h"

#include <gif_lib.h>

#include <stdexcept>
#include <vector>

namespace corvane::assets {
namespace {

int Append(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
  return length;
}

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("gif: ") + what);
}

}  // namespace

QByteArray EncodeGif(const QList<QImage>& frames, int delayMs) {
  if (frames.isEmpty()) throw std::runtime_error("gif: no frames");
  QByteArray out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, &Append, &error);
  Check(gif != nullptr, "open");
  const int w = frames.front().width(), h = frames.front().height();
  EGifSetGifVersion(gif, true);
  Check(EGifPutScreenDesc(gif, w, h, 8, 0, nullptr) == GIF_OK, "screen");
  static const GifByteType kNetscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoop[] = {1, 0, 0};
  Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
            EGifPutExtensionBlock(gif, 11, kNetscape) == GIF_OK && EGifPutExtensionBlock(gif, 3, kLoop) == GIF_OK &&
            EGifPutExtensionTrailer(gif) == GIF_OK,
        "loop");
  const int centis = delayMs / 10;
  for (const QImage& frame : frames) {
    // Qt's own colour reduction with dithering gives each frame its palette of 256 colours.
    const QImage indexed = frame.convertToFormat(QImage::Format_RGB32)
                               .scaled(w, h)
                               .convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::PreferDither);
    const GifByteType control[4] = {0, static_cast<GifByteType>(centis & 0xff), static_cast<GifByteType>(centis >> 8),
                                    0};
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK, "delay");
    std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
    const auto table = indexed.colorTable();
    for (int k = 0; k < table.size() && k < 256; ++k)
      colours[k] = GifColorType{static_cast<GifByteType>(qRed(table[k])), static_cast<GifByteType>(qGreen(table[k])),
                                static_cast<GifByteType>(qBlue(table[k]))};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    const bool described = EGifPutImageDesc(gif, 0, 0, w, h, false, map) == GIF_OK;
    GifFreeMapObject(map);
    Check(described, "frame");
    for (int y = 0; y < h; ++y)
      Check(EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)), w) == GIF_OK, "line");
  }
  Check(EGifCloseFile(gif, &error) == GIF_OK, "close");
  return out;
}

}  // namespace corvane::assets
