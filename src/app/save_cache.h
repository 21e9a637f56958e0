#pragma once
// The save-game cache: the user folder mirrored in memory as a tree of directory and file
// nodes. Every file operation on a user-folder path works on the tree only; each node
// remembers what must later happen to the disk, and the background flush (save_flush.h)
// writes those changes. Paths given to the cache are relative to the user folder.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/save_flush.h"

// What must happen to a node on the disk. Error and Delete nodes are treated as absent.
enum class ESaveAction : int32_t { None = 0, Error = 1, Store = 2, Delete = 3 };

const char* SaveActionName(ESaveAction action);

// The largest save file the game reads or writes. The save-text reader refuses larger text (its
// budget in script/save_text_sandbox.h is the same), so a file the cache would not read is one
// the game could not load either, and the game never writes one.
constexpr uint64_t kLargestSaveFile = uint64_t{64} << 20;

enum class ESaveFileMode : int32_t { Closed = 0, Read = 1, Write = 2, Append = 3 };

struct SaveCacheConfig {
  // Only files of these names are read from the disk (an empty set admits every file).
  std::set<std::string> cachedNames;
  // Files that get a ".backup" copy and whose loading is checked; matched as a path suffix.
  std::set<std::string> backupNames;
  uint64_t largestFile = kLargestSaveFile;
  // Folders deeper than this below the user folder are not read; negative means no limit.
  int deepestFolder = -1;
  // Copied from the setting "disable_backups" when a flush starts, so the flush thread never
  // reads the settings store.
  bool disableBackups = false;

  bool IsBackupName(const std::string& path) const;
};

class CSaveGameDir;

class CSaveGameDirEntry {
 public:
  CSaveGameDirEntry(CSaveGameDir* parent, std::string name, int32_t order)
      : parent(parent), name(std::move(name)), order(order) {}
  virtual ~CSaveGameDirEntry() = default;
  CSaveGameDirEntry(const CSaveGameDirEntry&) = delete;
  CSaveGameDirEntry& operator=(const CSaveGameDirEntry&) = delete;

  virtual bool IsDirectory() const = 0;
  // A deep copy with the actions, order marks and file bytes.
  virtual std::shared_ptr<CSaveGameDirEntry> Clone(CSaveGameDir* newParent) const = 0;
  virtual void Dump(int depth) const = 0;
  // Back to "no action" after a flush took the changes; Delete children are erased.
  virtual void ClearActions() = 0;
  // After a failed flush: the snapshot's Store marks return to the live files.
  virtual void MergeBack(const CSaveGameDirEntry* snapshot) = 0;
  virtual bool HasActions() const = 0;
  // Writes this node's pending change below `folder` (which ends in "/").
  virtual bool Commit(const std::string& folder, const SaveCacheConfig& config) const = 0;

  bool IsVisible() const { return action != ESaveAction::Error && action != ESaveAction::Delete; }

  CSaveGameDir* parent;
  std::string name;
  ESaveAction action = ESaveAction::None;
  // Entries with the higher mark are committed first within their directory.
  int32_t order;
};

class CSaveGameDir : public CSaveGameDirEntry {
 public:
  CSaveGameDir(CSaveGameDir* parent, std::string name)
      : CSaveGameDirEntry(parent, std::move(name), 0) {}

  bool IsDirectory() const override { return true; }
  std::shared_ptr<CSaveGameDirEntry> Clone(CSaveGameDir* newParent) const override;
  void Dump(int depth) const override;
  void ClearActions() override;
  void MergeBack(const CSaveGameDirEntry* snapshot) override;
  bool HasActions() const override;
  bool Commit(const std::string& folder, const SaveCacheConfig& config) const override;

  // The visible entry of that name, or null.
  CSaveGameDirEntry* FindFile(const std::string& entryName) const;

  std::map<std::string, std::shared_ptr<CSaveGameDirEntry>> children;
};

class CSaveGameFile : public CSaveGameDirEntry {
 public:
  CSaveGameFile(CSaveGameDir* parent, std::string name, int32_t order)
      : CSaveGameDirEntry(parent, std::move(name), order) {}

  bool IsDirectory() const override { return false; }
  std::shared_ptr<CSaveGameDirEntry> Clone(CSaveGameDir* newParent) const override;
  void Dump(int depth) const override;
  void ClearActions() override;
  void MergeBack(const CSaveGameDirEntry* snapshot) override;
  bool HasActions() const override;
  bool Commit(const std::string& folder, const SaveCacheConfig& config) const override;

  // False when already open or for the closed mode. Write empties the file, Append keeps it.
  bool Open(ESaveFileMode openMode);
  void Close();
  // Both return the number of bytes moved; reads only in read mode, writes only when writing.
  uint64_t Read(void* buffer, uint64_t elemSize, uint64_t count);
  uint64_t Write(const void* bytes, uint64_t elemSize, uint64_t count);
  void Reserve(uint64_t n);
  // Read mode only. whence 0: from the start, 1: from the read position, 2: `offset` bytes back
  // from the end. 0 on success, -1 when the position would not lie inside the file.
  int Seek(int64_t offset, int whence);
  uint64_t Tell() const;
  // Reads the disk file at `path` into this node. A file over the size limit, or one that cannot
  // be read, is not held: the node is `unread`.
  void Load(const std::string& path, const SaveCacheConfig& config);

