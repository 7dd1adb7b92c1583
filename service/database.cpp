#include "service/database.h"

#include <soci/connection-pool.h>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>

#include <stdexcept>

namespace corvane::service {
namespace {

using soci::into;
using soci::use;

constexpr char kProfileSeparator = '\x1f';  // never in a value: the form decoder refuses control characters

std::string JoinProfile(const Profile& profile) {
  std::string out;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    if (i != 0) out += kProfileSeparator;
    out += profile[i];
  }
  return out;
}

Profile SplitProfile(const std::string& joined) {
  Profile profile;
  std::size_t field = 0;
  for (char c : joined) {
    if (c == kProfileSeparator) {
      if (++field >= profile.size()) break;
    } else {
      profile[field] += c;
    }
  }
  return profile;
}

const char* RankColumn(char kind) {
  switch (kind) {
    case 'r': return "rating";
    case 'k': return "kon";
    default: return "score";
  }
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Quoted(const std::string& value) {
  std::string out = "'";
  for (char c : value) {
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out + "'";
}

}  // namespace

std::string PostgresConnectString(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) throw std::runtime_error("not a PostgreSQL URL");
  std::string_view rest = url.substr(scheme + 3);
  std::string_view query;
  if (const std::size_t q = rest.find('?'); q != std::string_view::npos) {
    query = rest.substr(q + 1);
    rest = rest.substr(0, q);
  }
  std::string_view path;
  if (const std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
    path = rest.substr(slash + 1);
    rest = rest.substr(0, slash);
  }
  std::string out;
  auto add = [&](const std::string& key, const std::string& value) {
    if (value.empty()) return;
    if (!out.empty()) out += ' ';
    out += key + "=" + Quoted(value);
  };
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) {
    const std::string_view user = rest.substr(0, at);
    const std::size_t colon = user.find(':');
    add("user", Unescape(user.substr(0, colon)));
    if (colon != std::string_view::npos) add("password", Unescape(user.substr(colon + 1)));
    rest = rest.substr(at + 1);
  }
  const std::size_t colon = rest.rfind(':');
  const bool bracketed = !rest.empty() && rest.front() == '[';
  if (colon != std::string_view::npos && (!bracketed || rest[colon - 1] == ']')) {
    add("port", std::string(rest.substr(colon + 1)));
    rest = rest.substr(0, colon);
  }
  if (bracketed && rest.size() >= 2) rest = rest.substr(1, rest.size() - 2);
  add("host", Unescape(rest));
  add("dbname", Unescape(path));
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const std::size_t eq = pair.find('=');
    if (eq != std::string_view::npos) add(Unescape(pair.substr(0, eq)), Unescape(pair.substr(eq + 1)));
    if (amp == std::string_view::npos) break;
    query = query.substr(amp + 1);
  }
  return out;
}

Database::Database(const std::string& url, int connections) {
  if (connections < 1) connections = 1;
  std::string connect;
  const soci::backend_factory* backend = nullptr;
  if (url.rfind("sqlite:", 0) == 0) {
    backend = &soci::sqlite3;
    connect = "db=" + url.substr(7) + " timeout=30";
  } else if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
    backend = &soci::postgresql;
    postgres_ = true;
    // SOCI reads key=value pairs, not URLs.
    connect = PostgresConnectString(url);
  } else {
    throw std::runtime_error("unknown database URL (use sqlite:PATH or postgresql://...): " + url);
  }
  pool_ = std::make_unique<soci::connection_pool>(static_cast<std::size_t>(connections));
  try {
    for (int i = 0; i < connections; ++i) {
      soci::session& sql = pool_->at(static_cast<std::size_t>(i));
      sql.open(*backend, connect);
      if (postgres_) sql << "SET client_min_messages TO WARNING";
      if (!postgres_) {
        // WAL lets readers go on while one connection writes; FULL keeps every acknowledged
        // row through a crash of the machine, not only of the process.
        sql << "PRAGMA journal_mode=WAL";
        sql << "PRAGMA synchronous=FULL";
        sql << "PRAGMA foreign_keys=ON";
      }
    }
    Migrate();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("database: ") + e.what());
  }
}

Database::~Database() = default;

