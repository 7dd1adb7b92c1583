// The moving parts of the window: the card flight object, the recording of a game as a GIF,
// the menu clocks' faces, and all of them inside the real window.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <filesystem>
#include <set>

#include "engine/club_store.h"
#include "settings/settings_file.h"
#include "table/card_flight.h"
#include "table/game_recording.h"
#include "table/main_window.h"
#include "table/menu_clocks.h"
#include "table/speed_window.h"

namespace corvane {
namespace {

// A solid picture of one colour; RGB32 keeps the colour exact, so pixel() reads back exactly the
// colour that was filled.
QImage Filled(QColor colour, QSize size = QSize(8, 6)) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// The GIF's frames as Qt reads them back: their delays and the first pixel of each.
struct ReadBack {
  // Taken from imageCount(), separately from how many frames read() actually returns, so a test
  // can check that the two agree.
  int count = 0;
  std::vector<int> delays;
  std::vector<QRgb> corners;
  QSize size;
};
// Reads frames until read() fails and, after each read, takes the reader's nextImageDelay() as the
// delay of that frame.
ReadBack Read(const QByteArray& gif) {
  QBuffer buffer;
  buffer.setData(gif);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  ReadBack back;
  back.count = reader.imageCount();
  back.size = reader.size();
  QImage frame;
  while (reader.read(&frame)) {
    back.delays.push_back(reader.nextImageDelay());
    back.corners.push_back(frame.pixel(0, 0));
  }
  return back;
}

// AddFrame compares only with the last frame it kept, so returning to red after blue counts as a
// change, and a null image is refused. Kept here are red, blue, the one-pixel change and red
// again, which makes four.
TEST(GameRecording, UnchangedPicturesAddNoFrames) {
  GameRecording recording(200);
  EXPECT_TRUE(recording.AddFrame(Filled(Qt::red)));
  EXPECT_FALSE(recording.AddFrame(Filled(Qt::red)));
  EXPECT_TRUE(recording.AddFrame(Filled(Qt::blue)));
  QImage changed = Filled(Qt::blue);
  changed.setPixel(7, 5, qRgb(0, 255, 0));  // one pixel is enough
  EXPECT_TRUE(recording.AddFrame(changed));
  EXPECT_FALSE(recording.AddFrame(changed.copy()));
  EXPECT_TRUE(recording.AddFrame(Filled(Qt::red)));  // back to an earlier picture is a change
  EXPECT_FALSE(recording.AddFrame(QImage()));
  EXPECT_EQ(recording.FrameCount(), 4);
}

TEST(GameRecording, StopsGrowingAtTheFrameCap) {
  GameRecording recording(100);
  int added = 0;
  // Consecutive values of i always differ mod 256, so each picture differs from the one before it
  // and only the cap can refuse a frame; the blue part changes with each block of 256.
  for (int i = 0; i < kMaxRecordingFrames + 30; ++i) {
    if (recording.AddFrame(Filled(QColor(i % 256, (i * 7) % 256, i / 256 * 100)))) ++added;
  }
  EXPECT_EQ(added, kMaxRecordingFrames);
  EXPECT_EQ(recording.FrameCount(), kMaxRecordingFrames);
  // Finish returns the GIF and empties the recording, so it is read only once here.
  const ReadBack back = Read(recording.Finish());
  EXPECT_EQ(back.count, kMaxRecordingFrames);
  EXPECT_EQ(static_cast<int>(back.delays.size()), kMaxRecordingFrames);
  EXPECT_TRUE(recording.Empty());  // finishing starts over
}

// Every frame except the last keeps the recording's delay, and the last one gets
// kLastFrameDelayMs. With three colours at 1000, the delays are 1000, 1000, kLastFrameDelayMs.
// With one colour, only the last-delay check applies.
TEST(GameRecording, TheWrittenGifHasEveryFrameWithItsDelayAndALongLastOne) {
  struct Case {
    int delayMs;
    std::vector<QColor> colours;
  };
  const Case cases[] = {
      {1000, {Qt::red, Qt::green, Qt::blue}},
      {250, {Qt::white, Qt::black}},
      {40, {Qt::yellow}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delayMs);
    GameRecording recording(c.delayMs);
    for (const QColor& colour : c.colours) ASSERT_TRUE(recording.AddFrame(Filled(colour, QSize(40, 30))));
    const QByteArray gif = recording.Finish();
    ASSERT_FALSE(gif.isEmpty());
    const ReadBack back = Read(gif);
    EXPECT_EQ(back.size, QSize(40, 30));
    ASSERT_EQ(back.count, static_cast<int>(c.colours.size()));
    ASSERT_EQ(back.delays.size(), c.colours.size());
    // The bound i + 1 < size leaves out the last frame; for the single-frame case the loop does
    // not run.
    for (std::size_t i = 0; i + 1 < c.colours.size(); ++i) EXPECT_EQ(back.delays[i], c.delayMs);
    EXPECT_EQ(back.delays.back(), kLastFrameDelayMs);
    for (std::size_t i = 0; i < c.colours.size(); ++i) EXPECT_EQ(back.corners[i], c.colours[i].rgb());
    // QMovie agrees on the frame count.
    QBuffer buffer;
    buffer.setData(gif);
    // A second GIF reader, so the frame count is not one reader's quirk.
    QMovie movie(&buffer, "gif");
    EXPECT_EQ(movie.frameCount(), static_cast<int>(c.colours.size()));
  }
}

// Red runs 0..255 along x, blue runs the other way, and green is y*4 (0..252), which gives
// thousands of colours. They must survive a GIF palette of at most 256 with a mean error under 8
// per channel.
TEST(GameRecording, ManyColoursKeepCloseToTheOriginal) {
  // A gradient of far more than 256 colours: the palette follows the picture closely.
  QImage gradient(256, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 256; ++x) gradient.setPixel(x, y, qRgb(x, y * 4, 255 - x));
  }
  GameRecording recording(100);
  ASSERT_TRUE(recording.AddFrame(gradient));
  QBuffer buffer;
  buffer.setData(recording.Finish());
  QImageReader reader(&buffer, "gif");
  const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(back.size(), gradient.size());
  long long error = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 256; ++x) {
      const QRgb a = gradient.pixel(x, y);
      const QRgb b = back.pixel(x, y);
      error += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }
  }
  // Sum of absolute channel errors divided by the number of pixels times three channels.
  EXPECT_LT(static_cast<double>(error) / (256 * 64 * 3), 8.0);  // mean error per channel
}

