// The signed-in player: the identity read from the account service, the account state and the
// user file. Sign-in, registration and sign-out run on the event loop and report when done;
// the user file is written or deleted only when asked and never touched by a failure.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_paths.h"
#include "engine/game_series.h"
#include "online/service_calls.h"
#include "online/service_link.h"

namespace corvane {

class OnlineAccount : public QObject {
  Q_OBJECT
 public:
  OnlineAccount(ServiceLink& link, GamePaths paths, QObject* parent = nullptr);

  ServiceLink& Link() { return link_; }
  AccountState State() const { return state_; }
  void SetState(AccountState state);
  bool SignedIn() const { return state_ != AccountState::SignedOut; }
  const TZelUser& User() const { return user_; }
  TZelUser& EditUser() { return user_; }
  const TZelGame& Game() const { return game_; }
  TZelGame& EditGame() { return game_; }
  long long MemberCount() const { return memberCount_; }
  const TZelTop10& RatingLeader() const { return leader_; }
  const TInfo14& LeaderInfo() const { return leaderInfo_; }
  // A user file was found at start or saved in this run (and not deleted since).
  bool UserFileKept() const { return userFileKept_; }
  // A rated series runs: the account's fields are locked.
  bool RatedRunning() const { return ratedRunning_; }
  void SetRatedRunning(bool running);
  // A sign-in, registration or the reads after one are under way.
  bool Busy() const { return busy_; }

  // Start-up: the stored account signs in silently; done(true) when it did.
  void SignInAtStart(std::function<void(bool)> done = {});
  // The window's sign-in; done(false) is "Login failed!" (nothing changed but the unknown
  // standing and member count). On success the standing, place, member count, profile and
  // the rating leader's profile are read before done(true).
  void SignIn(const std::string& nick, const std::string& pw, std::function<void(bool)> done);
  // Registration with the identity given: 0 created (then signed in, state 3 when rated),
  // 1 nick taken, 2 failed. Sets DateR to today, R01..R03 "xxx" and R04..R06 0 first.
  void Register(const TZelUser& user, bool rated, std::function<void(int)> done);
  void SignOut();

  // The user file: nick and enciphered password. False when it could not be written or removed.
  bool SaveUserFile();
  bool DeleteUserFile();

  // The rating top ten last read; its first player is the club's President.
  const std::vector<TZelTop10>& TopList() const { return top_; }
  // Pictures: slot 1 the player's photo, slot 2 the President's; null when a download failed.
  const QImage& Photo(int slot) const { return photos_[slot == 2 ? 1 : 0]; }

  // ReadGame, then the place of the rating read; done(false) when ReadGame failed (the standing
  // then keeps its previous values).
  void ReadStanding(std::function<void(bool)> done);
  // ReadTopList into the top ten and the President; done(false) when it failed.
  void ReadTopList(std::function<void(bool)> done);
  // ReadInfo of the President and LoadAvatar of his picture into slot 2.
  void ReadLeaderProfile(std::function<void()> done);
  // LoadAvatar of the player (slot 1) or the President (slot 2).
  void LoadAvatar(int slot, std::function<void()> done = {});
  // SaveInfo of the cleaned texts, then ReadInfo back into the identity; done(false) when the
  // save failed.
  void SaveInfo(const TInfo14& info, std::function<void(bool)> done);
  // The upload of the player's photo, then LoadAvatar into slot 1; done(false) when the upload failed.
  void UploadPhoto(const QByteArray& jpeg, std::function<void(bool)> done);

  // The fields shown while signed out.
  static TZelUser SignedOutDefaults();

 signals:
  void Changed();

 private:
  void ReadAfterSignIn(std::function<void()> done);

  ServiceLink& link_;
  GamePaths paths_;
  AccountState state_ = AccountState::SignedOut;
  TZelUser user_ = SignedOutDefaults();
  TZelGame game_;
  long long memberCount_ = -1;
  TZelTop10 leader_;
  TInfo14 leaderInfo_;
  std::vector<TZelTop10> top_;
  QImage photos_[2];
  bool userFileKept_ = false;
  bool ratedRunning_ = false;
  bool busy_ = false;
};

}  // namespace corvane
