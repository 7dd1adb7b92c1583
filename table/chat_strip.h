// The chat box of a network game's table (ImageMemo): four coloured rows of received and sent
// lines, the input line Edit1 of 15 characters and the send button BitBtn1, which also carries
// the hidden switch.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <array>

#include "table/hidden_switch.h"
#include "table/table_layout.h"

class QLineEdit;
class QPainter;
class QToolButton;
class QWidget;

namespace corvane {

// A row as shown: losing characters from its end, one at a time, until it fits `maxWidth`
// or twelve have gone; a shortened row ends with "...".
QString FitChatRow(const QString& line, int maxWidth, const std::function<int(const QString&)>& width);

class ChatStrip : public QObject {
  Q_OBJECT
 public:
  explicit ChatStrip(QWidget& window);

  struct Row {
    QString text;
    int networkSeat = 0;
  };

  void Layout(const Scale& scale);
  // Shown in network games only; the input works while the connection is up.
  void SetVisible(bool visible);
  void SetInputEnabled(bool enabled);
  // A new line takes the first empty row; when all four are full the rows move up.
  void AddLine(int networkSeat, const QString& line);
  void Clear();
  const std::array<Row, 4>& Rows() const { return rows_; }
  bool Visible() const { return visible_; }
  void Paint(QPainter& painter, const QString& fontName) const;

  QLineEdit* Edit1() const { return edit_; }
  QToolButton* BitBtn1() const { return send_; }
  static QColor SeatColour(int networkSeat);

 signals:
  // Enter or the send button with a non-empty input; the input is cleared.
  void LineTyped(const QString& line);
  // The hidden switch flipped.
  void SwitchFlipped();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Send();

  QLineEdit* edit_;
  QToolButton* send_;
  std::array<Row, 4> rows_{};
  Scale scale_;
  bool visible_ = false;
  HiddenSwitch switch_;
};

}  // namespace corvane
