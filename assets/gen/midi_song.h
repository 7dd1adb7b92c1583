// The background song: a short piece of our own in A minor for flute, strings, bass and light
// percussion, written as a standard MIDI file (format 0) that loops seamlessly.
#pragma once

#include <QByteArray>

namespace corvane::assets {

QByteArray MakeMidiSong();

}  // namespace corvane::assets
