// The ready answers: handed out until their lifetime ends, never kept when a write came between
// reading the database and keeping the answer.
#include "service/answer_cache.h"

#include <gtest/gtest.h>

namespace corvane::service {
namespace {

using namespace std::chrono_literals;

// An answer kept at t0 with a 1000 ms lifetime is found at t0 + 999 ms and gone at exactly t0 +
// 1000 ms.
TEST(AnswerCache, AnAnswerLivesItsLifetimeAndNoLonger) {
  AnswerCache cache(1000ms);
  const auto t0 = AnswerCache::Clock::time_point{} + 1h;
  cache.Keep("records 45", "$1 45 80 Anna", cache.Generation(), t0);
  EXPECT_EQ(cache.Find("records 45", t0 + 999ms), "$1 45 80 Anna");
  EXPECT_FALSE(cache.Find("records 45", t0 + 1000ms));
  EXPECT_FALSE(cache.Find("records 145", t0)) << "every table has its own answer";
}

// A generation taken before Forget stands for a database read that a write overtook; Keep must
// drop an answer carrying it, and only the current generation is handed out.
TEST(AnswerCache, AWriteForgetsEverythingAndRefusesAnswersReadBeforeIt) {
  AnswerCache cache(1000ms);
  const auto t0 = AnswerCache::Clock::time_point{} + 1h;
  cache.Keep("toplist", "old", cache.Generation(), t0);
  const auto readBeforeWrite = cache.Generation();
  cache.Forget();
  EXPECT_FALSE(cache.Find("toplist", t0));
  cache.Keep("toplist", "stale", readBeforeWrite, t0);
  EXPECT_FALSE(cache.Find("toplist", t0)) << "an answer read before the write must not be handed out after it";
  cache.Keep("toplist", "new", cache.Generation(), t0);
  EXPECT_EQ(cache.Find("toplist", t0), "new");
}

// With a zero lifetime, an answer has expired as soon as it is kept.
TEST(AnswerCache, ALifetimeOfZeroKeepsNothing) {
  AnswerCache cache(0ms);
  cache.Keep("toplist", "x", cache.Generation());
  EXPECT_FALSE(cache.Find("toplist"));
}

}  // namespace
}  // namespace corvane::service
