// Chat messages as rows of the records table 100: what the sender cleans and stamps before
// sending, and how a row reads back in the chat window. Plain C++.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "online/service_calls.h"

namespace corvane {

// UTF-8 text with every character outside the allowed set (Latin and Cyrillic letters, digits,
// "!", "(", ")", ",", "-", ".", "@", "_") replaced by "_": the row's words hold no spaces.
std::string ChatCleaned(std::string_view utf8);

// How a stamp or text is shown: every "_" as a space.
std::string ChatShown(std::string_view text);

// time "_" date "_" title; the title is cleaned, the time and date go as they are given.
std::string ChatStamp(std::string_view time, std::string_view date, std::string_view title);

// The newest message number: the Score of the first row, 0 without rows.
long long NewestChatNumber(const std::vector<TZelRecord>& rows);

struct ChatSender {
  std::string nick, country, city;  // UTF-8
  char sex = 'M';
};

// The row that sends `text` as message `number`.
RecordSubmission ChatMessageRow(long long number, const ChatSender& sender, std::string_view stamp,
                                std::string_view text);

}  // namespace corvane
