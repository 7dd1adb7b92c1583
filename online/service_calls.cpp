/*
 * Builds each service request as a URL and a body, and reads each answer into the program's
 * records. A ServiceAnswer is empty when no answer arrived. Readers fill every missing word with a
 * fallback such as "#" or 0, so a short answer still gives a complete record. Most readers fail
 * only on a missing answer or a "no" marker; reading a user also needs a payload that is not
 * empty. Many field names join one fixed prefix and a suffix through Name.
 */
#include "online/service_calls.h"

namespace corvane {
namespace {

constexpr const char* kPrefix = "crdcv";

std::string Name(std::string_view suffix) { return std::string(kPrefix) + std::string(suffix); }

ServiceCall Call(ServiceUrl url, BodyForm form, const RequestFields& fields) { return {url, BuildBody(fields, form)}; }

long long IntegerWord(const std::vector<std::string>& words, std::size_t i) {
  // A missing or malformed word reads as 0, so one bad counter does not fail the whole answer.
  return i < words.size() ? ReadInteger(words[i]).value_or(0) : 0;
}

double RatingWord(const std::vector<std::string>& words, std::size_t i) {
  return i < words.size() ? ReadRating(words[i]).value_or(0) : 0;
}

char FirstChar(const std::vector<std::string>& words, std::size_t i, char fallback) {
  // An empty word also takes the fallback.
  return i < words.size() && !words[i].empty() ? words[i][0] : fallback;
}

}  // namespace

ServiceCall RegisterUserCall(const TZelUser& u) {
  // R04 to R06 go as decimal text; every other value goes as stored, escaped by the plain form.
  return Call(ServiceUrl::Account, BodyForm::Plain,
              {{"nick", u.Nick},
               {"pw", u.Pw},
               {"city", u.City},
               {"country1", u.Country1},
               {"country2", u.Country2},
               {"sex", std::string(1, u.Sex)},
               {"email", u.EMail},
               {"dater", u.DateR},
               {"R01", u.R01},
               {"R02", u.R02},
               {"R03", u.R03},
               {"R04", std::to_string(u.R04)},
               {"R05", std::to_string(u.R05)},
               {"R06", std::to_string(u.R06)}});
}

int RegisterUserResult(ServiceAnswer answer) {
  // 0 means registered, 1 the "is" marker and 2 no answer or neither marker; "is" is checked
  // first, so an answer holding both markers gives 1.
  if (!answer) return 2;
  if (HasMarker(*answer, "is")) return 1;
  return HasMarker(*answer, "ok") ? 0 : 2;
}

ServiceCall ReadUserCall(std::string_view nick, std::string_view pw) {
  return Call(ServiceUrl::Account, BodyForm::Encoded,
              {{"nick", std::string(nick)}, {"pw", std::string(pw)}, {"label0", "0"}});
}

bool ReadUserAnswer(ServiceAnswer answer, TZelUser& u) {
  if (!answer || HasMarker(*answer, "no")) return false;
  // An answer without a payload is no account: a page of an unrelated server must not sign in.
  const auto text = PayloadText(*answer);
  if (!text || text->empty()) return false;
  // Words are split at spaces and counted from 1; for example, the payload "Oslo NO # M" gives
  // City "Oslo" and Sex 'M'.
  const auto w = PayloadWords(*answer);
  u.City = WordOr(w, 1, "#");
  u.Country1 = WordOr(w, 2, "#");
  u.Country2 = WordOr(w, 3, "#");
  u.Sex = FirstChar(w, 4, '#');
  u.EMail = WordOr(w, 5, "#");
  u.DateR = WordOr(w, 6, kUnknownDate);
  u.R01 = WordOr(w, 7, "#");
  u.R02 = WordOr(w, 8, "#");
  u.R03 = WordOr(w, 9, "#");
  // R04 holds the Zel balance, which ReadZelsAnswer also refreshes.
  u.R04 = IntegerWord(w, 10);
  u.R05 = IntegerWord(w, 11);
  u.R06 = IntegerWord(w, 12);
  return true;
}

ServiceCall ReadTopListCall() { return Call(ServiceUrl::Account, BodyForm::Encoded, {{Name("kon"), "0"}}); }

std::optional<std::vector<TZelTop10>> ReadTopListAnswer(ServiceAnswer answer) {
  if (!answer) return std::nullopt;
  std::vector<TZelTop10> rows;
  // Each list row becomes one entry. Words 2, 3, 5 and 7 give nick, city, country and rating, and
  // word 1 is not read.
  for (const auto& w : ListRows(*answer)) {
    TZelTop10 row;
    row.Nick = WordOr(w, 2, "");
    row.City = WordOr(w, 3, "");
    // Word 5 is the country, with word 4 used when the row ends earlier.
    row.Country = WordOr(w, 5, WordOr(w, 4, ""));
    row.Sex = FirstChar(w, 6, 'M');
    row.Rating = RatingWord(w, 7);
    rows.push_back(std::move(row));
  }
  return rows;
}

ServiceCall ReadPlaceForRatingCall(double rating) {
  return Call(ServiceUrl::Account, BodyForm::Plain, {{Name("rating"), WriteRating(rating)}});
}

ServiceCall ReadMemberCountCall() { return Call(ServiceUrl::Account, BodyForm::Plain, {{"label1", "0"}}); }

ServiceCall ReadGameCountCall(int gid) {
  return Call(ServiceUrl::Records, BodyForm::Encoded, {{"rgid", std::to_string(gid)}});
}

long long NumberAnswer(ServiceAnswer answer) {
  if (!answer) return -1;
  // -1 stands both for no answer and for no digits after the last "$", so callers test for a
  // negative value.
  return ReadNumber(*answer).value_or(-1);
}

ServiceCall ReadZelsCall(std::string_view nick) {
  return Call(ServiceUrl::Account, BodyForm::Encoded, {{"nick", std::string(nick)}, {"labelzelread", "0"}});
}

std::optional<long long> ReadZelsAnswer(ServiceAnswer answer) {
  if (!answer || HasMarker(*answer, "no")) return std::nullopt;
  const auto text = PayloadText(*answer);
  if (!text) return std::nullopt;
  // The whole payload must be a plain integer; an empty payload or "12 " gives nothing.
  return ReadInteger(*text);
}

ServiceCall AddZelsCall(std::string_view nick, long long amount) {
  return Call(ServiceUrl::Account, BodyForm::Plain,
              {{"nick", std::string(nick)}, {"labelzelsave", "0"}, {"R04", std::to_string(amount)}});
}

// Looks for "ok" anywhere in the answer, unlike AcknowledgedAnswer.
bool MarkerOkAnswer(ServiceAnswer answer) { return answer && HasMarker(*answer, "ok"); }

ServiceCall ReadInfoCall(std::string_view nick) {
  return Call(ServiceUrl::Account, BodyForm::Encoded, {{"nick", std::string(nick)}, {"labelinforead", "0"}});
}

std::optional<TInfo14> ReadInfoAnswer(ServiceAnswer answer) {
  if (!answer || HasMarker(*answer, "no")) return std::nullopt;
  // Profile texts are split at "~", so a text may hold spaces; each missing text reads as "#".
  const auto w = PayloadWords(*answer, '~');
  TInfo14 info;
  for (std::size_t i = 0; i < info.Field.size(); ++i) info.Field[i] = WordOr(w, i + 1, "#");
  return info;
}

ServiceCall SaveInfoCall(std::string_view nick, const TInfo14& info) {
  // One name for each element of Field, in the same order, since the loop below indexes this array
  // by position.
  static constexpr const char* kNames[] = {"namei",    "name2",   "about",      "telephone", "emailo",
                                           "website",  "skype",   "ok",         "vk",        "telegram",
                                           "facebook", "twitter", "instagramm", "youtube"};
  RequestFields fields{{"nick", std::string(nick)}, {"labelinfosave", "0"}};
  for (std::size_t i = 0; i < info.Field.size(); ++i) fields.emplace_back(kNames[i], info.Field[i]);
  return Call(ServiceUrl::Account, BodyForm::Plain, fields);
}

TInfo14 CleanedProfile(TInfo14 info) {
  for (std::string& text : info.Field) {
    for (char& c : text) {
      // A "$" or "~" would end the payload or a text when the profile is read back, so both become
      // spaces.
      if (c == '$' || c == '~') c = ' ';
    }
  }
  return info;
}

ServiceCall ReadGameCall(std::string_view nick, std::string_view pw) {
  return Call(ServiceUrl::Account, BodyForm::Encoded,
              {{"nick", std::string(nick)}, {"pw", std::string(pw)}, {Name("best"), "0"}});
}

bool ReadGameAnswer(ServiceAnswer answer, TZelGame& g) {
  // Place is not in the answer. It survives the reset, while every other field restarts from its
  // default, even when no answer arrived.
  const long long place = g.Place;
  g = TZelGame{};
  g.Place = place;
  if (!answer) return false;
  const auto w = PayloadWords(*answer);
  // Words 1 to 8 are hands, best, rating, sessions, cycle hands, series score, R1 and R2.
  g.Kon = IntegerWord(w, 1);
  g.Best = IntegerWord(w, 2);
  // ReadRating accepts any one-character separator, such as a comma.
  g.Rating = RatingWord(w, 3);
  g.Sessions = IntegerWord(w, 4);
  g.KonL = IntegerWord(w, 5);
  g.Score = IntegerWord(w, 6);
  g.R1 = IntegerWord(w, 7);
  g.R2 = WordOr(w, 8, "#");
  return true;
}

ServiceCall SaveGameCall(std::string_view nick, std::string_view pw, const TZelGame& g) {
  // WriteRating sends the rating with a "." separator whatever the locale; Place is not sent.
  return Call(ServiceUrl::Account, BodyForm::Plain,
              {{"nick", std::string(nick)},
               {"pw", std::string(pw)},
               {Name("kon"), std::to_string(g.Kon)},
               {Name("best"), std::to_string(g.Best)},
               {Name("rating"), WriteRating(g.Rating)},
               {Name("ses"), std::to_string(g.Sessions)},
               {Name("konl"), std::to_string(g.KonL)},
               {Name("score"), std::to_string(g.Score)},
               {Name("R1"), std::to_string(g.R1)},
               {Name("R2"), g.R2}});
}

ServiceCall ReadRecordsCall(int gid) {
  return Call(ServiceUrl::Records, BodyForm::Encoded, {{"gid", std::to_string(gid)}});
}

ServiceCall ReadRecordsNearCall(int gid, std::string_view nick, std::string_view city) {
  return Call(ServiceUrl::Records, BodyForm::Plain,
              {{"gid", std::to_string(gid)}, {"nick", std::string(nick)}, {"city", std::string(city)}});
}

// Each row is tagged with the requested gid; word 2 is not read, and R10 falls back to "#*" rather
// than "#".
std::optional<std::vector<TZelRecord>> ReadRecordsAnswer(ServiceAnswer answer, int gid) {
  if (!answer) return std::nullopt;
  std::vector<TZelRecord> rows;
  for (const auto& w : ListRows(*answer)) {
    TZelRecord row;
    row.GID = gid;
    row.Place = IntegerWord(w, 1);
    row.Score = IntegerWord(w, 3);
    row.Nick = WordOr(w, 4, "#");
    row.Country = WordOr(w, 5, "#");
    row.City = WordOr(w, 6, "#");
    row.R07 = WordOr(w, 7, "#");
    row.R08 = WordOr(w, 8, "#");
    row.R09 = WordOr(w, 9, "#");
    row.R10 = WordOr(w, 10, "#*");
    rows.push_back(std::move(row));
  }
  return rows;
}

ServiceCall SubmitRecordCall(const RecordSubmission& r) {
  ServiceCall call = Call(ServiceUrl::Records, BodyForm::Plain,
                          {{"gid", std::to_string(r.gid)},
                           {"nick", r.nick},
                           {"city", r.city},
                           {"country", r.country},
                           {"score", std::to_string(r.score)},
                           {"R7", r.sex},
                           {"R8", "5.7f"},
                           {"R9", r.r9},
                           {"R10", r.r10}});
  // The "*" is added after BuildBody, straight after the last value.
  call.body += '*';
  return call;
}

ServiceCall ReadStatsCall() {
  return Call(ServiceUrl::Statistics, BodyForm::Encoded, {{"gid", std::to_string(kGameId)}});
}

std::optional<TZelStat> ReadStatsAnswer(ServiceAnswer answer) {
  if (!answer) return std::nullopt;
  const auto rows = ListRows(*answer);
  // Only the first row counts; an answer without any row gives nothing.
  if (rows.empty()) return std::nullopt;
  const auto& w = rows.front();
  TZelStat s;
  s.Stat1 = IntegerWord(w, 1);
  s.Stat2 = IntegerWord(w, 2);
  s.Stat3 = IntegerWord(w, 3);
  s.Stat4 = WordOr(w, 4, "#");
  // StatX takes consecutive words from 5, one per element; StatY and StatZ come from words 17 and
  // 18.
  for (std::size_t i = 0; i < s.StatX.size(); ++i) s.StatX[i] = IntegerWord(w, 5 + i);
  s.StatY = IntegerWord(w, 17);
  s.StatZ = IntegerWord(w, 18);
  return s;
}

ServiceCall SaveStats12Call(bool firstStart) {
  // stat1 counts one start; stat2 is 1 only on a first start.
  return Call(ServiceUrl::Statistics, BodyForm::Plain,
              {{"gid", std::to_string(kGameId)}, {"stat1", "1"}, {"stat2", firstStart ? "1" : "0"}});
}

ServiceCall SaveStats34Call(std::string_view likedBy) {
  return Call(ServiceUrl::Statistics, BodyForm::Plain,
              {{"gid", std::to_string(kGameId)}, {"stat3", "1"}, {"stat4", std::string(likedBy)}});
}

ServiceCall SaveStatsRCall(const std::array<long long, 12>& counters) {
  RequestFields fields{{"gid", std::to_string(kGameId)}};
  for (std::size_t i = 0; i < counters.size(); ++i)
    fields.emplace_back("R" + std::to_string(i + 1), std::to_string(counters[i]));
  return Call(ServiceUrl::Statistics, BodyForm::Plain, fields);
}

// Needs "ok" as characters 2 and 3 after the last "$", unlike MarkerOkAnswer's search of the whole
// answer.
bool AcknowledgedAnswer(ServiceAnswer answer) { return answer && Acknowledged(*answer); }

}  // namespace corvane
