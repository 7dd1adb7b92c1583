// Animated GIF data from a list of opaque frames of one size, looping for ever.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace corvane::assets {

QByteArray EncodeGif(const QList<QImage>& frames, int delayMs);

}  // namespace corvane::assets
