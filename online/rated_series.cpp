/*
 * Drives a rated series over the account link, with each step posting one request and continuing
 * in that request's callback on the event loop. Announce reads the stored standing, keeps it
 * locally and saves the provisional standing in up to three attempts. Settle reads the provisional
 * standing back and saves the settled one. When the cycle closed, it also submits the cycle row,
 * adds the place's Zels and rereads the Zel balance. A failed settle step asks the player through
 * askRepeat; a repeat restarts from the first request of that step, and a refusal clears the
 * running mark and returns to SignedIn.
 */
#include "online/rated_series.h"

#include <QTimer>

#include "online/rated_rules.h"

namespace corvane {

RatedSeries::RatedSeries(OnlineAccount& account, Hooks hooks, QObject* parent)
    : QObject(parent), account_(account), hooks_(std::move(hooks)) {}

void RatedSeries::Announce(std::function<void(bool)> done) {
  // Only the RatedSeries state announces; in any other state done(false) leaves the account as it
  // is.
  if (account_.State() != AccountState::RatedSeries) {
    done(false);
    return;
  }
  const TZelUser& u = account_.User();
  account_.Link().Post(ReadGameCall(u.Nick, u.Pw), this, [this, done](std::optional<std::string> answer) {
    TZelGame read = account_.Game();
    // No usable answer signs the account out before anything is saved; the local copy is not
    // touched.
    if (!ReadGameAnswer(answer, read)) {
      account_.SetState(AccountState::SignedOut);
      done(false);
      return;
    }
    // The local copy keeps the standing as read; the service holds the provisional one.
    account_.EditGame() = read;
    // Attempt 1 of at most three; done runs once, after the first success or the last failure.
    SaveProvisional(ProvisionalStanding(read), 1, [this, done](bool saved) {
      if (saved) {
        account_.SetRatedRunning(true);
      } else {
        account_.SetState(AccountState::SignedOut);
      }
      done(saved);
    });
  });
}

void RatedSeries::SaveProvisional(const TZelGame& provisional, int attempt, std::function<void(bool)> done) {
  const TZelUser& u = account_.User();
  account_.Link().Post(SaveGameCall(u.Nick, u.Pw, provisional), this,
                       [this, provisional, attempt, done](std::optional<std::string> answer) {
                         if (MarkerOkAnswer(answer)) {
                           done(true);
                           return;
                         }
                         if (hooks_.playWrong) hooks_.playWrong();
                         // After a failure, attempt 1 waits firstPauseMs and attempt 2 waits
                         // secondPauseMs before the next try; the third failure ends here.
                         if (attempt >= 3) {
                           done(false);
                           return;
                         }
                         const int pause = attempt == 1 ? hooks_.firstPauseMs : hooks_.secondPauseMs;
                         // The timer uses this as its context, so a destroyed RatedSeries drops a
                         // pending retry.
                         QTimer::singleShot(pause, this, [this, provisional, attempt, done] {
                           SaveProvisional(provisional, attempt + 1, done);
                         });
                       });
}

void RatedSeries::Settle(long long points, long long seriesScore, std::function<void(Settlement)> done) {
  if (account_.State() != AccountState::RatedSeries) {
    done({});
    return;
  }
  // Taken before the read: the local game still holds the standing read at announce time, so this
  // is the cycle's hand count before the series.
  const long long cycleHands = account_.Game().KonL;
  const TZelUser& u = account_.User();
  account_.Link().Post(ReadGameCall(u.Nick, u.Pw), this,
                       [this, points, seriesScore, cycleHands, done](std::optional<std::string> answer) {
                         const TZelGame before = account_.Game();
                         TZelGame provisional = before;
                         // fail puts the local standing back as it was when the read answered. It
                         // then either restarts Settle from the read, or clears the running mark
                         // and reports an unsettled Settlement.
                         auto fail = [this, points, seriesScore, before, done] {
                           account_.EditGame() = before;
                           // false selects the settling message; a missing hook counts as a
                           // refusal.
                           if (hooks_.askRepeat && hooks_.askRepeat(false)) {
                             Settle(points, seriesScore, done);
                             return;
                           }
                           account_.SetRatedRunning(false);
                           account_.SetState(AccountState::SignedIn);
                           done({});
                         };
                         if (!ReadGameAnswer(answer, provisional)) {
                           fail();
                           return;
                         }
                         const TZelGame settled = SettledStanding(provisional, cycleHands, points, seriesScore);
                         const TZelUser& user = account_.User();
                         account_.Link().Post(
                             SaveGameCall(user.Nick, user.Pw, settled), this,
                             [this, settled, seriesScore, fail, done](std::optional<std::string> saved) {
                               if (!MarkerOkAnswer(saved)) {
                                 fail();
                                 return;
                               }
                               // The local Place is kept across the overwrite with the settled
                               // standing.
                               const long long place = account_.Game().Place;
                               account_.EditGame() = settled;
                               account_.EditGame().Place = place;
                               Settlement result;
                               result.settled = true;
                               // SettledStanding sets KonL to 0 when the cycle closes and to
                               // cycleHands plus three otherwise.
                               if (settled.KonL == 0) {
                                 result.cycleClosed = true;
                                 SubmitCycle(seriesScore, result, done);
                                 return;
                               }
                               account_.SetRatedRunning(false);
                               account_.SetState(AccountState::SignedIn);
                               done(result);
                             });
                       });
}

void RatedSeries::SubmitCycle(long long seriesScore, Settlement result, std::function<void(Settlement)> done) {
  const TZelUser& u = account_.User();
  // The row carries the series score as its score and the sex letter as its r9 value.
  RecordSubmission row{kAccountTable, u.Nick, u.City, u.Country1, seriesScore, std::string(1, u.Sex)};
  auto finish = [this, done](Settlement r) {
    account_.SetRatedRunning(false);
    account_.SetState(AccountState::SignedIn);
    done(r);
  };
  account_.Link().Post(SubmitRecordCall(row), this,
                       [this, seriesScore, result, finish, done](std::optional<std::string> answer) {
                         Settlement r = result;
                         // NumberAnswer gives -1 both for no answer and for no digits after the
                         // last "$".
                         r.place = NumberAnswer(answer);
                         if (r.place < 0) {
                           // true selects the cycle-row message; a refusal finishes with result,
                           // whose place is still -1.
                           if (hooks_.askRepeat && hooks_.askRepeat(true)) {
                             SubmitCycle(seriesScore, result, done);
                             return;
                           }
                           finish(result);
                           return;
                         }
                         r.prize = ZelsForPlace(r.place);
                         // Refreshes the Zel balance in R04 and then finishes; a failed read keeps
                         // the old balance.
                         auto readZels = [this, finish](Settlement s) {
                           account_.Link().Post(ReadZelsCall(account_.User().Nick), this,
                                                [this, finish, s](std::optional<std::string> zels) {
                                                  if (auto balance = ReadZelsAnswer(zels))
                                                    account_.EditUser().R04 = *balance;
                                                  finish(s);
                                                });
                         };
                         // Places beyond 10, and place 0, earn nothing, so no add request is sent.
                         if (r.prize == 0) {
                           readZels(r);
                           return;
                         }
                         account_.Link().Post(AddZelsCall(account_.User().Nick, r.prize), this,
                                              [r, readZels](std::optional<std::string> added) mutable {
                                                // A failed add marks the prize -1 but still reads
                                                // the balance and finishes.
                                                if (!MarkerOkAnswer(added)) r.prize = -1;
                                                readZels(r);
                                              });
                       });
}

}  // namespace corvane
