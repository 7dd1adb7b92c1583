// Password hashes, a short-lived cache of successful checks, and per-address rate limits.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace corvane::service {

// Argon2id through libsodium; nothing when hashing fails (out of memory).
std::optional<std::string> HashPassword(std::string_view password);
bool VerifyPassword(std::string_view password, const std::string& hash);

// Remembers for a while that a nick and password matched, so that the many authenticated
// reads of one sign-in pay for one Argon2id check. Keys are keyed hashes under a secret made
// at start, so the cache never holds a password or anything that can be checked offline.
class PasswordCache {
 public:
  explicit PasswordCache(std::chrono::seconds life);
  bool Contains(std::string_view nick, std::string_view password);
  void Remember(std::string_view nick, std::string_view password);
  void Forget(std::string_view nick, std::string_view password);

 private:
  std::string Key(std::string_view nick, std::string_view password) const;
  std::chrono::seconds life_;
  unsigned char secret_[32];
  std::mutex mutex_;
  std::unordered_map<std::string, std::chrono::steady_clock::time_point> entries_;
};

// A token bucket per caller address: `burst` actions at once, refilled at `perMinute`.
class RateLimiter {
 public:
  RateLimiter(double perMinute, double burst);
  bool Allow(const std::string& address);

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point last;
  };
  double perSecond_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace corvane::service
