/*
 * Holds the player's account state, identity, standing, the rating top list and two pictures, and
 * keeps them up to date through requests sent with ServiceLink, whose answers arrive in callbacks.
 * Sign-in at start, the window's sign-in and registration each set busy_, read the identity and
 * then run ReadAfterSignIn, a fixed chain of reads. Only the last callback of that chain clears
 * busy_, emits Changed and calls done. Later reads (standing, top list, profiles, pictures) update
 * single parts and signal through Changed or their own callbacks. The user file is written or
 * removed only by SaveUserFile and DeleteUserFile.
 */
#include "online/online_account.h"

#include <QDate>

#include "online/password_cipher.h"
#include "online/user_file.h"

namespace corvane {

OnlineAccount::OnlineAccount(ServiceLink& link, GamePaths paths, QObject* parent)
    : QObject(parent), link_(link), paths_(std::move(paths)) {}

// Also the starting value of user_, so the fields are filled before any sign-in.
TZelUser OnlineAccount::SignedOutDefaults() {
  TZelUser u;
  u.Country2 = "1-001";
  u.Country1 = "Russia";
  u.Sex = 'M';
  u.DateR = std::string(kUnknownDate);
  return u;
}

// Each setter emits Changed, so observers redraw after every state change.
void OnlineAccount::SetState(AccountState state) {
  state_ = state;
  emit Changed();
}

void OnlineAccount::SetRatedRunning(bool running) {
  ratedRunning_ = running;
  emit Changed();
}

// The state is reset first, so a failed silent sign-in always ends signed out. A missing user
// file, a password SignInPassword cannot give back, or a sign-in already under way all end with
// done(false) and no request.
void OnlineAccount::SignInAtStart(std::function<void(bool)> done) {
  state_ = AccountState::SignedOut;
  const auto file = ReadUserFile(paths_);
  if (!file) {
    if (done) done(false);
    return;
  }
  // Set as soon as the file is read, before the sign-in succeeds.
  userFileKept_ = true;
  const auto pw = SignInPassword(file->PwC);
  if (!pw || busy_) {
    if (done) done(false);
    return;
  }
  const std::string nick = Cp1251ToUtf8Lossy(file->Nick);
  busy_ = true;
  // nick and the password are copied into the callback, which runs after this function's locals
  // are gone.
  link_.Post(ReadUserCall(nick, *pw), this, [this, nick, pw = *pw, done](std::optional<std::string> answer) {
    // The answer is read into a copy, so a refused answer leaves user_ as it was.
    TZelUser read = user_;
    if (ReadUserAnswer(answer, read)) {
      user_ = read;
      user_.Nick = nick;
      user_.Pw = pw;
      state_ = AccountState::SignedIn;
    }
    user_.PwC = EncipherPassword(pw);
    // state_ was reset at the start, so it is SignedIn only when ReadUserAnswer accepted the
    // answer.
    const bool ok = state_ == AccountState::SignedIn;
    if (!ok) {
      busy_ = false;
      emit Changed();
      if (done) done(false);
      return;
    }
    // busy_ stays true through the follow-up reads and is cleared only in their final callback.
    ReadAfterSignIn([this, done] {
      busy_ = false;
      emit Changed();
      if (done) done(true);
    });
  });
}

// While busy_ is set, this returns at once and done is never called. On a refused answer, only the
// member count (back to the unknown value -1) and the standing are cleared; the identity and state
// stay.
void OnlineAccount::SignIn(const std::string& nick, const std::string& pw, std::function<void(bool)> done) {
  if (busy_) return;
  busy_ = true;
  link_.Post(ReadUserCall(nick, pw), this, [this, nick, pw, done](std::optional<std::string> answer) {
    TZelUser read = user_;
    if (!ReadUserAnswer(answer, read)) {
      memberCount_ = -1;
      game_ = TZelGame{};
      busy_ = false;
      emit Changed();
      done(false);
      return;
    }
    user_ = read;
    user_.Nick = nick;
    user_.Pw = pw;
    user_.PwC = EncipherPassword(pw);
    state_ = AccountState::SignedIn;
    ReadAfterSignIn([this, done] {
      busy_ = false;
      emit Changed();
      done(true);
    });
  });
}

// Each request is posted from the previous one's callback, so the reads run strictly in order. A
// failed read stores what its parser gives and the chain goes on. A failed or empty top list ends
// the chain early, keeping the previous top list and leader.
void OnlineAccount::ReadAfterSignIn(std::function<void()> done) {
  // ReadGame, the place of its rating, the member count, the profile, then the rating leader's.
  link_.Post(ReadGameCall(user_.Nick, user_.Pw), this, [this, done](std::optional<std::string> answer) {
    ReadGameAnswer(answer, game_);
    // The place is asked for the rating in game_ after ReadGameAnswer, whether or not that read
    // succeeded.
    link_.Post(ReadPlaceForRatingCall(game_.Rating), this, [this, done](std::optional<std::string> place) {
      game_.Place = NumberAnswer(place);
      link_.Post(ReadMemberCountCall(), this, [this, done](std::optional<std::string> count) {
        memberCount_ = NumberAnswer(count);
        link_.Post(ReadInfoCall(user_.Nick), this, [this, done](std::optional<std::string> info) {
          if (auto read = ReadInfoAnswer(info)) user_.Info = *read;
          link_.Post(ReadTopListCall(), this, [this, done](std::optional<std::string> top) {
            const auto rows = ReadTopListAnswer(top);
            if (!rows || rows->empty()) {
              done();
              return;
            }
            top_ = *rows;
            leader_ = rows->front();
            link_.Post(ReadInfoCall(leader_.Nick), this, [this, done](std::optional<std::string> leaderInfo) {
              if (auto read = ReadInfoAnswer(leaderInfo)) leaderInfo_ = *read;
              done();
            });
          });
        });
      });
    });
  });
}

// Returns without calling done while busy_ is set. user_ is overwritten with the given identity
// before the request, so a refused registration keeps it, with DateR put back to unknown.
void OnlineAccount::Register(const TZelUser& user, bool rated, std::function<void(int)> done) {
  if (busy_) return;
  busy_ = true;
  user_ = user;
  // The date is written as day.month.year, with two-digit day and month and a four-digit year.
  user_.DateR = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
  user_.R01 = user_.R02 = user_.R03 = "xxx";
  user_.R04 = user_.R05 = user_.R06 = 0;
  user_.PwC = EncipherPassword(user_.Pw);
  link_.Post(RegisterUserCall(user_), this, [this, rated, done](std::optional<std::string> answer) {
    const int code = RegisterUserResult(answer);
    if (code != 0) {
      state_ = AccountState::SignedOut;
      user_.DateR = std::string(kUnknownDate);
      busy_ = false;
      emit Changed();
      done(code);
      return;
    }
    // The state is set before the identity is read back. A failed read back keeps the fields just
    // registered.
    state_ = rated ? AccountState::RatedSeries : AccountState::SignedIn;
    link_.Post(ReadUserCall(user_.Nick, user_.Pw), this, [this, done](std::optional<std::string> read) {
      TZelUser back = user_;
      if (ReadUserAnswer(read, back)) user_ = back;
      ReadAfterSignIn([this, done] {
        busy_ = false;
        emit Changed();
        done(0);
      });
    });
  });
}

// Works on a copy of the standing, so a failed ReadGame leaves game_ unchanged. The place is
// replaced only when NumberAnswer gives 0 or more, so a failed place read keeps the old place.
void OnlineAccount::ReadStanding(std::function<void(bool)> done) {
  link_.Post(ReadGameCall(user_.Nick, user_.Pw), this, [this, done](std::optional<std::string> answer) {
    TZelGame read = game_;
    if (!answer || !ReadGameAnswer(answer, read)) {
      done(false);
      return;
    }
    game_ = read;
    link_.Post(ReadPlaceForRatingCall(game_.Rating), this, [this, done](std::optional<std::string> place) {
      if (const long long p = NumberAnswer(place); p >= 0) game_.Place = p;
      emit Changed();
      done(true);
    });
  });
}

// An empty list still replaces top_, but leader_ then keeps the previous leader.
void OnlineAccount::ReadTopList(std::function<void(bool)> done) {
  link_.Post(ReadTopListCall(), this, [this, done](std::optional<std::string> answer) {
    auto rows = ReadTopListAnswer(answer);
    if (!rows) {
      done(false);
      return;
    }
    top_ = std::move(*rows);
    if (!top_.empty()) leader_ = top_.front();
    done(true);
  });
}

// Without a leader nick, done runs at once and no picture is loaded.
void OnlineAccount::ReadLeaderProfile(std::function<void()> done) {
  if (leader_.Nick.empty()) {
    if (done) done();
    return;
  }
  link_.Post(ReadInfoCall(leader_.Nick), this, [this, done](std::optional<std::string> answer) {
    if (auto read = ReadInfoAnswer(answer)) leaderInfo_ = *read;
    LoadAvatar(2, done);
  });
}

// Slot 2 means the leader and any other slot the player; k maps them to index 1 and 0. An empty
// nick clears the picture without a request. A failed download or bytes that do not decode leave a
// null image.
void OnlineAccount::LoadAvatar(int slot, std::function<void()> done) {
  const std::string& nick = slot == 2 ? leader_.Nick : user_.Nick;
  const int k = slot == 2 ? 1 : 0;
  if (nick.empty()) {
    photos_[k] = QImage();
    if (done) done();
    return;
  }
  link_.Get(link_.AvatarUrl(QString::fromStdString(nick)), this, [this, k, done](std::optional<std::string> jpeg) {
    photos_[k] = jpeg ? QImage::fromData(QByteArray(jpeg->data(), static_cast<qsizetype>(jpeg->size())), "JPG")
                      : QImage();
    emit Changed();
    if (done) done();
  });
}

// The texts are cleaned before sending. A failed read back still reports true and keeps the
// previous profile in user_.
void OnlineAccount::SaveInfo(const TInfo14& info, std::function<void(bool)> done) {
  const TInfo14 cleaned = CleanedProfile(info);
  link_.Post(SaveInfoCall(user_.Nick, cleaned), this, [this, done](std::optional<std::string> answer) {
    if (!MarkerOkAnswer(answer)) {
      done(false);
      return;
    }
    link_.Post(ReadInfoCall(user_.Nick), this, [this, done](std::optional<std::string> read) {
      if (auto back = ReadInfoAnswer(read)) user_.Info = *back;
      emit Changed();
      done(true);
    });
  });
}

// After the upload, the picture is downloaded again, so slot 1 shows the service's copy.
void OnlineAccount::UploadPhoto(const QByteArray& jpeg, std::function<void(bool)> done) {
  link_.UploadPhoto(QString::fromStdString(user_.Nick), QString::fromStdString(user_.Pw), jpeg, this,
                    [this, done](bool uploaded) {
                      if (!uploaded) {
                        done(false);
                        return;
                      }
                      LoadAvatar(1, [done] { done(true); });
                    });
}

// Only the state, R04..R06 and the player's picture are reset. The nick, the standing, the top
// list, the leader's picture and the user file stay.
void OnlineAccount::SignOut() {
  state_ = AccountState::SignedOut;
  user_.R04 = user_.R05 = user_.R06 = 0;
  photos_[0] = QImage();
  emit Changed();
}

// The nick is converted to CP1251 with lossy conversion. On a write failure, userFileKept_ keeps
// its value and Changed is not emitted.
bool OnlineAccount::SaveUserFile() {
  UserFile file{Utf8ToCp1251Lossy(user_.Nick), EncipherPassword(user_.Pw)};
  if (!WriteUserFile(paths_, file)) return false;
  userFileKept_ = true;
  emit Changed();
  return true;
}

// The corvane:: qualifier reaches the free function, which this member's name would otherwise
// hide.
bool OnlineAccount::DeleteUserFile() {
  if (!corvane::DeleteUserFile(paths_)) return false;
  userFileKept_ = false;
  emit Changed();
  return true;
}

}  // namespace corvane
