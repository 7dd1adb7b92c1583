// Where a test keeps the service's data: a SQLite file in its own folder, or, when the test
// command started a throw-away PostgreSQL cluster (CORVANE_TEST_POSTGRES), a fresh schema there.
#pragma once

#include <unistd.h>

#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "service/database.h"

namespace corvane::test {

inline bool UsingPostgres() { return std::getenv("CORVANE_TEST_POSTGRES") != nullptr; }

inline std::string FreshDatabase(const std::string& folder) {
  const char* server = std::getenv("CORVANE_TEST_POSTGRES");
  if (!server) return "sqlite:" + folder + "/service.db";
  static std::atomic<int> counter{0};
  const std::string schema = "t" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
  soci::session admin(soci::postgresql, service::PostgresConnectString(server));
  admin << "CREATE SCHEMA " + schema;
  return std::string(server) + "?options=-csearch_path%3D" + schema;
}

}  // namespace corvane::test
