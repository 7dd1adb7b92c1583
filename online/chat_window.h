// "Zel Games Chat": the last ten messages of the shared chat and the entry of a new one. The
// list is read and a message sent in the background; after a message the entry waits for the
// window's 15-second tick.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <vector>

#include "online/news_chat_watch.h"
#include "online/service_link.h"
#include "settings/settings.h"

namespace corvane {

class TFormChat : public QDialog {
  Q_OBJECT
 public:
  TFormChat(ServiceLink& link, Settings& settings, NewsChatWatch& watch, QWidget* parent = nullptr);

  QListWidget* Messages() const { return list_; }
  QLineEdit* Entry() const { return entry_; }
  QPushButton* SendButton() const { return send_; }
  QCheckBox* BottomBox() const { return bottom_; }
  QCheckBox* OpenBox() const { return open_; }
  QLabel* Status() const { return status_; }
  bool Waiting() const { return gate_.Busy() || reading_; }
  // The 15-second tick: the entry and the "Last message at the bottom" box come back.
  void Tick();
  // The passport allows writing: nick name and city check 2 or 3.
  bool PassportAllows() const;

 private:
  void ReadList();
  void Draw();
  void SendClicked();
  void SendFailed();

  ServiceLink& link_;
  Settings& settings_;
  NewsChatWatch& watch_;
  int lang_;
  RequestGate gate_{this};
  bool reading_ = false;
  long long seenBefore_ = 0;  // messages above this number carry the "new" mark
  std::vector<TZelRecord> rows_;
  QListWidget* list_;
  QLabel* status_;
  QLineEdit* entry_;
  QPushButton *send_, *passport_, *close_;
  QCheckBox *bottom_, *open_;
  QTimer tick_;
};

}  // namespace corvane
