#include "online/news_chat_watch.h"

#include <utility>

#include "online/news_file.h"

namespace corvane {

NewsChatWatch::NewsChatWatch(ServiceLink& link, GamePaths paths, QObject* parent)
    : QObject(parent), link_(link), paths_(std::move(paths)) {}

void NewsChatWatch::CheckNews(std::function<void(bool)> done) {
  // One check at a time; one asked meanwhile runs after it (the addresses may have changed).
  if (newsRunning_) {
    newsAgain_ = done ? std::move(done) : [](bool) {};
    return;
  }
  newsRunning_ = true;
  const int seen = ReadNewsFile(paths_);
  link_.Get(link_.Addresses().news, this, [this, seen, done](std::optional<std::string> document) {
    newsRunning_ = false;
    newsLatest_ = document ? LatestNewsNumber(*document) : 0;
    newsFlagged_ = seen < newsLatest_;
    if (done) done(newsFlagged_);
    if (auto again = std::exchange(newsAgain_, nullptr)) CheckNews(std::move(again));
  });
}

void NewsChatWatch::CheckChat(std::function<void(bool)> done) {
  if (chatRunning_) {
    chatAgain_ = done ? std::move(done) : [](bool) {};
    return;
  }
  chatRunning_ = true;
  chat_ = LoadChatFile(paths_);
  link_.Post(ReadRecordsCall(kChatTable), this, [this, done](std::optional<std::string> answer) {
    chatRunning_ = false;
    const auto rows = ReadRecordsAnswer(answer, kChatTable);
    chatNewest_ = rows && !rows->empty() ? rows->front().Score : 0;
    chatFlagged_ = chat_.LastSeen < chatNewest_;
    if (done) done(chatFlagged_);
    if (auto again = std::exchange(chatAgain_, nullptr)) CheckChat(std::move(again));
  });
}

bool NewsChatWatch::NewsOpened() {
  newsFlagged_ = false;
  // A failed read (0) never forgets which item was opened.
  if (newsLatest_ <= ReadNewsFile(paths_)) return true;
  return WriteNewsFile(paths_, newsLatest_);
}

bool NewsChatWatch::ChatOpened() {
  chatFlagged_ = false;
  // A newer number than the file's only: a failed read (0) never forgets what was seen.
  if (chatNewest_ > chat_.LastSeen) chat_.LastSeen = static_cast<int>(chatNewest_);
  return SaveChat();
}

bool NewsChatWatch::SaveChat() { return SaveChatFile(paths_, chat_); }

}  // namespace corvane
