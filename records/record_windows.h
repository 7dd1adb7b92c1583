// The windows that report a game: the end of a cycle, the local top ten and the running count.
#pragma once

#include <QDialog>
#include <QString>

#include "engine/club_file.h"
#include "engine/game_series.h"

namespace corvane {

class WindowHeader;

// "The completion of game": congratulations or regrets, the result and a top-ten place.
class TFormEndGame : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Computer, RatedSeries, Network };
  TFormEndGame(int language, int place, int result, Mode mode, QWidget* parent = nullptr);

  // Where the medal and the place picture are drawn (empty without a top-ten place).
  QRect MedalArea() const;
  // The side animation: "GEndBest", "GEndGood" or "GEndBads".
  QString SideAnimation() const { return side_; }

  // The four lines as shown, for the player and for tests.
  QStringList Lines() const { return lines_; }
  // "WFiBest", "WFiGood" or "WFiBads".
  QString Sound() const { return sound_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList lines_;
  QString sound_;
  QString medal_;
  QString side_;
  QColor colour_;
  WindowHeader* header_ = nullptr;
};

// "Top Ten": the ten best cycle results of the club file of the mode.
class TFormTopTen : public QDialog {
  Q_OBJECT
 public:
  TFormTopTen(int language, const ClubLines& club, bool network, QWidget* parent = nullptr);
  QStringList Rows() const { return rows_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  WindowHeader* header_ = nullptr;
  QString title_;
  QString headings_[2];
  QStringList rows_;
  QStringList scores_;
};

// The counting window: the seven figures of the running game.
class TFormCount : public QDialog {
  Q_OBJECT
 public:
  // accountState: 1 not signed in, 2 signed in, 3 a rated series running (the lamp's colour).
  TFormCount(int language, const QString& playerName, const TCount& count, QWidget* parent = nullptr,
             int accountState = 1);
};

}  // namespace corvane