  std::unique_ptr<uint8_t[]> data;
  ESaveFileMode mode = ESaveFileMode::Closed;
  uint64_t readPos = 0;
  uint64_t writePos = 0;
  uint64_t size = 0;
  uint64_t capacity = 0;
  // The node stands for its disk file (`diskName`) without holding its bytes: a file over the
  // size limit or one that could not be read. It cannot be opened for reading or appending, so
  // no reader ever takes it for an empty file; renamed, the disk file is renamed whole.
  bool unread = false;
  // The disk file in the same folder whose bytes the node holds as they were read (or, when
  // unread, stands for); empty once the node was written. A node made by a rename whose
  // `diskName` is another name is stored by renaming that disk file.
  std::string diskName;
  // A rename pairs its two nodes: the source's deletion waits for the target's store and is left
  // undone when that store fails.
  std::string renamedFrom;
  std::string renamedTo;
  // A source set aside (SetAsideFile): its deletion keeps the ".backup" on the disk.
  bool keepBackup = false;
  // Set on the flush's snapshot by a commit that succeeded; a failed flush hands back the rest.
  mutable bool committed = false;
};

// New nodes get action Store and replace any entry of that name.
CSaveGameDir* AddDirectory(CSaveGameDir& parent, const std::string& name);
CSaveGameFile* AddFile(CSaveGameDir& parent, const std::string& name, int32_t order);
void AddEntry(CSaveGameDir& parent, std::shared_ptr<CSaveGameDirEntry> node);

// An operation that a path walk delivers to the directory holding the named entry.
class IDirectoryOperation {
 public:
  virtual ~IDirectoryOperation() = default;
  virtual void Apply(CSaveGameDir& dir, const std::string& name) = 0;
};

template <typename T>
class ITypedDirectoryOperation : public IDirectoryOperation {
 public:
  T result{};
};

template <typename T, T Default>
class ITypedDirectoryOperationWithValue : public ITypedDirectoryOperation<T> {
 public:
  ITypedDirectoryOperationWithValue() { this->result = Default; }
};

// Splits at "/" and "\", dropping empty components.
std::vector<std::string> SplitCachePath(const std::string& path);
// Applies the operation in the directory that holds the path's last component.
void ApplyToPath(CSaveGameDir& dir, const std::string& path, IDirectoryOperation& op);
// Applies the operation to the directory that the path names, with an empty name.
void ApplyToDirectory(CSaveGameDir& dir, const std::string& path, IDirectoryOperation& op);

class CSaveGameCache {
 public:
  // Rebuilds the tree from the disk folder; false when the folder could not be read.
  bool Init(const std::string& userFolder, const SaveCacheConfig& config);

  CSaveGameFile* OpenFile(const std::string& path, ESaveFileMode mode);
  void CloseFile(CSaveGameFile* file);
  CSaveGameDir* CreateDirectory(const std::string& path);
  bool DeleteFile(const std::string& path);
  bool DeleteDirectory(const std::string& path);
  // Only within one folder. The new name is written and the old one deleted by the next flush,
  // the deletion only once the new name is on the disk.
  bool RenameFile(const std::string& from, const std::string& to, bool replace);
  // Moves a file that its loader could not use out of the way, replacing `to`: the flush renames
  // the disk file whole when the cache held it unchanged (or could not read it), and keeps the
  // ".backup" of `from`, which the loader takes next.
  bool SetAsideFile(const std::string& from, const std::string& to);
  // Takes a file of the disk into the cache as it is (no change for the flush to write): the
  // ".backup" that the flush keeps beside a save. False when the cache already holds that name,
  // its folder, or the file cannot be read within the size limit.
  bool AdoptDiskFile(const std::string& path, const std::string& diskPath);
  bool FileExists(const std::string& path);
  bool DirectoryExists(const std::string& path);
  // Every child of the folder, in name order, including those pending deletion.
  std::vector<std::string> GetFileList(const std::string& path);

  std::shared_ptr<CSaveGameDir> CloneTree() const;
  void ClearActions();
  bool HasActions() const;
  void MergeBack(const CSaveGameDir* snapshot);

  CSaveGameDir* Root() const { return root_.get(); }

 private:
  std::shared_ptr<CSaveGameDir> root_;
};

extern CSaveGameCache gSaveGameCache;
extern SaveCacheConfig gSaveCacheConfig;

// Prints "Save game cache: <message>" as one line and flushes standard output.
void LogSaveCache(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether a save file on the disk loads (for the save files, whether it compiles as Lua). The
// scripting layer answers it (EngineLink<SaveFileCheck>); by default every file counts as
// loadable, so a damaged save is never swapped for its ".backup".
class SaveFileCheck {
 public:
  virtual ~SaveFileCheck() = default;
  virtual bool Loads(const std::string& /*diskPath*/) { return true; }
};

// Creates the "data" folder in the working directory when missing, fills the configuration
// and reads the user folder. Called once by main.
void InitSaveCache();
// Rebuilds the cache from the current user folder; unflushed changes are lost.
void ReloadSaveCache();
