/*
 * Keeps the chat box of a network table: the input line and send button are child widgets of the
 * window, while the four text rows and their box are drawn by Paint in the seat colours. AddLine
 * fills the rows from the top and then scrolls them, and Send turns a typed line into LineTyped
 * and empties the input. Layout must run before Paint, because both the widgets' places and the
 * drawn box come from the scale it stores. Key presses on the send button feed the hidden switch,
 * and each flip it reports is emitted as SwitchFlipped.
 */
#include "table/chat_strip.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "net/lan_play.h"

namespace corvane {
namespace {

// The box in design pixels; Place scales it to the window for both the widgets and the drawing.
const Rect kMemo{605, 373, 130, 90};
constexpr int kRowLeft = 20;
constexpr int kRowWidth = 85;
constexpr int kMostCut = 12;

}  // namespace

// The width is measured through `width`, so the cut works with any measure, not only a font's.
// Each round drops one more character and tests the rest together with the dots.
QString FitChatRow(const QString& line, int maxWidth, const std::function<int(const QString&)>& width) {
  if (width(line) <= maxWidth) return line;
  QString text = line;
  for (int cut = 0; cut < kMostCut && !text.isEmpty(); ++cut) {
    text.chop(1);
    if (width(text + QStringLiteral("...")) <= maxWidth) break;
  }
  return text + QStringLiteral("...");
}

ChatStrip::ChatStrip(QWidget& window) : QObject(&window) {
  edit_ = new QLineEdit(&window);
  edit_->setObjectName(QStringLiteral("Edit1"));
  // The input's length limit is taken from the chat text size of the network code.
  edit_->setMaxLength(static_cast<int>(lan::kChatTextBytes));
  send_ = new QToolButton(&window);
  send_->setObjectName(QStringLiteral("BitBtn1"));
  send_->setText(QStringLiteral(">"));
  send_->setFocusPolicy(Qt::StrongFocus);
  // The filter lets key presses on the focused send button reach the hidden switch.
  send_->installEventFilter(this);
  connect(edit_, &QLineEdit::returnPressed, this, &ChatStrip::Send);
  connect(send_, &QToolButton::clicked, this, &ChatStrip::Send);
  // The strip starts hidden until a network game shows it.
  SetVisible(false);
}

QColor ChatStrip::SeatColour(int networkSeat) {
  const std::uint32_t rgb = lan::ChatColour(networkSeat);
  // QColor::fromRgb with a QRgb ignores the top byte, so every seat colour is opaque.
  return QColor::fromRgb(static_cast<QRgb>(rgb));
}

void ChatStrip::Layout(const Scale& scale) {
  scale_ = scale;
  // With the box at 605,373 and 130 by 90, the input sits at 611,437 (80 by 20) and the button at
  // 697,425 (35 by 35), both before scaling.
  const Rect edit = Place(scale, Rect{kMemo.left + 6, kMemo.top + kMemo.height - 26, 80, 20});
  const Rect send = Place(scale, Rect{kMemo.left + kMemo.width - 38, kMemo.top + kMemo.height - 38, 35, 35});
  edit_->setGeometry(edit.left, edit.top, edit.width, edit.height);
  send_->setGeometry(send.left, send.top, send.width, send.height);
}

void ChatStrip::SetVisible(bool visible) {
  visible_ = visible;
  edit_->setVisible(visible);
  send_->setVisible(visible);
}

void ChatStrip::SetInputEnabled(bool enabled) {
  edit_->setEnabled(enabled);
  send_->setEnabled(enabled);
}

void ChatStrip::AddLine(int networkSeat, const QString& line) {
  for (Row& row : rows_) {
    if (row.text.isEmpty()) {
      row = Row{line, networkSeat};
      return;
    }
  }
  // All four rows are full here: rows 1 to 3 move up one place, the oldest line in row 0 is lost
  // and the new line goes last.
  for (std::size_t i = 0; i + 1 < rows_.size(); ++i) rows_[i] = rows_[i + 1];
  rows_.back() = Row{line, networkSeat};
}

// Emptying every row makes AddLine start again at the top.
void ChatStrip::Clear() { rows_ = {}; }

void ChatStrip::Send() {
  const QString line = edit_->text();
  // An empty input sends nothing.
  if (line.isEmpty()) return;
  edit_->clear();
  emit LineTyped(line);
}

void ChatStrip::Paint(QPainter& painter, const QString& fontName) const {
  if (!visible_) return;
  const Rect memo = Place(scale_, kMemo);
  painter.save();
  painter.setPen(QColor(90, 70, 40));
  painter.setBrush(QColor(236, 228, 205));
  painter.drawRoundedRect(QRect(memo.left, memo.top, memo.width, memo.height), 6, 6);
  QFont font(fontName);
  // The font follows the card scale but never goes below 9 pixels: at a card scale of 0.5, 11
  // times 0.5 gives 5, so 9 is used.
  font.setPixelSize(std::max(9, static_cast<int>(11 * scale_.card)));
  font.setBold(true);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const int maxWidth = static_cast<int>(kRowWidth * scale_.x);
  for (std::size_t j = 0; j < rows_.size(); ++j) {
    if (rows_[j].text.isEmpty()) continue;
    const QString shown =
        FitChatRow(rows_[j].text, maxWidth, [&](const QString& t) { return metrics.horizontalAdvance(t); });
    painter.setPen(SeatColour(rows_[j].networkSeat));
    // Row j (counted from 0) has its top 14 j + 3 below the box's.
    const int x = memo.left + static_cast<int>(kRowLeft * scale_.x);
    // The last row, j = 3, starts 45 design pixels below the box's top before scaling.
    const int top = memo.top + static_cast<int>((14 * static_cast<int>(j) + 3) * scale_.y);
    // drawText takes a baseline, so adding the ascent puts the text's top on the row's top.
    painter.drawText(x, top + metrics.ascent(), shown);
  }
  painter.restore();
}

bool ChatStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == send_) {
    // Focus entering or leaving resets the switch, so its keys count only while the button keeps
    // the focus.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) switch_.Reset();
    if (event->type() == QEvent::KeyPress) {
      const QString typed = static_cast<QKeyEvent*>(event)->text();
      for (const QChar c : typed) {
        // Only ASCII characters reach the switch; a key press that yields several characters types
        // each in turn.
        if (c.unicode() < 128 && switch_.Type(static_cast<char>(c.unicode()))) emit SwitchFlipped();
      }
    }
  }
  // The event always passes on, so the button still handles its own keys and focus.
  return QObject::eventFilter(watched, event);
}

}  // namespace corvane