std::unique_lock<std::mutex> Database::SerializeWrites() {
  // SQLite lets one connection write at a time and makes the others retry with sleeps of up to
  // 100 ms; waiting on a lock here instead costs nothing but the write itself. PostgreSQL locks
  // rows, not the database, so its writers go on side by side.
  if (postgres_) return {};
  return std::unique_lock(writeMutex_);
}

void Database::Migrate() {
  soci::session sql(*pool_);
  const std::string id = postgres_ ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT";
  // Each step brings the schema from version i to i + 1; steps are never edited once released.
  const std::vector<std::vector<std::string>> steps = {
      {
          "CREATE TABLE accounts (nick TEXT PRIMARY KEY, pw_hash TEXT NOT NULL, city TEXT NOT NULL,"
          " country1 TEXT NOT NULL, country2 TEXT NOT NULL, sex TEXT NOT NULL, email TEXT NOT NULL,"
          " dater TEXT NOT NULL, r01 TEXT NOT NULL, r02 TEXT NOT NULL, r03 TEXT NOT NULL,"
          " zels BIGINT NOT NULL DEFAULT 0, r05 BIGINT NOT NULL DEFAULT 0, r06 BIGINT NOT NULL DEFAULT 0,"
          " profile TEXT NOT NULL DEFAULT '')",
          "CREATE TABLE standings (nick TEXT PRIMARY KEY, kon BIGINT NOT NULL, best BIGINT NOT NULL,"
          " rating DOUBLE PRECISION NOT NULL, sessions BIGINT NOT NULL, konl BIGINT NOT NULL,"
          " score BIGINT NOT NULL, r1 BIGINT NOT NULL, r2 TEXT NOT NULL)",
          "CREATE INDEX standings_rating ON standings (rating)",
          "CREATE TABLE records (id " + id +
              ", gid INTEGER NOT NULL, nick TEXT NOT NULL, city TEXT NOT NULL,"
              " country TEXT NOT NULL, score BIGINT NOT NULL, r07 TEXT NOT NULL, r08 TEXT NOT NULL,"
              " r09 TEXT NOT NULL, r10 TEXT NOT NULL)",
          "CREATE INDEX records_by_score ON records (gid, score)",
          "CREATE INDEX records_by_nick ON records (gid, nick)",
          "CREATE TABLE stat_values (gid INTEGER NOT NULL, name TEXT NOT NULL, value BIGINT NOT NULL,"
          " text TEXT NOT NULL, PRIMARY KEY (gid, name))",
          "CREATE TABLE tour_seats (tbl INTEGER NOT NULL, seat INTEGER NOT NULL, nick TEXT NOT NULL,"
          " score BIGINT NOT NULL, kon BIGINT NOT NULL, rating DOUBLE PRECISION NOT NULL, country TEXT NOT NULL,"
          " city TEXT NOT NULL, sex TEXT NOT NULL, ip TEXT NOT NULL, PRIMARY KEY (tbl, seat))",
          "CREATE TABLE tour_tables (tbl INTEGER PRIMARY KEY, playing INTEGER NOT NULL)",
          "CREATE TABLE tour_players (nick TEXT PRIMARY KEY, city TEXT NOT NULL, country TEXT NOT NULL,"
          " sex TEXT NOT NULL, score BIGINT NOT NULL, kon BIGINT NOT NULL, rating DOUBLE PRECISION NOT NULL)",
      },
  };
  sql << "CREATE TABLE IF NOT EXISTS corvane_schema (version INTEGER NOT NULL)";
  soci::transaction tr(sql);
  // Two processes sharing one PostgreSQL may start together: one migrates, the other waits.
  if (postgres_) sql << "SELECT pg_advisory_xact_lock(4545)";
  int version = 0;
  soci::indicator ind = soci::i_ok;
  sql << "SELECT MAX(version) FROM corvane_schema", into(version, ind);
  if (ind != soci::i_ok) version = 0;
  for (std::size_t step = static_cast<std::size_t>(version); step < steps.size(); ++step) {
    for (const std::string& statement : steps[step]) sql << statement;
    if (step == 0) {
      for (int table = 1; table <= kTournamentTables; ++table) {
        sql << "INSERT INTO tour_tables (tbl, playing) VALUES (:t, 0)", use(table);
        for (int seat = 1; seat <= 3; ++seat) {
          sql << "INSERT INTO tour_seats (tbl, seat, nick, score, kon, rating, country, city, sex, ip)"
                 " VALUES (:t, :s, 'X', 0, 0, 0, 'X', 'X', 'M', 'X')",
              use(table), use(seat);
        }
      }
    }
    const int next = static_cast<int>(step) + 1;
    sql << "DELETE FROM corvane_schema";
    sql << "INSERT INTO corvane_schema (version) VALUES (:v)", use(next);
  }
  tr.commit();
}

