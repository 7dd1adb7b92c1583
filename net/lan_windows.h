// The connection windows of network play: the waiting window, the notice window, and the
// checks and address lists of the welcome dialog's network fields.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace corvane {

// The host's address as typed by a joiner: exactly three ".", not ending with ".", every group
// between them one to three characters. (The field takes digits and "." only.)
bool ValidServerAddress(const QString& text);
// Typing in the address field: what it holds afterwards.
QString EditedServerAddress(const QString& typed, const QString& remembered);
// Typing in the port field: what it holds afterwards.
QString EditedServerPort(const QString& typed, const QString& remembered);

struct OwnAddress {
  QString address;
  QString hint;  // "Loop" for the loopback address
  bool operator==(const OwnAddress&) const = default;
};
// "To receive the IP-addresses": the interfaces' IPv4 addresses (at most six), the address the
// web service sees (when there is one), then the loopback address; the first six are shown.
std::vector<OwnAddress> OwnAddresses(const QStringList& interfaces, const QString& external, const QString& loopHint);
// The machine's IPv4 interface addresses, loopback left out.
QStringList InterfaceAddresses();
// The body of "/get_ip.php" of the web service at `serviceBase` ("http://host:port"), trimmed;
// empty when no service is configured or it does not answer within a few seconds.
QString FetchExternalAddress(const QString& serviceBase);

// The router help page of the web service whose address `serviceAddress` is (any of its URLs);
// empty when no service is configured.
QUrl RouterHelpUrl(const QString& serviceAddress);

// TFormWait: shown while the host waits for players or a joiner for its seat.
class TFormWait : public QDialog {
  Q_OBJECT
 public:
  explicit TFormWait(QWidget* parent = nullptr);

  // The first line and the buttons for a host or a joiner; the other lines hidden.
  void Prepare(bool host, int language);
  // The host seated player joinerCount + 2: its line shows, OK on, Cancel off.
  void ShowJoiner(int joinerCount);
  // Read at every one-second tick: while it says true, the first line reads that no game is there.
  void SetFailedProbe(std::function<bool()> failed) { failed_ = std::move(failed); }

  QLabel* Line(int i) const { return lines_[static_cast<std::size_t>(i - 1)]; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  bool Animating() const { return animation_.isActive(); }

 signals:
  void Cancelled();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void done(int result) override;

 private:
  void Tick();

  int language_ = 0;
  std::array<QLabel*, 4> lines_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QTimer animation_;
  QTimer second_;
  int frame_ = 0;
  std::function<bool()> failed_;
};

// TFormLink: the notice window of three lines; an empty line is hidden, the third is a link.
class TFormLink : public QDialog {
  Q_OBJECT
 public:
  TFormLink(int language, const QString& line1, const QString& line2, const QString& line3, QWidget* parent = nullptr);
  QLabel* Line(int i) const { return lines_[static_cast<std::size_t>(i - 1)]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QLabel*, 3> lines_{};
};

}  // namespace corvane
