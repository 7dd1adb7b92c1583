// "ZelUser.zel" and its password cipher from arbitrary bytes: never a crash, a file read writes
// back to one that reads the same, and a deciphered password enciphers back to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "online/password_cipher.h"
#include "online/user_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto user = corvane::ParseUserFile(bytes)) {
    const auto rebuilt = corvane::BuildUserFile(*user);
    if (!rebuilt || corvane::ParseUserFile(*rebuilt) != user) std::abort();
    if (const auto password = corvane::DecipherPassword(user->PwC)) {
      if (corvane::DecipherPassword(corvane::EncipherPassword(*password)) != password) std::abort();
    }
  }
  if (corvane::DecipherPassword(corvane::EncipherPassword(bytes)) != bytes) std::abort();
  return 0;
}
