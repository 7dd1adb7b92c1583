/*
 * Turns a service request into an Answer of status and body. Handle parses the URL and body,
 * rejects oversized fields, runs Dispatch inside a catch that turns exceptions into status 500,
 * and after any operation that is not a pure reading tells the answer cache to forget what it
 * holds. Dispatch switches on the operation; small readings are answered inline, the rest by
 * member methods that check fields into fixed ranges with Integer and Rating and then call the
 * database. Operations that need a password go through CheckPassword, which tries the cache, then
 * the per-address limit, then Argon2id. The two top-ten readings reuse bodies kept in the answer
 * cache, taking the cache's generation before reading the database.
 */
#include "service/service_logic.h"

#include <exception>

#include "service/answer.h"
#include "service/log.h"

namespace corvane::service {
namespace {

// A name or value over 256 bytes makes the whole request a 400.
constexpr std::size_t kMaxValueBytes = 256;
// Bound on one AddZels change, in either direction.
constexpr long long kMaxZelsMove = 1000000;
// Rows in each list answer.
constexpr int kListRows = 10;
// Base of the record tables SubmitRecord accepts.
constexpr int kGameId = 45;

// Markers default to status 200, so a refusal in a marker reading is still a successful HTTP
// exchange.
Answer Marker(std::string_view marker, int status = 200) { return {status, std::string(marker)}; }
Answer Refused() { return Marker(kMarkerNo); }
// For the readings without a marker a refusal must be a failed exchange, not an empty answer.
Answer Forbidden() { return Marker(kMarkerNo, 403); }
Answer BadRequest() { return Marker(kMarkerNo, 400); }
Answer TooMany() { return Marker(kMarkerNo, 429); }

// Decodes one code point; 0 length at the end.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  // An ASCII byte is returned as it is and advances by one.
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return s[i++];
  // 110xxxxx leads give 2 bytes, 1110xxxx give 3; any other byte at or above 0x80 is read as a
  // 4-byte lead.
  int length = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : 4;
  char32_t code = b0 & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
  // Example: D0 96 gives length 2 and code 0x10, then (0x10 << 6) | 0x16 = 0x416; the bound keeps
  // a cut-off sequence from reading past the end.
  for (int k = 1; k < length && i + static_cast<std::size_t>(k) < s.size(); ++k) {
    code = (code << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
  }
  // On a cut-off sequence i moves past the size, which ends the caller's i < size loop.
  i += static_cast<std::size_t>(length);
  return code;
}

// A missing field, text that does not parse, or a value outside min..max all give false.
bool Integer(const ServiceRequest& r, std::string_view name, long long& out, long long min, long long max) {
  const auto text = r.Get(name);
  return text && ParseInteger(*text, out) && out >= min && out <= max;
}

bool Rating(const ServiceRequest& r, std::string_view name, double& out) {
  const auto text = r.Get(name);
  // Both bounds are exclusive.
  return text && ParseRating(*text, out) && out > -1e9 && out < 1e9;
}

// A missing field reads as empty, so absent and empty are treated alike.
std::string Text(const ServiceRequest& r, std::string_view name) { return r.GetOr(name, ""); }

std::string IntWord(long long value) { return std::to_string(value); }

// Operations that change nothing stored; every other one makes the ready answers stale.
bool IsPureReading(Operation op) {
  switch (op) {
    case Operation::ReadTopList:
    case Operation::ReadPlaceForRating:
    case Operation::ReadMemberCount:
    case Operation::ReadZels:
    case Operation::ReadInfo:
    case Operation::ReadGameCount:
    case Operation::ReadRecords:
    case Operation::ReadRecordsNear:
    case Operation::ReadStats:
    case Operation::ReadTables:
    case Operation::ReadSeat:
    case Operation::ReadServerInfo:
    case Operation::ReadRating:
    case Operation::ReadTop10:
    case Operation::ReadPlace: return true;
    default: return false;
  }
}

}  // namespace

// Counts code points, not bytes: the 4-byte text "Ёж" counts 2.
bool IsAllowedName(std::string_view utf8, std::size_t maxChars) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    const bool latin = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    // The block А..я plus Ё and ё.
    const bool cyrillic = (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451;
    const bool digit = c >= U'0' && c <= U'9';
    const bool sign =
        c == U'!' || c == U'(' || c == U')' || c == U',' || c == U'-' || c == U'.' || c == U'@' || c == U'_';
    if (!(latin || cyrillic || digit || sign)) return false;
    ++count;
  }
  // Empty text counts 0 and is refused.
  return count >= 1 && count <= maxChars;
}

