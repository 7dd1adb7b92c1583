// The radio against the real companion service on 127.0.0.1, heard through a sound server of
// the test's own: a station starts, its volume changes, switching off stops it, and a station
// that cannot be opened plays nothing without holding up the window.
#include "extras/radio_player.h"

#include "extras/radio.h"
#include "extras/web_player.h"
#include "resources/resource_names.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cmath>

#include "support/pulse_sink.h"
#include "support/service_process.h"
#include "support/temp_folders.h"

namespace corvane {
namespace {

// A mono 16-bit WAVE of a 440 Hz tone at half scale.
QByteArray ToneWave(int seconds) {
  // Builds 44100 16-bit samples per second, then puts a 44-byte RIFF header in front of them.
  const int rate = 44100;
  QByteArray samples;
  for (int n = 0; n < rate * seconds; ++n) {
    char bytes[2];
    // Each sample is stored little-endian, as the WAVE format requires.
    qToLittleEndian(static_cast<qint16>(std::lround(16000.0 * std::sin(2.0 * M_PI * 440.0 * n / rate))), bytes);
    samples.append(bytes, 2);
  }
  QByteArray wave("RIFF");
  char field[4];
  // field has room for four bytes; u16 writes only its first two.
  auto u32 = [&](quint32 v) {
    qToLittleEndian(v, field);
    wave.append(field, 4);
  };
  auto u16 = [&](quint16 v) {
    qToLittleEndian(v, field);
    wave.append(field, 2);
  };
  // The RIFF size counts everything after this field: 4 bytes of WAVE, 24 of the fmt chunk and 8
  // of the data header, hence 36 plus the samples. For 30 seconds that is 36 + 2,646,000.
  u32(static_cast<quint32>(36 + samples.size()));
  wave.append("WAVEfmt ");
  u32(16);
  // The fmt fields are PCM format and one channel, then the sample rate, a byte rate of 88200 (two
  // bytes per mono sample), a block of 2 bytes and 16 bits per sample.
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  wave.append("data");
  u32(static_cast<quint32>(samples.size()));
  return wave + samples;
}

double Loudest(const std::vector<double>& levels) {
  // When no levels are returned, the result counts as silence, 0.
  return levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
}

class RadioPlayerTest : public ::testing::Test {
 protected:
  // One sound server serves the whole suite; a start failure is kept as text, so each test skips
  // instead of failing.
  static void SetUpTestSuite() {
    sink_ = new test::PulseSink;
    failure_ = sink_->Start();
  }
  static void TearDownTestSuite() {
    delete sink_;
    sink_ = nullptr;
  }
  void SetUp() override {
    if (!failure_.isEmpty()) GTEST_SKIP() << "no sound server to listen with: " << failure_.toStdString();
    // The tone is written into the service's data folder before the service starts, and the
    // service serves it under /musik/.
    QFile station(service_.DataFolder() + "/musik/demo_station.wav");
    ASSERT_TRUE(station.open(QIODevice::WriteOnly));
    station.write(ToneWave(30));
    station.close();
    port_ = service_.Start(QString(CORVANE_PACK_DIR));
    // A port of 0 means the service did not start; its log is added to the message.
    ASSERT_NE(port_, 0) << service_.Log().toStdString();
    ASSERT_TRUE(sink_->StartRecording());
  }
  void TearDown() override {
    if (sink_) sink_->StopRecording();
  }
  // Waits a bounded time for the player to play.
  static bool WaitPlaying(const RadioPlayer& player) {
    // Waits up to 250 times 20 ms, five seconds in all; qWait keeps the event loop turning so the
    // player can progress.
    for (int i = 0; i < 250 && !player.Playing(); ++i) QTest::qWait(20);
    return player.Playing();
  }

