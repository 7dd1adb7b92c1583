/*
 * Builds each tournament service request as a ServiceCall aimed at the tournament address and
 * turns the service's answers into the header's structs. Each Read...Call pairs with a ...Answer
 * reader, which picks fields by word position from ListRows or PayloadWords. The local helpers
 * turn a missing or unreadable word into a fallback, so a short answer yields defaults rather than
 * failing. A failed exchange gives nothing, or 1 for a seat claim. Every request carries the game
 * id as text, as a value or appended to a field name.
 */
#include "online/tournament_calls.h"

#include <algorithm>

namespace corvane {
namespace {

const std::string kGame = std::to_string(kGameId);

ServiceCall Call(BodyForm form, const RequestFields& fields) {
  return {ServiceUrl::Tournament, BuildBody(fields, form)};
}

std::string Word(const std::vector<std::string>& words, std::size_t i, std::string_view fallback) {
  return WordOr(words, i, fallback);
}
// A word past the end and a word ReadInteger rejects both read as 0, so a caller cannot tell a
// missing count from a real zero.
long long Integer(const std::vector<std::string>& words, std::size_t i) {
  return i < words.size() ? ReadInteger(words[i]).value_or(0) : 0;
}
double Rating(const std::vector<std::string>& words, std::size_t i) {
  return i < words.size() ? ReadRating(words[i]).value_or(0) : 0;
}
// Only the first character counts; an empty word or one past the end gives the fallback.
char First(const std::vector<std::string>& words, std::size_t i, char fallback) {
  return i < words.size() && !words[i].empty() ? words[i][0] : fallback;
}

// Eight words from `at`: Nick, Score, Kon, Rating, Country, City, Sex, IP.
TZelClient ClientAt(const std::vector<std::string>& w, std::size_t at) {
  // Fixed positions: with at = 7, place 0 reads words 7..14, place 1 reads 15..22 and place 2
  // reads 23..30. A missing nick falls back to "X", so the place reads as free.
  TZelClient c;
  c.Nick = Word(w, at, "X");
  c.Score = Integer(w, at + 1);
  c.Kon = Integer(w, at + 2);
  c.Rating = Rating(w, at + 3);
  c.Country = Word(w, at + 4, "X");
  c.City = Word(w, at + 5, "X");
  c.Sex = First(w, at + 6, 'M');
  c.IP = Word(w, at + 7, "X");
  return c;
}

// Any kind other than 'r' or 'k' becomes 's', so an unknown kind asks for the score list.
char KindLetter(char kind) { return kind == 'r' || kind == 'k' ? kind : 's'; }

}  // namespace

// Differs from a default TZelClient only in Sex, 'X' instead of 'M', so the two do not compare
// equal.
TZelClient EmptyClient() { return TZelClient{"X", 0, 0, 0, "X", "X", 'X', "X"}; }

ServiceCall ReadTablesCall() { return Call(BodyForm::Encoded, {{"readtable310", kGame}, {"gid", kGame}}); }

std::optional<TournamentTables> ReadTablesAnswer(ServiceAnswer answer) {
  if (!answer) return std::nullopt;
  TournamentTables tables;
  tables.text = std::string(*answer);
  const auto rows = ListRows(*answer);
  // Rows are stored in reverse: row 0 fills table 10 (index 9) and row 9 fills table 1. With only
  // three rows, tables 10, 9 and 8 are filled and tables 1..7 keep their defaults. Rows past the
  // tenth are ignored.
  for (std::size_t r = 0; r < rows.size() && r < kTournamentTables; ++r) {
    const auto& w = rows[r];
    TZelTable_3& t = tables.table[kTournamentTables - 1 - r];
    // Words 0 and 1 of a row are not read; the three place records start at word 7 and take eight
    // words each.
    t.IP = Word(w, 2, "0.0.0.0");
    t.Port = Integer(w, 3);
    t.Free = Integer(w, 4);
    t.R1 = Integer(w, 5);
    t.R2 = Integer(w, 6);
    for (std::size_t place = 0; place < 3; ++place) t.Client[place] = ClientAt(w, 7 + 8 * place);
  }
  return tables;
}

ServiceCall ReadServerInfoCall() { return Call(BodyForm::Encoded, {{"serverinforead", "0"}, {"gid", kGame}}); }

std::optional<ServerInfo> ReadServerInfoAnswer(ServiceAnswer answer) {
  if (!answer) return std::nullopt;
  const auto w = PayloadWords(*answer);
  ServerInfo info;
  // Word 0 is skipped; the state is the first character of word 1, and 'X' when it is missing.
  info.state = First(w, 1, 'X');
  info.text = Word(w, 2, "");
  std::replace(info.text.begin(), info.text.end(), '_', ' ');
  return info;
}

ServiceCall ClaimSeatCall(int table, int place, int can, const TZelClient& c) {
  // The place number suffixes every place field name: place 2 sends "client3on2", "nick2",
  // "score2" and so on.
  const std::string d = std::to_string(place);
  return Call(BodyForm::Plain, {{"client3on" + d, "0"},
                                {"gid", kGame},
                                {"num", std::to_string(table)},
                                {"can", std::to_string(can)},
                                {"nick" + d, c.Nick},
                                {"score" + d, std::to_string(c.Score)},
                                {"kon" + d, std::to_string(c.Kon)},
                                {"rating" + d, WriteRating(c.Rating)},
                                {"country" + d, c.Country},
                                {"city" + d, c.City},
                                {"sex" + d, std::string(1, c.Sex)},
                                {"ip" + d, c.IP}});
}

int ClaimSeatResult(ServiceAnswer answer) {
  if (!answer) return 1;
  // "is" is checked first, so an answer holding both markers counts as a refusal (2), not as done.
  if (HasMarker(*answer, "is")) return 2;
  return HasMarker(*answer, "ok") ? 0 : 1;
}

ServiceCall ReadSeatCall(int table, int place) {
  return Call(BodyForm::Encoded,
              {{"readclient" + std::to_string(place), "0"}, {"gid", kGame}, {"num", std::to_string(table)}});
}

std::optional<TZelClient> ReadSeatAnswer(ServiceAnswer answer) {
  if (!answer) return std::nullopt;
  // The player's eight words start at word 1, after the leading word.
  TZelClient c = ClientAt(PayloadWords(*answer), 1);
  return c;
}

ServiceCall ReadRatingCall(std::string_view nick) {
  return Call(BodyForm::Plain, {{"readrating" + kGame, "0"}, {"nick", std::string(nick)}});
}

std::optional<TournamentStanding> ReadRatingAnswer(ServiceAnswer answer) {
  // An answer without payload text gives nothing. A missing or unreadable score reads as -1,
  // unlike Kon and Rating, which read as 0.
  if (!answer || !PayloadText(*answer)) return std::nullopt;
  const auto w = PayloadWords(*answer);
  TournamentStanding s;
  s.Score = w.size() > 1 ? ReadInteger(w[1]).value_or(-1) : -1;
  s.Kon = Integer(w, 2);
  s.Rating = Rating(w, 3);
  return s;
}

ServiceCall ReadTop10Call(char kind) {
  // The field name joins "top10", the kind letter and the game id; the nick value is always "z".
  return Call(BodyForm::Encoded, {{"top10" + std::string(1, KindLetter(kind)) + kGame, "0"}, {"nick", "z"}});
}

std::optional<std::vector<TournamentTopRow>> ReadTop10Answer(ServiceAnswer answer) {
  if (!answer) return std::nullopt;
  std::vector<TournamentTopRow> rows;
  for (const auto& w : ListRows(*answer)) {
    // A row missing words gets nick "#", empty city and country, sex "M" and value "0".
    rows.push_back({Integer(w, 1), Word(w, 2, "#"), Word(w, 3, ""), Word(w, 4, ""), Word(w, 5, "M"), Word(w, 6, "0")});
  }
  return rows;
}

ServiceCall ReadPlaceCall(char kind, std::string_view value) {
  const char k = KindLetter(kind);
  // The value goes in the field that matches the normalised kind letter, so an unknown kind sends
  // "score1".
  const char* field = k == 'r' ? "rating1" : k == 'k' ? "kon1" : "score1";
  return Call(BodyForm::Plain, {{"place" + std::string(1, k) + kGame, "0"}, {field, std::string(value)}});
}

}  // namespace corvane
