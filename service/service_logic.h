// What the service answers to each operation of the four service URLs.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "service/answer_cache.h"
#include "service/database.h"
#include "service/operations.h"
#include "service/passwords.h"

namespace corvane::service {

struct Answer {
  int status = 200;
  std::string body;  // UTF-8; the HTTP layer sends it in code page 1251
};

struct Caller {
  std::string address;       // the caller's address as this service sees it
  std::string localAddress;  // the address the caller reached this service at
};

struct LogicSettings {
  int tournamentBasePort = 0;     // 0: no game server, the tournament answers "closed"
  std::string tournamentAddress;  // empty: the address the caller reached the service at
  double registrationsPerMinute = 10, registrationBurst = 10;
  double passwordChecksPerMinute = 60, passwordCheckBurst = 30;
  int passwordCacheSeconds = 300;
  int answerCacheMs = 1000;  // how long a ready top-ten answer may be handed out; 0: never kept
};

class ServiceLogic {
 public:
  ServiceLogic(Database& db, LogicSettings settings);

  Answer Handle(ServiceUrl url, std::string_view body, const Caller& caller);

  // Checks a nick and password (cache, then Argon2id under the caller's rate limit).
  enum class Check { Ok, Wrong, Limited };
  Check CheckPassword(const std::string& nick, const std::string& password, const Caller& caller);

  Database& Db() { return db_; }

 private:
  Answer Dispatch(const ServiceRequest& r, const Caller& caller);
  Answer RegisterUser(const ServiceRequest& r, const Caller& caller);
  Answer ReadUser(const ServiceRequest& r, const Caller& caller);
  Answer ReadGame(const ServiceRequest& r, const Caller& caller);
  Answer SaveGame(const ServiceRequest& r, const Caller& caller);
  Answer SaveInfo(const ServiceRequest& r);
  Answer SubmitRecord(const ServiceRequest& r);
  Answer SaveStats(const ServiceRequest& r);
  Answer ReadTables(const Caller& caller);
  Answer ClaimSeat(const ServiceRequest& r);
  Answer ReadRecords(const ServiceRequest& r);
  Answer ReadTopList();

  Database& db_;
  LogicSettings settings_;
  PasswordCache cache_;
  AnswerCache answers_;
  RateLimiter registrations_;
  RateLimiter passwordChecks_;
};

// Whether a text keeps to the characters the game allows in names and cities (Latin and
// Cyrillic letters, digits, "!", "(", ")", ",", "-", ".", "@", "_") and has 1..maxChars of them.
bool IsAllowedName(std::string_view utf8, std::size_t maxChars);

}  // namespace corvane::service