bool Database::CreateAccount(const Account& a) {
  const auto writing = SerializeWrites();
  soci::session sql(*pool_);
  soci::statement st =
      (sql.prepare << "INSERT INTO accounts (nick, pw_hash, city, country1, country2, sex, email,"
                      " dater, r01, r02, r03, zels, r05, r06) VALUES (:n, :h, :c, :c1, :c2, :s, :e,"
                      " :d, :r1, :r2, :r3, :z, :r5, :r6) ON CONFLICT (nick) DO NOTHING",
       use(a.nick), use(a.pwHash), use(a.city), use(a.country1), use(a.country2), use(a.sex), use(a.email),
       use(a.dater), use(a.r01), use(a.r02), use(a.r03), use(a.zels), use(a.r05), use(a.r06));
  st.execute(true);
  return st.get_affected_rows() == 1;
}

std::optional<Account> Database::FindAccount(const std::string& nick) {
  soci::session sql(*pool_);
  Account a;
  sql << "SELECT nick, pw_hash, city, country1, country2, sex, email, dater, r01, r02, r03, zels, r05, r06"
         " FROM accounts WHERE nick = :n",
      into(a.nick), into(a.pwHash), into(a.city), into(a.country1), into(a.country2), into(a.sex), into(a.email),
      into(a.dater), into(a.r01), into(a.r02), into(a.r03), into(a.zels), into(a.r05), into(a.r06), use(nick);
  if (!sql.got_data()) return std::nullopt;
  return a;
}

long long Database::MemberCount() {
  soci::session sql(*pool_);
  long long count = 0;
  sql << "SELECT COUNT(*) FROM accounts", into(count);
  return count;
}

bool Database::AddZels(const std::string& nick, long long amount) {
  const auto writing = SerializeWrites();
  soci::session sql(*pool_);
  const long long floor = -amount;
  // One statement, so two transfers at once can never spend the same Zels twice.
  soci::statement st = (sql.prepare << "UPDATE accounts SET zels = zels + :a WHERE nick = :n AND zels >= :f",
                        use(amount), use(nick), use(floor));
  st.execute(true);
  return st.get_affected_rows() == 1;
}

std::optional<Profile> Database::ReadProfile(const std::string& nick) {
  soci::session sql(*pool_);
  std::string joined;
  sql << "SELECT profile FROM accounts WHERE nick = :n", into(joined), use(nick);
  if (!sql.got_data()) return std::nullopt;
  return SplitProfile(joined);
}

bool Database::SaveProfile(const std::string& nick, const Profile& profile) {
  const auto writing = SerializeWrites();
  soci::session sql(*pool_);
  const std::string joined = JoinProfile(profile);
  soci::statement st = (sql.prepare << "UPDATE accounts SET profile = :p WHERE nick = :n", use(joined), use(nick));
  st.execute(true);
  return st.get_affected_rows() == 1;
}

GameStanding Database::ReadStanding(const std::string& nick) {
  soci::session sql(*pool_);
  GameStanding g;
  sql << "SELECT kon, best, rating, sessions, konl, score, r1, r2 FROM standings WHERE nick = :n", into(g.kon),
      into(g.best), into(g.rating), into(g.sessions), into(g.konl), into(g.score), into(g.r1), into(g.r2), use(nick);
  if (!sql.got_data()) return GameStanding{};
  return g;
}

void Database::SaveStanding(const std::string& nick, const GameStanding& g) {
  const auto writing = SerializeWrites();
  soci::session sql(*pool_);
  sql << "INSERT INTO standings (nick, kon, best, rating, sessions, konl, score, r1, r2)"
         " VALUES (:n, :k, :b, :ra, :s, :kl, :sc, :r1, :r2) ON CONFLICT (nick) DO UPDATE SET kon = excluded.kon,"
         " best = excluded.best, rating = excluded.rating, sessions = excluded.sessions, konl = excluded.konl,"
         " score = excluded.score, r1 = excluded.r1, r2 = excluded.r2",
      use(nick), use(g.kon), use(g.best), use(g.rating), use(g.sessions), use(g.konl), use(g.score), use(g.r1),
      use(g.r2);
}

