/*
 * Opens a network game by building a host or joiner link, relaying its signals through the lobby's
 * own, and running the waiting window modally until seats fill or the player gives up. Open keeps
 * the link only when the window closes accepted and the link reached phase 1; otherwise Close
 * disconnects the link, closes it and deletes it later.
 */
#include "net/lan_lobby.h"

#include "net/lan_text.h"

namespace corvane {

LanLobby::LanLobby(GameSession& session, QWidget* window, QHostAddress listenAddress)
    : QObject(window), session_(session), listenAddress_(std::move(listenAddress)), wait_(new TFormWait(window)) {}

LanLobby::~LanLobby() { Close(); }

bool LanLobby::Open(const LanChoice& choice, const std::string& wireName, int language) {
  // Any earlier link goes first, so one lobby never holds two.
  Close();
  wait_->Prepare(choice.host, language);
  wait_->SetFailedProbe({});
  if (choice.host) {
    auto host = std::make_unique<LanHost>(session_, lan::NameField(wireName));
    connect(host.get(), &LanHost::JoinerSeated, wait_, &TFormWait::ShowJoiner);
    // The lobby's goOn is read at call time, so one set after Open still answers; the padded wire
    // name reaches it as trimmed UTF-8.
    host->goOn = [this](int networkSeat, const std::string& name) {
      return goOn && goOn(networkSeat, QString::fromStdString(lan::WireTextToUtf8(name)).trimmed());
    };
    // A port that cannot be opened leaves the host waiting for nobody, as a busy port would.
    host->Open(listenAddress_, choice.port);
    link_ = std::move(host);
  } else {
    auto joiner = std::make_unique<LanJoiner>(session_, lan::NameField(wireName));
    LanJoiner* raw = joiner.get();
    connect(raw, &LanJoiner::SeatTaken, wait_, &QDialog::accept);
    wait_->SetFailedProbe([raw] { return raw->ConnectionFailed(); });
    link_ = std::move(joiner);
    raw->Join(QHostAddress(choice.address), choice.port);
  }
  if (submit) link_->SetSubmit(submit);
  connect(link_.get(), &LanLink::ChatArrived, this, &LanLobby::ChatArrived);
  connect(link_.get(), &LanLink::Interrupted, this, &LanLobby::Interrupted);
  connect(link_.get(), &LanLink::Disconnected, this, &LanLobby::Disconnected);
  connect(link_.get(), &LanLink::SeatNamesChanged, this, &LanLobby::SeatNamesChanged);
  // The link must still exist and have reached phase 1; an accepted window alone is not enough.
  const bool accepted = wait_->exec() == QDialog::Accepted && link_ && link_->Net().phase >= 1;
  if (!accepted) Close();
  return accepted;
}

void LanLobby::GameStarted() {
  if (auto* host = dynamic_cast<LanHost*>(link_.get())) host->GameStarted();
  if (auto* joiner = dynamic_cast<LanJoiner*>(link_.get())) joiner->GameStarted();
}

void LanLobby::Close() {
  if (!link_) return;
  // Cutting the lobby's connections first keeps the link's closing signals from reaching the
  // lobby.
  link_->disconnect(this);
  link_->Close();
  // A link may be closing from inside one of its own signals: it goes once that is over.
  link_.release()->deleteLater();
}

}  // namespace corvane
