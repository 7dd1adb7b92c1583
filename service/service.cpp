/*
 * Builds the running service: data folder, database, request logic, the HTTP server and, when a
 * tournament port is set, the game server, all on one io_context. The constructor does all opening
 * and binding, so a failure throws before any thread exists. Start runs io_context on the worker
 * threads; RunUntilSignal starts them and blocks until SIGINT or SIGTERM stops the context; Stop
 * stops both servers and the context and joins the threads. The stopped_ flag makes Stop do
 * nothing after a first Stop or after RunUntilSignal has returned, which the destructor relies on.
 */
#include "service/service.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/signal_set.hpp>

#include "engine/file_io.h"
#include "service/game_server.h"
#include "service/http_server.h"
#include "service/log.h"
#include "service/service_logic.h"

namespace corvane::service {

namespace asio = boost::asio;

Service::Service(const Options& options) : options_(options), io_(options.threads) {
  SetLogLevel(options.logLevel);
  if (!MakeFolders(options.dataFolder)) throw std::runtime_error("cannot create the data folder " + options.dataFolder);
  // With no database given, a SQLite file inside the data folder is used.
  if (options_.database.empty()) options_.database = "sqlite:" + options.dataFolder + "/corvane-service.db";
  db_ = std::make_unique<Database>(options_.database, options.threads + 1);
  LogicSettings logic;
  logic.tournamentBasePort = options.tournamentBasePort;
  logic.tournamentAddress = options.tournamentAddress;
  logic.registrationsPerMinute = options.registrationsPerMinute;
  // The burst equals the per-minute rate but is at least 1: 10 per minute gives 10, 0.5 gives 1.
  logic.registrationBurst = std::max(1.0, options.registrationsPerMinute);
  logic.passwordChecksPerMinute = options.passwordChecksPerMinute;
  // Half the per-minute rate, at least 1: 60 gives 30, 1 gives 1.
  logic.passwordCheckBurst = std::max(1.0, options.passwordChecksPerMinute / 2);
  logic.answerCacheMs = options.answerCacheMs;
  logic_ = std::make_unique<ServiceLogic>(*db_, logic);
  HttpSettings http;
  http.maxBodyBytes = options.maxBodyBytes;
  http.maxConnections = options.maxConnections;
  http.requestTimeout = std::chrono::milliseconds(options.timeoutMs);
  http.dataFolder = options.dataFolder;
  http.packsFolder = options.packsFolder;
  // make_address throws on text that is not an address; the exception leaves the constructor.
  const auto address = asio::ip::make_address(options.address);
  http_ = std::make_unique<HttpServer>(io_, asio::ip::tcp::endpoint(address, options.port), *logic_, http);
  // The same positive-port condition makes ServiceLogic answer that the tournament is open.
  if (options.tournamentBasePort > 0) {
    GameSettings game;
    game.address = address;
    game.basePort = options.tournamentBasePort;
    game.turnTimeout = std::chrono::seconds(options.turnSeconds);
    game_ = std::make_unique<GameServer>(io_, *db_, game);
  }
  Log(LogLevel::Info, "listening on " + options.address + ":" + std::to_string(HttpPort()) + ", database " +
                          (db_->IsPostgres() ? "postgresql" : options_.database));
}

Service::~Service() { Stop(); }

unsigned short Service::HttpPort() const { return http_->Port(); }

void Service::Start() {
  for (int i = 0; i < options_.threads; ++i) {
    threads_.emplace_back([this] {
      // The work guard keeps run() from returning while the queue is briefly empty; only
      // io_.stop() ends these threads.
      auto guard = asio::make_work_guard(io_);
      io_.run();
    });
  }
}

void Service::RunUntilSignal() {
  // The signal set is registered before the threads start, so its handler runs on a worker thread.
  asio::signal_set signals(io_, SIGINT, SIGTERM);
  signals.async_wait([this](boost::system::error_code ec, int) {
    if (!ec) Log(LogLevel::Info, "stopping");
    // The context is stopped on an error code too, so every run() returns and the joins below
    // finish.
    io_.stop();
  });
  Start();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
  // A later Stop, including the one in the destructor, now returns at once.
  stopped_ = true;
}

void Service::Stop() {
  if (stopped_) return;
  stopped_ = true;
  // The servers are stopped before the context.
  if (http_) http_->Stop();
  if (game_) game_->Stop();
  io_.stop();
  // Stop must not run on a worker thread: a thread joining itself makes std::thread::join throw.
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

}  // namespace corvane::service
