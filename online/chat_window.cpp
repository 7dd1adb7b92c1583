/*
 * Builds the chat dialog: up to ten message rows, a status line, an entry with a send button, two
 * switches stored in the chat file through the NewsChatWatch, and a passport button. The
 * constructor starts a 15-second tick and the first ReadList; ReadList fills rows_ and Draw
 * renders them. A send first reads the table to take the next message number, then submits the row
 * and reads the list again. A send starts only when gate_.Begin accepts it.
 */
#include "online/chat_window.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLocale>
#include <QMessageBox>
#include <QVBoxLayout>

#include "online/chat_message.h"
#include "online/passport_window.h"
#include "resources/resource_pack.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

// Nick name and city in the settings are converted from Windows-1251 before the field checks.
QString FromCp1251(const std::string& text) { return QString::fromStdString(Cp1251ToUtf8Lossy(text)); }
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

QPixmap Picture(const char* name) {
  const QImage picture = ResourceContainer::BuiltIn()->Picture(name);
  // A missing built-in picture gives an empty pixmap, so its label simply shows nothing.
  return picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
}

QLabel* PictureLabel(const QPixmap& pixmap, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(pixmap);
  return label;
}

// The local time and date as the system writes them; a space would end a word of the row.
std::string LocalPart(const QString& text) {
  QString part = text;
  part.replace(QLatin1Char(' '), QLatin1Char('_'));
  return part.toStdString();
}

}  // namespace

TFormChat::TFormChat(ServiceLink& link, Settings& settings, NewsChatWatch& watch, QWidget* parent)
    : QDialog(parent), link_(link), settings_(settings), watch_(watch), lang_(settings.Language) {
  setObjectName(QStringLiteral("FormChat"));
  setWindowTitle(Tr(WordId::ChatCaption, lang_));
  InitBuiltInResources();
  // Taken once at opening: messages above this keep their new mark for the window's life, even
  // after a send raises LastSeen.
  seenBefore_ = watch_.Chat().LastSeen;
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ChatList"));
  // Room for ten rows of 46 pixels, the height Draw gives each item, plus a small margin.
  list_->setMinimumSize(680, 10 * 46 + 6);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  status_ = new QLabel(this);
  status_->setStyleSheet(QStringLiteral("color: rgb(190, 30, 30);"));
  entry_ = new QLineEdit(this);
  entry_->setMaxLength(80);
  send_ = new QPushButton(Tr(WordId::ChatSend, lang_), this);
  passport_ = new QPushButton(Tr(WordId::PassportCaption, lang_), this);
  close_ = new QPushButton(Tr(WordId::CloseWindow, lang_), this);
  // Enter in the entry sends; it never presses a button of the window.
  for (QPushButton* b : {send_, passport_, close_}) b->setAutoDefault(false);
  bottom_ = new QCheckBox(Tr(WordId::ChatBottom, lang_), this);
  open_ = new QCheckBox(Tr(WordId::ChatOpenOnNew, lang_), this);
  bottom_->setChecked(watch_.Chat().NewestAtBottom);
  open_->setChecked(watch_.Chat().OpenOnNewMessage);

  auto* entryRow = new QHBoxLayout;
  entryRow->addWidget(entry_, 1);
  entryRow->addWidget(send_);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(bottom_);
  boxes->addWidget(open_);
  boxes->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(passport_);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(status_);
  layout->addLayout(entryRow);
  layout->addLayout(boxes);
  layout->addLayout(buttons);

  connect(send_, &QPushButton::clicked, this, &TFormChat::SendClicked);
  connect(entry_, &QLineEdit::returnPressed, this, &TFormChat::SendClicked);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  connect(passport_, &QPushButton::clicked, this, [this] {
    TFormServerInfo passport(settings_, this);
    passport.exec();
    // The passport may have changed the nick name or city, so the entry is checked again, but it
    // stays off while a send runs.
    entry_->setEnabled(PassportAllows() && !gate_.Busy());
  });
  connect(bottom_, &QCheckBox::toggled, this, [this](bool on) {
    watch_.Chat().NewestAtBottom = on;
    watch_.SaveChat();
    Draw();
    // The box stays disabled until the next tick, so the order can be flipped at most once per
    // tick.
    bottom_->setEnabled(false);
  });
  connect(open_, &QCheckBox::toggled, this, [this](bool on) {
    watch_.Chat().OpenOnNewMessage = on;
    watch_.SaveChat();
  });
  connect(&tick_, &QTimer::timeout, this, &TFormChat::Tick);
  tick_.start(15000);
  entry_->setEnabled(PassportAllows());
  ReadList();
}

bool TFormChat::PassportAllows() const {
  return PassportFieldCheck(FromCp1251(settings_.TopTenName), kNickLimit) != 1 &&
         PassportFieldCheck(FromCp1251(settings_.City), kCityLimit) != 1;
}

void TFormChat::Tick() {
  // While a send runs the entry is left as the send set it; the bottom box comes back either way.
  if (!gate_.Busy()) entry_->setEnabled(PassportAllows());
  bottom_->setEnabled(true);
}

