#include "app/process.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/crash_handler.h"
#include "app/file_helper.h"
#include "app/save_cache.h"
#include "app/settings.h"

void KeepDBusFromStartingABus() {
  if (getenv("DBUS_SESSION_BUS_ADDRESS")) return;
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  struct stat bus;
  if (runtime && runtime[0] == '/' && stat((std::string(runtime) + "/bus").c_str(), &bus) == 0)
    return;
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

void PrepareProcess(int argc, char** argv, AppServices& services) {
  KeepDBusFromStartingABus();
  CheckWriteAccess();
  InitSaveCache();
  fflush(stdout);

  LoadSettings();
  SetSetting("launch_failed", 1);

  std::string logFolder = GetUserFolder();
  FILE* probe = fopen((logFolder + "io_test.txt").c_str(), "w");
  SetSetting("io_failed", probe ? 0 : 1);
  if (!probe) {
    // Fall back to the installation folder (the working directory).
    logFolder.clear();
    probe = fopen("io_test.txt", "w");
  }

  if (probe) {
    fclose(probe);
    if (!freopen((logFolder + "error.txt").c_str(), "w", stderr))
      printf("Could not redirect logging");
    if (!freopen((logFolder + "log.txt").c_str(), "w", stdout))
      printf("Could not redirect logging");
    // Whole lines reach the log at once: a crash report cannot flush stdio from a signal
    // handler, so anything still buffered then would be lost.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (logFolder.empty()) printf("Redirected logging to installation folder\n");
  }

  fflush(stdout);
  for (int i = 1; i < argc; ++i) {
    if (!services.TakeArgument(argv[i])) printf("Invalid argument: %s\n", argv[i]);
  }
  fflush(stdout);
}

int AppMain(int argc, char** argv, AppServices& services) {
  InstallCrashHandlers();
  try {
    PrepareProcess(argc, argv, services);
    auto app = std::make_unique<CApp>(services);
    int result = app->OnExecute();
    app.reset();
    WaitForSaveFlush();
    return result;
  } catch (const std::exception& e) {
    ReportMainException(e.what());
  } catch (...) {
    ReportMainException("Unknown");
  }
}
