// The picture balloon of a tournament table's name plate: the player's photo from the
// service's picture folder, shown while the mouse is over his plate.
#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>

class QLabel;
class QWidget;

namespace corvane {

class ServiceLink;

class PlateBalloon : public QObject {
  Q_OBJECT
 public:
  PlateBalloon(ServiceLink& link, QWidget& owner);
  ~PlateBalloon() override;

  // Shows `nick`'s picture beside `plate` (owner coordinates) as soon as it is known; a player
  // without a picture shows nothing.
  void Show(const QString& nick, const QRect& plate);
  void Hide();
  // The balloon while it shows, else null (tests read it).
  QLabel* Shown() const;

 private:
  void Place();

  ServiceLink& link_;
  QWidget& owner_;
  QHash<QString, QPixmap> pictures_;  // the pictures read so far, by nick
  QSet<QString> asked_;               // reads that run
  QString nick_;
  QRect plate_;
  QPointer<QLabel> label_;
};

}  // namespace corvane