  static inline test::PulseSink* sink_ = nullptr;
  static inline QString failure_;
  test::ServiceProcess service_;
  int port_ = 0;
};

TEST_F(RadioPlayerTest, AStationStartsChangesItsVolumeAndStops) {
  RadioPlayer radio;
  radio.Play(service_.Base(port_) + "/musik/demo_station.wav", 30);
  ASSERT_TRUE(WaitPlaying(radio));
  // OutputVolume is the percentage as a fraction: 30 gives 0.3 and 90 gives 0.9.
  EXPECT_FLOAT_EQ(radio.OutputVolume(), 0.3f);
  QTest::qWait(500);
  const double at30 = Loudest(sink_->Listen(1500));
  EXPECT_GT(at30, 1000.0) << "the station is heard";

  radio.SetVolume(90);
  EXPECT_FLOAT_EQ(radio.OutputVolume(), 0.9f);
  QTest::qWait(300);
  const double at90 = Loudest(sink_->Listen(1500));
  // The level at 90 is compared with the level heard at 30 rather than with a fixed number.
  EXPECT_GT(at90, at30 * 1.5) << "louder at 90 than at 30";

  radio.Stop();
  EXPECT_FALSE(radio.Playing());
  QTest::qWait(300);
  EXPECT_LT(Loudest(sink_->Listen(1000)), 100.0) << "silent once switched off";
}

TEST_F(RadioPlayerTest, AStationThatCannotBeOpenedPlaysNothingAndTheWindowGoesOn) {
  // There are three ways to fail: a file the service does not have, a port nothing listens on, and
  // text that is no address at all.
  for (const QString& url : {service_.Base(port_) + "/musik/no_such_station.mp3",
                             QStringLiteral("http://127.0.0.1:1/closed"), QStringLiteral("not a station")}) {
    SCOPED_TRACE(url.toStdString());
    RadioPlayer radio;
    int ticks = 0;
    QTimer tick;
    // The timer ticks every 10 ms. A nonzero count shows the event loop ran while the player tried
    // to open the stream.
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(10);
    radio.Play(url, 50);
    // The event loop keeps running while the stream is being opened and refused.
    for (int i = 0; i < 250 && !radio.Failed(); ++i) QTest::qWait(20);
    // The extra 100 ms leaves time for any late start to show in Playing or in the sound.
    QTest::qWait(100);
    EXPECT_TRUE(radio.Failed());
    EXPECT_GT(ticks, 0);
    EXPECT_FALSE(radio.Playing());
    EXPECT_LT(Loudest(sink_->Listen(500)), 100.0);
  }
}

// The station list comes from the service, and its demo station streams our own song from there.
TEST_F(RadioPlayerTest, TheDemoStationOfTheServicePlaysFromTheDownloadedList) {
  QTemporaryDir root;
  // The game folder is Vesk inside the temporary root, and the radio pack is copied into its
  // parent folder.
  const GamePaths paths{(root.path() + "/Vesk").toStdString(), root.path().toStdString()};
  QDir().mkpath(QString::fromStdString(paths.gameFolder));
  ASSERT_TRUE(QFile::copy(QString(CORVANE_PACK_DIR) + "/" + kPackRadio.data(),
                          QString::fromStdString(paths.InParent(std::string(kPackRadio)))));
  Radio radio(paths);
  // Asking the server first downloads the list, which is then kept as ZelRadio.ser in the parent
  // folder.
  radio.ReadSetup(true, QUrl(service_.Base(port_)));
  ASSERT_TRUE(radio.Available());
  EXPECT_TRUE(QFile::exists(QString::fromStdString(paths.InParent("ZelRadio.ser"))));
  std::vector<Station> stations;
  ASSERT_TRUE(radio.LoadStations(stations));
  // Index 12 is the USA entry of the country table.
  const std::vector<Station> usa = StationsOf(stations, 12);
  ASSERT_FALSE(usa.empty());
  ASSERT_EQ(usa[0].name, "Corvane Demo FM");
  radio.Select(usa[0]);
  EXPECT_EQ(radio.StreamAddress(), service_.Base(port_) + "/downloads/progr/cards/ZelRadioDemo1.wav");
  radio.Toggle();
  ASSERT_TRUE(WaitPlaying(radio.Player()));
  QTest::qWait(500);
  const std::vector<double> levels = sink_->Listen(2000);
  // At least 15 of the levels heard in two seconds must be loud, so a single short burst does not
  // pass.
  EXPECT_GE(std::count_if(levels.begin(), levels.end(), [](double l) { return l > 100; }), 15) << "our song is heard";
  radio.Toggle();
  EXPECT_FALSE(radio.Player().Playing());
}

// The web music player: the playlist from the service, a track streamed, the three buttons.
TEST_F(RadioPlayerTest, TheWebPlayerPlaysTheServicesTracksWithItsThreeButtons) {
  for (int k = 1; k <= 5; ++k) {
    // Track names follow Artist~Title with underscores for spaces; the content is the WAVE tone
    // whatever the extension says.
    QFile track(service_.DataFolder() + QString("/musik/Corvane_Band~Song_%1.mp3").arg(k));
    ASSERT_TRUE(track.open(QIODevice::WriteOnly));
    track.write(ToneWave(20));
  }
  QWidget window;
  window.resize(1290, 850);
  WebPlayer player(window);
  bool ready = false;
  QObject::connect(&player, &WebPlayer::Ready, [&ready] { ready = true; });
  player.Setup(QUrl(service_.Base(port_)));
  for (int i = 0; i < 250 && !ready; ++i) QTest::qWait(20);
  ASSERT_TRUE(ready);
  ASSERT_TRUE(player.Enabled());
  // Corvane_Band~Song_1.mp3 splits at ~ into artist and title, with underscores becoming spaces.
  ASSERT_EQ(player.Tracks().size(), 5u);
  EXPECT_EQ(player.Tracks()[0].artist, "Corvane Band");
  EXPECT_EQ(player.Tracks()[0].title, "Song 1");
  EXPECT_EQ(player.TrackUrl(1).toString(), service_.Base(port_) + "/musik/Corvane_Band~Song_1.mp3");
  // The starting track is not fixed; it is only 1-based and within the five.
  EXPECT_GE(player.CurrentTrack(), 1);
  EXPECT_LE(player.CurrentTrack(), 5);
  EXPECT_FALSE(player.Playing());

  // Small windows never show the buttons.
  player.Show(true, 1.0, 500);
  EXPECT_FALSE(player.PlayButton()->isVisibleTo(&window));
  // At a scale of 1.7 and a height of 850 the buttons appear, with the next button at (75, 780).
  player.Show(true, 1.7, 850);
  EXPECT_TRUE(player.PlayButton()->isVisibleTo(&window));
  EXPECT_EQ(player.NextButton()->pos(), QPoint(75, 780));

  QTest::mouseClick(player.PlayButton(), Qt::LeftButton);
  EXPECT_TRUE(player.Playing());
  ASSERT_TRUE(WaitPlaying(player.Stream()));
  QTest::qWait(300);
  EXPECT_GT(Loudest(sink_->Listen(1000)), 1000.0) << "the track is heard";

  // Each click lands at an x inside the volume button. The trace 55, 55, 50, 45 shows x 50 raising
  // by 5, x 30 changing nothing and x 10 lowering by 5.
  const std::pair<int, int> clicks[] = {{50, 55}, {30, 55}, {10, 50}, {10, 45}};
  for (const auto& [x, volume] : clicks) {
    QTest::mouseClick(player.VolumeButton(), Qt::LeftButton, {}, QPoint(x, 30));
    EXPECT_EQ(player.Volume(), volume) << x;
  }
  // The stream follows the last volume: 45 percent becomes 0.45.
  EXPECT_FLOAT_EQ(player.Stream().OutputVolume(), 0.45f);

  QTest::mouseClick(player.NextButton(), Qt::LeftButton);
  EXPECT_TRUE(player.Playing());
  ASSERT_TRUE(WaitPlaying(player.Stream()));
  // The play button's tooltip names the current track as the artist, two spaces, a colon, two
  // spaces, then the title.
  EXPECT_EQ(player.PlayButton()->toolTip(), QString("Corvane Band  :  Song %1").arg(player.CurrentTrack()));

  QTest::mouseClick(player.PlayButton(), Qt::LeftButton);
  EXPECT_FALSE(player.Playing());
  QTest::qWait(300);
  EXPECT_LT(Loudest(sink_->Listen(1000)), 100.0) << "silent once stopped";
}

TEST_F(RadioPlayerTest, TheWebPlayerStaysHiddenWithFourTracksOrNoPlaylist) {
  // Four tracks are one too few for the player; their one-byte content is never played.
  for (int k = 1; k <= 4; ++k) {
    QFile track(service_.DataFolder() + QString("/musik/Band~Song_%1.mp3").arg(k));
    ASSERT_TRUE(track.open(QIODevice::WriteOnly));
    track.write("x");
  }
  // Nothing listens at the second base, so no playlist arrives at all.
  for (const QString& base : {service_.Base(port_), QStringLiteral("http://127.0.0.1:1")}) {
    QWidget window;
    WebPlayer player(window);
    player.Setup(QUrl(base));
    // Waits up to two seconds for a playlist, then checks that the player stays off and hidden
    // even in a large window.
    for (int i = 0; i < 100 && player.Tracks().empty(); ++i) QTest::qWait(20);
    player.Show(true, 2.0, 1000);
    EXPECT_FALSE(player.Enabled()) << base.toStdString();
    EXPECT_FALSE(player.PlayButton()->isVisibleTo(&window));
    // Clicking the hidden play button starts nothing.
    QTest::mouseClick(player.PlayButton(), Qt::LeftButton);
    EXPECT_FALSE(player.Playing());
  }
}

}  // namespace
}  // namespace corvane
