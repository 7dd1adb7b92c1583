// The service as its own process: killed in the middle of a burst, and two of them sharing
// one PostgreSQL.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/file_io.h"
#include "service/http_server.h"
#include "tests/service/game_reader.h"
#include "tests/service/http_client.h"
#include "tests/service/service_process.h"
#include "tests/service/test_database.h"
#include "tests/support/temp_folders.h"

namespace corvane::service {
namespace {

using test::EncodedBody;
using test::PlainBody;

// Request paths the tests post to: kAccount for account requests, kRecords for submitting and
// querying records.
const std::string kAccount(paths::kAccount);
const std::string kRecords(paths::kRecords);

// corvane-service started with the given options, its log in a file; SIGTERM when dropped.
class ServiceProcess : public test::ServiceProcess {
 public:
  ServiceProcess(const std::vector<std::string>& args, const std::string& log)
      : test::ServiceProcess(CORVANE_SERVICE_BINARY, args, log) {}
};

// Each test gets a temporary root whose data folder holds the service's files, plus a database
// that every service the test starts will share.
class ServiceProcessTest : public test::TempRoot {
 protected:
  void SetUp() override {
    TempRoot::SetUp();
    std::filesystem::create_directories(InRoot("data"));
    database_ = test::FreshDatabase(InRoot("data"));
  }
  std::vector<std::string> Args() const {
    // Both ports are 0, so the kernel picks free ones and ServiceProcess reads them from the log;
    // two services started with these same options never clash on a port.
    return {"--port",
            "0",
            "--data",
            InRoot("data"),
            "--database",
            database_,
            "--tournament-port",
            "0",
            "--log-level",
            "info",
            "--registrations-per-minute",
            "1000",
            "--password-checks-per-minute",
            "6000"};
  }
  // Posts one record for game 45 with a fixed city and country, so a later query by gid, nick and
  // city finds exactly that row; the body gets a trailing "*" and the raw answer is returned.
  std::string Submit(unsigned short port, const std::string& nick, long long score) {
    return test::Post(port, kRecords,
                      PlainBody({{"gid", "45"},
                                 {"nick", nick},
                                 {"city", "Kazan"},
                                 {"country", "1-001"},
                                 {"score", std::to_string(score)},
                                 {"R7", "W"},
                                 {"R8", "5.7f"},
                                 {"R9", "#"},
                                 {"R10", "#"}}) +
                          "*")
        .body;
  }
  std::string database_;
};

// Sends up to 3000 records from a second thread and SIGKILLs the service once at least 40 were
// acknowledged, or after 600 waits of 50 ms (30 s). It then restarts on the same database and
// requires each acknowledged nick to be stored exactly once.
TEST_F(ServiceProcessTest, AKillInTheMiddleOfABurstLosesNoAcknowledgedRow) {
  std::vector<std::string> acknowledged;
  std::mutex mutex;
  {
    // When this scope ends the first service is gone: Kill resets its pid, so the destructor's
    // SIGTERM does nothing.
    ServiceProcess service(Args(), InRoot("log1.txt"));
    ASSERT_NE(service.Port(), 0);
    std::atomic<bool> stop{false};
    std::thread burst([&] {
      for (int i = 0; i < 3000 && !stop; ++i) {
        const std::string nick = "K" + std::to_string(i);
        try {
          // A nick counts as acknowledged only when the answer reads as a number; other answers
          // are neither counted nor checked later.
          if (test::Number(Submit(service.Port(), nick, i))) {
            std::lock_guard lock(mutex);
            acknowledged.push_back(nick);
          }
        } catch (const std::exception&) {
          break;  // the service is gone
        }
      }
    });
    for (int wait = 0; wait < 600; ++wait) {
      {
        std::lock_guard lock(mutex);
        if (acknowledged.size() >= 40) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // SIGKILL leaves the service no chance to finish pending work. Kill waits for the exit, and
    // only then is the burst told to stop, so requests are still in flight at the moment of the
    // kill.
    service.Kill(SIGKILL);
    stop = true;
    burst.join();
  }
  ASSERT_GE(acknowledged.size(), 40u);
  ServiceProcess again(Args(), InRoot("log2.txt"));
  ASSERT_NE(again.Port(), 0);
  // Rows written just before the kill but never acknowledged may also count, so the total need
  // only reach the acknowledged number.
  const auto count = test::Number(test::Post(again.Port(), kRecords, EncodedBody({{"rgid", "45"}})).body);
  ASSERT_TRUE(count);
  EXPECT_GE(*count, static_cast<long long>(acknowledged.size()));
  int missing = 0;
  for (const std::string& nick : acknowledged) {
    const auto rows = test::ListRows(
        test::Post(again.Port(), kRecords, PlainBody({{"gid", "45"}, {"nick", nick}, {"city", "Kazan"}})).body);
    // Zero rows means a lost record and two a duplicate; both count as missing.
    if (rows.size() != 1) ++missing;
  }
  EXPECT_EQ(missing, 0) << "of " << acknowledged.size() << " acknowledged rows";
}

TEST_F(ServiceProcessTest, TwoServicesSharingOnePostgresSeeOneAnother) {
  if (!test::UsingPostgres()) GTEST_SKIP() << "needs the PostgreSQL cluster of service_tests_on_postgresql";
  ServiceProcess a(Args(), InRoot("a.txt"));
  ServiceProcess b(Args(), InRoot("b.txt"));
  ASSERT_NE(a.Port(), 0);
  ASSERT_NE(b.Port(), 0);
  const std::string registered = test::Post(a.Port(), kAccount,
                                            PlainBody({{"nick", "Anna"},
                                                       {"pw", "pw1234"},
                                                       {"city", "Kazan"},
                                                       {"country1", "Russia"},
                                                       {"country2", "1-001"},
                                                       {"sex", "W"},
                                                       {"email", "a@b.c"},
                                                       {"dater", "x"}}))
                                     .body;
  ASSERT_TRUE(test::HasMarker(registered, "ok")) << registered;
  // The account registered through a must be known to b: the answer there must not carry the "no"
  // marker.
  EXPECT_FALSE(test::HasMarker(
      test::Post(b.Port(), kAccount, EncodedBody({{"nick", "Anna"}, {"pw", "pw1234"}, {"label0", "0"}})).body, "no"));

  // Both spend the same balance at once: together they can never spend more than it holds.
  ASSERT_TRUE(test::HasMarker(
      test::Post(a.Port(), kAccount, PlainBody({{"nick", "Anna"}, {"labelzelsave", "0"}, {"R04", "100"}})).body, "ok"));
  // The balance of 100 meets 60 attempts at -3 from two processes: only 33 fit (99), leaving 1,
  // which the checks below expect.
  std::atomic<int> spent{0};
  auto spend = [&](unsigned short port) {
    for (int i = 0; i < 30; ++i) {
      // Each round also stores a record whose nick is unique per port and round, 2 × 30 = 60 rows,
      // which both processes must count.
      Submit(port, "Row" + std::to_string(port) + "_" + std::to_string(i), i);
      const std::string answer =
          test::Post(port, kAccount, PlainBody({{"nick", "Anna"}, {"labelzelsave", "0"}, {"R04", "-3"}})).body;
      if (test::HasMarker(answer, "ok")) ++spent;
    }
  };
  std::thread first(spend, a.Port());
  std::thread second(spend, b.Port());
  first.join();
  second.join();
  EXPECT_EQ(spent, 33);
  const auto balance =
      test::Payload(test::Post(b.Port(), kAccount, EncodedBody({{"nick", "Anna"}, {"labelzelread", "0"}})).body);
  EXPECT_EQ(balance[1], "1");
  for (unsigned short port : {a.Port(), b.Port()}) {
    EXPECT_EQ(test::Number(test::Post(port, kRecords, EncodedBody({{"rgid", "45"}})).body), 60);
  }

  // A top ten that one process hands out ready-made shows another process's new leader within
  // the answers' lifetime (one second by default; a bounded wait of five here).
  auto leader = [&] {
    // The name in column 4 of the first row of game 45's list, read through b; an empty list gives
    // an empty name.
    const auto rows = test::ListRows(test::Post(b.Port(), kRecords, EncodedBody({{"gid", "45"}})).body);
    return rows.empty() ? std::string() : rows[0][4];
  };
  // Leader must not already head the list, or seeing it later would prove nothing.
  ASSERT_NE(leader(), "Leader");
  Submit(a.Port(), "Leader", 1000);
  bool seen = false;
  // At most 50 reads 100 ms apart: the five-second bound.
  for (int i = 0; i < 50 && !seen; ++i) {
    seen = leader() == "Leader";
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace corvane::service
