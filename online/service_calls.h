// Every request of the game to the account, records and statistics services: the body it
// sends and how its answer is read into the shared records. Plain C++.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/request_frame.h"

namespace corvane {

inline constexpr int kGameId = 45;
inline constexpr int kAndroidTable = kGameId + 100;
inline constexpr int kAccountTable = kGameId + 300;
inline constexpr int kChatTable = 100;  // the chat shared by the players of the maker's games
inline constexpr std::string_view kUnknownDate = "00.00.0000";

enum class ServiceUrl { Account, Records, Statistics, Tournament };

struct ServiceCall {
  ServiceUrl url = ServiceUrl::Account;
  std::string body;
};

// The answer of an exchange, code page 1251; nothing when the exchange failed (no connection,
// time-out, an HTTP error status).
using ServiceAnswer = std::optional<std::string_view>;

// Profile texts in the order the service sends them.
enum InfoField {
  Name1,
  Name2,
  About,
  Telephone,
  EMailO,
  WebSite,
  Skype,
  OK,
  VK,
  Telegram,
  FaceBook,
  Twitter,
  Instagramm,
  YouTube
};
struct TInfo14 {
  std::array<std::string, 14> Field;  // UTF-8
  bool operator==(const TInfo14&) const = default;
};

// The signed-in player. Texts are UTF-8.
struct TZelUser {
  std::string Nick, Pw, City, Country1, Country2, EMail;
  char Sex = 'M';
  std::string DateR{kUnknownDate};
  std::string R01, R02, R03;
  long long R04 = 0, R05 = 0, R06 = 0;
  std::string PwC;
  TInfo14 Info;
};

// The player's standing in this game on the account service.
struct TZelGame {
  long long Kon = 0, Score = 0, Sessions = 0;
  double Rating = 0;
  char PlayNow = 'N';
  long long R1 = 0;
  std::string R2 = "#";
  long long Place = 0, Best = 0, KonL = 0;
};

struct TZelTop10 {
  std::string Nick, City, Country;
  char Sex = 'M';
  double Rating = 0;
};

struct TZelRecord {
  int GID = 0;
  long long Place = 0, Score = 0;
  std::string Nick = "#", Country = "#", City = "#", R07 = "#", R08 = "#", R09 = "#", R10 = "#*";
};

struct TZelStat {
  long long Stat1 = 0, Stat2 = 0, Stat3 = 0;
  std::string Stat4;  // the nick name of the last like
  std::array<long long, 12> StatX{};
  long long StatY = 0, StatZ = 0;
};

// RegisterUser: 0 created, 1 nick taken ("is" wins over "ok"), 2 anything else.
ServiceCall RegisterUserCall(const TZelUser& user);
int RegisterUserResult(ServiceAnswer answer);

// ReadUser: fills City .. R06 (the rest of the identity stays); false when refused, failed or
// without a payload.
ServiceCall ReadUserCall(std::string_view nick, std::string_view pw);
bool ReadUserAnswer(ServiceAnswer answer, TZelUser& user);

ServiceCall ReadTopListCall();
std::optional<std::vector<TZelTop10>> ReadTopListAnswer(ServiceAnswer answer);

ServiceCall ReadPlaceForRatingCall(double rating);
ServiceCall ReadMemberCountCall();
ServiceCall ReadGameCountCall(int gid);
// The answer of a number reading; -1 when it failed.
long long NumberAnswer(ServiceAnswer answer);

ServiceCall ReadZelsCall(std::string_view nick);
std::optional<long long> ReadZelsAnswer(ServiceAnswer answer);
ServiceCall AddZelsCall(std::string_view nick, long long amount);
// "ok" anywhere: done (AddZels, SaveInfo, SaveGame).
bool MarkerOkAnswer(ServiceAnswer answer);

ServiceCall ReadInfoCall(std::string_view nick);
std::optional<TInfo14> ReadInfoAnswer(ServiceAnswer answer);
ServiceCall SaveInfoCall(std::string_view nick, const TInfo14& info);
// "$" and "~" separate the words of the answers, so a profile text carries spaces instead.
TInfo14 CleanedProfile(TInfo14 info);

ServiceCall ReadGameCall(std::string_view nick, std::string_view pw);
// Clears the standing to the defaults, then fills Kon, Best, Rating, Sessions, KonL, Score, R1,
// R2 (Place stays); false when the exchange failed.
bool ReadGameAnswer(ServiceAnswer answer, TZelGame& game);
ServiceCall SaveGameCall(std::string_view nick, std::string_view pw, const TZelGame& game);

ServiceCall ReadRecordsCall(int gid);
ServiceCall ReadRecordsNearCall(int gid, std::string_view nick, std::string_view city);
std::optional<std::vector<TZelRecord>> ReadRecordsAnswer(ServiceAnswer answer, int gid);

struct RecordSubmission {
  int gid = kGameId;
  std::string nick, city, country;
  long long score = 0;
  std::string sex = "M";
  std::string r9 = "#", r10 = "#";  // a chat message's stamp and text
};
ServiceCall SubmitRecordCall(const RecordSubmission& row);

ServiceCall ReadStatsCall();
std::optional<TZelStat> ReadStatsAnswer(ServiceAnswer answer);
ServiceCall SaveStats12Call(bool firstStart);
ServiceCall SaveStats34Call(std::string_view likedBy);
ServiceCall SaveStatsRCall(const std::array<long long, 12>& counters);
bool AcknowledgedAnswer(ServiceAnswer answer);

}  // namespace corvane
