// The main window's part of the online tournament: the tournament window, the connection to
// the game server (the window's third socket), the turn clock of a tournament hand, the
// notices of its endings, and the end of the game with the service's figures.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <QRect>

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>

#include "net/tour_link.h"
#include "online/tournament_calls.h"

class QLabel;
class QPainter;

namespace corvane {

class TForm1;
class TFTour3;
class PlateBalloon;

// Seconds on the turn clock at every start.
constexpr int kTurnClockSeconds = 26;

class TourDesk : public QObject {
  Q_OBJECT
 public:
  explicit TourDesk(TForm1& window);
  ~TourDesk() override;

  // The tournament picture of the main menu: the tournament window, or "Log in to your
  // account!" when nobody is signed in.
  void Open();
  TFTour3* Window() const;
  TourLink& Link() { return link_; }
  // A tournament hand is on the table.
  bool Playing() const { return playing_; }
  // The turn clock: the seat whose clock runs (0: none) and its seconds.
  int ClockSeat() const { return clockSeat_; }
  int ClockSeconds() const { return clockLeft_; }
  // Where a tournament starts its clock; tests shorten it (the rule is 26 seconds).
  void SetClockStart(int seconds) {
    clockStart_ = seconds;
    clockLeft_ = std::min(clockLeft_, seconds);
  }
  // The notices shown so far, line by line (tests read them).
  const QStringList& Notices() const { return notices_; }

  // The engine restarted the turn clock or the game moved on: the clock follows.
  void SyncClock();
  // Draws the turn clocks beside the name plates.
  void Paint(QPainter& p);
  // "Exit to menu" after the hand: the figures are read back from the service, the game is
  // booked, and the tournament window opens again.
  void Finish();
  // The player leaves the table by the menu or by closing the window.
  void Leave();
  // The mouse moved to `at` over the table (or left the window): over a name plate the
  // player's picture shows in a balloon, elsewhere it closes.
  void Hover(std::optional<QPoint> at);
  // A seat's name plate in window coordinates, and the picture balloon while it shows.
  QRect PlateRect(int seat) const;
  QLabel* Balloon() const;

 private:
  void PlaceTaken(int table, int place, const QString& address, quint16 port);
  void Dealt(bool first);
  void Tick();
  void StopClock();
  void Ended();
  void Notice(const QString& line1, const QString& line2);
  QString SeatPlayer(int seat) const;
  void ReadOpponents();
  void ShowTop();
  TZelClient OwnRecord() const;

  TForm1& w_;
  TourLink link_;
  QPointer<TFTour3> window_;
  QTimer clock_;
  int clockStart_ = kTurnClockSeconds;
  int clockSeat_ = 0, clockLeft_ = 0;
  std::tuple<int, int, int, int> clockMark_{-1, -1, -1, -1};
  bool playing_ = false;
  bool finishing_ = false;
  int table_ = 0;
  TournamentStanding before_;
  std::string ownAddress_ = "X";
  QStringList notices_;
  std::unique_ptr<PlateBalloon> balloon_;
};

}  // namespace corvane
