/*
 * Puts three player buttons on a window and plays the service's playlist through a RadioPlayer.
 * Setup requests the playlist. When it arrives, parsing it sets enabled_ and, if there are tracks,
 * picks a random current track, sets the volume to 50 and draws the buttons. The play button
 * toggles the current track, the next button and the end of a track pick a random track, and
 * releasing the volume button sets the volume from where it was released.
 */
#include "extras/web_player.h"

#include <QMouseEvent>
#include <QNetworkReply>
#include <QPainter>

#include "resources/resource_pack.h"

namespace corvane {
namespace {

QImage Picture(const char* name) {
  InitBuiltInResources();
  return ResourceContainer::BuiltIn()->Picture(name);
}

}  // namespace

PlayerButton::PlayerButton(const char* name, QWidget* parent) : QLabel(parent) {
  setObjectName(QString::fromLatin1(name));
  setFixedSize(kSize, kSize);
  setAttribute(Qt::WA_TranslucentBackground);
  setCursor(Qt::PointingHandCursor);
  hide();
}

void PlayerButton::SetPicture(const QImage& picture, const QString& text) {
  picture_ = picture;
  text_ = text;
  Redraw();
}

void PlayerButton::Redraw() {
  QImage shown(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  shown.fill(Qt::transparent);
  QPainter p(&shown);
  const int shift = pressed_ ? 1 : 0;
  p.drawImage(shift, shift, picture_);
  if (!text_.isEmpty()) {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 230, 0));
    // The text fills an 18-pixel band starting at y = 15 (16 while pressed) and is centred across
    // the button's width.
    p.drawText(QRect(shift, 23 + shift - 8, kSize, 18), Qt::AlignHCenter | Qt::AlignVCenter, text_);
  }
  p.end();
  setPixmap(QPixmap::fromImage(shown));
}

void PlayerButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  Redraw();
}

void PlayerButton::mouseReleaseEvent(QMouseEvent* event) {
  // A release counts only after a left press on this button, so a press begun elsewhere does
  // nothing.
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  Redraw();
  // x is measured from the button's own left edge.
  emit Released(static_cast<int>(event->position().x()));
}

WebPlayer::WebPlayer(QWidget& window) : QObject(&window) {
  play_ = new PlayerButton("MPPlay", &window);
  next_ = new PlayerButton("MPNext", &window);
  volumeButton_ = new PlayerButton("MPVolume", &window);
  connect(play_, &PlayerButton::Released, this, [this] { PlayPressed(); });
  connect(next_, &PlayerButton::Released, this, [this] { NextTrack(); });
  connect(volumeButton_, &PlayerButton::Released, this, &WebPlayer::VolumeReleased);
  // At the end of a track the next one starts, chosen as with the next button.
  connect(&stream_, &RadioPlayer::Finished, this, [this] {
    if (playing_) NextTrack();
  });
}

void WebPlayer::Setup(const QUrl& service) {
  service_ = service;
  QUrl url = service;
  url.setPath(QString::fromLatin1(kPlaylistPath.data(), static_cast<qsizetype>(kPlaylistPath.size())));
  QNetworkRequest request(url);
  // A reply that takes longer than ten seconds ends with an error, and the player then stays
  // disabled.
  request.setTransferTimeout(10000);
  QNetworkReply* reply = network_.get(request);
  connect(reply, &QNetworkReply::finished, this, [this, reply] { PlaylistArrived(reply); });
}

QUrl WebPlayer::TrackUrl(int track) const {
  // Tracks are numbered from 1; 0 and any number past the end of the list give an empty address.
  if (track < 1 || track > static_cast<int>(tracks_.size())) return QUrl();
  QUrl url = service_;
  // The line as it stands, after "/musik/".
  url.setPath(QString::fromLatin1(kMusicPath.data(), static_cast<qsizetype>(kMusicPath.size())) +
              QString::fromStdString(tracks_[static_cast<size_t>(track - 1)].line));
  return url;
}

void WebPlayer::PlaylistArrived(QNetworkReply* reply) {
  // The reply is deleted later because this runs inside its own finished signal.
  reply->deleteLater();
  // A failed request hides the player for the whole run.
  if (reply->error() != QNetworkReply::NoError) return;
  const QByteArray text = reply->readAll();
  tracks_ = ParsePlaylist(std::string_view(text.constData(), static_cast<size_t>(text.size())));
  enabled_ = PlayerEnabled(tracks_);
  // With an empty list, current_ keeps its value, no buttons are drawn and Ready is not emitted.
  if (tracks_.empty()) return;
  // With 7 tracks, the first current track is any of 1 to 7, each equally likely.
  current_ = std::uniform_int_distribution<int>(1, static_cast<int>(tracks_.size()))(random_);
  volume_ = 50;
  playing_ = false;
  Redraw();
  emit Ready();
}

void WebPlayer::Show(bool menuShown, double cardScale, int clientHeight) {
  shown_ = menuShown && enabled_ && cardScale >= 1.5;
  // The buttons sit 65 pixels apart starting at x = 10 (so at 10, 75 and 140), 70 pixels above the
  // bottom of the window.
  int x = 10;
  for (PlayerButton* b : {play_, next_, volumeButton_}) {
    b->move(x, clientHeight - 70);
    b->setVisible(shown_);
    x += 65;
  }
}

void WebPlayer::PlayPressed() {
  if (!enabled_) return;
  if (playing_) {
    stream_.Stop();
    playing_ = false;
  } else {
    stream_.Play(TrackUrl(current_).toString(), volume_);
    playing_ = true;
  }
  Redraw();
}

void WebPlayer::NextTrack() {
  if (!enabled_) return;
  stream_.Stop();
  // The same track may come again.
  current_ = std::uniform_int_distribution<int>(1, static_cast<int>(tracks_.size()))(random_);
  stream_.Play(TrackUrl(current_).toString(), volume_);
  playing_ = true;
  Redraw();
}

void WebPlayer::VolumeReleased(int x) {
  // VolumeAfterClick maps the old volume and the release x to the new volume. The stream takes it
  // at once, even when nothing is playing.
  volume_ = VolumeAfterClick(volume_, x);
  stream_.SetVolume(volume_);
  Redraw();
}

void WebPlayer::Redraw() {
  play_->SetPicture(Picture(playing_ ? "MP_Pause" : "MP_Play"));
  next_->SetPicture(Picture("MP_Next"));
  volumeButton_->SetPicture(Picture("MP_Volume"), QString::number(volume_));
  // The tooltip changes only for a valid track, so before the playlist arrives it stays as it was.
  if (current_ >= 1 && current_ <= static_cast<int>(tracks_.size())) {
    const Track& track = tracks_[static_cast<size_t>(current_ - 1)];
    play_->setToolTip(QString::fromStdString(track.artist) + QStringLiteral("  :  ") +
                      QString::fromStdString(track.title));
  }
}

}  // namespace corvane
