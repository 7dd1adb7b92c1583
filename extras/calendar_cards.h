// The two calendar cards of the main menu: today's date with its zodiac sign on the left, and on
// the right the animal of the year and today's holidays in turn, a new card every ten seconds
// (TimerCal) on days with a holiday. The pictures come from the calendar pack.
#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <vector>

#include "engine/game_paths.h"
#include "extras/calendar_rules.h"

class QLabel;
class QWidget;

namespace corvane {

struct CalendarCard {
  QImage picture;  // 60 x 100
  QString caption;
};

// The cards for a day: card 1 the date, card 2 the year, then one per holiday. Nothing when the
// calendar pack is missing. A font size of 0 takes the default (12 for the day, 8 for the month).
std::vector<CalendarCard> BuildCalendar(const GamePaths& paths, const QString& fontName, int daySize, int monthSize,
                                        int language, CivilDate today);

CivilDate Today();

class MenuCalendar : public QObject {
  Q_OBJECT
 public:
  explicit MenuCalendar(QWidget& window);

  // Builds the cards for the day; the cards stay hidden without the pack.
  void Build(const GamePaths& paths, const QString& fontName, int language, CivilDate today);
  // Top-left corners of the two cards.
  void Place(QPoint left, QPoint right);
  // The cards show with the main menu; TimerCal runs only while they show and there is a holiday.
  void SetVisible(bool visible);
  // The right card moves on: after the last one back to the year's card.
  void ShowNext();

  int CardCount() const { return static_cast<int>(cards_.size()); }
  int RightCard() const { return right_; }  // index into the cards, 1 = the year's card
  const std::vector<CalendarCard>& Cards() const { return cards_; }
  const QTimer& TimerCal() const { return timerCal_; }
  QLabel* LeftLabel() const { return left_; }
  QLabel* RightLabel() const { return rightLabel_; }

 private:
  void ShowRight();
  std::vector<CalendarCard> cards_;
  QLabel* left_ = nullptr;
  QLabel* rightLabel_ = nullptr;
  QTimer timerCal_;
  int right_ = 1;
  bool visible_ = false;
};

}  // namespace corvane
