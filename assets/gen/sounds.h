// Sound effects synthesised as WAVE data, and the spoken card names from espeak-ng.
#pragma once

#include <QByteArray>
#include <vector>

#include "assets/gen/resource_list.h"

namespace corvane::assets {

// 16-bit mono PCM WAVE of samples in -1..1.
QByteArray WaveFile(const std::vector<float>& samples, int rate);

void MakeEffects(ResourceList& out);
// Calls espeak-ng for every card in every language; throws when a voice cannot be made.
void MakeVoices(ResourceList& out, const QString& workFolder);

}  // namespace corvane::assets
