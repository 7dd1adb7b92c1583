/*
 * Splits the playlist text into tracks, turning each file name into an artist and a title. It also
 * holds the two small rules the player uses: whether it shows (five tracks or more) and how a
 * click changes the volume.
 */
#include "extras/playlist.h"

#include <algorithm>

namespace corvane {
namespace {

std::string Blanks(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '_', ' ');
  return out;
}

}  // namespace

std::vector<Track> ParsePlaylist(std::string_view text) {
  std::vector<Track> tracks;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline; the whole rest is then taken and the loop ends. Trailing
    // carriage returns and blanks are cut, and blank lines yield no track.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty()) continue;
    Track track;
    track.line = std::string(line);
    const size_t tilde = line.find('~');
    std::string_view title = tilde == std::string_view::npos ? line : line.substr(tilde + 1);
    track.artist = tilde == std::string_view::npos ? std::string() : Blanks(line.substr(0, tilde));
    // rfind cuts at the last ".mp3": "The_Band~Some_Song.mp3" gives artist "The Band" and title
    // "Some Song". A line without "~" keeps an empty artist and the whole line as the title.
    const size_t mp3 = title.rfind(".mp3");
    if (mp3 != std::string_view::npos) title = title.substr(0, mp3);
    track.title = Blanks(title);
    tracks.push_back(std::move(track));
  }
  return tracks;
}

bool PlayerEnabled(const std::vector<Track>& tracks) { return static_cast<int>(tracks.size()) > kFewestTracksHidden; }

int VolumeAfterClick(int volume, int x) {
  if (x > 34) return std::min(100, volume + 5);
  if (x <= 25) return std::max(0, volume - 5);
  return volume;
}

}  // namespace corvane