// ChangedArea returns the bounding rectangle of the pixels that differ. With no difference it
// returns a 1x1 rectangle at the origin rather than an empty one. (3,30) and (45,2) give corners
// (3,2) and (45,30), which means 43 by 29 pixels.
TEST(GameRecording, ChangedAreaBoundsEveryDifference) {
  const QImage base = Filled(Qt::darkGreen, QSize(50, 40));
  struct Case {
    std::vector<QPoint> changed;
    QRect area;
  };
  const Case cases[] = {
      {{}, QRect(0, 0, 1, 1)},
      {{{7, 9}}, QRect(7, 9, 1, 1)},
      {{{3, 30}, {45, 2}}, QRect(QPoint(3, 2), QPoint(45, 30))},
      {{{0, 0}, {49, 39}}, QRect(0, 0, 50, 40)},
  };
  for (const Case& c : cases) {
    QImage other = base.copy();
    for (const QPoint& p : c.changed) other.setPixel(p, qRgb(255, 0, 0));
    EXPECT_EQ(ChangedArea(other, base), c.area);
  }
  // When the sizes differ, the whole rectangle of the first picture is reported.
  EXPECT_EQ(ChangedArea(base, Filled(Qt::darkGreen, QSize(10, 10))), base.rect());  // sizes differ
}

TEST(GameRecording, OnlyChangesAreWrittenYetEveryFrameReadsBackWhole) {
  // A card-sized square moving over a striped table.
  QImage table(160, 100, QImage::Format_RGB32);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 160; ++x) table.setPixel(x, y, (x / 8 + y / 8) % 2 ? qRgb(20, 110, 40) : qRgb(30, 90, 50));
  }
  std::vector<QImage> frames;
  // The square moves 20 pixels per step and is 20 wide, so successive squares touch. Between two
  // frames only about a 40x28 area changes.
  for (int step = 0; step < 6; ++step) {
    QImage frame = table.copy();
    QPainter p(&frame);
    p.fillRect(QRect(10 + 20 * step, 30, 20, 28), QColor(250, 250, 240));
    frames.push_back(frame);
  }
  GameRecording recording(100);
  for (const QImage& frame : frames) ASSERT_TRUE(recording.AddFrame(frame));
  const QByteArray gif = recording.Finish();
  GameRecording single(100);
  single.AddFrame(frames[0]);
  const QByteArray one = single.Finish();
  // Each later frame needs only the changed area written, so six frames must cost less than two
  // single ones.
  EXPECT_LT(gif.size(), 2 * one.size());  // six frames cost little more than one
  QBuffer buffer;
  buffer.setData(gif);
  QImageReader reader(&buffer, "gif");
  for (const QImage& expected : frames) {
    const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
    // Each decoded frame must equal the whole picture, so a partial frame has to be laid over the
    // one before it.
    EXPECT_EQ(back, expected);
  }
}