void TFormChat::ReadList() {
  // Keeps Waiting true until the answer arrives, whether it succeeds or not.
  reading_ = true;
  link_.Post(ReadRecordsCall(kChatTable), this, [this](std::optional<std::string> answer) {
    reading_ = false;
    auto rows = ReadRecordsAnswer(answer, kChatTable);
    // A failed read keeps the previous rows and list on screen and only shows the no-connect
    // status.
    if (!rows) {
      status_->setText(Tr(WordId::NoConnect, lang_));
      return;
    }
    status_->clear();
    rows_ = std::move(*rows);
    // ChatNewest only rises: with 40 already known, an answer whose first Score is 38 leaves it at
    // 40.
    if (!rows_.empty()) watch_.ChatNewest() = std::max(watch_.ChatNewest(), rows_.front().Score);
    Draw();
  });
}

void TFormChat::Draw() {
  list_->clear();
  std::vector<const TZelRecord*> shown;
  for (const TZelRecord& row : rows_) {
    // Rows with the nick "#" are skipped; the first ten others are kept in table order.
    if (row.Nick != "#" && shown.size() < 10) shown.push_back(&row);
  }
  // With the bottom box on, the same ten rows are reversed, so the first row read is drawn last.
  if (bottom_->isChecked()) std::reverse(shown.begin(), shown.end());
  int k = 0;
  for (const TZelRecord* row : shown) {
    auto* item = new QListWidgetItem(list_);
    auto* box = new QWidget;
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    // The background alternates by position in the shown list, not by message number.
    palette.setColor(QPalette::Window, k++ % 2 ? QColor(225, 235, 250) : QColor(250, 245, 225));
    box->setPalette(palette);
    auto* first = new QHBoxLayout;
    first->setSpacing(4);
    first->addWidget(new QLabel(QString::number(row->Score) + QLatin1Char('.'), box));
    first->addWidget(PictureLabel(CountryFlag(row->Country), box));
    // Any R07 other than "M" shows the woman's face.
    first->addWidget(PictureLabel(Picture(row->R07 == "M" ? "FaceMan16" : "FaceWoman16"), box));
    // With seenBefore_ 12, rows numbered 13 and up get the GNew picture.
    if (row->Score > seenBefore_) first->addWidget(PictureLabel(Picture("GNew"), box));
    // The rows' words are read into UTF-8.
    auto* head = new QLabel(Q(row->City) + QStringLiteral(" : ") + Q(ChatShown(row->R09)) + QLatin1Char(' ') +
                                Q(row->R08) + QStringLiteral(" : ") + Q(row->Nick),
                            box);
    first->addWidget(head, 1);
    // A text of exactly "#*" is shown as an empty line.
    auto* text = new QLabel(Q(ChatShown(row->R10 == "#*" ? std::string() : row->R10)), box);
    text->setObjectName(QStringLiteral("ChatText"));
    text->setStyleSheet(QStringLiteral("color: rgb(0, 0, 139);"));
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(4, 2, 4, 2);
    lines->setSpacing(1);
    lines->addLayout(first);
    lines->addWidget(text);
    item->setSizeHint(QSize(0, 46));
    list_->setItemWidget(item, box);
  }
}

void TFormChat::SendFailed() {
  // The text stays in the entry for another try.
  status_->setText(Tr(WordId::ChatSendFailed, lang_));
  QMessageBox box(QMessageBox::Information, Tr(WordId::Title, lang_), Tr(WordId::ChatSendFailed, lang_),
                  QMessageBox::Ok, this);
  box.exec();
}

void TFormChat::SendClicked() {
  const QString text = entry_->text();
  // Return in the entry also lands here, so an empty text, a disabled entry or a refused gate must
  // make both ways do nothing.
  if (text.isEmpty() || !entry_->isEnabled() || !gate_.Begin({send_, entry_})) return;
  const QDateTime now = QDateTime::currentDateTime();
  // The stamp is the locale's short time and date with spaces made underscores, followed by the
  // window's title word.
  const std::string stamp = ChatStamp(LocalPart(QLocale().toString(now.time(), QLocale::ShortFormat)),
                                      LocalPart(QLocale().toString(now.date(), QLocale::ShortFormat)),
                                      Tr(WordId::Title, lang_).toStdString());
  ChatSender sender{Cp1251ToUtf8Lossy(settings_.TopTenName), settings_.CountryCode, Cp1251ToUtf8Lossy(settings_.City),
                    settings_.Sex};
  const std::string message = text.toStdString();
  // The table is read again just before sending, so the number follows the newest message at that
  // moment: newest 41 gives 42.
  link_.Post(ReadRecordsCall(kChatTable), this, [this, sender, stamp, message](std::optional<std::string> answer) {
    const auto rows = ReadRecordsAnswer(answer, kChatTable);
    if (!rows) {
      // End is called on each outcome of the exchange; here a failed read finishes the send before
      // anything is submitted.
      gate_.End();
      SendFailed();
      return;
    }
    const long long number = NewestChatNumber(*rows) + 1;
    link_.Post(SubmitRecordCall(ChatMessageRow(number, sender, stamp, message)), this,
               [this, number](std::optional<std::string> sent) {
                 gate_.End();
                 // A negative number from the submit answer counts as a failed send.
                 if (NumberAnswer(sent) < 0) {
                   SendFailed();
                   return;
                 }
                 // The entry waits for the next tick.
                 entry_->clear();
                 entry_->setEnabled(false);
                 // The sender's own message counts as seen: ChatNewest and LastSeen take its
                 // number, and the file is saved before the list is read again.
                 watch_.ChatNewest() = number;
                 watch_.Chat().LastSeen = static_cast<int>(number);
                 watch_.SaveChat();
                 ReadList();
               });
  });
}

}  // namespace corvane
