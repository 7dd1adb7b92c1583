// Animated GIF data from a list of opaque frames of one size, looping for ever. Pixels of the
// colour `clear` (when given) are transparent, so the window's ground shows through.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <optional>

namespace corvane::assets {

QByteArray EncodeGif(const QList<QImage>& frames, int delayMs, std::optional<QRgb> clear = std::nullopt);

}  // namespace corvane::assets