// A passwordCacheSeconds of 0 turns the password cache off.
ServiceLogic::ServiceLogic(Database& db, LogicSettings settings)
    : db_(db),
      settings_(settings),
      cache_(std::chrono::seconds(settings.passwordCacheSeconds)),
      answers_(std::chrono::milliseconds(settings.answerCacheMs)),
      registrations_(settings.registrationsPerMinute, settings.registrationBurst),
      passwordChecks_(settings.passwordChecksPerMinute, settings.passwordCheckBurst) {}

Answer ServiceLogic::Handle(ServiceUrl url, std::string_view body, const Caller& caller) {
  // A request that does not parse gets 400 before any field is looked at.
  const auto request = ParseServiceRequest(url, body);
  if (!request) return BadRequest();
  for (const FormField& f : request->fields) {
    if (f.name.size() > kMaxValueBytes || f.value.size() > kMaxValueBytes) return BadRequest();
  }
  try {
    Answer answer = Dispatch(*request, caller);
    // After the write is committed, so that no answer read before it is kept.
    if (!IsPureReading(request->op)) answers_.Forget();
    // The log text is built only when debug output is on.
    if (LogEnabled(LogLevel::Debug)) {
      Log(LogLevel::Debug,
          caller.address + " " + std::string(OperationName(request->op)) + " -> " + std::to_string(answer.status));
    }
    return answer;
  } catch (const std::exception& e) {
    Log(LogLevel::Error, std::string(OperationName(request->op)) + " failed: " + e.what());
    return Marker(kMarkerNo, 500);
  }
}

ServiceLogic::Check ServiceLogic::CheckPassword(const std::string& nick, const std::string& password,
                                                const Caller& caller) {
  // A cache hit skips both the rate limit and the database, so repeated reads after one sign-in
  // cost no tokens.
  if (cache_.Contains(nick, password)) return Check::Ok;
  // Only uncached checks spend a token, right or wrong.
  if (!passwordChecks_.Allow(caller.address)) return Check::Limited;
  const auto account = db_.FindAccount(nick);
  // An unknown nick and a wrong password give the same result.
  if (!account || !VerifyPassword(password, account->pwHash)) return Check::Wrong;
  // Only successes are remembered.
  cache_.Remember(nick, password);
  return Check::Ok;
}

Answer ServiceLogic::ReadTopList() {
  const std::string key = "toplist";
  if (auto body = answers_.Find(key)) return {200, std::move(*body)};
  // The generation is taken before the database read and handed to Keep with the body.
  const auto generation = answers_.Generation();
  std::string body;
  long long place = 0;
  // Places are numbered from 1 in the order the database returns.
  for (const TopListRow& row : db_.TopByRating(kListRows)) {
    body += ListRow({IntWord(++place), Word(row.nick), Word(row.city), Word(row.country1), Word(row.country2),
                     Word(row.sex), FormatRating(row.rating)});
  }
  answers_.Keep(key, body, generation);
  return {200, body};
}

Answer ServiceLogic::ReadRecords(const ServiceRequest& r) {
  long long gid = 0;
  if (!Integer(r, "gid", gid, 0, 100000)) return BadRequest();
  // Only the top tens are kept: the rows near a player differ for every player.
  const bool top = r.op == Operation::ReadRecords;
  const std::string key = "records " + IntWord(gid);
  if (top) {
    if (auto body = answers_.Find(key)) return {200, std::move(*body)};
  }
  const auto generation = answers_.Generation();
  const auto rows = top ? db_.TopRecords(static_cast<int>(gid), kListRows)
                        : db_.PlayerRecords(static_cast<int>(gid), Text(r, "nick"), Text(r, "city"), kListRows);
  std::string body;
  for (const RecordRow& row : rows) {
    body += ListRow({IntWord(row.place), IntWord(row.gid), IntWord(row.score), Word(row.nick), Word(row.country),
                     Word(row.city), Word(row.r07), Word(row.r08), Word(row.r09), Word(row.r10)});
  }
  if (top) answers_.Keep(key, body, generation);
  return {200, body};
}

