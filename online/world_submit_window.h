// "World Top Ten" after a full local game: the local passport, the game's score and, once the
// records service answered, the place. "Send" submits the score once; the passport button
// opens the passport window.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "online/service_link.h"
#include "settings/settings.h"

namespace corvane {

class TFormWorldSubmit : public QDialog {
  Q_OBJECT
 public:
  TFormWorldSubmit(ServiceLink& link, Settings& settings, long long score, QWidget* parent = nullptr);

  QPushButton* SendButton() const { return send_; }
  QPushButton* PassportButton() const { return passport_; }
  QLabel* PlaceLabel() const { return place_; }
  long long Place() const { return placeValue_; }

 private:
  void ShowPassport();
  void SyncSend(bool afterPassport);
  void SendClicked();

  ServiceLink& link_;
  Settings& settings_;
  long long score_;
  long long placeValue_ = -1;
  RequestGate gate_{this};
  QLabel *nick_, *face_, *where_, *flag_, *scoreLabel_, *place_;
  QPushButton *send_, *passport_, *close_;
};

}  // namespace corvane
