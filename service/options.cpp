/*
 * Parses the command line into Options and builds the help text. Each option except --help or -h
 * takes the next argument as its value; numeric values go through Number, which requires the whole
 * text to parse and to lie within that option's range. Parsing stops at the first mistake and
 * leaves the reason in error, while --help does not stop it, so later arguments are still checked.
 * The database default is filled in after the loop, so --data may come anywhere on the line.
 */
#include "service/options.h"

#include <charconv>

namespace corvane::service {
namespace {

template <class T>
bool Number(const std::string& text, T& out, T min, T max) {
  T value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || value < min || value > max) return false;
  out = value;
  return true;
}

}  // namespace

std::string HelpText() {
  // Only the two port defaults come from the constants; every other default is written into the
  // text and has to be kept in step with Options by hand.
  return "Usage: corvane-service [options]\n"
         "The companion web service of Corvane and its tournament game server.\n"
         "\n"
         "  --address ADDR        listen address (default 127.0.0.1; 0.0.0.0 for every interface)\n"
         "  --port N              HTTP port (default " +
         std::to_string(kDefaultPort) +
         ")\n"
         "  --database URL        sqlite:PATH or postgresql://user@host:port/db\n"
         "                        (default sqlite:DATA/corvane-service.db)\n"
         "  --tournament-port N   base port of the game server: table t listens on N + t\n"
         "                        (default " +
         std::to_string(kDefaultTournamentBasePort) +
         "; 0 closes the tournament)\n"
         "  --tournament-address ADDR  the game server address named in the table list\n"
         "                        (default: the address the caller reached the service at)\n"
         "  --turn-seconds N      a player who does not move in N seconds loses on time (default 35)\n"
         "  --data DIR            data folder: database file, avatars/, news.txt, musik/, ZelRadio.rad\n"
         "                        (default ./corvane-service-data)\n"
         "  --packs DIR           folder of the resource packs offered at /downloads/progr/cards/\n"
         "  --log-level LEVEL     error, warning, info (default) or debug (one line per request)\n"
         "  --threads N           worker threads (default 2)\n"
         "  --max-connections N   open HTTP connections at most (default 256)\n"
         "  --max-body BYTES      largest form body (default 16384; pictures up to 512 KiB)\n"
         "  --timeout-ms N        time a client has to send one request (default 10000)\n"
         "  --registrations-per-minute N   per caller address (default 10)\n"
         "  --password-checks-per-minute N per caller address (default 60)\n"
         "  --answer-cache-ms N   how long a ready top-ten answer is handed out before it is read\n"
         "                        again (default 1000; writes through this process forget it at\n"
         "                        once; 0 reads every time)\n"
         "  --help                this text\n"
         "\n"
         "Service URLs: POST /service/account, /service/records, /service/statistics,\n"
         "/service/tournament. Documents: GET /paths.txt, /news.txt, /get_ip.php,\n"
         "/avatars/NICK.jpg (upload with PUT and HTTP basic sign-in of the nick),\n"
         "/downloads/progr/cards/FILE, /musik/_playlist.html and /musik/FILE.\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    // An option at the end has no value: text starting with "--" is reported as missing its value,
    // anything else as unknown, so ["--port"] gives "missing value for --port".
    if (i + 1 >= args.size()) {
      error = arg.rfind("--", 0) == 0 ? "missing value for " + arg : "unknown argument " + arg;
      return std::nullopt;
    }
    // i moves past the value here, so the loop's own increment reaches the next option.
    const std::string& value = args[++i];
    bool ok = true;
    if (arg == "--address")
      o.address = value;
    else if (arg == "--port")
      ok = Number<unsigned short>(value, o.port, 0, 65535);
    else if (arg == "--database")
      o.database = value;
    else if (arg == "--tournament-port")
      ok = Number(value, o.tournamentBasePort, 0, 65525);
    else if (arg == "--tournament-address")
      o.tournamentAddress = value;
    else if (arg == "--turn-seconds")
      ok = Number(value, o.turnSeconds, 1, 3600);
    else if (arg == "--data")
      o.dataFolder = value;
    else if (arg == "--packs")
      o.packsFolder = value;
    else if (arg == "--log-level")
      ok = ParseLogLevel(value, o.logLevel);
    else if (arg == "--threads")
      ok = Number(value, o.threads, 1, 64);
    else if (arg == "--max-connections")
      ok = Number(value, o.maxConnections, 1, 100000);
    else if (arg == "--max-body")
      ok = Number<std::size_t>(value, o.maxBodyBytes, 256, 16 * 1024 * 1024);
    else if (arg == "--timeout-ms")
      ok = Number(value, o.timeoutMs, 10, 3600000);
    else if (arg == "--registrations-per-minute")
      ok = Number(value, o.registrationsPerMinute, 0.0, 1e6);
    else if (arg == "--password-checks-per-minute")
      ok = Number(value, o.passwordChecksPerMinute, 0.0, 1e6);
    else if (arg == "--answer-cache-ms")
      ok = Number(value, o.answerCacheMs, 0, 3600000);
    else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
    if (!ok) {
      error = "bad value for " + arg + ": " + value;
      return std::nullopt;
    }
  }
  // Uses the final --data value, so --data /srv/c gives sqlite:/srv/c/corvane-service.db; a
  // --database given on the line is kept as it is.
  if (o.database.empty()) o.database = "sqlite:" + o.dataFolder + "/corvane-service.db";
  return o;
}

}  // namespace corvane::service
