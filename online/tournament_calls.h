// The requests of the online tournament to the tournament service: the table list, the server
// state, taking and giving up places, a place's player, the rating after a game, the top tens
// and the own place. Plain C++.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/service_calls.h"

namespace corvane {

inline constexpr int kTournamentTables = 10;

// A player at a table place; a free place has the nick "X". Texts are UTF-8.
struct TZelClient {
  std::string Nick = "X";
  long long Score = 0, Kon = 0;
  double Rating = 0;
  std::string Country = "X", City = "X";
  char Sex = 'M';
  std::string IP = "X";
  bool Free() const { return Nick == "X"; }
  bool operator==(const TZelClient&) const = default;
};

// The record that gives a place up or clears it.
TZelClient EmptyClient();

struct TZelTable_3 {
  std::string IP = "0.0.0.0";
  long long Port = 0, Free = 0, R1 = 0, R2 = 0;
  std::array<TZelClient, 3> Client;
};

struct TournamentTables {
  std::array<TZelTable_3, kTournamentTables> table;  // tables 1..10
  std::string text;                                  // the whole answer, as it came
};

ServiceCall ReadTablesCall();
// The rows stand from the tenth table down to the first; nothing when the exchange failed.
std::optional<TournamentTables> ReadTablesAnswer(ServiceAnswer answer);

struct ServerInfo {
  char state = 'X';  // 'Y': the tournament is open
  std::string text;  // "_" read as blanks
};
ServiceCall ReadServerInfoCall();
std::optional<ServerInfo> ReadServerInfoAnswer(ServiceAnswer answer);

// can: 1 take, 2 give up, 0 clear.
ServiceCall ClaimSeatCall(int table, int place, int can, const TZelClient& client);
// 0 done ("ok"), 2 refused ("is", which wins), 1 anything else or a failed exchange.
int ClaimSeatResult(ServiceAnswer answer);

ServiceCall ReadSeatCall(int table, int place);
std::optional<TZelClient> ReadSeatAnswer(ServiceAnswer answer);

struct TournamentStanding {
  long long Score = -1, Kon = 0;
  double Rating = 0;
};
ServiceCall ReadRatingCall(std::string_view nick);
std::optional<TournamentStanding> ReadRatingAnswer(ServiceAnswer answer);

struct TournamentTopRow {
  long long Place = 0;
  std::string Nick, City, Country, R07;
  std::string Value;  // score, rating or hands as the service wrote it
};
// kind: 's' score, 'r' rating, 'k' hands.
ServiceCall ReadTop10Call(char kind);
std::optional<std::vector<TournamentTopRow>> ReadTop10Answer(ServiceAnswer answer);
// The place a value holds among the players; NumberAnswer reads it (-1 on failure).
ServiceCall ReadPlaceCall(char kind, std::string_view value);

}  // namespace corvane
