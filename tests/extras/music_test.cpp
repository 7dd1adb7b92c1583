// The background song: our MIDI song rendered through FluidSynth with the system's General MIDI
// sound font, and the failures that must leave the program running.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <set>

#include "extras/background_music.h"
#include "resources/resource_pack.h"

namespace corvane {
namespace {

// RMS of each 100 ms of one channel of interleaved stereo samples.
std::vector<double> Levels(const std::vector<std::int16_t>& stereo, int channel) {
  constexpr size_t kWindow = 4410;
  std::vector<double> levels;
  for (size_t start = 0; start + kWindow * 2 <= stereo.size(); start += kWindow * 2) {
    double sum = 0;
    for (size_t i = 0; i < kWindow; ++i) {
      const double v = stereo[start + 2 * i + static_cast<size_t>(channel)];
      sum += v * v;
    }
    levels.push_back(std::sqrt(sum / kWindow));
  }
  return levels;
}

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitBuiltInResources();
    ASSERT_TRUE(folder_.isValid());
    if (MidiPlayer::DefaultSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font (scripts/setup.sh)";
  }
  QTemporaryDir folder_;
};

TEST_F(MusicTest, TheSongIsWrittenOnceAndSoundsThroughTheSynthesizer) {
  BackgroundMusic music;
  ASSERT_EQ(music.Prepare(folder_.path()), BackgroundMusic::Prepared::Ready);
  QFile song(BackgroundMusic::SongPath(folder_.path()));
  ASSERT_TRUE(song.open(QIODevice::ReadOnly));
  EXPECT_TRUE(song.readAll().startsWith("MThd"));
  EXPECT_TRUE(song.fileName().endsWith("/temp45_25.mid"));

  // Eight seconds of the song: music from the first bar on, in both channels, and changing.
  const std::vector<std::int16_t> samples = music.Player().Render(8 * 44100);
  ASSERT_EQ(samples.size(), 8u * 44100 * 2);
  for (int channel : {0, 1}) {
    const std::vector<double> levels = Levels(samples, channel);
    ASSERT_EQ(levels.size(), 80u);
    const auto heard = std::count_if(levels.begin(), levels.end(), [](double l) { return l > 300; });
    EXPECT_GE(heard, 76) << "channel " << channel;
    std::set<int> distinct;
    for (double l : levels) distinct.insert(static_cast<int>(l / 100));
    EXPECT_GE(distinct.size(), 10u) << "a song, not one held tone";
    EXPECT_LT(*std::max_element(levels.begin(), levels.end()), 30000) << "clipping";
  }
}

TEST_F(MusicTest, TheSongLoopsPastItsEnd) {
  BackgroundMusic music;
  ASSERT_EQ(music.Prepare(folder_.path()), BackgroundMusic::Prepared::Ready);
  // The song is 32 bars at 100 beats a minute: 76.8 seconds. Render past its end.
  music.Player().Render(78 * 44100);
  const std::vector<double> after = Levels(music.Player().Render(3 * 44100), 0);
  EXPECT_FALSE(music.Player().Finished());
  EXPECT_GE(std::count_if(after.begin(), after.end(), [](double l) { return l > 300; }), 28);
}

TEST_F(MusicTest, AnExistingSongFileIsKept) {
  QFile own(BackgroundMusic::SongPath(folder_.path()));
  ASSERT_TRUE(own.open(QIODevice::WriteOnly));
  own.write("not a song");
  own.close();
  BackgroundMusic music;
  // The file is not ours to replace; it cannot play, and the music stays silent.
  EXPECT_EQ(music.Prepare(folder_.path()), BackgroundMusic::Prepared::Silent);
  music.SetMusic(true);
  EXPECT_FALSE(music.Playing());
  EXPECT_FALSE(music.Timer2().isActive());
}

TEST_F(MusicTest, AFolderThatCannotBeWrittenIsReported) {
  BackgroundMusic music;
  EXPECT_EQ(music.Prepare(folder_.path() + "/missing/folder"), BackgroundMusic::Prepared::CannotWrite);
  music.SetMusic(true);
  EXPECT_FALSE(music.Playing());
}

TEST_F(MusicTest, WithoutASoundFontTheSongStaysSilent) {
  MidiPlayer player;
  QFile song(folder_.filePath("song.mid"));
  ASSERT_TRUE(song.open(QIODevice::WriteOnly));
  song.write(ResourceContainer::BuiltIn()->Data("MidiSong").value_or(QByteArray()));
  song.close();
  EXPECT_FALSE(player.Open(folder_.filePath("song.mid").toStdString(), folder_.filePath("none.sf2").toStdString()));
  EXPECT_FALSE(player.Play());
  EXPECT_TRUE(player.Render(100).empty());
}

// No sound server and no sound card: switching the music on changes nothing and returns.
TEST_F(MusicTest, WithoutASoundDeviceTheMusicStaysOffAndTheProgramGoesOn) {
  QFile empty(folder_.filePath("asound.conf"));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  qputenv("ALSA_CONFIG_PATH", empty.fileName().toUtf8());
  qputenv("PULSE_SERVER", ("unix:" + folder_.filePath("no-server")).toUtf8());
  BackgroundMusic music;
  ASSERT_EQ(music.Prepare(folder_.path()), BackgroundMusic::Prepared::Ready);
  music.SetMusic(true);
  EXPECT_FALSE(music.Playing());
  EXPECT_FALSE(music.Timer2().isActive());
  music.SetMusic(false);
  EXPECT_FALSE(music.Playing());
  qunsetenv("ALSA_CONFIG_PATH");
  qunsetenv("PULSE_SERVER");
}

}  // namespace
}  // namespace corvane
