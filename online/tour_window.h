// TFTour3: the world online tournament's ten tables of three places. It reads the server state
// and the table list on showing, every ten seconds and on "Refresh", takes and gives up the
// player's place at the tournament service, and hands the connection to the game server to the
// main window once a place is held.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/service_link.h"
#include "online/tournament_calls.h"

namespace corvane {

// The place of the game server for a table: the address of table 1 and its port minus 1 as the
// base port; table t listens on base port + t.
struct TourServer {
  std::string address;
  long long basePort = 0;
};
TourServer ServerOf(const TournamentTables& tables);

// How a place button reads and whether it may be pressed, from the table's entry and the
// player's holding.
struct PlaceLook {
  enum Kind { Mine, Taken, TakeIt, Free } kind = Free;
  bool enabled = false;
};
PlaceLook LookOfPlace(const TZelTable_3& entry, int table, int place, int myTable, int myPlace);

class TFTour3 : public QDialog {
  Q_OBJECT
 public:
  // `own` is the player's record as the take request sends it; `play` plays a named effect.
  TFTour3(ServiceLink& link, int language, TZelClient own, std::function<void(const QString&)> play,
          QWidget* parent = nullptr);

  int MyTable() const { return myTable_; }
  int MyPlace() const { return myPlace_; }
  bool Holding() const { return myTable_ != 0; }
  bool ServerOpen() const { return serverOpen_; }
  QPushButton* PlaceButton(int table, int place) const;
  QPushButton* TableButton(int table) const { return tableButtons_[static_cast<std::size_t>(table - 1)]; }
  QPushButton* RefreshButton() const { return refresh_; }
  QPushButton* TopButton() const { return top_; }
  QPushButton* CloseButton() const { return close_; }
  QLabel* Welcome() const { return welcome_; }
  // Requests under way (tests wait for them).
  int Waiting() const { return pending_; }

  // The player's address as the service sees it, for the take request.
  void SetOwnAddress(const std::string& address) { own_.IP = address; }
  // Reads the server state and the table list and redraws.
  void Refresh();
  // The connection to the game server failed before the game: the player is told, and his
  // place and every place after it at his table are given up.
  void ConnectionFailed();
  // The first deal arrived: the place turned into a game.
  void GameStarted();

 signals:
  // A place was taken: connect to the game server for it.
  void PlaceTaken(int table, int place, const QString& address, quint16 port);
  // The held place was given up (or lost with the server): close the connection.
  void PlaceGivenUp();
  void TopTenWanted();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Redraw();
  void Clicked(int table, int place);
  void CheckBefore(int table, int place, int before, std::shared_ptr<std::vector<TZelClient>> reads);
  void Take(int table, int place);
  void GiveUp(int table, int place);
  void ClearHolding();
  void ReadOwnResults();
  void SyncButtons();
  void Post(const ServiceCall& call, std::function<void(std::optional<std::string>)> done);

  ServiceLink& link_;
  int language_;
  TZelClient own_;
  std::function<void(const QString&)> play_;
  int myTable_ = 0, myPlace_ = 0;
  bool serverOpen_ = false;
  bool inGame_ = false;
  bool busy_ = false;  // a take or give-up runs: the place buttons wait for it
  int pending_ = 0;
  int generation_ = 0;
  std::optional<ServerInfo> info_;
  std::optional<TournamentTables> tables_;
  QTimer refreshTimer_;
  QLabel* welcome_;
  QLabel* status_;
  std::array<QPushButton*, kTournamentTables> tableButtons_{};
  std::array<std::array<QPushButton*, 3>, kTournamentTables> placeButtons_{};
  QLabel* nick_;
  QLabel* score_;
  QLabel* place_;
  QLabel* rating_;
  QLabel* games_;
  QLabel* city_;
  QPushButton* refresh_;
  QPushButton* top_;
  QPushButton* close_;
};

}  // namespace corvane
