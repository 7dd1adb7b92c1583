// Ready answers of the world readings every game asks for on every visit (the records top tens
// and the rating list). They change only when someone writes, so they are built from the database
// once and handed out until this process sees a write or their short lifetime ends; the lifetime
// bounds how late a write made by another process sharing the database shows here.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace corvane::service {

class AnswerCache {
 public:
  using Clock = std::chrono::steady_clock;

  // A lifetime of zero keeps nothing.
  explicit AnswerCache(std::chrono::milliseconds lifetime) : lifetime_(lifetime) {}

  // Taken before reading the database for an answer, and given back to Keep.
  std::uint64_t Generation() const;
  std::optional<std::string> Find(const std::string& key, Clock::time_point now = Clock::now()) const;
  // Keeps the answer unless a write came between its reading and now (it may be older than that write).
  void Keep(const std::string& key, std::string body, std::uint64_t generation, Clock::time_point now = Clock::now());
  // Every write forgets everything: writes are rare beside readings, and one rule cannot miss a case.
  void Forget();

 private:
  struct Entry {
    std::string body;
    Clock::time_point expires;
  };
  const std::chrono::milliseconds lifetime_;
  mutable std::mutex mutex_;
  std::uint64_t generation_ = 0;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace corvane::service
