// The game's readers of a service answer from arbitrary bytes: never a crash, at most ten list
// rows, numbers never negative, no word holding its own separator, and a rating read from an
// answer writes out as a text that reads back to it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "online/chat_message.h"
#include "online/request_frame.h"
#include "online/service_calls.h"
#include "online/tournament_calls.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  const auto rows = ListRows(answer);
  if (rows.size() > kListRowLimit) std::abort();
  for (const auto& row : rows) {
    if (row.empty() || !row[0].empty()) std::abort();
    for (const auto& word : row) {
      if (word.find(' ') != std::string::npos) std::abort();
    }
  }
  for (const auto& word : PayloadWords(answer, '~')) {
    if (word.find('~') != std::string::npos) std::abort();
  }
  if (NumberAnswer(answer) < -1) std::abort();
  TZelUser user;
  if (ReadUserAnswer(answer, user) && answer.find("no") != std::string_view::npos) std::abort();
  TZelGame game;
  ReadGameAnswer(answer, game);
  if (const auto rating = ReadRating(answer)) {
    const auto back = ReadRating(WriteRating(*rating));
    if (!back || (std::fabs(*rating) >= 0.00001 && std::fabs(*back - *rating) > 1e-9 * std::fabs(*rating))) {
      std::abort();
    }
  }
  (void)ReadTopListAnswer(answer);
  (void)ReadRecordsAnswer(answer, kGameId);
  (void)ReadStatsAnswer(answer);
  (void)ReadInfoAnswer(answer);
  (void)ReadZelsAnswer(answer);
  (void)AcknowledgedAnswer(answer);
  (void)RegisterUserResult(answer);
  (void)ReadTop10Answer(answer);
  // A chat text cleaned for sending holds no separator of the answers and no space, and
  // cleaning it again changes nothing.
  const std::string cleaned = ChatCleaned(answer);
  if (cleaned.find_first_of(" $~&=+%#*") != std::string::npos || ChatCleaned(cleaned) != cleaned) std::abort();
  return 0;
}
