// What moves on the table besides the engine: the card in flight with the effects that wait
// for its landing, and the recording of a game as an animated GIF.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

#include "engine/game_paths.h"
#include "table/card_flight.h"
#include "table/game_recording.h"

class QWidget;

namespace corvane {

class PacingGate;
class SoundPlayer;
class TablePictures;

class TableMotion : public QObject {
  Q_OBJECT
 public:
  // `waiting` puts up (or, with an empty text, takes down) the waiting bar.
  TableMotion(QWidget& window, PacingGate& gate, SoundPlayer& sounds, std::function<void(const QString&)> waiting);

  CardFlight& Flight() { return flight_; }
  const GameRecording& Recording() const { return recording_; }
  const QString& LastRecordingFile() const { return lastRecordingFile_; }

  // The game waits for the card to land; input and ticks queue up meanwhile.
  void Fly(QPixmap backdrop, QPixmap card, Point from, Point to, int speed);
  // An engine effect: a card's sound comes when it lands, a waiting effect holds the game.
  void PlayEffect(const QString& name, bool wait);
  // The game was left: the card in the air is dropped with its sounds.
  void CancelFlight();

  bool RecordingActive() const { return recordingActive_; }
  // A new hand: a hand still in the recording is saved first.
  void StartRecording(const GamePaths& paths, const QString& creatingText, int gifDelay, bool wholeWindowFrame);
  void AddRecordingFrame();
  // Writes the recording into the game folder's "GIFGame"; the waiting bar says so meanwhile.
  void SaveRecording(const GamePaths& paths, const QString& creatingText);
  // Recorded games play on their own background, which keeps the GIF small and clear.
  QPixmap Background(TablePictures& pictures, QSize size);

 private:
  QWidget& window_;
  PacingGate& gate_;
  SoundPlayer& sounds_;
  std::function<void(const QString&)> waiting_;
  CardFlight flight_;
  std::vector<std::pair<QString, bool>> effectsAfterFlight_;
  GameRecording recording_;
  QTimer timerGif_;
  bool recordingActive_ = false;
  bool wholeWindowFrame_ = false;
  QString lastRecordingFile_;
  QPixmap gifBackground_;
};

}  // namespace corvane
