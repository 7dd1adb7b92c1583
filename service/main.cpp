// corvane-service: the companion web service and tournament game server of Corvane.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "service/log.h"
#include "service/options.h"
#include "service/service.h"

// Exit codes: 2 for a bad command line, with the reason and help text on standard error; 0 after
// help or a normal end; 1 when building or running the service throws, after logging the exception
// text as an error.
int main(int argc, char** argv) {
  using namespace corvane::service;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "corvane-service: %s\n%s", error.c_str(), HelpText().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  try {
    Service service(*options);
    service.RunUntilSignal();
  } catch (const std::exception& e) {
    Log(LogLevel::Error, e.what());
    return 1;
  }
  return 0;
}