Answer ServiceLogic::Dispatch(const ServiceRequest& r, const Caller& caller) {
  switch (r.op) {
    case Operation::RegisterUser: return RegisterUser(r, caller);
    case Operation::ReadUser: return ReadUser(r, caller);
    case Operation::ReadTopList: return ReadTopList();
    case Operation::ReadPlaceForRating: {
      double rating = 0;
      if (!Rating(r, "crdcvrating", rating)) return BadRequest();
      return {200, Number(db_.PlaceForRating(rating))};
    }
    case Operation::ReadMemberCount: return {200, Number(db_.MemberCount())};
    case Operation::ReadZels: {
      const auto account = db_.FindAccount(Text(r, "nick"));
      // An unknown nick gets the refusal marker with status 200.
      if (!account) return Refused();
      return {200, Payload({IntWord(account->zels)})};
    }
    case Operation::AddZels: {
      long long amount = 0;
      // A bad or out-of-range amount is refused with the marker, not 400.
      if (!Integer(r, "R04", amount, -kMaxZelsMove, kMaxZelsMove)) return Refused();
      return db_.AddZels(Text(r, "nick"), amount) ? Marker(kMarkerOk) : Refused();
    }
    case Operation::ReadInfo: {
      const auto profile = db_.ReadProfile(Text(r, "nick"));
      if (!profile) return Refused();
      std::vector<std::string> words;
      for (const std::string& field : *profile) words.push_back(BreakRefusalMarker(TildeWord(field)));
      return {200, TildePayload(words)};
    }
    case Operation::SaveInfo: return SaveInfo(r);
    case Operation::ReadGame: return ReadGame(r, caller);
    case Operation::SaveGame: return SaveGame(r, caller);
    case Operation::ReadGameCount: {
      long long gid = 0;
      if (!Integer(r, "rgid", gid, 0, 100000)) return BadRequest();
      return {200, Number(db_.RecordCount(static_cast<int>(gid)))};
    }
    case Operation::ReadRecords:
    case Operation::ReadRecordsNear: return ReadRecords(r);
    case Operation::SubmitRecord: return SubmitRecord(r);
    case Operation::ReadStats: {
      long long gid = 0;
      if (!Integer(r, "gid", gid, 0, 100000)) return BadRequest();
      const StatTotals t = db_.ReadStats(static_cast<int>(gid));
      std::vector<std::string> words = {IntWord(t.stat1), IntWord(t.stat2), IntWord(t.stat3), Word(t.lastLike)};
      for (long long x : t.x) words.push_back(IntWord(x));
      words.push_back(IntWord(t.gameUploads));
      words.push_back(IntWord(t.startUploads));
      return {200, ListRow(words)};
    }
    case Operation::SaveStats12:
    case Operation::SaveStats34:
    case Operation::SaveStatsR: return SaveStats(r);
    case Operation::ReadTables: return ReadTables(caller);
    case Operation::ClaimSeat: return ClaimSeat(r);
    case Operation::ReadSeat: {
      long long table = 0;
      // Table numbers run 1..kTournamentTables.
      if (!Integer(r, "num", table, 1, kTournamentTables)) return BadRequest();
      const SeatRecord s = db_.ReadSeat(static_cast<int>(table), r.seat);
      return {200, Payload({Word(s.nick), IntWord(s.score), IntWord(s.kon), FormatRating(s.rating), Word(s.country),
                            Word(s.city), Word(s.sex), Word(s.ip)})};
    }
    case Operation::ReadServerInfo: {
      if (settings_.tournamentBasePort <= 0) return {200, Payload({"N", "The_tournament_is_closed."})};
      return {200, Payload({"Y", "Welcome_to_the_Corvane_World_Online_Tournament!"})};
    }
    case Operation::ReadRating: {
      const std::string nick = Text(r, "nick");
      // A tournament standing wins; an account with no standing gets three zeros; an unknown nick
      // gets "$$".
      if (const auto player = db_.ReadTournamentPlayer(nick)) {
        return {200, Payload({IntWord(player->score), IntWord(player->kon), FormatRating(player->rating)})};
      }
      if (db_.FindAccount(nick)) return {200, Payload({"0", "0", "0"})};
      return {200, "$$"};
    }
    case Operation::ReadTop10: {
      std::string body;
      for (const auto& [p, place] : db_.TournamentTop(r.kind, kListRows)) {
        // Kind 'r' shows the rating, 'k' the kon count, and any other kind the score.
        const std::string value = r.kind == 'r' ? FormatRating(p.rating) : IntWord(r.kind == 'k' ? p.kon : p.score);
        body += ListRow({IntWord(place), Word(p.nick), Word(p.city), Word(p.country), Word(p.sex), value});
      }
      return {200, body};
    }
    case Operation::ReadPlace: {
      // The field is chosen by kind the same way as in ReadTop10.
      const char* field = r.kind == 'r' ? "rating1" : r.kind == 'k' ? "kon1" : "score1";
      double value = 0;
      if (!Rating(r, field, value)) return BadRequest();
      return {200, Number(db_.TournamentPlace(r.kind, value))};
    }
  }
  // Reached only for an operation the switch does not list.
  return BadRequest();
}

