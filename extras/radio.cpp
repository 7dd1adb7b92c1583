/*
 * Ties the radio together. ReadSetup decides availability from the radio pack and a station list,
 * which is either fetched from the service and saved or found on disk, and it reads the saved
 * settings once. The control methods then change state_, drive player_ and emit Changed so views
 * refresh, and WriteSetup stores state_ back. ReadSetup should come first, since it fills
 * service_, serverFirst_ and the saved station the other methods use.
 */
#include "extras/radio.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

#include <optional>

#include "resources/resource_names.h"
#include "resources/resource_pack.h"

namespace corvane {
namespace {

QString Name(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

std::optional<QByteArray> ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

// A synchronous GET with a bounded wait, as every exchange with the service is.
std::optional<QByteArray> Fetch(const QUrl& url, int timeoutMs) {
  // The local event loop ends when the reply finishes or when the single-shot timer fires,
  // whichever comes first, so the call waits about timeoutMs at most. The transfer timeout also
  // stops a stalled download.
  QNetworkAccessManager network;
  QNetworkRequest request(url);
  request.setTransferTimeout(timeoutMs);
  QNetworkReply* reply = network.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  std::optional<QByteArray> body;
  // A body counts only when the reply finished without error and with HTTP status 200. A timeout
  // leaves the reply unfinished and gives nullopt.
  if (reply->isFinished() && reply->error() == QNetworkReply::NoError &&
      reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
    body = reply->readAll();
  }
  // The reply is freed here, before the local manager goes out of scope.
  reply->abort();
  delete reply;
  return body;
}

}  // namespace

Radio::Radio(GamePaths paths, QObject* parent) : QObject(parent), paths_(std::move(paths)) {}

QString Radio::ListPath() const {
  // When the list comes from the service, only the downloaded copy is read, even if a list lies
  // beside the program.
  if (serverFirst_) return QString::fromStdString(paths_.InParent(std::string(kStationListCopy)));
  // The list beside the program first, then in the radio folder.
  const QString own = QString::fromStdString(paths_.InGame(std::string(kStationListFile)));
  return QFile::exists(own) ? own : QString::fromStdString(paths_.InParent(std::string(kStationListFile)));
}

void Radio::ReadSetup(bool serverFirst, const QUrl& service, int timeoutMs) {
  serverFirst_ = serverFirst;
  service_ = service;
  available_ = PackPresent(paths_, kPackRadio);
  bool listReady = false;
  if (serverFirst) {
    QUrl url = service;
    url.setPath(Name(kStationListPath));
    // No download is tried without the radio pack.
    const std::optional<QByteArray> list = available_ ? Fetch(url, timeoutMs) : std::nullopt;
    if (list) {
      QSaveFile file(QString::fromStdString(paths_.InParent(std::string(kStationListCopy))));
      // QSaveFile replaces the copy only on commit, so the list counts as ready only when every
      // byte was written and committed. Otherwise the previous copy is left as it was.
      listReady = file.open(QIODevice::WriteOnly) && file.write(*list) == list->size() && file.commit();
    }
  } else {
    listReady = QFile::exists(ListPath());
  }
  available_ = available_ && listReady;
  // The saved station is read once; later checks (a new list source, a downloaded pack) keep
  // the station that plays now.
  if (available_ && !settingsRead_) {
    settingsRead_ = true;
    state_ = RadioSettings();
    if (const auto ini = ReadAll(QString::fromStdString(paths_.InParent(std::string(kRadioSettingsFile))))) {
      state_ = ParseRadioSettings(std::string_view(ini->constData(), static_cast<size_t>(ini->size())));
    }
  }
  // Switching the radio off here changes only the state in memory; ZelRadio.ini sees it only after
  // a later WriteSetup.
  if (!available_) {
    state_.RadioOn = false;
    player_.Stop();
  }
  // Changed is emitted on every call, whether or not anything differs.
  emit Changed();
}

void Radio::WriteSetup() const {
  const std::string text = BuildRadioSettings(state_);
  QSaveFile file(QString::fromStdString(paths_.InParent(std::string(kRadioSettingsFile))));
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(text.data(), static_cast<qint64>(text.size()));
  file.commit();
}

bool Radio::LoadStations(std::vector<Station>& stations) const {
  const std::optional<QByteArray> list = ReadAll(ListPath());
  if (!list) return false;
  stations = ParseStationList(std::string_view(list->constData(), static_cast<size_t>(list->size())));
  return true;
}

QString Radio::StreamAddress() const {
  const QString address = QString::fromLatin1(state_.StreamUrl.data(), static_cast<qsizetype>(state_.StreamUrl.size()));
  // Full addresses pass unchanged. One beginning with "/" takes the service address with its path
  // replaced by that text.
  if (!address.startsWith(QLatin1Char('/'))) return address;
  QUrl url = service_;
  url.setPath(address);
  return url.toString();
}

void Radio::Select(const Station& station) {
  state_.StationName = station.name;
  state_.StationCountry = station.countryName;
  state_.StreamUrl = station.streamUrl;
  // A station without a logo gets the unknown-station picture, which also keeps the four station
  // texts complete for BuildRadioSettings.
  state_.StationLogo = station.logo.empty() ? std::string(kUnknownStationLogo) : station.logo;
  // The old stream stops first, and the new one starts only when the radio is on, so choosing a
  // station while it is off only records it.
  player_.Stop();
  if (state_.RadioOn) player_.Play(StreamAddress(), state_.Volume);
  emit Changed();
}

void Radio::SetCountry(int index) {
  // An index outside the country table is ignored. No Changed is emitted here in either case.
  if (index >= 0 && index < kRadioCountries) state_.CountryIndex = index;
}

void Radio::Toggle() {
  state_.RadioOn = !state_.RadioOn;
  if (state_.RadioOn) {
    player_.Play(StreamAddress(), state_.Volume);
  } else {
    player_.Stop();
  }
  emit Changed();
}

void Radio::StartSaved() {
  // Nothing plays when ReadSetup found the radio unavailable or when it was left off.
  if (available_ && state_.RadioOn) player_.Play(StreamAddress(), state_.Volume);
}

void Radio::VolumeUp() {
  // Moves in steps of 10 within 0..100 and applies the new level to the stream at once; the level
  // reaches the file only through WriteSetup.
  state_.Volume = corvane::VolumeUp(state_.Volume);
  player_.SetVolume(state_.Volume);
  emit Changed();
}

void Radio::VolumeDown() {
  state_.Volume = corvane::VolumeDown(state_.Volume);
  player_.SetVolume(state_.Volume);
  emit Changed();
}

}  // namespace corvane
