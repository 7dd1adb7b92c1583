// TFormTourTop10: the tournament's ten best by score, rating or hands, and the player's own
// place in the chosen order.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

#include <array>
#include <string>

#include "online/service_link.h"
#include "online/tournament_calls.h"

namespace corvane {

class TFormTourTop10 : public QDialog {
  Q_OBJECT
 public:
  // `own` holds the player's score, rating and hands for his place in each order.
  TFormTourTop10(ServiceLink& link, int language, TournamentStanding own, QWidget* parent = nullptr);

  // 's' score, 'r' rating, 'k' hands.
  void Choose(char kind);
  QTableWidget* Rows() const { return rows_; }
  QLabel* OwnPlace() const { return ownPlace_; }
  QRadioButton* Choice(int k) const { return choices_[static_cast<std::size_t>(k)]; }
  bool Waiting() const { return pending_ > 0; }

 private:
  ServiceLink& link_;
  int language_;
  TournamentStanding own_;
  int generation_ = 0;
  int pending_ = 0;
  std::array<QRadioButton*, 3> choices_{};
  QTableWidget* rows_;
  QLabel* ownPlace_;
};

}  // namespace corvane
