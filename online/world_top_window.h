// The world top ten reading window: the account rating top ten, the three records tables of
// cycle scores with the count of games and the player's own rows, and the two local club
// tables. Each category is read in the background when chosen; a failed read shows
// "No Connect" in its panel and leaves the rest usable.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <array>

#include "engine/game_paths.h"
#include "engine/game_series.h"
#include "online/service_link.h"
#include "settings/settings.h"

namespace corvane {

// A rating as the tables show it: three decimals with ",".
QString TopRatingText(double rating);

class TFormWorldTop : public QDialog {
  Q_OBJECT
 public:
  // Categories 1..7; 5 reads the tournament service's top tens of the kind given ('s' score,
  // 'r' rating, 'k' games).
  TFormWorldTop(ServiceLink& link, const Settings& settings, GamePaths paths, std::string accountNick,
                std::string accountCity, QWidget* parent = nullptr, char kind = 's');

  void Choose(int category);
  int Category() const { return category_; }
  char Kind() const { return kind_; }
  QRadioButton* KindMark(int k) const { return kinds_[static_cast<std::size_t>(k)]; }
  QTableWidget* Rows() const { return rows_; }
  QLabel* Lower() const { return lower_; }
  QPushButton* CategoryButton(int category) const { return buttons_[static_cast<std::size_t>(category - 1)]; }
  bool Waiting() const { return pending_ > 0; }

 private:
  void ShowRecords(int gid, const std::vector<TZelRecord>& rows);
  void ShowClub(GameKind kind);
  void Row(int row, const QString& place, const QPixmap& flag, const QPixmap& face, const QString& nick,
           const QString& where, const QString& value);

  ServiceLink& link_;
  const Settings& settings_;
  GamePaths paths_;
  std::string accountNick_, accountCity_;
  int category_ = 3;
  char kind_ = 's';
  std::array<QRadioButton*, 3> kinds_{};
  int generation_ = 0;  // a later choice drops the answers of an earlier one
  int pending_ = 0;
  QLabel* title_;
  QTableWidget* rows_;
  QLabel* lower_;
  std::array<QPushButton*, 7> buttons_{};
};

}  // namespace corvane
