// Faults injected into the file layer's system calls through its seam: a call fails with an
// errno, or the process is killed (SIGKILL) right before the call.
#pragma once

#include <signal.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "engine/file_io.h"

namespace corvane::test {

struct Fault {
  std::optional<FileCall> call = {};  // the kind of call counted; none counts every call
  int nth = 1;                        // the counted call (1-based) that fails
  int error = EIO;
  bool kill = false;          // SIGKILL the process instead of failing the call
  bool onwards = false;       // every counted call from the nth on fails
  std::string pathPart = {};  // only calls on paths containing this are counted
};

// Installs the fault for its lifetime.
class InjectFault {
 public:
  explicit InjectFault(Fault fault) : state_(std::make_shared<State>()) {
    state_->fault = std::move(fault);
    SetFileCallHook([state = state_](FileCall call, const std::string& path) {
      const Fault& f = state->fault;
      if (f.call && *f.call != call) return 0;
      if (!f.pathPart.empty() && path.find(f.pathPart) == std::string::npos) return 0;
      const int n = ++state->counted;
      if (f.onwards ? n < f.nth : n != f.nth) return 0;
      state->fired = true;
      if (f.kill) ::raise(SIGKILL);
      return f.error;
    });
  }
  ~InjectFault() { SetFileCallHook({}); }
  InjectFault(const InjectFault&) = delete;
  InjectFault& operator=(const InjectFault&) = delete;

  int Counted() const { return state_->counted; }
  bool Fired() const { return state_->fired; }

 private:
  struct State {
    Fault fault;
    int counted = 0;
    bool fired = false;
  };
  std::shared_ptr<State> state_;
};

}  // namespace corvane::test