Answer ServiceLogic::RegisterUser(const ServiceRequest& r, const Caller& caller) {
  Account a;
  a.nick = Text(r, "nick");
  const std::string pw = Text(r, "pw");
  a.city = Text(r, "city");
  a.country1 = Text(r, "country1");
  a.country2 = Text(r, "country2");
  a.sex = Text(r, "sex");
  a.email = Text(r, "email");
  a.dater = Text(r, "dater");
  a.r01 = r.GetOr("R01", "xxx");
  a.r02 = r.GetOr("R02", "xxx");
  a.r03 = r.GetOr("R03", "xxx");
  // A new account starts with no Zels whatever the request says: Zels are earned, not declared.
  a.zels = 0;
  // Size counts bytes, so a single Cyrillic letter, two bytes long, passes the two-byte minimum
  // but a single Latin letter does not.
  if (!IsAllowedName(a.nick, 12) || a.nick.size() < 2 || pw.size() < 4 || pw.size() > 64 ||
      pw.find(' ') != std::string::npos) {
    return Refused();
  }
  // Malformed requests are refused before the limiter, so they spend no tokens.
  if (!registrations_.Allow(caller.address)) return TooMany();
  // The name is checked before hashing to spare an Argon2id run; a false CreateAccount is also
  // answered as taken.
  if (db_.FindAccount(a.nick)) return Marker(kMarkerTaken);
  const auto hash = HashPassword(pw);
  if (!hash) return Marker(kMarkerNo, 500);
  a.pwHash = *hash;
  if (!db_.CreateAccount(a)) return Marker(kMarkerTaken);
  Log(LogLevel::Info, "account created: " + a.nick);
  return Marker(kMarkerOk);
}

Answer ServiceLogic::ReadUser(const ServiceRequest& r, const Caller& caller) {
  const std::string nick = Text(r, "nick");
  switch (CheckPassword(nick, Text(r, "pw"), caller)) {
    case Check::Ok: break;
    case Check::Wrong: return Refused();
    case Check::Limited: return TooMany();
  }
  // The account is read again after the check; if it is gone the answer is a refusal.
  const auto a = db_.FindAccount(nick);
  if (!a) return Refused();
  std::vector<std::string> words = {Word(a->city),  Word(a->country1), Word(a->country2), Word(a->sex),
                                    Word(a->email), Word(a->dater),    Word(a->r01),      Word(a->r02),
                                    Word(a->r03),   IntWord(a->zels),  IntWord(a->r05),   IntWord(a->r06)};
  for (std::string& w : words) w = BreakRefusalMarker(w);
  return {200, Payload(words)};
}

