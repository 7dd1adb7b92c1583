/*
 * Turns a form body posted to one of the four service URLs into a ServiceRequest.
 * ParseServiceRequest splits the body without decoding, lets Identify choose the operation from
 * field names alone, and only then decodes the values in the form FormOf gives for that operation.
 * Identify tests marker fields in a fixed order, so a body carrying markers of several operations
 * becomes the first one tested. Seat digits and kind letters are read from the suffix of a marker
 * field's name.
 */
#include "service/operations.h"

#include <algorithm>
#include <array>

namespace corvane::service {
namespace {

// Holds a reference to the split fields and hands out views of their names, so it must not outlive
// them; it lives only for the Identify call.
struct NameSet {
  const FormFields& fields;
  bool Has(std::string_view name) const {
    return std::any_of(fields.begin(), fields.end(), [&](const FormField& f) { return f.name == name; });
  }
  // The name of the first field that starts with the prefix, or empty.
  std::string_view StartingWith(std::string_view prefix) const {
    for (const FormField& f : fields) {
      // The name must be strictly longer than the prefix, so a bare "readtable" or "top10" field
      // never matches.
      if (f.name.size() > prefix.size() && std::string_view(f.name).substr(0, prefix.size()) == prefix) return f.name;
    }
    return {};
  }
};

bool IsSeatDigit(char c) { return c >= '1' && c <= '3'; }
bool IsKindLetter(char c) { return c == 's' || c == 'r' || c == 'k'; }

// Seat and kind are written only for ClaimSeat/ReadSeat and ReadTop10/ReadPlace; otherwise they
// keep their values.
std::optional<Operation> Identify(ServiceUrl url, const NameSet& names, int& seat, char& kind) {
  switch (url) {
    case ServiceUrl::Account:
      if (names.Has("labelzelread")) return Operation::ReadZels;
      if (names.Has("labelzelsave")) return Operation::AddZels;
      if (names.Has("labelinforead")) return Operation::ReadInfo;
      if (names.Has("labelinfosave")) return Operation::SaveInfo;
      if (names.Has("label1")) return Operation::ReadMemberCount;
      if (names.Has("label0")) return Operation::ReadUser;
      if (names.Has("crdcvses")) return Operation::SaveGame;
      if (names.Has("crdcvbest")) return Operation::ReadGame;
      if (names.Has("crdcvkon")) return Operation::ReadTopList;
      if (names.Has("crdcvrating")) return Operation::ReadPlaceForRating;
      // Registration needs both fields; "dater" alone is no operation.
      if (names.Has("dater") && names.Has("pw")) return Operation::RegisterUser;
      return std::nullopt;
    case ServiceUrl::Records:
      // "rgid" wins over everything else; without "gid" the body is no records operation; "score"
      // beats "nick", and "gid" alone reads the records.
      if (names.Has("rgid")) return Operation::ReadGameCount;
      if (!names.Has("gid")) return std::nullopt;
      if (names.Has("score")) return Operation::SubmitRecord;
      if (names.Has("nick")) return Operation::ReadRecordsNear;
      return Operation::ReadRecords;
    case ServiceUrl::Statistics:
      if (!names.Has("gid")) return std::nullopt;
      if (names.Has("stat1")) return Operation::SaveStats12;
      if (names.Has("stat3")) return Operation::SaveStats34;
      if (names.Has("R1")) return Operation::SaveStatsR;
      return Operation::ReadStats;
    case ServiceUrl::Tournament: {
      if (names.Has("serverinforead")) return Operation::ReadServerInfo;
      if (!names.StartingWith("readtable").empty()) return Operation::ReadTables;
      // Only the first field starting with "client3on" is examined, and it must be exactly ten
      // characters: "client3on2" gives seat 2, while "client3on4" or "client3on12" falls through
      // to the next test.
      if (std::string_view n = names.StartingWith("client3on"); n.size() == 10 && IsSeatDigit(n[9])) {
        seat = n[9] - '0';
        return Operation::ClaimSeat;
      }
      // "readclient" has ten characters, so "readclient3" gives seat 3; any longer name or a digit
      // outside 1 to 3 falls through.
      if (std::string_view n = names.StartingWith("readclient"); n.size() == 11 && IsSeatDigit(n[10])) {
        seat = n[10] - '0';
        return Operation::ReadSeat;
      }
      if (!names.StartingWith("readrating").empty()) return Operation::ReadRating;
      // The letter is the sixth character and anything may follow it, so "top10s" and "top10sx"
      // both give kind 's'; with no match the test sees 0, which is no kind letter.
      if (std::string_view n = names.StartingWith("top10"); IsKindLetter(n.size() > 5 ? n[5] : 0)) {
        kind = n[5];
        return Operation::ReadTop10;
      }
      if (std::string_view n = names.StartingWith("place"); IsKindLetter(n.size() > 5 ? n[5] : 0)) {
        kind = n[5];
        return Operation::ReadPlace;
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string_view OperationName(Operation op) {
  // The names must stay in the enum's declaration order, since the operation's value indexes this
  // array; its 26 entries match the 26 operations.
  static constexpr std::array<std::string_view, 26> kNames = {
      "RegisterUser", "ReadUser",        "ReadTopList",  "ReadPlaceForRating", "ReadMemberCount", "ReadZels",
      "AddZels",      "ReadInfo",        "SaveInfo",     "ReadGame",           "SaveGame",        "ReadGameCount",
      "ReadRecords",  "ReadRecordsNear", "SubmitRecord", "ReadStats",          "SaveStats12",     "SaveStats34",
      "SaveStatsR",   "ReadTables",      "ClaimSeat",    "ReadSeat",           "ReadServerInfo",  "ReadRating",
      "ReadTop10",    "ReadPlace"};
  return kNames[static_cast<std::size_t>(op)];
}

BodyForm FormOf(Operation op) {
  // Any operation not listed here falls to Encoded, so an operation that uses the plain form has
  // to be added to this list.
  switch (op) {
    case Operation::RegisterUser:
    case Operation::ReadPlaceForRating:
    case Operation::ReadMemberCount:
    case Operation::AddZels:
    case Operation::SaveInfo:
    case Operation::SaveGame:
    case Operation::ReadRecordsNear:
    case Operation::SubmitRecord:
    case Operation::SaveStats12:
    case Operation::SaveStats34:
    case Operation::SaveStatsR:
    case Operation::ClaimSeat:
    case Operation::ReadRating:
    case Operation::ReadPlace: return BodyForm::Plain;
    default: return BodyForm::Encoded;
  }
}

std::optional<std::string> ServiceRequest::Get(std::string_view name) const {
  // Linear search; with duplicate names only the first field's value is seen.
  for (const FormField& f : fields) {
    if (f.name == name) return f.value;
  }
  return std::nullopt;
}

std::string ServiceRequest::GetOr(std::string_view name, std::string_view fallback) const {
  auto value = Get(name);
  // A field that is present but empty gives its empty value, not the fallback.
  return value ? *value : std::string(fallback);
}

std::optional<ServiceRequest> ParseServiceRequest(ServiceUrl url, std::string_view body) {
  const FormFields raw = SplitForm(body);
  ServiceRequest request;
  // Identify sees the undecoded names from SplitForm and writes seat and kind straight into the
  // request.
  const auto op = Identify(url, NameSet{raw}, request.seat, request.kind);
  if (!op) return std::nullopt;
  request.op = *op;
  auto fields = DecodeForm(body, FormOf(*op));
  // A body whose operation is recognised but whose values do not decode in that operation's form
  // also gives nothing.
  if (!fields) return std::nullopt;
  request.fields = std::move(*fields);
  // Soft hyphens are what the service put between "n" and "o" in its answers; a value the game
  // sends back loses them, so the stored text stays as the player typed it.
  for (FormField& f : request.fields) {
    // The search restarts from the start after each erase, so every occurrence in every value
    // goes; names are left as they are.
    for (std::size_t at; (at = f.value.find("\xC2\xAD")) != std::string::npos;) f.value.erase(at, 2);
  }
  if (*op == Operation::SubmitRecord) {
    for (FormField& f : request.fields) {
      // Only one trailing '*' is removed, and only from the R10 field.
      if (f.name == "R10" && !f.value.empty() && f.value.back() == '*') f.value.pop_back();
    }
  }
  return request;
}

}  // namespace corvane::service
