// A game recorded as an animated GIF: frames of the window come in while the game runs, an
// unchanged picture adds nothing, and the recording stops growing at its frame cap. Frames are
// encoded as they come (each one once the next is known), so only a few pictures stay in memory,
// and each frame after the first holds only the rectangle that changed.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <memory>

namespace corvane {

constexpr int kMaxRecordingFrames = 250;
constexpr int kLastFrameDelayMs = 5000;

class GifStream;

class GameRecording {
 public:
  explicit GameRecording(int frameDelayMs = 1000);
  ~GameRecording();
  GameRecording(const GameRecording&) = delete;
  GameRecording& operator=(const GameRecording&) = delete;

  // Appends the picture; false when it equals the previous frame or the recording is full.
  bool AddFrame(const QImage& picture);
  int FrameCount() const { return count_; }
  bool Empty() const { return count_ == 0; }
  // The finished GIF (the last frame shown for 5 seconds); the recording starts over empty.
  QByteArray Finish();
  void Clear();
  // Starts over empty with another frame delay.
  void Restart(int frameDelayMs);

 private:
  int delayMs_;
  int count_ = 0;
  QImage pending_;  // the last frame, written when the next one (or the end) decides its delay
  QImage written_;  // the frame written before it: only the difference is encoded
  std::unique_ptr<GifStream> stream_;
};

// The smallest rectangle holding every pixel where two pictures of the same size and format
// differ; one pixel at the origin when they are equal, the whole picture when they do not match.
QRect ChangedArea(const QImage& a, const QImage& b);

// "yyyy.MM.dd-hh.mm.ss.gif": the file name of a recording finished at that time.
QString RecordingFileName(const QDateTime& at);

}  // namespace corvane