Answer ServiceLogic::ReadGame(const ServiceRequest& r, const Caller& caller) {
  const std::string nick = Text(r, "nick");
  switch (CheckPassword(nick, Text(r, "pw"), caller)) {
    case Check::Ok: break;
    // ReadGame refuses with 403 where ReadUser and SaveGame use the marker.
    case Check::Wrong: return Forbidden();
    case Check::Limited: return TooMany();
  }
  const GameStanding g = db_.ReadStanding(nick);
  return {200, Payload({IntWord(g.kon), IntWord(g.best), FormatRating(g.rating), IntWord(g.sessions), IntWord(g.konl),
                        IntWord(g.score), IntWord(g.r1), Word(g.r2)})};
}

Answer ServiceLogic::SaveGame(const ServiceRequest& r, const Caller& caller) {
  const std::string nick = Text(r, "nick");
  switch (CheckPassword(nick, Text(r, "pw"), caller)) {
    case Check::Ok: break;
    case Check::Wrong: return Refused();
    case Check::Limited: return TooMany();
  }
  GameStanding g;
  constexpr long long kBig = 1000000000;
  // Any invalid field refuses the whole save and nothing is stored; kon, sessions and konl must be
  // non-negative.
  if (!Integer(r, "crdcvkon", g.kon, 0, kBig) || !Integer(r, "crdcvbest", g.best, -kBig, kBig) ||
      !Rating(r, "crdcvrating", g.rating) || !Integer(r, "crdcvses", g.sessions, 0, kBig) ||
      !Integer(r, "crdcvkonl", g.konl, 0, kBig) || !Integer(r, "crdcvscore", g.score, -kBig, kBig) ||
      !Integer(r, "crdcvR1", g.r1, -kBig, kBig)) {
    return Refused();
  }
  // A missing R2 is stored as "#".
  g.r2 = r.GetOr("crdcvR2", "#");
  db_.SaveStanding(nick, g);
  return Marker(kMarkerOk);
}

Answer ServiceLogic::SaveInfo(const ServiceRequest& r) {
  static constexpr const char* kFields[] = {"namei",    "name2",   "about",      "telephone", "emailo",
                                            "website",  "skype",   "ok",         "vk",        "telegram",
                                            "facebook", "twitter", "instagramm", "youtube"};
  Profile profile;
  // An absent field becomes empty text before TildeWord.
  for (std::size_t i = 0; i < profile.size(); ++i) profile[i] = TildeWord(Text(r, kFields[i]));
  return db_.SaveProfile(Text(r, "nick"), profile) ? Marker(kMarkerOk) : Refused();
}

Answer ServiceLogic::SubmitRecord(const ServiceRequest& r) {
  long long gid = 0;
  RecordRow row;
  if (!Integer(r, "gid", gid, 0, 100000) || !Integer(r, "score", row.score, -1000000000, 1000000000)) {
    return BadRequest();
  }
  // Only these four table ids are accepted.
  if (gid != kGameId && gid != kGameId + 100 && gid != kGameId + 300 && gid != kChatTable) return BadRequest();
  row.gid = static_cast<int>(gid);
  row.nick = Text(r, "nick");
  row.city = Text(r, "city");
  row.country = Text(r, "country");
  row.r07 = Text(r, "R7");
  row.r08 = Text(r, "R8");
  row.r09 = Text(r, "R9");
  row.r10 = Text(r, "R10");
  // A missing or empty nick gets 400 after the numbers have passed.
  if (row.nick.empty()) return BadRequest();
  return {200, Number(db_.SubmitRecord(row))};
}

Answer ServiceLogic::SaveStats(const ServiceRequest& r) {
  long long gid = 0;
  if (!Integer(r, "gid", gid, 0, 100000)) return Refused();
  std::vector<std::pair<std::string, long long>> counters;
  std::string like;
  // Stays null except for SaveStats34, where it points at the checked stat4 text.
  const std::string* lastLike = nullptr;
  long long value = 0;
  switch (r.op) {
    case Operation::SaveStats12:
      for (const char* name : {"stat1", "stat2"}) {
        // Each flag must be 0 or 1, and every such request also adds 1 to uploads12.
        if (!Integer(r, name, value, 0, 1)) return Refused();
        counters.emplace_back(name, value);
      }
      counters.emplace_back("uploads12", 1);
      break;
    case Operation::SaveStats34:
      if (!Integer(r, "stat3", value, 0, 1)) return Refused();
      counters.emplace_back("stat3", value);
      like = Text(r, "stat4");
      // stat4 must be an allowed name of 1..12 characters.
      if (!IsAllowedName(like, 12)) return Refused();
      lastLike = &like;
      break;
    default:
      // Per game at most 30 hands; points and the rest stay within a few hundred.
      for (int i = 1; i <= 12; ++i) {
        // Fields R1..R12, each 0..10000.
        const std::string name = "R" + std::to_string(i);
        if (!Integer(r, name, value, 0, 10000)) return Refused();
        counters.emplace_back(name, value);
      }
      counters.emplace_back("uploadsR", 1);
      break;
  }
  db_.AddStats(static_cast<int>(gid), counters, lastLike);
  return {200, Acknowledgement()};
}

