/*
 * Tests the playlist helpers. ParsePlaylist turns playlist text into tracks made of the raw line,
 * the artist and the title. PlayerEnabled decides from the track count whether the player shows.
 * VolumeAfterClick maps a release position to a volume step.
 */
#include "extras/playlist.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Playlist, LinesGiveArtistTitleAndTheLineForTheAddress) {
  // Lines may end in CRLF or LF, and empty lines are skipped. The artist is the text before the
  // first tilde, and later tildes stay in the title. Underscores become spaces and ".mp3" is
  // dropped. A line without a tilde gets an empty artist.
  const std::vector<Track> tracks = ParsePlaylist(
      "Some_Artist~Night_Song.mp3\r\n"
      "\r\n"
      "Trio~A~B.mp3\r\n"
      "No_Tilde.mp3\n"
      "Ночной_Джаз~Песня_1.mp3");
  const std::vector<Track> expected = {
      {"Some_Artist~Night_Song.mp3", "Some Artist", "Night Song"},
      {"Trio~A~B.mp3", "Trio", "A~B"},
      {"No_Tilde.mp3", "", "No Tilde"},
      {"Ночной_Джаз~Песня_1.mp3", "Ночной Джаз", "Песня 1"},
  };
  EXPECT_EQ(tracks, expected);
  EXPECT_TRUE(ParsePlaylist("").empty());
}

TEST(Playlist, ThePlayerShowsWithMoreThanFourTracks) {
  // Four tracks keep the player hidden; the fifth one shows it.
  EXPECT_FALSE(PlayerEnabled(ParsePlaylist("a~1.mp3\nb~2.mp3\nc~3.mp3\nd~4.mp3\n")));
  EXPECT_TRUE(PlayerEnabled(ParsePlaylist("a~1.mp3\nb~2.mp3\nc~3.mp3\nd~4.mp3\ne~5.mp3\n")));
}

TEST(Playlist, TheVolumeButtonByWhereItIsReleased) {
  // Each case is {volume, release position, expected volume}. A release at 35 or above raises the
  // volume by 5, one at 25 or below lowers it by 5, and one between 26 and 34 leaves it unchanged.
  // The result is clamped to the range 0 to 100, so 98 goes to 100 and 3 goes to 0.
  const int cases[][3] = {{50, 60, 55}, {50, 35, 55},   {50, 34, 50}, {50, 26, 50},  {50, 25, 45},
                          {50, 0, 45},  {100, 60, 100}, {0, 5, 0},    {98, 50, 100}, {3, 10, 0}};
  for (const auto& c : cases) EXPECT_EQ(VolumeAfterClick(c[0], c[1]), c[2]) << c[0] << " at " << c[1];
}

}  // namespace
}  // namespace corvane
