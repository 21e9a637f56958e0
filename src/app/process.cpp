#include "app/process.h"

#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// The log files are the program's own: a link or a FIFO under their names is removed first, so
// that the log is neither written through a link nor waited on.
bool RedirectTo(const std::string& path, FILE* stream) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) unlink(path.c_str());
  return freopen(path.c_str(), "w", stream) != nullptr;
}

}  // namespace

void PrepareProcess(int argc, char** argv, AppServices& services) {
  KeepDBusFromStartingABus();
  CheckWriteAccess();
  InitSaveCache();
  fflush(stdout);

  LoadSettings();
  SetSetting("launch_failed", 1);

  std::string logFolder = GetUserFolder();
  bool probe = ProbeFileWrite(logFolder + "io_test.txt");
  SetSetting("io_failed", probe ? 0 : 1);
  if (!probe) {
    // Fall back to the installation folder (the working directory).
    logFolder.clear();
    probe = ProbeFileWrite("io_test.txt");
  }

  if (probe) {
    if (!RedirectTo(logFolder + "error.txt", stderr)) printf("Could not redirect logging");
    if (!RedirectTo(logFolder + "log.txt", stdout)) printf("Could not redirect logging");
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
