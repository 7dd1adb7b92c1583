// The web music player of the main menu: three round buttons in the lower left corner that play
// the tracks of the companion service's playlist, pick another track at random and set the
// volume. The player stays hidden when the playlist cannot be fetched or holds four tracks or
// fewer.
#pragma once

#include <QLabel>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <random>
#include <vector>

#include "extras/playlist.h"
#include "extras/radio_player.h"

namespace corvane {

// A round picture button: drawn one pixel right and down while pressed; tells where it was released.
class PlayerButton : public QLabel {
  Q_OBJECT
 public:
  static constexpr int kSize = 61;
  PlayerButton(const char* name, QWidget* parent);
  void SetPicture(const QImage& picture, const QString& text = QString());
  bool Pressed() const { return pressed_; }

 signals:
  void Released(int x);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Redraw();
  QImage picture_;
  QString text_;
  bool pressed_ = false;
};

class WebPlayer : public QObject {
  Q_OBJECT
 public:
  explicit WebPlayer(QWidget& window);

  // Fetches the playlist; the player becomes ready when it arrives with enough tracks.
  void Setup(const QUrl& service);
  // Shows the buttons on the main menu of a large enough window.
  void Show(bool menuShown, double cardScale, int clientHeight);

  bool Enabled() const { return enabled_; }
  bool Playing() const { return playing_; }
  int Volume() const { return volume_; }
  int CurrentTrack() const { return current_; }  // 1..count
  const std::vector<Track>& Tracks() const { return tracks_; }
  QUrl TrackUrl(int track) const;
  PlayerButton* PlayButton() const { return play_; }
  PlayerButton* NextButton() const { return next_; }
  PlayerButton* VolumeButton() const { return volumeButton_; }
  RadioPlayer& Stream() { return stream_; }

 signals:
  void Ready();

 private:
  void PlaylistArrived(QNetworkReply* reply);
  void PlayPressed();
  void NextTrack();
  void VolumeReleased(int x);
  void Redraw();

  QUrl service_;
  QNetworkAccessManager network_;
  std::vector<Track> tracks_;
  std::mt19937_64 random_{std::random_device{}()};
  RadioPlayer stream_;
  PlayerButton* play_ = nullptr;
  PlayerButton* next_ = nullptr;
  PlayerButton* volumeButton_ = nullptr;
  bool enabled_ = false;
  bool playing_ = false;
  bool shown_ = false;
  int volume_ = 50;
  int current_ = 0;
};

}  // namespace corvane
