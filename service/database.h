// The service's storage through SOCI: SQLite (one file, the default) or PostgreSQL (a shared
// server). Every statement is parameterised; the schema is created and migrated on open.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soci {
class connection_pool;
}

namespace corvane::service {

struct Account {
  std::string nick, pwHash, city, country1, country2, sex, email, dater, r01, r02, r03;
  long long zels = 0, r05 = 0, r06 = 0;
};

using Profile = std::array<std::string, 14>;

struct GameStanding {
  long long kon = 0, best = 0, sessions = 0, konl = 0, score = 0, r1 = 0;
  double rating = 0;
  std::string r2 = "#";
};

struct TopListRow {
  std::string nick, city, country1, country2, sex;
  double rating = 0;
};

struct RecordRow {
  long long place = 0;
  int gid = 0;
  long long score = 0;
  std::string nick, country, city, r07, r08, r09, r10;
};

struct StatTotals {
  long long stat1 = 0, stat2 = 0, stat3 = 0;
  std::string lastLike = "#";
  std::array<long long, 12> x{};
  long long gameUploads = 0, startUploads = 0;
};

struct SeatRecord {
  std::string nick = "X";
  long long score = 0, kon = 0;
  double rating = 0;
  std::string country = "X", city = "X", sex = "M", ip = "X";
  bool Free() const { return nick == "X"; }
};

struct TournamentPlayer {
  std::string nick, city, country, sex;
  long long score = 0, kon = 0;
  double rating = 0;
};

enum class SeatChange { Done, Refused, Failed };

constexpr int kTournamentTables = 10;
constexpr int kChatTable = 100;
constexpr int kChatKept = 500;  // chat rows beyond the newest this many are deleted

// "postgresql://user:password@host:port/db?key=value" as libpq's key='value' pairs.
std::string PostgresConnectString(std::string_view url);

class Database {
 public:
  // "sqlite:PATH" or a PostgreSQL URL ("postgresql://..."). Throws std::runtime_error when the
  // database cannot be opened or its schema cannot be brought up to date.
  Database(const std::string& url, int connections);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  bool IsPostgres() const { return postgres_; }

  // Accounts. CreateAccount is false when the nick is taken.
  bool CreateAccount(const Account& account);
  std::optional<Account> FindAccount(const std::string& nick);
  long long MemberCount();
  // Adds a signed amount; false when the nick is unknown or the balance would go below 0.
  bool AddZels(const std::string& nick, long long amount);
  std::optional<Profile> ReadProfile(const std::string& nick);
  bool SaveProfile(const std::string& nick, const Profile& profile);

  // This game's standing per account.
  GameStanding ReadStanding(const std::string& nick);
  void SaveStanding(const std::string& nick, const GameStanding& standing);
  std::vector<TopListRow> TopByRating(int limit);
  long long PlaceForRating(double rating);

  // Records tables (gid 45, 145, 345) and the chat (table 100).
  long long SubmitRecord(const RecordRow& row);
  std::vector<RecordRow> TopRecords(int gid, int limit);
  std::vector<RecordRow> PlayerRecords(int gid, const std::string& nick, const std::string& city, int limit);
  long long RecordCount(int gid);

  // Usage statistics: counters add up, the last like is replaced.
  void AddStats(int gid, const std::vector<std::pair<std::string, long long>>& counters, const std::string* lastLike);
  StatTotals ReadStats(int gid);

  // Tournament tables 1..10, seats 1..3.
  std::array<std::array<SeatRecord, 3>, kTournamentTables> ReadTables();
  SeatRecord ReadSeat(int table, int seat);
  // Takes a free seat (Refused when held or when the nick already holds a seat elsewhere).
  SeatChange TakeSeat(int table, int seat, const SeatRecord& record);
  // Frees the seat when nick holds it (any holder when nick is empty).
  SeatChange FreeSeat(int table, int seat, const std::string& nick);
  void SetPlaying(int table, bool playing);
  bool Playing(int table);
  // Adds one hand's points to the player's tournament record.
  void BookTournamentHand(const SeatRecord& seat, long long points);
  std::optional<TournamentPlayer> ReadTournamentPlayer(const std::string& nick);
  std::vector<std::pair<TournamentPlayer, long long>> TournamentTop(char kind, int limit);
  long long TournamentPlace(char kind, double value);

 private:
  void Migrate();
  std::unique_lock<std::mutex> SerializeWrites();

  std::unique_ptr<soci::connection_pool> pool_;
  bool postgres_ = false;
  std::mutex writeMutex_;
};

}  // namespace corvane::service