std::vector<TopListRow> Database::TopByRating(int limit) {
  soci::session sql(*pool_);
  std::vector<TopListRow> rows;
  TopListRow r;
  soci::statement st =
      (sql.prepare << "SELECT a.nick, a.city, a.country1, a.country2, a.sex, s.rating"
                      " FROM standings s JOIN accounts a ON a.nick = s.nick WHERE s.kon > 0"
                      " ORDER BY s.rating DESC, a.nick LIMIT :l",
       into(r.nick), into(r.city), into(r.country1), into(r.country2), into(r.sex), into(r.rating), use(limit));
  st.execute();
  while (st.fetch()) rows.push_back(r);
  return rows;
}

long long Database::PlaceForRating(double rating) {
  soci::session sql(*pool_);
  long long better = 0;
  sql << "SELECT COUNT(*) FROM standings WHERE kon > 0 AND rating > :r", into(better), use(rating);
  return better + 1;
}

long long Database::SubmitRecord(const RecordRow& r) {
  const auto writing = SerializeWrites();
  soci::session sql(*pool_);
  soci::transaction tr(sql);
  sql << "INSERT INTO records (gid, nick, city, country, score, r07, r08, r09, r10)"
         " VALUES (:g, :n, :c, :co, :s, :r7, :r8, :r9, :r10)",
      use(r.gid), use(r.nick), use(r.city), use(r.country), use(r.score), use(r.r07), use(r.r08), use(r.r09),
      use(r.r10);
  // Equal scores keep the order in which they came: the new row goes below them.
  long long ahead = 0;
  sql << "SELECT COUNT(*) FROM records WHERE gid = :g AND score >= :s", into(ahead), use(r.gid), use(r.score);
  if (r.gid == kChatTable) {
    long long total = 0;
    sql << "SELECT COUNT(*) FROM records WHERE gid = :g", into(total), use(r.gid);
    if (total > kChatKept) {
      const long long excess = total - kChatKept;
      sql << "DELETE FROM records WHERE id IN (SELECT id FROM records WHERE gid = :g ORDER BY score, id LIMIT :e)",
          use(r.gid), use(excess);
    }
  }
  tr.commit();
  return ahead;
}

std::vector<RecordRow> Database::TopRecords(int gid, int limit) {
  soci::session sql(*pool_);
  std::vector<RecordRow> rows;
  RecordRow r;
  soci::statement st = (sql.prepare << "SELECT score, nick, country, city, r07, r08, r09, r10 FROM records"
                                       " WHERE gid = :g ORDER BY score DESC, id LIMIT :l",
                        into(r.score), into(r.nick), into(r.country), into(r.city), into(r.r07), into(r.r08),
                        into(r.r09), into(r.r10), use(gid), use(limit));
  st.execute();
  while (st.fetch()) {
    r.gid = gid;
    r.place = static_cast<long long>(rows.size()) + 1;
    rows.push_back(r);
  }
  return rows;
}

std::vector<RecordRow> Database::PlayerRecords(int gid, const std::string& nick, const std::string& city, int limit) {
  soci::session sql(*pool_);
  std::vector<RecordRow> rows;
  RecordRow r;
  soci::statement st =
      (sql.prepare << "SELECT r.score, r.nick, r.country, r.city, r.r07, r.r08, r.r09, r.r10,"
                      " (SELECT COUNT(*) FROM records o WHERE o.gid = r.gid AND (o.score > r.score OR"
                      " (o.score = r.score AND o.id < r.id))) FROM records r"
                      " WHERE r.gid = :g AND r.nick = :n AND r.city = :c ORDER BY r.score DESC, r.id LIMIT :l",
       into(r.score), into(r.nick), into(r.country), into(r.city), into(r.r07), into(r.r08), into(r.r09), into(r.r10),
       into(r.place), use(gid), use(nick), use(city), use(limit));
  st.execute();
  while (st.fetch()) {
    r.gid = gid;
    r.place += 1;
    rows.push_back(r);
  }
  return rows;
}