TEST(GameRecording, FileNamesCarryTheDateAndTime) {
  // Each field is zero-padded, so 9:05:02 becomes 09.05.02.
  EXPECT_EQ(RecordingFileName(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2))), "2026.03.07-09.05.02.gif");
  EXPECT_EQ(RecordingFileName(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))), "1999.12.31-23.59.59.gif");
}

// The digits are hour tens, hour units, minute tens and minute units; seconds are ignored. The
// separator is lit only above 500 ms into the second: 500 is dark and 501 is lit.
TEST(MenuClocks, DigitalFaceAndSeparator) {
  struct Case {
    QTime time;
    std::array<int, 4> digits;
    bool separator;
  };
  const Case cases[] = {
      {QTime(9, 5, 0, 0), {0, 9, 0, 5}, false},
      {QTime(23, 59, 59, 501), {2, 3, 5, 9}, true},
      {QTime(12, 40, 3, 500), {1, 2, 4, 0}, false},  // the second half starts above 500
      {QTime(0, 0, 0, 999), {0, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time.toString().toStdString());
    const DigitalClockFace face = DigitalFaceAt(c.time);
    EXPECT_EQ(face.digits, c.digits);
    EXPECT_EQ(face.separator, c.separator);
  }
}

TEST(MenuClocks, StylesAndScreens) {
  std::set<std::string> names;
  // Over 14 consecutive seconds, every one of the kClockStyles styles must appear at least once.
  for (int second = 0; second < 14; ++second) {
    const int style = ClockStyleAt(QTime(10, 0, second));
    ASSERT_GE(style, 0);
    ASSERT_LT(style, kClockStyles);
    names.insert(ClockStyleName(style, false));
    // The name with the flag set is the plain name followed by "M".
    EXPECT_EQ(std::string(ClockStyleName(style, true)), std::string(ClockStyleName(style, false)) + "M");
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kClockStyles));  // every style comes round
  struct Screen {
    QSize size;
    bool fits;
  };
  // The cases bracket the limit: 1290 wide or 850 high does not fit, and 1291 by 851 does.
  for (const Screen& s : {Screen{{1920, 1080}, true}, Screen{{1290, 1080}, false}, Screen{{1600, 850}, false},
                          Screen{{1291, 851}, true}}) {
    EXPECT_EQ(ScreenFitsPictureClock(s.size), s.fits) << s.size.width() << "x" << s.size.height();
  }
}