Answer ServiceLogic::ReadTables(const Caller& caller) {
  const auto tables = db_.ReadTables();
  // With no tournament address set, the caller is sent to the address it reached this service at.
  const std::string address = settings_.tournamentAddress.empty() ? caller.localAddress : settings_.tournamentAddress;
  std::string body;
  // The game stores the rows from its tenth entry down to the first.
  for (int table = kTournamentTables; table >= 1; --table) {
    const auto& seats = tables[static_cast<std::size_t>(table - 1)];
    int free = 0;
    for (const SeatRecord& s : seats) free += s.Free() ? 1 : 0;
    // The port is the base plus the table number: base 7000 and table 3 give 7003.
    std::vector<std::string> words = {IntWord(table), Word(address), IntWord(settings_.tournamentBasePort + table),
                                      IntWord(free),  "0",           "0"};
    for (const SeatRecord& s : seats) {
      for (std::string w : {Word(s.nick), IntWord(s.score), IntWord(s.kon), FormatRating(s.rating), Word(s.country),
                            Word(s.city), Word(s.sex), Word(s.ip)}) {
        words.push_back(std::move(w));
      }
    }
    body += ListRow(words);
  }
  return {200, body};
}

Answer ServiceLogic::ClaimSeat(const ServiceRequest& r) {
  long long table = 0, can = 0;
  // can 0 frees a place unconditionally, 2 frees it only for its holder, and 1 takes it.
  if (!Integer(r, "num", table, 1, kTournamentTables) || !Integer(r, "can", can, 0, 2)) return Refused();
  // Field names carry the seat number: seat 2 reads nick2, score2 and so on.
  const std::string digit = std::to_string(r.seat);
  SeatRecord s;
  s.nick = Text(r, "nick" + digit);
  const int t = static_cast<int>(table);
  // Places of a table in play belong to the game server until the hand is over.
  if (db_.Playing(t)) return Marker(kMarkerTaken);
  if (can == 0) {
    // The result of FreeSeat is not examined, so can 0 always answers OK.
    db_.FreeSeat(t, r.seat, "");
    return Marker(kMarkerOk);
  }
  if (can == 2) {
    // The game gives a place up with the empty record ("X"), so only a real nick is compared.
    const std::string holder = s.nick == "X" ? std::string() : s.nick;
    return db_.FreeSeat(t, r.seat, holder) == SeatChange::Done ? Marker(kMarkerOk) : Refused();
  }
  // Taking a place needs a nick with an account.
  if (s.nick.empty() || s.nick == "X" || !db_.FindAccount(s.nick)) return Refused();
  // The numbers must parse even though a booked standing then replaces them.
  if (!Integer(r, "score" + digit, s.score, -1000000000, 1000000000) ||
      !Integer(r, "kon" + digit, s.kon, 0, 1000000000) || !Rating(r, "rating" + digit, s.rating)) {
    return Refused();
  }
  // The standing shown at the table is the one the service booked, not what the request claims.
  if (const auto player = db_.ReadTournamentPlayer(s.nick)) {
    s.score = player->score;
    s.kon = player->kon;
    s.rating = player->rating;
  }
  s.country = Text(r, "country" + digit);
  s.city = Text(r, "city" + digit);
  s.sex = Text(r, "sex" + digit);
  s.ip = Text(r, "ip" + digit);
  // Any result other than Done is answered as taken.
  return db_.TakeSeat(t, r.seat, s) == SeatChange::Done ? Marker(kMarkerOk) : Marker(kMarkerTaken);
}

}  // namespace corvane::service
