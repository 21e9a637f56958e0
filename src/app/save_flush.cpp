#include "app/save_flush.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include "app/file_helper.h"
#include "app/save_cache.h"
#include "app/settings.h"
#include "core/engine_link.h"

namespace {

// Handed to the worker before it starts; the main thread touches them again only after it has
// seen gBusy cleared.
std::shared_ptr<CSaveGameDir> gSnapshot;
std::string gTargetFolder;
SaveCacheConfig gFlushConfig;
// Written by the worker before it clears gBusy; gBusy's release/acquire pair publishes it.
bool gResult = false;
std::atomic<bool> gBusy{false};
// Main thread only.
bool gRequest = false;

// A flush still running when the program ends would write through objects that the end
// destroys (the snapshot, the watcher link). The game's own shutdown waits for it; this waits
// on every other way out (a test program, an early return from main).
void WaitForRunningFlushAtExit() {
  while (gBusy.load(std::memory_order_acquire))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Registered once, before the first worker starts and after the objects it uses exist, so that
// it runs before they are destroyed.
void WaitAtExitOnce() {
  static const bool registered = [] {
    EngineLink<SaveFlushWatcher>::Get();
    return std::atexit(WaitForRunningFlushAtExit) == 0;
  }();
  (void)registered;
}

bool FileOnDisk(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool WriteWhole(const std::string& path, const uint8_t* bytes, uint64_t size) {
  return WriteFileWhole(path, bytes, size);
}

// Keeps the disk file's current bytes under `backup`. A hard link leaves the file itself in
// place, so a crash before the new file is renamed over it still finds the old one; only a file
// system without links falls back to moving the file aside.
void KeepBackup(const std::string& path, const std::string& backup) {
  if (FileOnDisk(backup)) remove(backup.c_str());
  if (link(path.c_str(), backup.c_str()) != 0) rename(path.c_str(), backup.c_str());
}

void DeletePhysicalFile(const std::string& path) {
  bool ok = FileOnDisk(path) && remove(path.c_str()) == 0;
  LogSaveCache("Deleting physical file %s... %s", path.c_str(), ok ? "Ok" : "Error");
}

}  // namespace

bool CSaveGameDir::Commit(const std::string& folder, const SaveCacheConfig& config) const {
  std::string own = name.empty() ? folder : folder + name + "/";
  bool ok = true;
  if (action == ESaveAction::Store) {
    bool made = mkdir(own.c_str(), 0777) == 0;
    LogSaveCache("Creating physical directory %s... %s", own.c_str(), made ? "Ok" : "Error");
    ok = made;
  }
  // Higher order marks first (".old", ".backup" and renamed files), then name order; within
  // that, the stores of renamed files first and the deletions of their sources last, each only
  // once its pair is on the disk: a failed store leaves the old file and its backup in place.
  std::vector<const CSaveGameDirEntry*> sorted;
  for (const auto& entry : children) sorted.push_back(entry.second.get());
  std::stable_sort(
      sorted.begin(), sorted.end(),
      [](const CSaveGameDirEntry* a, const CSaveGameDirEntry* b) { return a->order > b->order; });
  auto fileOf = [](const CSaveGameDirEntry* entry) {
    return entry->IsDirectory() ? nullptr : static_cast<const CSaveGameFile*>(entry);
  };
  auto isRenameStore = [&](const CSaveGameDirEntry* entry) {
    const CSaveGameFile* file = fileOf(entry);
    return file && file->action == ESaveAction::Store && !file->renamedFrom.empty();
  };
  auto isRenameDelete = [&](const CSaveGameDirEntry* entry) {
    const CSaveGameFile* file = fileOf(entry);
    return file && file->action == ESaveAction::Delete && !file->renamedTo.empty();
  };
  std::set<std::string> held;  // sources whose renamed copy did not reach the disk
  for (const CSaveGameDirEntry* child : sorted) {
    if (!isRenameStore(child) || child->Commit(own, config)) continue;
    ok = false;
    held.insert(fileOf(child)->renamedFrom);
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (const CSaveGameDirEntry* child : sorted) {
      if (isRenameStore(child) || isRenameDelete(child) != (pass == 1)) continue;
      if (held.count(child->name)) {
        LogSaveCache("Keeping physical file %s%s until its copy is saved", own.c_str(),
                     child->name.c_str());
        ok = false;
        continue;
      }
      ok = child->Commit(own, config) && ok;
    }
  }
  if (action == ESaveAction::Delete) {
    bool removed = rmdir(own.c_str()) == 0;
    LogSaveCache("Deleting physical directory %s... %s", own.c_str(), removed ? "Ok" : "Error");
    ok = removed && ok;
  }
  return ok;
}

bool CSaveGameFile::Commit(const std::string& folder, const SaveCacheConfig& config) const {
  std::string path = folder + name;
  std::string backup = path + ".backup";
  if (action == ESaveAction::Delete) {
    EngineLink<SaveFlushWatcher>::Get().BeforeFileChange(path);
    // A file moved to its new name on the disk (set aside, say) is gone already: nothing was
    // deleted, and nothing is said.
    if (renamedTo.empty() || FileOnDisk(path)) DeletePhysicalFile(path);
    if (!keepBackup) DeletePhysicalFile(backup);
    committed = true;
    return true;
  }
  if (action != ESaveAction::Store) return true;

  EngineLink<SaveFlushWatcher>::Get().BeforeFileChange(path);
  if (!config.disableBackups && config.IsBackupName(path) && FileOnDisk(path))
    KeepBackup(path, backup);
  // A file moved on the disk: renamed whole, whether or not the cache could read it.
  const std::string source = diskName.empty() || diskName == name ? "" : folder + diskName;
  if (!source.empty() && (unread || FileOnDisk(source))) {
    bool ok = !FileOnDisk(source) || rename(source.c_str(), path.c_str()) == 0;
    LogSaveCache("Moving physical file %s -> %s... %s", source.c_str(), path.c_str(),
                 ok ? "Ok" : "Error");
    committed = ok;
    return ok;
  }
  bool ok = WriteWhole(path, data.get(), size);
  LogSaveCache("Saving physical file %s... %s", path.c_str(), ok ? "Ok" : "Error");
  committed = ok;
  return ok;
}

void RequestSaveFlush() { gRequest = true; }

void UpdateSaveFlush() {
  if (gSnapshot) {
    if (gBusy.load(std::memory_order_acquire)) return;
    if (!gResult) gSaveGameCache.MergeBack(gSnapshot.get());
    gSnapshot.reset();
  }
  if (!gRequest) return;
  if (gSaveGameCache.HasActions()) {
    gSnapshot = gSaveGameCache.CloneTree();
    gBusy.store(true, std::memory_order_relaxed);
    gResult = false;
    gSaveGameCache.ClearActions();
    gTargetFolder = GetUserFolder();
    gFlushConfig = gSaveCacheConfig;
    gFlushConfig.disableBackups = GetSetting("disable_backups", 0) != 0;
    WaitAtExitOnce();
    std::thread(SaveFlushThreadMain).detach();
  }
  gRequest = false;
}

void WaitForSaveFlush() {
  for (;;) {
    while (gBusy.load(std::memory_order_acquire))
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // A failed flush hands its files back without a new request, so this ends.
    if (!gSnapshot && !gRequest) return;
    UpdateSaveFlush();
  }
}

void SaveFlushThreadMain() {
  EngineLink<SaveFlushWatcher>::Get().BeforeWrite(*gSnapshot);
  gResult = gSnapshot->Commit(gTargetFolder, gFlushConfig);
  gBusy.store(false, std::memory_order_release);
}