long long Database::RecordCount(int gid) {
  soci::session sql(*pool_);
  long long count = 0;
  sql << "SELECT COUNT(*) FROM records WHERE gid = :g", into(count), use(gid);
  return count;
}

void Database::AddStats(int gid, const std::vector<std::pair<std::string, long long>>& counters,
                        const std::string* lastLike) {
  const auto writing = SerializeWrites();
  soci::session sql(*pool_);
  soci::transaction tr(sql);
  for (const auto& [name, value] : counters) {
    sql << "INSERT INTO stat_values (gid, name, value, text) VALUES (:g, :n, :v, '')"
           " ON CONFLICT (gid, name) DO UPDATE SET value = stat_values.value + excluded.value",
        use(gid), use(name), use(value);
  }
  if (lastLike) {
    sql << "INSERT INTO stat_values (gid, name, value, text) VALUES (:g, 'like', 0, :t)"
           " ON CONFLICT (gid, name) DO UPDATE SET text = excluded.text",
        use(gid), use(*lastLike);
  }
  tr.commit();
}

StatTotals Database::ReadStats(int gid) {
  soci::session sql(*pool_);
  StatTotals totals;
  std::string name, text;
  long long value = 0;
  soci::statement st = (sql.prepare << "SELECT name, value, text FROM stat_values WHERE gid = :g", into(name),
                        into(value), into(text), use(gid));
  st.execute();
  while (st.fetch()) {
    if (name == "stat1")
      totals.stat1 = value;
    else if (name == "stat2")
      totals.stat2 = value;
    else if (name == "stat3")
      totals.stat3 = value;
    else if (name == "like")
      totals.lastLike = text;
    else if (name == "uploadsR")
      totals.gameUploads = value;
    else if (name == "uploads12")
      totals.startUploads = value;
    else if (name.size() >= 2 && name[0] == 'R') {
      const int index = std::atoi(name.c_str() + 1);
      if (index >= 1 && index <= 12) totals.x[static_cast<std::size_t>(index - 1)] = value;
    }
  }
  return totals;
}

std::array<std::array<SeatRecord, 3>, kTournamentTables> Database::ReadTables() {
  soci::session sql(*pool_);
  std::array<std::array<SeatRecord, 3>, kTournamentTables> tables{};
  int table = 0, seat = 0;
  SeatRecord s;
  soci::statement st = (sql.prepare << "SELECT tbl, seat, nick, score, kon, rating, country, city, sex, ip"
                                       " FROM tour_seats",
                        into(table), into(seat), into(s.nick), into(s.score), into(s.kon), into(s.rating),
                        into(s.country), into(s.city), into(s.sex), into(s.ip));
  st.execute();
  while (st.fetch()) {
    if (table >= 1 && table <= kTournamentTables && seat >= 1 && seat <= 3) {
      tables[static_cast<std::size_t>(table - 1)][static_cast<std::size_t>(seat - 1)] = s;
    }
  }
  return tables;
}

SeatRecord Database::ReadSeat(int table, int seat) {
  soci::session sql(*pool_);
  SeatRecord s;
  sql << "SELECT nick, score, kon, rating, country, city, sex, ip FROM tour_seats WHERE tbl = :t AND seat = :s",
      into(s.nick), into(s.score), into(s.kon), into(s.rating), into(s.country), into(s.city), into(s.sex), into(s.ip),
      use(table), use(seat);
  if (!sql.got_data()) return SeatRecord{};
  return s;
}

SeatChange Database::TakeSeat(int table, int seat, const SeatRecord& r) {
  const auto writing = SerializeWrites();
  soci::session sql(*pool_);
  // One statement: the place must be free and the nick seated nowhere else.
  soci::statement st = (sql.prepare << "UPDATE tour_seats SET nick = :n, score = :sc, kon = :k, rating = :r,"
                                       " country = :co, city = :c, sex = :sx, ip = :ip"
                                       " WHERE tbl = :t AND seat = :s AND nick = 'X'"
                                       " AND NOT EXISTS (SELECT 1 FROM tour_seats o WHERE o.nick = :n2)",
                        use(r.nick), use(r.score), use(r.kon), use(r.rating), use(r.country), use(r.city), use(r.sex),
                        use(r.ip), use(table), use(seat), use(r.nick));
  st.execute(true);
  return st.get_affected_rows() == 1 ? SeatChange::Done : SeatChange::Refused;
}

