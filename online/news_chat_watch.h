// What is new in the maker's news and the shared chat: the checks compare the news and chat
// files with the news document and the newest chat row, and keep the numbers for opening.
// Every exchange runs in the background; a failed one counts as nothing new.
#pragma once

#include <QObject>

#include <functional>

#include "engine/game_paths.h"
#include "online/chat_file.h"
#include "online/service_link.h"

namespace corvane {

class NewsChatWatch : public QObject {
  Q_OBJECT
 public:
  NewsChatWatch(ServiceLink& link, GamePaths paths, QObject* parent = nullptr);

  // done(true) when the news document announces an item newer than the news file's.
  void CheckNews(std::function<void(bool)> done);
  // done(true) when the chat has a message newer than the chat file's.
  void CheckChat(std::function<void(bool)> done);

  bool NewsFlagged() const { return newsFlagged_; }
  bool ChatFlagged() const { return chatFlagged_; }
  // Open news: the latest number goes into the news file and the signal stops; false when the
  // file could not be written.
  bool NewsOpened();
  // Open chat: the newest number goes into the chat file and the signal stops.
  bool ChatOpened();
  void ChatClosed() { chatFlagged_ = false; }

  ChatFile& Chat() { return chat_; }
  long long& ChatNewest() { return chatNewest_; }
  bool SaveChat();
  const GamePaths& Paths() const { return paths_; }
  bool Checking() const { return newsRunning_ || chatRunning_; }

 private:
  ServiceLink& link_;
  GamePaths paths_;
  int newsLatest_ = 0;
  long long chatNewest_ = 0;
  ChatFile chat_;
  bool newsFlagged_ = false, chatFlagged_ = false;
  bool newsRunning_ = false, chatRunning_ = false;
  std::function<void(bool)> newsAgain_, chatAgain_;
};

}  // namespace corvane
