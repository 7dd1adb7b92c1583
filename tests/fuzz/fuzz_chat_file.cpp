// "ZelChatZel.ini" from arbitrary bytes: never a crash, and what is read writes back to a file
// that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "online/chat_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const corvane::ChatFile chat = corvane::ParseChatFile(bytes);
  if (chat.LastSeen < 0 || corvane::ParseChatFile(corvane::BuildChatFile(chat)) != chat) std::abort();
  return 0;
}
