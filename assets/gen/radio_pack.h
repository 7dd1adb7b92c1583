// The radio's pictures and files: the radio set of the main menu (built into the program), the
// radio pack "ZelRadio02.dll", the station list "ZelRadio.rad" and the demo stations that the
// companion service streams.
#pragma once

#include <QString>

#include "assets/gen/resource_list.h"

namespace corvane::assets {

// "GPolkaNw", "GRadioA", "GRadioB", "GRadioR", "GRadioG".
void MakeRadioSet(ResourceList& out);
// "MP_Play", "MP_Pause", "MP_Next", "MP_Volume": the web music player's round buttons.
void MakePlayerButtons(ResourceList& out);
// Lamps, frame, volume scale and station logos.
void MakeRadioPack(ResourceList& out);
// "ZelRadio.rad" and the demo stations' audio into the folder; the song is rendered with the
// sound font. Throws when a file cannot be written.
void MakeRadioFiles(const QString& folder, const QString& soundFont);

}  // namespace corvane::assets
