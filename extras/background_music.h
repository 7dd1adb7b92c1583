// The background song: the program's MIDI song written once to the temporary folder as
// "temp45_25.mid" and played in a loop while the music is on (Timer2 keeps it going).
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "extras/midi_player.h"

namespace corvane {

class BackgroundMusic : public QObject {
  Q_OBJECT
 public:
  explicit BackgroundMusic(QObject* parent = nullptr);

  // "temp" + the game number 45 + "_25.mid" in the folder.
  static QString SongPath(const QString& tempFolder);

  enum class Prepared { Ready, CannotWrite, Silent };
  // Writes the song to the folder unless it is there, and opens it with the synthesizer.
  // Silent: the file is there but cannot be played (no sound font, unreadable file).
  Prepared Prepare(const QString& tempFolder);
  // Starts or stops the song; nothing happens when it is not ready or no sound output opens.
  void SetMusic(bool on);
  bool Playing() const { return player_.Playing(); }
  const QTimer& Timer2() const { return timer2_; }
  MidiPlayer& Player() { return player_; }

 private:
  void Timer2Tick();
  MidiPlayer player_;
  QTimer timer2_;
};

}  // namespace corvane
