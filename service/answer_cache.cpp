#include "service/answer_cache.h"

namespace corvane::service {

std::uint64_t AnswerCache::Generation() const {
  std::lock_guard lock(mutex_);
  return generation_;
}

std::optional<std::string> AnswerCache::Find(const std::string& key, Clock::time_point now) const {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(key);
  if (it == entries_.end() || now >= it->second.expires) return std::nullopt;
  return it->second.body;
}

void AnswerCache::Keep(const std::string& key, std::string body, std::uint64_t generation, Clock::time_point now) {
  if (lifetime_.count() <= 0) return;
  std::lock_guard lock(mutex_);
  if (generation != generation_) return;
  entries_[key] = Entry{std::move(body), now + lifetime_};
}

void AnswerCache::Forget() {
  std::lock_guard lock(mutex_);
  ++generation_;
  entries_.clear();
}

}  // namespace corvane::service
