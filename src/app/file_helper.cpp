#include "app/file_helper.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/bundle.h"

namespace {

std::string gUserSubfolder;

// mkdir -p; errors are left to the first write into the folder to report.
void MakeFolders(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return;
  for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
    std::string part = path.substr(0, pos);
    if (stat(part.c_str(), &st) != 0) mkdir(part.c_str(), 0777);
  }
  mkdir(path.c_str(), 0777);
}

std::string DataHome() {
  const char* xdg = getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = getenv("HOME");
  if (!home || !home[0]) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : "/tmp";
  }
  return std::string(home) + "/.local/share";
}

}  // namespace

std::string GetUserFolder() {
  std::string folder = DataHome() + "/Korvane/";
  MakeFolders(folder);
  if (!gUserSubfolder.empty()) {
    folder += gUserSubfolder;
    MakeFolders(folder);
  }
  return folder;
}

void SetUserSubfolder(const std::string& name) {
  gUserSubfolder = name;
  if (!gUserSubfolder.empty()) gUserSubfolder += "/";
}

bool IsInUserFolder(const std::string& path) {
  std::string folder = GetUserFolder();
  return path.compare(0, folder.size(), folder) == 0;
}

std::string ToCachePath(const std::string& path) {
  std::string folder = GetUserFolder();
  if (path.compare(0, folder.size(), folder) != 0) return path;
  return path.substr(folder.size());
}

std::string GetWorkingDir() { return BundleResourcesFolder() + "/"; }

std::string GetResourcePath(const std::string& relative) { return GetWorkingDir() + relative; }

void CheckWriteAccess() {
  std::string folder = GetUserFolder();
  printf("Final location for profile file: %s\n", folder.c_str());
  printf("Attempting file write check to %s\n", folder.c_str());
  FILE* f = fopen((folder + "io_test.txt").c_str(), "wt");
  if (f) {
    printf("File write successful\n");
    fclose(f);
  } else {
    printf("No write permissions on foler: %s\n", folder.c_str());
  }
}
