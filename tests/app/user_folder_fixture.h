#pragma once
// Each test gets a fresh, empty user folder with the save-game cache built from it. The cache
// set-up also creates a "data" folder in the working directory, so it runs in a temporary one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/file_helper.h"
#include "app/save_cache.h"
#include "app/save_flush.h"
#include "core/engine_link.h"
#include "support/child.h"
#include "support/temp_home.h"

inline void WriteDiskFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  fclose(f);
}

// Stands in for the Lua compile check: a whole save ends with its end marker "-- end".
struct EndMarkerCheck : SaveFileCheck {
  bool Loads(const std::string& path) override {
    std::string text = ReadFile(path);
    return text.size() >= 6 && text.compare(text.size() - 6, 6, "-- end") == 0;
  }
};

// Runs `before` on the flush's worker thread before it writes anything.
struct FlushWatcher : SaveFlushWatcher {
  std::function<void()> before;
  void BeforeWrite(const CSaveGameDir&) override { before(); }
};

inline bool OnDisk(const std::string& path) { return std::filesystem::exists(path); }

// Runs InitSaveCache with a throwaway working directory.
inline void InitSaveCacheElsewhere() {
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  ASSERT_EQ(chdir(MakeTempDir("cwd").c_str()), 0);
  InitSaveCache();
  ASSERT_EQ(chdir(cwd), 0);
}

class UserFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = MakeTempDir("xdg");
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
    SetUserSubfolder("");
    user = GetUserFolder();
    InitSaveCacheElsewhere();
  }
  void TearDown() override {
    WaitForSaveFlush();
    ResetEngineLinks();
  }
  // Rebuilds the cache from what is on the disk now.
  void Rescan() { ReloadSaveCache(); }
  // Writes the pending changes to the disk and waits for them.
  void Flush() {
    RequestSaveFlush();
    WaitForSaveFlush();
  }

  std::string user;  // the user folder, ending in "/"

 private:
  std::string root_;
};
