// The whole service in one object: storage, the HTTP front and the tournament game server,
// on a pool of threads. Used by the program and by the tests alike.
#pragma once

#include <boost/asio/io_context.hpp>

#include <memory>
#include <thread>
#include <vector>

#include "service/database.h"
#include "service/options.h"

namespace corvane::service {

class HttpServer;
class GameServer;
class ServiceLogic;

class Service {
 public:
  // Opens the database and binds every port; throws std::exception when one fails.
  explicit Service(const Options& options);
  ~Service();

  unsigned short HttpPort() const;
  // Runs the worker threads in the background.
  void Start();
  // Blocks until Stop is called or SIGINT / SIGTERM arrives.
  void RunUntilSignal();
  void Stop();

  Database& Db() { return *db_; }

 private:
  Options options_;
  boost::asio::io_context io_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<ServiceLogic> logic_;
  std::unique_ptr<HttpServer> http_;
  std::unique_ptr<GameServer> game_;
  std::vector<std::thread> threads_;
  bool stopped_ = false;
};

}  // namespace corvane::service
