/*
 * Hashes and checks passwords with libsodium's Argon2id, keeps a keyed-hash record of recent
 * successful nick and password matches, and limits actions per address with token buckets. Each
 * entry point first calls InitSodium, so the library is set up once before any hashing or random
 * bytes. PasswordCache and RateLimiter each guard their own map with their own mutex, so either
 * can be called from many threads. Both maps are bounded: the cache is emptied whole when full,
 * while the limiter drops buckets that have refilled and refuses a new address if that frees no
 * room.
 */
#include "service/passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace corvane::service {
namespace {

void InitSodium() {
  // A function-local static is initialised once, even under concurrent first calls, so a failed
  // start is remembered and every later call throws.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium could not start");
}

constexpr std::size_t kCacheLimit = 100000;  // entries; a full cache is emptied rather than grown
// Number of addresses tracked at once; a new address beyond it triggers a sweep in Allow.
constexpr std::size_t kBucketLimit = 100000;

}  // namespace

std::optional<std::string> HashPassword(std::string_view password) {
  InitSodium();
  // crypto_pwhash_str_alg writes a NUL-terminated string into this buffer, so std::string(out)
  // below stops at that terminator.
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return std::nullopt;
  }
  return std::string(out);
}

bool VerifyPassword(std::string_view password, const std::string& hash) {
  InitSodium();
  // The stored string carries its own salt and limits, so hashes made with other limits still
  // verify.
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

PasswordCache::PasswordCache(std::chrono::seconds life) : life_(life) {
  InitSodium();
  // A fresh random secret for each cache object, so keys from one run cannot be matched in
  // another.
  randombytes_buf(secret_, sizeof secret_);
}

std::string PasswordCache::Key(std::string_view nick, std::string_view password) const {
  unsigned char digest[32];
  crypto_generichash_state state;
  crypto_generichash_init(&state, secret_, sizeof secret_, sizeof digest);
  const unsigned char nickLength = static_cast<unsigned char>(nick.size() & 0xFF);
  // The length keeps "ab"+"c" and "a"+"bc" apart.
  crypto_generichash_update(&state, &nickLength, 1);
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(nick.data()), nick.size());
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(password.data()), password.size());
  crypto_generichash_final(&state, digest, sizeof digest);
  // The 32 raw digest bytes are the map key; they may contain zero bytes, so the length is passed
  // explicitly.
  return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

bool PasswordCache::Contains(std::string_view nick, std::string_view password) {
  // A life of zero or less turns the cache off: Contains always misses and Remember stores
  // nothing.
  if (life_.count() <= 0) return false;
  const std::string key = Key(nick, password);
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  // Expired entries are removed only when looked up; others wait for the full-map clear in
  // Remember.
  if (it->second <= now) {
    entries_.erase(it);
    return false;
  }
  return true;
}

void PasswordCache::Remember(std::string_view nick, std::string_view password) {
  if (life_.count() <= 0) return;
  const std::string key = Key(nick, password);
  std::lock_guard lock(mutex_);
  // At 100000 entries the next Remember drops everything, and each active caller pays one Argon2id
  // check again.
  if (entries_.size() >= kCacheLimit) entries_.clear();
  // Remembering a key that is already present pushes its expiry forward.
  entries_[key] = std::chrono::steady_clock::now() + life_;
}

void PasswordCache::Forget(std::string_view nick, std::string_view password) {
  const std::string key = Key(nick, password);
  std::lock_guard lock(mutex_);
  entries_.erase(key);
}

// Example: 60 per minute gives 1 token per second.
RateLimiter::RateLimiter(double perMinute, double burst) : perSecond_(perMinute / 60.0), burst_(burst) {}

bool RateLimiter::Allow(const std::string& address) {
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  // The sweep runs only when the map is full and the address is new; known addresses are never
  // refused for lack of room.
  if (buckets_.size() >= kBucketLimit && buckets_.find(address) == buckets_.end()) {
    // Forget buckets that have filled up again; they would allow a full burst anyway.
    for (auto it = buckets_.begin(); it != buckets_.end();) {
      const double seconds = std::chrono::duration<double>(now - it->second.last).count();
      it = it->second.tokens + seconds * perSecond_ >= burst_ ? buckets_.erase(it) : std::next(it);
    }
    if (buckets_.size() >= kBucketLimit) return false;
  }
  // A new bucket starts full; with burst 30 and 60 per minute that is 30 actions at once, then
  // about one per second.
  auto [it, fresh] = buckets_.try_emplace(address, Bucket{burst_, now});
  Bucket& bucket = it->second;
  if (!fresh) {
    const double seconds = std::chrono::duration<double>(now - bucket.last).count();
    // Example: 0.5 tokens and 1.5 s elapsed at 1 per second give 2.0, capped at the burst.
    bucket.tokens = std::min(burst_, bucket.tokens + seconds * perSecond_);
    bucket.last = now;
  }
  // A refusal spends nothing, but the refill time has already moved to now, so fractions keep
  // accumulating.
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

}  // namespace corvane::service
