// The game's HTTP exchanges with the web services. Every exchange runs on the event loop: the
// caller gets its answer (or the failure) in a callback and the window stays live meanwhile.
// A time-out of a few seconds without traffic (connecting or reading) ends an exchange.
// An https address is reached over TLS.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "online/service_calls.h"

namespace corvane {

struct ServiceAddresses {
  QUrl account, records, statistics, tournament;
  QUrl directory;  // the service directory document
  QUrl avatars;    // folder of the player pictures: folder + nick + ".jpg"
  QUrl news;       // the news document
};

// Our own service on this machine, or at the base address given ("http://host:port").
ServiceAddresses DefaultServiceAddresses(const QString& base = QStringLiteral("http://127.0.0.1:25680"));

class ServiceLink : public QObject {
  Q_OBJECT
 public:
  // The answer in code page 1251, or nothing when the exchange failed.
  using Done = std::function<void(std::optional<std::string>)>;

  explicit ServiceLink(ServiceAddresses addresses, QObject* parent = nullptr);

  const ServiceAddresses& Addresses() const { return addresses_; }
  void SetAddresses(ServiceAddresses addresses) { addresses_ = std::move(addresses); }
  // Milliseconds without any traffic after which an exchange fails.
  void SetTimeout(int ms) { timeoutMs_ = ms; }
  int Timeout() const { return timeoutMs_; }

  // Posts the call's body to its service. `context` going away drops the answer.
  void Post(const ServiceCall& call, QObject* context, Done done);
  // A document by GET (read as it comes).
  void Get(const QUrl& url, QObject* context, Done done);
  // A player's picture to the avatar folder, signed with the nick name and password.
  void UploadPhoto(const QString& nick, const QString& password, const QByteArray& jpeg, QObject* context,
                   std::function<void(bool)> done);
  QUrl AvatarUrl(const QString& nick) const;

  int Running() const { return running_; }

 private:
  void Finish(class QNetworkReply* reply, QPointer<QObject> context, Done done, bool plainCharset);
  QUrl UrlOf(ServiceUrl url) const;

  QNetworkAccessManager manager_;
  ServiceAddresses addresses_;
  int timeoutMs_ = 4000;
  int running_ = 0;
};

// One request at a time for one flow of a window: while it runs, a second click starts
// nothing, the given widgets are disabled and the window shows the wait cursor.
class RequestGate {
 public:
  explicit RequestGate(QWidget* window) : window_(window) {}
  RequestGate(const RequestGate&) = delete;
  RequestGate& operator=(const RequestGate&) = delete;
  ~RequestGate();

  bool Busy() const { return busy_; }
  // False (and nothing changes) while a request runs.
  bool Begin(std::initializer_list<QWidget*> disable = {});
  void End();

 private:
  QPointer<QWidget> window_;
  std::vector<QPointer<QWidget>> disabled_;
  bool busy_ = false;
};

}  // namespace corvane
