// The game's requests to the four service URLs: which operation a body is, and its fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "service/form.h"

namespace corvane::service {

enum class ServiceUrl { Account, Records, Statistics, Tournament };

enum class Operation {
  RegisterUser,
  ReadUser,
  ReadTopList,
  ReadPlaceForRating,
  ReadMemberCount,
  ReadZels,
  AddZels,
  ReadInfo,
  SaveInfo,
  ReadGame,
  SaveGame,
  ReadGameCount,
  ReadRecords,
  ReadRecordsNear,
  SubmitRecord,
  ReadStats,
  SaveStats12,
  SaveStats34,
  SaveStatsR,
  ReadTables,
  ClaimSeat,
  ReadSeat,
  ReadServerInfo,
  ReadRating,
  ReadTop10,
  ReadPlace,
};

std::string_view OperationName(Operation op);

// The body form the game uses for the operation.
BodyForm FormOf(Operation op);

struct ServiceRequest {
  Operation op{};
  FormFields fields;
  // Seat digit of ClaimSeat and ReadSeat; kind letter ("s", "r", "k") of ReadTop10 and ReadPlace.
  int seat = 0;
  char kind = 0;

  // The value of the first field with this name.
  std::optional<std::string> Get(std::string_view name) const;
  std::string GetOr(std::string_view name, std::string_view fallback) const;
  bool Has(std::string_view name) const { return Get(name).has_value(); }
};

// Recognises the operation from the field names (plain ASCII in both forms), then decodes the
// values in that operation's form. Nothing when the body is no operation of this URL or does
// not decode. SubmitRecord's closing "*" after the last value is taken off.
std::optional<ServiceRequest> ParseServiceRequest(ServiceUrl url, std::string_view body);

}  // namespace corvane::service
