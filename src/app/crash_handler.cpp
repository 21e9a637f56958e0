#include "app/crash_handler.h"

#include <cstdio>
#include <cstdlib>

// Signal handlers, throw records and report files arrive with the crash reporter; until then
// the default signal behaviour stays and an escaped exception is only logged.
void InstallCrashHandlers() {}

void ReportMainException(const std::string& reason) {
  printf("Uncaught c++ exception!\nReason: %s\n", reason.c_str());
  fflush(stdout);
  _Exit(1);
}
