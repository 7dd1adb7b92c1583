/*
 * Helpers and dialogs for setting up a network game. Text helpers check the shape of a typed
 * server address and filter address and port edits. Address helpers gather this machine's IPv4
 * interface addresses, an external address fetched from a web service and the loopback address
 * into at most six entries. TFormWait is a modal waiting dialog whose two timers animate a pair of
 * cards and poll a failure callback once a second; Prepare starts the timers and done stops them.
 * TFormLink is a fixed-size notice of up to three lines, sized to its widest line, whose third
 * line opens its text when clicked.
 */
#include "net/lan_windows.h"

#include <QDesktopServices>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

#include "words/word_qt.h"

namespace corvane {

bool ValidServerAddress(const QString& text) {
  if (text.count(QLatin1Char('.')) != 3 || text.endsWith(QLatin1Char('.'))) return false;
  for (const QString& group : text.split(QLatin1Char('.'))) {
    if (group.isEmpty() || group.size() > 3) return false;
  }
  return true;
}

namespace {

// True when every character is a digit, or a dot where dots are allowed; an empty text counts as
// true.
bool OnlyOf(const QString& text, bool dots) {
  for (const QChar c : text) {
    if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(dots && c == QLatin1Char('.'))) return false;
  }
  return true;
}

}  // namespace

QString EditedServerAddress(const QString& typed, const QString& remembered) {
  // An edit that brings in any other character is dropped and the remembered text comes back; an
  // emptied field is kept.
  return OnlyOf(typed, true) ? typed : remembered;
}

QString EditedServerPort(const QString& typed, const QString& remembered) {
  return OnlyOf(typed, false) ? typed : remembered;
}

// Interface addresses fill up to six places, then the external address and the loopback address
// with its hint follow, and the list is cut back to six. Two interfaces plus an external address
// give four entries, while five interfaces plus an external address leave the loopback out.
std::vector<OwnAddress> OwnAddresses(const QStringList& interfaces, const QString& external, const QString& loopHint) {
  std::vector<OwnAddress> out;
  for (const QString& address : interfaces) {
    if (out.size() < 6) out.push_back({address, QString()});
  }
  if (!external.isEmpty()) out.push_back({external, QString()});
  out.push_back({QStringLiteral("127.0.0.1"), loopHint});
  if (out.size() > 6) out.resize(6);
  return out;
}

QStringList InterfaceAddresses() {
  QStringList out;
  for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
    // Loopback and non-IPv4 addresses are skipped.
    if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) out << address.toString();
  }
  return out;
}

QString FetchExternalAddress(const QString& serviceBase) {
  if (serviceBase.isEmpty()) return {};
  const QUrl url(serviceBase + QStringLiteral("/get_ip.php"));
  if (!url.isValid()) return {};
  // Blocks the caller until the reply finishes or the 3-second transfer timeout ends it; the local
  // loop still handles other events but not user input.
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  request.setTransferTimeout(3000);
  QNetworkReply* reply = manager.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  QString body;
  // Any network error leaves the body empty, so an empty string is returned.
  if (reply->error() == QNetworkReply::NoError) body = QString::fromUtf8(reply->readAll()).trimmed();
  // deleteLater frees the reply once control is back in an event loop.
  reply->deleteLater();
  // Only an address is shown: a page of something else is no answer.
  return body.size() <= 45 ? body : QString();
}

// ---------------------------------------------------------------------------------------------

