#pragma once
// The background flush of the save-game cache: the frame loop drives it once per frame; a
// detached worker thread writes a snapshot of the pending changes to the user folder.

// Asks for a flush at the next UpdateSaveFlush.
void RequestSaveFlush();
// Once per frame: retires a finished flush (a failed one hands its files back to the cache)
// and, when a flush was requested and the cache holds changes, starts the next one.
void UpdateSaveFlush();
// Waits for the running flush, then keeps retiring and starting flushes until no flush runs
// and none is requested, so that a save asked for during a flush still reaches the disk.
// Returns at once when nothing is running or pending.
void WaitForSaveFlush();
// The worker thread's body.
void SaveFlushThreadMain();

#include <string>

class CSaveGameDir;

// Told on the worker thread before it writes anything, with the changes it is about to write
// (EngineLink<SaveFlushWatcher>); tests use it to hold a flush or to see what it writes.
class SaveFlushWatcher {
 public:
  virtual ~SaveFlushWatcher() = default;
  virtual void BeforeWrite(const CSaveGameDir& /*snapshot*/) {}
  // Before each change of a file on the disk (a store, a rename or a deletion of `path`).
  virtual void BeforeFileChange(const std::string& /*path*/) {}
};
