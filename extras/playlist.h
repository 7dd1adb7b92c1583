// The web music player's playlist: one track file name a line, artist + "~" + title + ".mp3"
// with "_" standing for blanks. Plain C++ over the UTF-8 text the service sends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

inline constexpr std::string_view kPlaylistPath = "/musik/_playlist.html";
inline constexpr std::string_view kMusicPath = "/musik/";
// The player shows only with more tracks than this.
inline constexpr int kFewestTracksHidden = 4;

struct Track {
  std::string line;    // the file name as the playlist writes it; the address is base + "/musik/" + line
  std::string artist;  // before "~", "_" as blanks
  std::string title;   // after "~" up to ".mp3", "_" as blanks
  bool operator==(const Track&) const = default;
};

// Every non-empty line of the document, in order.
std::vector<Track> ParsePlaylist(std::string_view text);
bool PlayerEnabled(const std::vector<Track>& tracks);

// A release on the volume button at x pixels from its left edge: right of 34 adds 5, at 25 or
// less takes 5, in between nothing; always within 0..100.
int VolumeAfterClick(int volume, int x);

}  // namespace corvane
