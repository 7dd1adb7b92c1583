// The background song as a player hears it: played through a sound server of the test's own and
// recorded from its null sink.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>

#include "extras/background_music.h"
#include "resources/resource_pack.h"
#include "support/pulse_sink.h"

namespace corvane {
namespace {

TEST(MusicServerTest, TheSongIsHeardWhileOnAndStopsWhenSwitchedOff) {
  if (MidiPlayer::DefaultSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font (scripts/setup.sh)";
  test::PulseSink sink;
  const QString failure = sink.Start();
  if (!failure.isEmpty()) GTEST_SKIP() << failure.toStdString();
  ASSERT_TRUE(sink.StartRecording());
  InitBuiltInResources();
  QTemporaryDir folder;
  BackgroundMusic music;
  ASSERT_EQ(music.Prepare(folder.path()), BackgroundMusic::Prepared::Ready);

  auto heard = [](const std::vector<double>& levels) {
    return std::count_if(levels.begin(), levels.end(), [](double l) { return l > 300; });
  };
  const std::vector<double> before = sink.Listen(1000);
  EXPECT_EQ(heard(before), 0);

  music.SetMusic(true);
  ASSERT_TRUE(music.Playing());
  EXPECT_TRUE(music.Timer2().isActive());
  const std::vector<double> on = sink.Listen(3000);
  ASSERT_GE(on.size(), 25u);
  // Allow the first half second for the stream to open.
  EXPECT_GE(heard(on), static_cast<long>(on.size()) - 6);

  music.SetMusic(false);
  EXPECT_FALSE(music.Playing());
  EXPECT_FALSE(music.Timer2().isActive());
  QTest::qWait(300);
  EXPECT_EQ(heard(sink.Listen(1000)), 0);

  // On again: the song goes on.
  music.SetMusic(true);
  EXPECT_GE(heard(sink.Listen(2000)), 12);
  music.SetMusic(false);
}

}  // namespace
}  // namespace corvane
