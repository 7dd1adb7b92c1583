#include "table/plate_balloon.h"

#include <QImage>
#include <QLabel>
#include <QWidget>

#include "online/service_link.h"

namespace corvane {
namespace {

// The photos are 200 x 250; the balloon shows them at half size so it fits beside any plate.
constexpr int kBalloonWidth = 100;
constexpr int kBalloonHeight = 125;

}  // namespace

PlateBalloon::PlateBalloon(ServiceLink& link, QWidget& owner) : link_(link), owner_(owner) {}

PlateBalloon::~PlateBalloon() { delete label_.data(); }

void PlateBalloon::Show(const QString& nick, const QRect& plate) {
  if (nick == nick_ && plate == plate_) return;
  nick_ = nick;
  plate_ = plate;
  if (nick.isEmpty()) {
    Hide();
    return;
  }
  if (pictures_.contains(nick)) {
    Place();
    return;
  }
  if (label_) label_->hide();
  if (asked_.contains(nick)) return;
  asked_.insert(nick);
  link_.Get(link_.AvatarUrl(nick), this, [this, nick](std::optional<std::string> jpeg) {
    asked_.remove(nick);
    QImage photo;
    if (jpeg) photo.loadFromData(QByteArray(jpeg->data(), static_cast<qsizetype>(jpeg->size())), "JPG");
    // A player without a picture is remembered as such; a failed read is asked again next time.
    if (jpeg) {
      pictures_.insert(nick, photo.isNull() ? QPixmap()
                                            : QPixmap::fromImage(photo.scaled(kBalloonWidth, kBalloonHeight,
                                                                              Qt::KeepAspectRatio,
                                                                              Qt::SmoothTransformation)));
    }
    if (nick == nick_) Place();
  });
}

void PlateBalloon::Hide() {
  nick_.clear();
  plate_ = QRect();
  if (label_) label_->hide();
}

QLabel* PlateBalloon::Shown() const { return label_ && label_->isVisible() ? label_.data() : nullptr; }

void PlateBalloon::Place() {
  const QPixmap picture = pictures_.value(nick_);
  if (picture.isNull()) {
    if (label_) label_->hide();
    return;
  }
  if (!label_) {
    label_ = new QLabel(&owner_, Qt::ToolTip);
    label_->setObjectName(QStringLiteral("PlateBalloon"));
    label_->setFrameStyle(QFrame::Box | QFrame::Plain);
    label_->setLineWidth(2);
  }
  label_->setPixmap(picture);
  label_->adjustSize();
  // Above the plate when there is room in the window, else below it.
  const int above = plate_.top() - label_->height() - 4;
  const QPoint at(plate_.left() + (plate_.width() - label_->width()) / 2,
                  above >= 0 ? above : plate_.bottom() + 4);
  label_->move(owner_.mapToGlobal(at));
  label_->show();
}

}  // namespace corvane