SeatChange Database::FreeSeat(int table, int seat, const std::string& nick) {
  const auto writing = SerializeWrites();
  soci::session sql(*pool_);
  const std::string clear =
      "UPDATE tour_seats SET nick = 'X', score = 0, kon = 0, rating = 0, country = 'X', city = 'X', sex = 'M',"
      " ip = 'X' WHERE tbl = :t AND seat = :s";
  long long changed = 0;
  if (nick.empty()) {
    soci::statement st = (sql.prepare << clear, use(table), use(seat));
    st.execute(true);
    changed = st.get_affected_rows();
  } else {
    soci::statement st = (sql.prepare << clear + " AND nick = :n", use(table), use(seat), use(nick));
    st.execute(true);
    changed = st.get_affected_rows();
  }
  return changed == 1 ? SeatChange::Done : SeatChange::Refused;
}

void Database::SetPlaying(int table, bool playing) {
  const auto writing = SerializeWrites();
  soci::session sql(*pool_);
  const int value = playing ? 1 : 0;
  sql << "UPDATE tour_tables SET playing = :p WHERE tbl = :t", use(value), use(table);
}

bool Database::Playing(int table) {
  soci::session sql(*pool_);
  int playing = 0;
  sql << "SELECT playing FROM tour_tables WHERE tbl = :t", into(playing), use(table);
  return playing != 0;
}

void Database::BookTournamentHand(const SeatRecord& s, long long points) {
  const auto writing = SerializeWrites();
  soci::session sql(*pool_);
  // One statement, so bookings of several tables at once never wait on each other's reads.
  // The account rating's formula: points per hand plus an experience bonus of one per 30 hands.
  const double firstRating = static_cast<double>(points) + 1.0 / 30.0;
  sql << "INSERT INTO tour_players (nick, city, country, sex, score, kon, rating) VALUES (:n, :c, :co, :s, :p, 1, :r)"
         " ON CONFLICT (nick) DO UPDATE SET city = excluded.city, country = excluded.country, sex = excluded.sex,"
         " score = tour_players.score + excluded.score, kon = tour_players.kon + 1,"
         " rating = CAST(tour_players.score + excluded.score AS DOUBLE PRECISION) / (tour_players.kon + 1)"
         " + (tour_players.kon + 1) / 30.0",
      use(s.nick), use(s.city), use(s.country), use(s.sex), use(points), use(firstRating);
}

std::optional<TournamentPlayer> Database::ReadTournamentPlayer(const std::string& nick) {
  soci::session sql(*pool_);
  TournamentPlayer p;
  sql << "SELECT nick, city, country, sex, score, kon, rating FROM tour_players WHERE nick = :n", into(p.nick),
      into(p.city), into(p.country), into(p.sex), into(p.score), into(p.kon), into(p.rating), use(nick);
  if (!sql.got_data()) return std::nullopt;
  return p;
}

std::vector<std::pair<TournamentPlayer, long long>> Database::TournamentTop(char kind, int limit) {
  soci::session sql(*pool_);
  std::vector<std::pair<TournamentPlayer, long long>> rows;
  TournamentPlayer p;
  // The column name comes from a fixed list, never from the request.
  const std::string order = RankColumn(kind);
  soci::statement st = (sql.prepare << "SELECT nick, city, country, sex, score, kon, rating FROM tour_players"
                                       " ORDER BY " +
                                           order + " DESC, nick LIMIT :l",
                        into(p.nick), into(p.city), into(p.country), into(p.sex), into(p.score), into(p.kon),
                        into(p.rating), use(limit));
  st.execute();
  while (st.fetch()) rows.emplace_back(p, static_cast<long long>(rows.size()) + 1);
  return rows;
}

long long Database::TournamentPlace(char kind, double value) {
  soci::session sql(*pool_);
  long long better = 0;
  const std::string column = RankColumn(kind);
  sql << "SELECT COUNT(*) FROM tour_players WHERE " + column + " > :v", into(better), use(value);
  return better + 1;
}

}  // namespace corvane::service