TFormWait::TFormWait(QWidget* parent) : QDialog(parent) {
  // The layout is built once here; texts, visibility and the timers are set by Prepare.
  setObjectName(QStringLiteral("TFormWait"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  // Room above the lines for the animated picture.
  layout->addSpacing(70);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    lines_[i] = new QLabel(this);
    lines_[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    layout->addWidget(lines_[i]);
  }
  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("OK"));
  cancel_ = new QPushButton(this);
  cancel_->setObjectName(QStringLiteral("Cancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  setMinimumWidth(420);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // Cancelled is emitted before reject closes the dialog.
  connect(cancel_, &QPushButton::clicked, this, [this] {
    emit Cancelled();
    reject();
  });
  // Each 80 ms tick advances the frame and repaints only the top 70-pixel strip where the cards
  // are drawn.
  animation_.setInterval(80);
  connect(&animation_, &QTimer::timeout, this, [this] {
    ++frame_;
    update(QRect(0, 0, width(), 70));
  });
  second_.setInterval(1000);
  connect(&second_, &QTimer::timeout, this, &TFormWait::Tick);
}

// Resets the texts, hides every line after the first, disables OK and restarts the frame and both
// timers, so the same dialog can serve each wait.
void TFormWait::Prepare(bool host, int language) {
  language_ = language;
  setWindowTitle(Tr(WordId::PleaseWait, language));
  lines_[0]->setText(Tr(host ? WordId::WaitForPlayers : WordId::WaitForGame, language));
  lines_[1]->setText(Tr(WordId::SecondConnected, language));
  lines_[2]->setText(Tr(WordId::ThirdConnected, language));
  lines_[3]->setText(Tr(WordId::FourthConnected, language));
  for (std::size_t i = 1; i < lines_.size(); ++i) lines_[i]->hide();
  ok_->setText(Tr(WordId::Ok, language));
  cancel_->setText(Tr(WordId::Cancel, language));
  ok_->setEnabled(false);
  cancel_->setEnabled(true);
  frame_ = 0;
  animation_.start();
  second_.start();
}

void TFormWait::ShowJoiner(int joinerCount) {
  lines_[1]->show();
  // A joinerCount of 0 shows one joined line; 1 or more shows the second as well.
  if (joinerCount >= 1) lines_[2]->show();
  // Once somebody has joined, the host can only start the game.
  ok_->setEnabled(true);
  cancel_->setEnabled(false);
}

void TFormWait::Tick() {
  // failed_ may be unset. While the dialog runs it is asked every second, and once it reports true
  // the first line shows the NoAccessibleGames text.
  if (failed_ && failed_()) lines_[0]->setText(Tr(WordId::NoAccessibleGames, language_));
}

void TFormWait::done(int result) {
  // Accept, reject and closing all end in done, so both timers stop on every way out.
  animation_.stop();
  second_.stop();
  QDialog::done(result);
}

void TFormWait::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // Two cards turning over each other while the window waits.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(width() / 2.0, 36);
  for (int k = 0; k < 2; ++k) {
    // At 9 degrees a frame, a full turn takes 40 frames, or 3.2 seconds at 80 ms a frame.
    const double angle = (frame_ * 9 + k * 180) * M_PI / 180.0;
    // The centres move on an ellipse 40 pixels across each side and 8 high, half a turn apart; the
    // pale card is drawn first, so the red one lies on top where they cross.
    const QPointF at(centre.x() + 40 * std::cos(angle), centre.y() + 8 * std::sin(angle));
    const QRectF card(at.x() - 14, at.y() - 20, 28, 40);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(k == 0 ? QColor(250, 250, 245) : QColor(160, 20, 30));
    p.drawRoundedRect(card, 4, 4);
  }
}

QUrl RouterHelpUrl(const QString& serviceAddress) {
  const QUrl service(serviceAddress);
  if (!service.isValid() || service.host().isEmpty()) return {};
  // A path that starts with a slash replaces the service's whole path and keeps its scheme and
  // host; an invalid or host-less address gives an empty URL.
  return service.resolved(QUrl(QStringLiteral("/help/router.html")));
}

// ---------------------------------------------------------------------------------------------

bool TFormLink::eventFilter(QObject* watched, QEvent* event) {
  // The filter is installed only on the third label. A mouse release there opens its text, with
  // fromUserInput adding a scheme when the text has none, and the event is consumed.
  if (watched == lines_[2] && event->type() == QEvent::MouseButtonRelease) {
    QDesktopServices::openUrl(QUrl::fromUserInput(lines_[2]->text()));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

TFormLink::TFormLink(int language, const QString& line1, const QString& line2, const QString& line3, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TFormLink"));
  setWindowTitle(Tr(WordId::Attention, language));
  QFont font(QStringLiteral("Comic Sans MS"));
  font.setPixelSize(20);
  font.setBold(true);
  constexpr int kLeft = 10;
  const QString texts[3] = {line1, line2, line3};
  int widest = 0;
  int y = 10;
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(texts[i], this);
    label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    QFont f = font;
    if (i == 2) {
      // The third line works as a link: a click opens its text with the system's handler.
      f.setUnderline(true);
      label->setTextFormat(Qt::PlainText);
      label->setCursor(Qt::PointingHandCursor);
      label->installEventFilter(this);
    }
    label->setFont(f);
    lines_[static_cast<std::size_t>(i)] = label;
    // An empty line is hidden and takes no height, so the remaining lines close up.
    if (texts[i].isEmpty()) {
      label->hide();
      continue;
    }
    // Each label is as wide as its text plus 4 pixels, and lines sit 30 pixels apart.
    const int w = QFontMetrics(f).horizontalAdvance(texts[i]);
    label->setGeometry(kLeft, y, w + 4, 28);
    widest = std::max(widest, w);
    y += 30;
  }
  int client = widest + kLeft;
  // Narrow content gets a 400-pixel window; from 350 on, 50 pixels are added. Widest 300 gives 310
  // and so 400, while widest 360 gives 370 and so 420.
  client = client >= 350 ? client + 50 : 400;
  auto* ok = new QPushButton(Tr(WordId::Ok, language), this);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  // The button spans the width less 5 pixels on each side, 8 pixels below the last line. Example:
  // three lines end at y 100, so the button sits at 108 and the window is 146 high.
  ok->setGeometry(5, y + 8, client - 10, 30);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  setFixedSize(client, y + 46);
}

}  // namespace corvane
