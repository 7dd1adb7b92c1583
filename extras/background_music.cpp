/*
 * Writes the built-in MIDI song into the temporary folder once, opens it with the player and loops
 * it. While the music is on, Timer2 checks once a second and restarts the song when it has
 * finished, so a loop can pause for up to a second.
 */
#include "extras/background_music.h"

#include <QFile>
#include <QSaveFile>

#include "resources/resource_pack.h"

namespace corvane {

BackgroundMusic::BackgroundMusic(QObject* parent) : QObject(parent) {
  timer2_.setObjectName(QStringLiteral("Timer2"));
  timer2_.setInterval(1000);
  connect(&timer2_, &QTimer::timeout, this, &BackgroundMusic::Timer2Tick);
}

QString BackgroundMusic::SongPath(const QString& tempFolder) { return tempFolder + QStringLiteral("/temp45_25.mid"); }

BackgroundMusic::Prepared BackgroundMusic::Prepare(const QString& tempFolder) {
  const QString path = SongPath(tempFolder);
  if (!QFile::exists(path)) {
    const std::optional<QByteArray> song = ResourceContainer::BuiltIn()->Data("MidiSong");
    QSaveFile file(path);
    // QSaveFile renames its temporary file only on commit, so a failed write never leaves a
    // partial song at the path that a later call would take as already written.
    if (!song || !file.open(QIODevice::WriteOnly) || file.write(*song) != song->size() || !file.commit()) {
      return Prepared::CannotWrite;
    }
  }
  return player_.Open(path.toStdString()) ? Prepared::Ready : Prepared::Silent;
}

void BackgroundMusic::SetMusic(bool on) {
  if (on) {
    // Without a sound server the song stays silent; the program goes on.
    if (player_.Play()) timer2_.start();
  } else {
    player_.Stop();
    timer2_.stop();
  }
}

void BackgroundMusic::Timer2Tick() {
  if (player_.Finished()) player_.Restart();
}

}  // namespace corvane
