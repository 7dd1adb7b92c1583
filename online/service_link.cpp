/*
 * Runs the game's HTTP exchanges on one QNetworkAccessManager whose cookie jar keeps cookies
 * across exchanges. Post, Get and UploadPhoto each build a request with the shared headers and
 * time-out and hand the reply to Finish. Finish counts the reply as running and later passes the
 * body, or nothing on an error, to the caller's callback. RequestGate stands apart: it holds one
 * flow of a window to a single request by disabling widgets between Begin and End.
 */
#include "online/service_link.h"

#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QWidget>

namespace corvane {
namespace {

QNetworkRequest MakeRequest(const QUrl& url, int timeoutMs) {
  QNetworkRequest request(url);
  request.setRawHeader("Accept", "text/html, */*");
  request.setRawHeader("User-Agent", "ZelSpecAccess");
  // When no data moves for this many milliseconds the reply is aborted, and Finish then sees it as
  // an error.
  request.setTransferTimeout(timeoutMs);
  return request;
}

}  // namespace

ServiceAddresses DefaultServiceAddresses(const QString& base) {
  ServiceAddresses a;
  a.account = QUrl(base + QStringLiteral("/service/account"));
  a.records = QUrl(base + QStringLiteral("/service/records"));
  a.statistics = QUrl(base + QStringLiteral("/service/statistics"));
  a.tournament = QUrl(base + QStringLiteral("/service/tournament"));
  a.directory = QUrl(base + QStringLiteral("/paths.txt"));
  a.avatars = QUrl(base + QStringLiteral("/avatars/"));
  a.news = QUrl(base + QStringLiteral("/news.txt"));
  return a;
}

ServiceLink::ServiceLink(ServiceAddresses addresses, QObject* parent)
    : QObject(parent), addresses_(std::move(addresses)) {
  // The jar is a child of the manager and is deleted with it.
  manager_.setCookieJar(new QNetworkCookieJar(&manager_));
}

QUrl ServiceLink::UrlOf(ServiceUrl url) const {
  switch (url) {
    case ServiceUrl::Account: return addresses_.account;
    case ServiceUrl::Records: return addresses_.records;
    case ServiceUrl::Statistics: return addresses_.statistics;
    case ServiceUrl::Tournament: return addresses_.tournament;
  }
  // Reached only for a value outside the enumeration; the account address is the fallback.
  return addresses_.account;
}

QUrl ServiceLink::AvatarUrl(const QString& nick) const {
  QUrl url = addresses_.avatars;
  // The nick is appended to the folder path as given: "/avatars/" and "Ann" give
  // "/avatars/Ann.jpg".
  url.setPath(url.path() + nick + QStringLiteral(".jpg"));
  return url;
}

void ServiceLink::Post(const ServiceCall& call, QObject* context, Done done) {
  QNetworkRequest request = MakeRequest(UrlOf(call.url), timeoutMs_);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
  QNetworkReply* reply = manager_.post(request, QByteArray(call.body.data(), static_cast<qsizetype>(call.body.size())));
  Finish(reply, context, std::move(done), true);
}

void ServiceLink::Get(const QUrl& url, QObject* context, Done done) {
  Finish(manager_.get(MakeRequest(url, timeoutMs_)), context, std::move(done), false);
}

void ServiceLink::UploadPhoto(const QString& nick, const QString& password, const QByteArray& jpeg, QObject* context,
                              std::function<void(bool)> done) {
  QNetworkRequest request = MakeRequest(AvatarUrl(nick), timeoutMs_);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("image/jpeg"));
  // Basic authorization: "nick:password" is encoded as UTF-8, then as Base64.
  const QByteArray credentials = (nick + QLatin1Char(':') + password).toUtf8().toBase64();
  request.setRawHeader("Authorization", "Basic " + credentials);
  // The upload reports only success or failure; the answer text is dropped.
  Finish(
      manager_.put(request, jpeg), context,
      [done = std::move(done)](std::optional<std::string> answer) { done(answer.has_value()); }, false);
}

void ServiceLink::Finish(QNetworkReply* reply, QPointer<QObject> context, Done done, bool plainCharset) {
  ++running_;
  // In every branch the reply is deleted later and running_ drops before the context check, so
  // Running counts only unfinished replies.
  connect(reply, &QNetworkReply::finished, this, [this, reply, context, done = std::move(done), plainCharset] {
    --running_;
    reply->deleteLater();
    // When the context is gone, done is not called at all, not even with nothing.
    if (!context) return;
    if (reply->error() != QNetworkReply::NoError) {
      done(std::nullopt);
      return;
    }
    const QByteArray body = reply->readAll();
    std::string text(body.constData(), static_cast<std::size_t>(body.size()));
    // The answers are code page 1251 unless their content type names UTF-8.
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
    // Only posts are converted; a GET hands on the bytes as they came.
    if (plainCharset && type.contains(QStringLiteral("charset=utf-8"))) text = Utf8ToCp1251Lossy(text);
    done(std::move(text));
  });
}

RequestGate::~RequestGate() { End(); }

bool RequestGate::Begin(std::initializer_list<QWidget*> disable) {
  // A second Begin while busy changes nothing, so the widget list of the first caller stays
  // intact.
  if (busy_) return false;
  busy_ = true;
  for (QWidget* w : disable) {
    // Widgets that are already disabled are not recorded, so End re-enables only what Begin
    // disabled.
    if (w && w->isEnabled()) {
      w->setEnabled(false);
      disabled_.emplace_back(w);
    }
  }
  if (window_) window_->setCursor(Qt::WaitCursor);
  return true;
}

void RequestGate::End() {
  if (!busy_) return;
  busy_ = false;
  // QPointer skips widgets destroyed in the meantime.
  for (const QPointer<QWidget>& w : disabled_) {
    if (w) w->setEnabled(true);
  }
  disabled_.clear();
  if (window_) window_->unsetCursor();
}

}  // namespace corvane
