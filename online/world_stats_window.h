// "WORLD STATS": the game's usage statistics from the statistics service, and "I like this
// game!" once per installation. The statistics are read in the background when it opens.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <functional>

#include "online/service_link.h"
#include "settings/settings.h"

namespace corvane {

class TFormWorldStats : public QDialog {
  Q_OBJECT
 public:
  // saveSettings writes the settings after a like.
  TFormWorldStats(ServiceLink& link, Settings& settings, std::function<void()> saveSettings, QWidget* parent = nullptr);

  QPushButton* LikeButton() const { return like_; }
  QLabel* Value(int row) const { return values_[static_cast<std::size_t>(row)]; }
  bool Loaded() const { return loaded_; }

 private:
  void LikeClicked();

  ServiceLink& link_;
  Settings& settings_;
  std::function<void()> saveSettings_;
  RequestGate gate_{this};
  std::array<QLabel*, 10> values_{};
  QPushButton *like_, *close_;
  long long likes_ = 0;
  bool loaded_ = false;
};

}  // namespace corvane
