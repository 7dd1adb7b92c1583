#include "engine/codepage.h"

#include <iconv.h>

#include <cerrno>

namespace corvane {
namespace {

std::optional<std::string> Convert(const char* to, const char* from, std::string_view in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(in.size() * 4 + 4, '\0');
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  // Code page 1251 needs at most 3 UTF-8 bytes per character and UTF-8 never grows going back,
  // so one call with this buffer converts everything or fails on bad input.
  size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

std::optional<std::string> Cp1251ToUtf8(std::string_view cp1251) { return Convert("UTF-8", "CP1251", cp1251); }

std::optional<std::string> Utf8ToCp1251(std::string_view utf8) { return Convert("CP1251", "UTF-8", utf8); }

}  // namespace corvane
