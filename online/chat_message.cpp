/*
 * Builds chat rows. ChatCleaned walks UTF-8 text with Decode and keeps or replaces each code point
 * by Allowed. ChatStamp and ChatMessageRow pass their free text through it, and ChatShown undoes
 * only the underscores for display.
 */
#include "online/chat_message.h"

namespace corvane {
namespace {

bool Allowed(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) return true;
  if (c >= 0x0410 && c <= 0x044F) return true;  // А..я
  if (c == 0x0401 || c == 0x0451) return true;   // Ё, ё
  return std::u32string_view(U"!(),-.@_").find(c) != std::u32string_view::npos;
}

// The length of the UTF-8 sequence at `i` and its code point; 1 and an invalid mark for a
// byte that starts no sequence.
std::size_t Decode(std::string_view s, std::size_t i, char32_t& c) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length: 0x41 is 1, 0xD0 is 2, 0xE2 is 3, 0xF0 is 4; continuation bytes
  // and 0xF8 and above give 0.
  std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  // A truncated or broken sequence consumes only its first byte, which becomes one '_'; the next
  // bytes are tried again as starts.
  if (n == 0 || i + n > s.size()) {
    c = 0xFFFD;
    return 1;
  }
  c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t k = 1; k < n; ++k) {
    const auto next = static_cast<unsigned char>(s[i + k]);
    if ((next & 0xC0) != 0x80) {
      c = 0xFFFD;
      return 1;
    }
    c = (c << 6) | (next & 0x3F);
  }
  return n;
}

}  // namespace

std::string ChatCleaned(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    const std::size_t n = Decode(utf8, i, c);
    if (Allowed(c)) {
      // Kept characters are copied as their original bytes, so Cyrillic letters stay two-byte
      // UTF-8.
      out.append(utf8.substr(i, n));
    } else {
      out += '_';
    }
    i += n;
  }
  return out;
}

std::string ChatShown(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '_') c = ' ';
  }
  return out;
}

std::string ChatStamp(std::string_view time, std::string_view date, std::string_view title) {
  std::string stamp(time);
  stamp += '_';
  stamp += date;
  stamp += '_';
  stamp += ChatCleaned(title);
  return stamp;
}

long long NewestChatNumber(const std::vector<TZelRecord>& rows) { return rows.empty() ? 0 : rows.front().Score; }

RecordSubmission ChatMessageRow(long long number, const ChatSender& sender, std::string_view stamp,
                                std::string_view text) {
  RecordSubmission row;
  row.gid = kChatTable;
  row.nick = sender.nick;
  row.city = sender.city;
  row.country = sender.country;
  row.score = number;
  // Any sex other than 'M' is sent as 'W'.
  row.sex = std::string(1, sender.sex == 'M' ? 'M' : 'W');
  row.r9 = std::string(stamp);
  row.r10 = ChatCleaned(text);
  return row;
}

}  // namespace corvane
