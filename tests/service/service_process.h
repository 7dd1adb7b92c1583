// corvane-service as its own process for tests: started with the given options on a port the
// kernel chooses (read from its log), stopped with SIGTERM when dropped.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/file_io.h"

namespace corvane::test {

class ServiceProcess {
 public:
  ServiceProcess(const std::string& binary, const std::vector<std::string>& args, const std::string& log) {
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      // The service dies with the test: a test that crashes must not leave it running, holding
      // the output pipe that the test runner waits on.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(1);
      const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      std::vector<char*> argv;
      std::string program = binary;
      argv.push_back(program.data());
      std::vector<std::string> copy = args;
      for (std::string& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    // The port chosen by the kernel is in the start-up line of the log.
    for (int attempt = 0; attempt < 600 && port_ == 0; ++attempt) {
      const std::string text = ReadWholeFile(log).value_or("");
      const std::size_t at = text.rfind("listening on ");
      if (at != std::string::npos) {
        const std::size_t colon = text.find(':', at + 13);
        const std::size_t end = text.find(',', colon);
        if (colon != std::string::npos && end != std::string::npos) {
          port_ = static_cast<unsigned short>(std::stoi(text.substr(colon + 1, end - colon - 1)));
        }
      }
      if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;
  ~ServiceProcess() { Kill(SIGTERM); }

  unsigned short Port() const { return port_; }

  void Kill(int signal) {
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
  unsigned short port_ = 0;
};

}  // namespace corvane::test
