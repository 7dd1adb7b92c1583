// The windows that report a game: the end of a cycle, the local top ten and the running count.
#pragma once

#include <QDialog>
#include <QString>

#include "engine/club_file.h"
#include "engine/game_series.h"

namespace corvane {

// "The completion of game": congratulations or regrets, the result and a top-ten place.
class TFormEndGame : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Computer, RatedSeries, Network };
  TFormEndGame(int language, int place, int result, Mode mode, QWidget* parent = nullptr);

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
  QColor colour_;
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
  QString title_;
  QString headings_[2];
  QStringList rows_;
  QStringList scores_;
};

// The counting window: the seven figures of the running game.
class TFormCount : public QDialog {
  Q_OBJECT
 public:
  TFormCount(int language, const QString& playerName, const TCount& count, QWidget* parent = nullptr);
};

}  // namespace corvane
