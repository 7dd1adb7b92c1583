// The account window's pages after "My account": the player's results, the rating top ten,
// the player's profile with the photo, and the President's profile. Each page reads in the
// background; a failed read leaves the page with its previous values.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include <array>

#include "online/online_account.h"
#include "online/service_link.h"

namespace corvane {

// The photo of a slot, or the default face by sex when the slot is empty.
QPixmap ProfilePhoto(const QImage& photo, char sex);

class ResultsPage : public QWidget {
  Q_OBJECT
 public:
  ResultsPage(OnlineAccount& account, int language, QWidget* parent = nullptr);
  void Redraw();
  QLabel* Value(int row) const { return values_[static_cast<std::size_t>(row)]; }
  QPushButton* RefreshButton() const { return refresh_; }
  bool Waiting() const { return gate_.Busy(); }

 private:
  OnlineAccount& account_;
  int lang_;
  RequestGate gate_{this};
  std::array<QLabel*, 9> values_{};
  QPushButton* refresh_;
};

class TopPage : public QWidget {
  Q_OBJECT
 public:
  TopPage(OnlineAccount& account, int language, QWidget* parent = nullptr);
  void Redraw();
  QTableWidget* Rows() const { return rows_; }
  QPushButton* RefreshButton() const { return refresh_; }
  bool Waiting() const { return gate_.Busy(); }

 private:
  OnlineAccount& account_;
  int lang_;
  RequestGate gate_{this};
  QTableWidget* rows_;
  QLabel* failed_;
  QPushButton* refresh_;
};

class AboutPage : public QWidget {
  Q_OBJECT
 public:
  AboutPage(OnlineAccount& account, int language, QWidget* parent = nullptr);
  void Redraw();
  QLabel* Photo() const { return photo_; }
  QLabel* Field(int k) const { return fields_[static_cast<std::size_t>(k)]; }
  QPushButton* RefreshButton() const { return refresh_; }

 private:
  OnlineAccount& account_;
  int lang_;
  QLabel* photo_;
  std::array<QLabel*, 14> fields_{};
  QPushButton* refresh_;
};

class PresidentPage : public QWidget {
  Q_OBJECT
 public:
  PresidentPage(OnlineAccount& account, int language, QWidget* parent = nullptr);
  void Redraw();
  QLabel* Photo() const { return photo_; }
  QListWidget* Rows() const { return rows_; }

 private:
  void RowClicked(int row);

  OnlineAccount& account_;
  int lang_;
  QLabel *title_, *nick_, *photo_;
  QListWidget* rows_;
};

}  // namespace corvane