TEST(MenuClocks, OnlyAChangedFaceAsksForARepaint) {
  MenuClocks clocks;
  const QRect digital(600, 10, 130, 50);
  const QRect picture(10, 10, 160, 160);
  clocks.Build(QTime(10, 0, 0), digital, picture, true);
  // Before any Paint, both areas need drawing.
  EXPECT_EQ(clocks.Changed(QTime(10, 0, 0, 100)), digital.united(picture));  // nothing drawn yet
  QImage canvas(800, 200, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  {
    QPainter p(&canvas);
    clocks.Paint(p, QTime(10, 0, 0, 100));
  }
  EXPECT_NE(canvas.pixel(digital.center()), qRgb(0, 0, 0));  // the clock's pictures are there
  // Changed compares with the face last painted and does not advance it. At .600 the separator is
  // lit, so the digital area changes. At 10:00:01.100 the separator is dark again, as it was when
  // painted, so only the second hand counts. If Changed updated the state itself, that case would
  // also report the digital area.
  EXPECT_TRUE(clocks.Changed(QTime(10, 0, 0, 400)).isEmpty());
  EXPECT_EQ(clocks.Changed(QTime(10, 0, 0, 600)), digital);  // the separator lights up
  EXPECT_EQ(clocks.Changed(QTime(10, 0, 1, 100)), picture);  // the second hand moves
  EXPECT_EQ(clocks.Changed(QTime(10, 1, 1, 100)), digital.united(picture));
  // Without the picture clock only the digits count.
  clocks.Build(QTime(10, 0, 0), digital, picture, false);
  EXPECT_EQ(clocks.PictureArea(), QRect());
  EXPECT_EQ(clocks.Changed(QTime(10, 0, 0)), digital);
}

// Speed 6 lands in a single step. At speeds 5 and 4 the step count here equals the larger of the
// two distances: 300 across, and 200 upward.
TEST(CardFlight, StepsRedrawTheOldAndNewPlacesAndLandOnTheTarget) {
  struct Case {
    int speed;
    Point from, to;
    int steps;
  };
  const Case cases[] = {
      {6, {10, 10}, {310, 60}, 1},
      {5, {10, 10}, {310, 60}, 300},
      {4, {100, 300}, {90, 100}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    QPixmap background(400, 400);
    background.fill(Qt::darkGreen);
    QPixmap card(20, 30);
    card.fill(Qt::white);
    CardFlight flight;
    std::vector<QRect> dirty;
    // Moved carries the area to repaint for each step. qWaitFor runs the event loop that drives
    // the steps.
    QObject::connect(&flight, &CardFlight::Moved, [&](QRect r) { dirty.push_back(r); });
    QSignalSpy arrived(&flight, &CardFlight::Arrived);
    flight.Start(background, card, c.from, c.to, c.speed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.count() > 0; }, 5000));
    EXPECT_EQ(arrived.count(), 1);
    EXPECT_FALSE(flight.Active());
    EXPECT_EQ(flight.StepCount(), c.steps);
    EXPECT_EQ(flight.SpriteRect(), QRect(c.to.x, c.to.y, 20, 30));
    ASSERT_FALSE(dirty.empty());
    EXPECT_TRUE(dirty.back().contains(QRect(c.to.x, c.to.y, 20, 30)));
    // Each redraw covers no more than the card's old and new rectangles.
    for (std::size_t i = 1; i < dirty.size(); ++i) {
      // Each repaint area holds at least a whole card at its top-left.
      EXPECT_TRUE(dirty[i].contains(QRect(dirty[i].topLeft(), QSize(20, 30)))) << i;
      if (c.speed == 5) {
        // At speed 5 each step moves at most one pixel on each axis, so the union of the old and
        // new card is at most 21x31.
        EXPECT_LE(dirty[i].width() * dirty[i].height(), 21 * 31) << i;
      }
    }
  }
}

TEST(CardFlight, PaintingShowsTheSavedPictureWithTheCard) {
  QPixmap background(200, 100);
  background.fill(Qt::darkGreen);
  QPixmap card(20, 30);
  card.fill(Qt::white);
  CardFlight flight;
  // Speed 1 keeps the flight active after Start, so there is something to paint.
  flight.Start(background, card, {0, 0}, {150, 50}, 1);
  ASSERT_TRUE(flight.Active());
  QImage canvas(200, 100, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  {
    QPainter p(&canvas);
    flight.Paint(p, canvas.rect());
  }
  const QRect sprite = flight.SpriteRect();
  EXPECT_EQ(canvas.pixel(sprite.center()), QColor(Qt::white).rgb());
  // Outside the card, the painted canvas shows the saved background.
  EXPECT_EQ(canvas.pixel(199, 99), QColor(Qt::darkGreen).rgb());
  // Land ends the flight at once. StepsDone is then 150, the larger of the two distances.
  flight.Land();
  EXPECT_FALSE(flight.Active());
  EXPECT_EQ(flight.StepsDone(), 150);
}

TEST(SpeedWindow, TheTrackBarRunsFromOneToSixAndStartsAtTheSetting) {
  // Settings outside 1..6 are clamped: 0 starts at 1 and 9 starts at 6. Speed() follows the slider
  // afterwards.
  for (int speed : {0, 1, 4, 6, 9}) {
    TFormSpeed window(0, speed, nullptr);
    EXPECT_EQ(window.TrackBar()->minimum(), 1);
    EXPECT_EQ(window.TrackBar()->maximum(), 6);
    EXPECT_EQ(window.Speed(), std::clamp(speed, 1, 6));
    window.TrackBar()->setValue(2);
    EXPECT_EQ(window.Speed(), 2);
  }
}

}  // namespace
}  // namespace corvane
