/*
 * Keeps the save files of the user folder as a tree in memory, so that opening, writing, renaming
 * and deleting change nodes instead of the disk. Each change marks its node with an action; the
 * tree can be cloned with its marks, cleared of them, and given back those of a clone whose files
 * were not committed. The clone has to be taken before ClearActions, which erases deleted nodes
 * and resets the others. Path operations split the path, walk down the visible folders and run a
 * small operation object on the folder they reach.
 */
#include "app/save_cache.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/file_helper.h"
#include "core/engine_link.h"

CSaveGameCache gSaveGameCache;
// InitSaveCache fills this before the first scan; AdoptDiskFile reads it again later for the size
// limit.
SaveCacheConfig gSaveCacheConfig;

namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Gives 1 to names such as "saveData.lua.old" and 0 to the others. A renamed node gets 1 whatever
// its new name is, see RenameInCache.
int32_t OrderOf(const std::string& name) {
  return EndsWith(name, ".old") || EndsWith(name, ".backup") ? 1 : 0;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads one folder into dir and recurses. The user folder is depth 0, so with deepestFolder 2 the
// depths 0, 1 and 2 are read and depth 3 is refused; a negative limit means no limit. False means
// that this folder was not read.
bool ScanSaveFolder(CSaveGameDir& dir, int depth, const std::string& folder,
                    const SaveCacheConfig& config) {
  if (config.deepestFolder >= 0 && config.deepestFolder < depth) {
    LogSaveCache("Max folder depth reached. Ignoring folder %s", folder.c_str());
    return false;
  }
  DIR* d = opendir(folder.c_str());
  if (!d) return false;
  while (dirent* entry = readdir(d)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string child = folder + "/" + name;
    struct stat st;
    // lstat does not follow links: a symbolic link is neither a regular file nor a folder here and
    // gets no node, so the scan cannot leave the user folder or run in a circle through one.
    if (lstat(child.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode)) {
      // An empty name set caches every file. Otherwise files with other names get no node, and the
      // cache acts as if they did not exist.
      if (!config.cachedNames.empty() && config.cachedNames.count(name) == 0) continue;
      AddFile(dir, name, OrderOf(name))->Load(child, config);
    } else if (S_ISDIR(st.st_mode)) {
      // The result is not used: a subfolder that is too deep or cannot be opened stays in the tree
      // as an empty folder, and the scan of its parent goes on.
      ScanSaveFolder(*AddDirectory(dir, name), depth + 1, child, config);
    }
  }
  closedir(d);
  return true;
}

void DumpLine(int depth, const char* format, ...) __attribute__((format(printf, 2, 3)));
void DumpLine(int depth, const char* format, ...) {
  char line[4096];
  // The indent stops one byte short of the buffer, which leaves vsnprintf room for at least the
  // terminating zero. Depth 3 gives 6 spaces.
  int indent = std::min(depth * 2, static_cast<int>(sizeof(line)) - 1);
  memset(line, ' ', static_cast<size_t>(indent));
  va_list args;
  va_start(args, format);
  vsnprintf(line + indent, sizeof(line) - static_cast<size_t>(indent), format, args);
  va_end(args);
  LogSaveCache("%s", line);
}

}  // namespace

const char* SaveActionName(ESaveAction action) {
  switch (action) {
    case ESaveAction::None:
      return "No action";
    case ESaveAction::Error:
      return "Error";
    case ESaveAction::Store:
      return "Store";
    case ESaveAction::Delete:
      return "Delete";
  }
  return "Unknown";
}

// Compares the end of the whole path, so a file in any folder matches; "saveData.lua.old" does not
// match "saveData.lua".
bool SaveCacheConfig::IsBackupName(const std::string& path) const {
  for (const std::string& name : backupNames)
    if (EndsWith(path, name)) return true;
  return false;
}

// A message longer than 4095 bytes is cut. PrepareProcess fills the cache before it redirects
// standard output, so the lines of the first scan go to the original output, not to the log file.
void LogSaveCache(const char* format, ...) {
  char message[4096];
  va_list args;
  va_start(args, format);
  vsnprintf(message, sizeof(message), format, args);
  va_end(args);
  printf("Save game cache: %s\n", message);
  fflush(stdout);
}

// ---- Node construction ----

CSaveGameDir* AddDirectory(CSaveGameDir& parent, const std::string& name) {
  // The node is owned by the parent's map and points back to its parent with a raw pointer. A node
  // already held under the name is replaced.
  auto dir = std::make_shared<CSaveGameDir>(&parent, name);
  dir->action = ESaveAction::Store;
  parent.children[name] = dir;
  return dir.get();
}

// Starts a node marked Store, which the scan and AdoptDiskFile reset once the contents are known
// to come from the disk. It replaces what the map holds under the name, so callers that must keep
// a visible file look for it with FindFile first.
CSaveGameFile* AddFile(CSaveGameDir& parent, const std::string& name, int32_t order) {
  auto file = std::make_shared<CSaveGameFile>(&parent, name, order);
  file->action = ESaveAction::Store;
  parent.children[name] = file;
  return file.get();
}

// Hangs an existing node under a new parent. Only the node itself is marked Store, not its
// children, and it is not taken out of a former parent's map.
void AddEntry(CSaveGameDir& parent, std::shared_ptr<CSaveGameDirEntry> node) {
  node->parent = &parent;
  node->action = ESaveAction::Store;
  std::string name = node->name;
  parent.children[name] = std::move(node);
}

// ---- Directories ----

std::shared_ptr<CSaveGameDirEntry> CSaveGameDir::Clone(CSaveGameDir* newParent) const {
  // The copy is deep and includes nodes marked Delete, so a snapshot also carries the deletions.
  // Each copied child points to the copied folder, not to the live one.
  auto copy = std::make_shared<CSaveGameDir>(newParent, name);
  copy->action = action;
  copy->order = order;
  for (const auto& [childName, child] : children)
    copy->children[childName] = child->Clone(copy.get());
  return copy;
}

void CSaveGameDir::Dump(int depth) const {
  DumpLine(depth, "%s (Action: %s)", name.c_str(), SaveActionName(action));
  for (const auto& entry : children) entry.second->Dump(depth + 1);
}

void CSaveGameDir::ClearActions() {
  // An Error mark outlives the clearing, here and in files.
  if (action != ESaveAction::Error) action = ESaveAction::None;
  for (auto it = children.begin(); it != children.end();) {
    if (it->second->action == ESaveAction::Delete) {
      // Deleted nodes leave the tree only here, together with everything below them. Pointers to
      // them that OpenFile or CreateDirectory returned must not be used afterwards.
      it = children.erase(it);
    } else {
      it->second->ClearActions();
      ++it;
    }
  }
}

// Walks the snapshot beside the live tree and restores marks that were cleared but never
// committed. A live child that was deleted meanwhile, or that changed between file and folder, is
// left as it is.
void CSaveGameDir::MergeBack(const CSaveGameDirEntry* snapshot) {
  if (!snapshot || !snapshot->IsDirectory() || !IsVisible()) return;
  for (const auto& [childName, snapChild] : static_cast<const CSaveGameDir*>(snapshot)->children) {
    auto it = children.find(childName);
    if (it == children.end()) {
      // A source's deletion left undone because its renamed copy failed comes back with it.
      const auto* file =
          snapChild->IsDirectory() ? nullptr : static_cast<const CSaveGameFile*>(snapChild.get());
      if (file && file->action == ESaveAction::Delete && !file->renamedTo.empty() &&
          !file->committed)
        children[childName] = file->Clone(this);
      continue;
    }
    CSaveGameDirEntry& live = *it->second;
    if (!live.IsVisible() || live.IsDirectory() != snapChild->IsDirectory()) continue;
    live.MergeBack(snapChild.get());
  }
}

// True when this folder or anything below it waits to be stored or deleted; an Error mark does not
// count.
bool CSaveGameDir::HasActions() const {
  if (action == ESaveAction::Store || action == ESaveAction::Delete) return true;
  for (const auto& entry : children)
    if (entry.second->HasActions()) return true;
  return false;
}

// Finds folders as well as files, so callers test IsDirectory themselves. A hidden entry is
// reported as missing although its node is still in the map.
CSaveGameDirEntry* CSaveGameDir::FindFile(const std::string& entryName) const {
  auto it = children.find(entryName);
  if (it == children.end() || !it->second->IsVisible()) return nullptr;
  return it->second.get();
}

// ---- Files ----

std::shared_ptr<CSaveGameDirEntry> CSaveGameFile::Clone(CSaveGameDir* newParent) const {
  // The open mode, the read and write positions and the committed flag are not copied: the copy
  // stands for the contents, not for an open file.
  auto copy = std::make_shared<CSaveGameFile>(newParent, name, order);
  copy->action = action;
  copy->unread = unread;
  copy->diskName = diskName;
  copy->renamedFrom = renamedFrom;
  copy->renamedTo = renamedTo;
  copy->keepBackup = keepBackup;
  if (data) {
    // One byte more than the contents, so the buffer is not zero bytes long even for an empty
    // file.
    copy->capacity = size + 1;
    copy->data = std::make_unique<uint8_t[]>(copy->capacity);
    memcpy(copy->data.get(), data.get(), size);
    copy->size = size;
  }
  return copy;
}

void CSaveGameFile::Dump(int depth) const {
  if (unread) {
    DumpLine(depth, "%s (not read) (Action: %s)", name.c_str(), SaveActionName(action));
    return;
  }
  DumpLine(depth, "%s (%zu bytes) (Action: %s)", name.c_str(), static_cast<size_t>(size),
           SaveActionName(action));
}

void CSaveGameFile::ClearActions() {
  // Once stored, a node stands for the disk file of its own name.
  if (action == ESaveAction::Store && !diskName.empty()) diskName = name;
  // After a rename of an unread file from "a" to "b", diskName is "a" and renamedFrom is "a" until
  // this point; then diskName is "b" and the source is forgotten.
  renamedFrom.clear();
  if (action != ESaveAction::Error) action = ESaveAction::None;
}

// Marks the file Store again when the snapshot was to store it and did not commit it. A file
// deleted meanwhile stays deleted.
void CSaveGameFile::MergeBack(const CSaveGameDirEntry* snapshot) {
  if (!IsVisible() || !snapshot || snapshot->IsDirectory() ||
      snapshot->action != ESaveAction::Store)
    return;
  const auto& before = static_cast<const CSaveGameFile&>(*snapshot);
  if (before.committed) return;
  // A node written again meanwhile keeps what it is now; an unchanged one is stored as the
  // snapshot would have stored it (a rename of its disk file waits for the next flush).
  if (action == ESaveAction::None) {
    diskName = before.diskName;
    renamedFrom = before.renamedFrom;
  }
  action = ESaveAction::Store;
}

bool CSaveGameFile::HasActions() const {
  return action == ESaveAction::Store || action == ESaveAction::Delete;
}

// A node can be open once at a time: a second Open fails until Close. Write and Append mark the
// node Store at once, so a file opened for writing and closed without a byte is stored empty.
bool CSaveGameFile::Open(ESaveFileMode openMode) {
  if (mode != ESaveFileMode::Closed || openMode == ESaveFileMode::Closed) return false;
  switch (openMode) {
    case ESaveFileMode::Read:
      // The cache has no bytes for an unread file, so it can be neither read nor appended to.
      // Write is allowed because it replaces the whole contents.
      if (unread) return false;
      readPos = 0;
      break;
    case ESaveFileMode::Write:
      action = ESaveAction::Store;
      unread = false;
      // An empty diskName means that the contents now come from memory and no longer match a file
      // on the disk.
      diskName.clear();
      writePos = 0;
      // The old buffer is kept and reused; only the length goes back to zero.
      size = 0;
      break;
    case ESaveFileMode::Append:
      if (unread) return false;
      action = ESaveAction::Store;
      diskName.clear();
      writePos = size;
      break;
    case ESaveFileMode::Closed:
      break;
  }
  mode = openMode;
  return true;
}

void CSaveGameFile::Close() {
  mode = ESaveFileMode::Closed;
  readPos = 0;
  writePos = 0;
}

// Returns bytes, not elements as fread does, and may end within an element: with 10 bytes left, 3
// elements of 4 bytes give 10. At the end of the file it returns 0.
uint64_t CSaveGameFile::Read(void* buffer, uint64_t elemSize, uint64_t count) {
  if (mode != ESaveFileMode::Read) return 0;
  uint64_t n = std::min(elemSize * count, size - readPos);
  if (n > 0) memcpy(buffer, data.get() + readPos, n);
  readPos += n;
  return n;
}

// Returns bytes, not elements as fwrite does. Position and size grow together, since writing
// always goes on at the end of the contents.
uint64_t CSaveGameFile::Write(const void* bytes, uint64_t elemSize, uint64_t count) {
  if (mode != ESaveFileMode::Write && mode != ESaveFileMode::Append) return 0;
  uint64_t n = elemSize * count;
  Reserve(n);
  if (n > 0) memcpy(data.get() + writePos, bytes, n);
  writePos += n;
  size += n;
  return n;
}

// Makes room for n more bytes after writePos. The first buffer has n * 2 + 1 bytes, which is not
// zero even for n 0. Later ones double the need: with capacity 120, writePos 100 and n 50, the 20
// free bytes are too few and the new capacity is 300.
void CSaveGameFile::Reserve(uint64_t n) {
  if (!data) {
    capacity = n * 2 + 1;
    data = std::make_unique<uint8_t[]>(capacity);
  } else if (capacity - writePos < n) {
    uint64_t grown = (writePos + n) * 2;
    auto bigger = std::make_unique<uint8_t[]>(grown);
    memcpy(bigger.get(), data.get(), size);
    data = std::move(bigger);
    capacity = grown;
  }
}

// Works only on a file open for reading; a refused seek leaves the position where it was.
int CSaveGameFile::Seek(int64_t offset, int whence) {
  if (mode != ESaveFileMode::Read) return -1;
  int64_t pos;
  switch (whence) {
    case 0:
      pos = offset;
      break;
    case 1:
      pos = static_cast<int64_t>(readPos) + offset;
      break;
    case 2:
      // From the end the offset counts backwards, unlike in fseek: with size 10, offset 3 leads to
      // position 7, and offset 0 is refused below.
      pos = static_cast<int64_t>(size) - offset;
      break;
    default:
      return -1;
  }
  // The very end is refused as well: the position must name a byte of the file.
  if (pos < 0 || static_cast<uint64_t>(pos) >= size) return -1;
  readPos = static_cast<uint64_t>(pos);
  return 0;
}

uint64_t CSaveGameFile::Tell() const {
  switch (mode) {
    case ESaveFileMode::Read:
      return readPos;
    case ESaveFileMode::Write:
    case ESaveFileMode::Append:
      return writePos;
    case ESaveFileMode::Closed:
      break;
  }
  return 0;
}

void CSaveGameFile::Load(const std::string& path, const SaveCacheConfig& config) {
  std::string chosen = path;
  SaveFileCheck& check = EngineLink<SaveFileCheck>::Get();
  // The ".backup" file is taken only when the file itself does not load and the backup does. When
  // neither loads, the file itself is read, so its bytes are still in the cache.
  if (config.IsBackupName(path) && !check.Loads(path) && check.Loads(path + ".backup"))
    chosen = path + ".backup";

  diskName = BaseName(chosen);
  // Set before anything can fail, so each early return leaves a node that is known but has no
  // contents.
  unread = true;
  // A FIFO or a device under a save's name is never waited on.
  const int fd = OpenRegularFile(chosen);
  FILE* f = fd >= 0 ? fdopen(fd, "rb") : nullptr;
  // Without a stream the descriptor still has to be closed here; once fdopen succeeds, fclose
  // closes both.
  if (fd >= 0 && !f) close(fd);
  struct stat st;
  if (!f || fstat(fileno(f), &st) != 0) {
    LogSaveCache("File %s cannot be read. Leaving it on the disk.", chosen.c_str());
    if (f) fclose(f);
    return;
  }
  uint64_t fileSize = static_cast<uint64_t>(st.st_size);
  // A file of exactly the largest size is still read. A bigger one keeps its node, so FileExists
  // finds it, but it cannot be opened for reading.
  if (fileSize > config.largestFile) {
    LogSaveCache("File %s is too big. Ignoring it.", chosen.c_str());
    fclose(f);
    return;
  }
  writePos = 0;
  Reserve(fileSize);
  // An empty file reads 0 of 0 bytes and counts as read.
  if (fread(data.get(), 1, fileSize, f) == fileSize) {
    size = fileSize;
    unread = false;
  } else {
    LogSaveCache("File %s cannot be read. Leaving it on the disk.", chosen.c_str());
  }
  fclose(f);
}

// ---- Path walks ----

std::vector<std::string> SplitCachePath(const std::string& path) {
  // Both kinds of slash separate, and empty parts are dropped: "/a//b\c/" gives a, b and c. The
  // parts "." and ".." have no special meaning; they are looked up as names.
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/' || c == '\\') {
      if (!part.empty()) parts.push_back(std::move(part));
      // A moved-from string has no specified contents, so it is cleared before the next part.
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

namespace {

// The directory named by the components [0, count), or null when one is not a visible folder.
CSaveGameDir* Descend(CSaveGameDir& dir, const std::vector<std::string>& parts, size_t count) {
  CSaveGameDir* current = &dir;
  for (size_t i = 0; i < count; ++i) {
    CSaveGameDirEntry* next = current->FindFile(parts[i]);
    if (!next || !next->IsDirectory()) return nullptr;
    current = static_cast<CSaveGameDir*>(next);
  }
  return current;
}

}  // namespace

// The operation gets the folder that holds the last component, and that component's name, which
// need not exist. For an empty path or a missing folder it does not run, so its initial result
// stands as the failure.
void ApplyToPath(CSaveGameDir& dir, const std::string& path, IDirectoryOperation& op) {
  std::vector<std::string> parts = SplitCachePath(path);
  if (parts.empty()) return;
  if (CSaveGameDir* holder = Descend(dir, parts, parts.size() - 1)) op.Apply(*holder, parts.back());
}

// Here the operation gets the named folder itself. An empty path has no components and leads to
// the root.
void ApplyToDirectory(CSaveGameDir& dir, const std::string& path, IDirectoryOperation& op) {
  std::vector<std::string> parts = SplitCachePath(path);
  if (CSaveGameDir* target = Descend(dir, parts, parts.size())) op.Apply(*target, std::string());
}

// ---- The cache ----

bool CSaveGameCache::Init(const std::string& userFolder, const SaveCacheConfig& config) {
  // The old tree is let go even if the scan then fails, which leaves an empty root. Pointers
  // obtained from the cache earlier must not be used after this.
  root_ = std::make_shared<CSaveGameDir>(nullptr, std::string());
  std::string folder = userFolder;
  // The scan adds its own slash before each name; a lone "/" is kept.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  bool ok = ScanSaveFolder(*root_, 0, folder, config);
  if (ok) {
    // The scan marks each node Store as it adds it. Without this step the files just read would
    // all count as waiting to be stored.
    root_->ClearActions();
    LogSaveCache("Cache file system:");
    root_->Dump(0);
  }
  return ok;
}

CSaveGameFile* CSaveGameCache::OpenFile(const std::string& path, ESaveFileMode mode) {
  class COpenFileOp : public ITypedDirectoryOperationWithValue<CSaveGameFile*, nullptr> {
   public:
    explicit COpenFileOp(ESaveFileMode m) : mode(m) {}
    void Apply(CSaveGameDir& dir, const std::string& name) override {
      if (mode == ESaveFileMode::Closed) return;
      // A deleted file is not found either, so writing to its name puts a fresh node in place of
      // the deleted one. Read never creates a node.
      if ((mode == ESaveFileMode::Write || mode == ESaveFileMode::Append) && !dir.FindFile(name))
        AddFile(dir, name, 0);
      CSaveGameDirEntry* entry = dir.FindFile(name);
      if (!entry || entry->IsDirectory()) return;
      auto* file = static_cast<CSaveGameFile*>(entry);
      if (file->Open(mode)) result = file;
    }
    ESaveFileMode mode;
  };
  COpenFileOp op(mode);
  if (root_) ApplyToPath(*root_, path, op);
  LogSaveCache("Opening file %s... %s", path.c_str(), op.result ? "Ok" : "Error opening");
  return op.result;
}

// The pointer belongs to the tree and is not freed; the contents and the Store mark stay.
void CSaveGameCache::CloseFile(CSaveGameFile* file) {
  if (file) file->Close();
}

CSaveGameDir* CSaveGameCache::CreateDirectory(const std::string& path) {
  class CCreateDirOp : public ITypedDirectoryOperationWithValue<CSaveGameDir*, nullptr> {
   public:
    void Apply(CSaveGameDir& dir, const std::string& name) override {
      result = AddDirectory(dir, name);
    }
  };
  CCreateDirOp op;
  if (root_) ApplyToPath(*root_, path, op);
  LogSaveCache("Creating directory %s... %s", path.c_str(), op.result ? "Ok" : "Error creating");
  return op.result;
}

bool CSaveGameCache::DeleteFile(const std::string& path) {
  class CDeleteFileOp : public ITypedDirectoryOperationWithValue<bool, false> {
   public:
    void Apply(CSaveGameDir& dir, const std::string& name) override {
      CSaveGameDirEntry* entry = dir.FindFile(name);
      if (!entry || entry->IsDirectory()) return;
      // The node stays in the map with its mark so that a snapshot can carry the deletion;
      // ClearActions removes it later.
      entry->action = ESaveAction::Delete;
      result = true;
    }
  };
  CDeleteFileOp op;
  if (root_) ApplyToPath(*root_, path, op);
  LogSaveCache("Deleting file %s... %s", path.c_str(), op.result ? "Ok" : "Error deleting");
  return op.result;
}

bool CSaveGameCache::DeleteDirectory(const std::string& path) {
  class CDeleteDirOp : public ITypedDirectoryOperationWithValue<bool, false> {
   public:
    void Apply(CSaveGameDir& dir, const std::string& name) override {
      CSaveGameDirEntry* entry = dir.FindFile(name);
      if (!entry || !entry->IsDirectory()) return;
      // The folder's node alone is marked; its children go with it when ClearActions erases it.
      entry->action = ESaveAction::Delete;
      result = true;
    }
  };
  CDeleteDirOp op;
  if (root_) ApplyToPath(*root_, path, op);
  LogSaveCache("Deleting directory %s... %s", path.c_str(), op.result ? "Ok" : "Error deleting");
  return op.result;
}

namespace {

// Null when the two paths do not name one folder (refused without a log line).
std::optional<bool> RenameInCache(CSaveGameDir* root, const std::string& from,
                                  const std::string& to, bool replace, bool setAside) {
  std::vector<std::string> fromParts = SplitCachePath(from);
  std::vector<std::string> toParts = SplitCachePath(to);
  if (fromParts.empty() || fromParts.size() != toParts.size()) return std::nullopt;
  // All components but the last must be equal: "a/x" to "a/y" passes, "a/x" to "b/x" does not. The
  // test for an empty path above keeps end() - 1 valid.
  if (!std::equal(fromParts.begin(), fromParts.end() - 1, toParts.begin())) return std::nullopt;

  class CRenameFileOp : public ITypedDirectoryOperationWithValue<bool, false> {
   public:
    CRenameFileOp(std::string newName, bool replace, bool setAside)
        : newName(std::move(newName)), replace(replace), setAside(setAside) {}
    void Apply(CSaveGameDir& dir, const std::string& name) override {
      auto it = dir.children.find(name);
      if (it == dir.children.end() || !it->second->IsVisible() || it->second->IsDirectory()) return;
      // Held here: with replace, renaming a file onto its own name erases it from the map.
      std::shared_ptr<CSaveGameDirEntry> held = it->second;
      auto& source = static_cast<CSaveGameFile&>(*held);
      if (replace && dir.FindFile(newName)) dir.children.erase(newName);
      // Without replace, a visible file or folder under the new name makes the rename fail before
      // anything has changed.
      if (dir.FindFile(newName)) return;
      std::shared_ptr<CSaveGameDirEntry> copy = source.Clone(&dir);
      auto& target = static_cast<CSaveGameFile&>(*copy);
      target.name = newName;
      target.order = 1;
      // Bytes the cache never held can only move on the disk; a file set aside moves there
      // whole as long as the cache holds it as it was read.
      const bool asOnDisk = source.action == ESaveAction::None && source.diskName == source.name;
      // With an empty diskName the new file is written from memory; with the name kept, it is
      // moved on the disk. A file that was read and then changed therefore goes through memory,
      // even when set aside.
      if (!source.unread && !(setAside && asOnDisk)) target.diskName.clear();
      target.renamedFrom = source.name;
      target.renamedTo.clear();
      target.keepBackup = false;
      target.action = ESaveAction::Store;
      dir.children[newName] = std::move(copy);
      // The source stays as a deleted node that names its copy. If the copy is not committed,
      // MergeBack uses renamedTo to bring the deletion back together with it.
      source.action = ESaveAction::Delete;
      source.renamedTo = newName;
      source.keepBackup = setAside;
      result = true;
    }
    std::string newName;
    bool replace;
    bool setAside;
  };
  CRenameFileOp op(toParts.back(), replace, setAside);
  if (root) ApplyToPath(*root, from, op);
  return op.result;
}

}  // namespace

bool CSaveGameCache::RenameFile(const std::string& from, const std::string& to, bool replace) {
  const std::optional<bool> done = RenameInCache(root_.get(), from, to, replace, false);
  if (!done) return false;
  const bool ok = *done;
  LogSaveCache("Renaming file %s -> %s... %s", from.c_str(), to.c_str(),
               ok ? "Ok" : "Error renaming");
  return ok;
}

bool CSaveGameCache::SetAsideFile(const std::string& from, const std::string& to) {
  // Always replaces an earlier file under the new name, and marks the source keepBackup, which
  // RenameFile does not.
  const std::optional<bool> done = RenameInCache(root_.get(), from, to, true, true);
  if (!done) return false;
  const bool ok = *done;
  LogSaveCache("Setting aside file %s -> %s... %s", from.c_str(), to.c_str(),
               ok ? "Ok" : "Error setting aside");
  return ok;
}

bool CSaveGameCache::AdoptDiskFile(const std::string& path, const std::string& diskPath) {
  class CAdoptFileOp : public ITypedDirectoryOperationWithValue<bool, false> {
   public:
    explicit CAdoptFileOp(const std::string& diskPath) : diskPath(diskPath) {}
    void Apply(CSaveGameDir& dir, const std::string& name) override {
      // A visible entry wins over the disk, so changes not yet stored are not overwritten.
      if (dir.FindFile(name)) return;
      CSaveGameFile* file = AddFile(dir, name, OrderOf(name));
      SaveCacheConfig plain = gSaveCacheConfig;
      // Without backup names Load reads exactly diskPath and does not turn to its ".backup" file.
      plain.backupNames.clear();
      file->Load(diskPath, plain);
      if (file->unread) {
        // The node was added only for the attempt; a failed read must not leave an unread entry
        // behind.
        dir.children.erase(name);
        return;
      }
      // The bytes just came from the disk, so there is nothing to store.
      file->action = ESaveAction::None;
      result = true;
    }
    const std::string& diskPath;
  };
  CAdoptFileOp op(diskPath);
  if (root_) ApplyToPath(*root_, path, op);
  LogSaveCache("Reading file %s from the disk... %s", path.c_str(), op.result ? "Ok" : "Error");
  return op.result;
}

bool CSaveGameCache::FileExists(const std::string& path) {
  class CFileExistsOp : public ITypedDirectoryOperationWithValue<bool, false> {
   public:
    void Apply(CSaveGameDir& dir, const std::string& name) override {
      CSaveGameDirEntry* entry = dir.FindFile(name);
      // Also true for a file that could not be read, so a later Open for reading can still fail.
      result = entry && !entry->IsDirectory();
    }
  };
  CFileExistsOp op;
  if (root_) ApplyToPath(*root_, path, op);
  return op.result;
}

bool CSaveGameCache::DirectoryExists(const std::string& path) {
  class CDirExistsOp : public ITypedDirectoryOperationWithValue<bool, false> {
   public:
    void Apply(CSaveGameDir& dir, const std::string& name) override {
      CSaveGameDirEntry* entry = dir.FindFile(name);
      result = entry && entry->IsDirectory();
    }
  };
  CDirExistsOp op;
  if (root_) ApplyToPath(*root_, path, op);
  return op.result;
}

std::vector<std::string> CSaveGameCache::GetFileList(const std::string& path) {
  class CDirListOp : public ITypedDirectoryOperation<std::vector<std::string>> {
   public:
    void Apply(CSaveGameDir& dir, const std::string& /*name*/) override {
      for (const auto& entry : dir.children) result.push_back(entry.first);
    }
  };
  if (path.empty())
    LogSaveCache("Getting file list for root directory...");
  else
    LogSaveCache("Getting file list for %s...", path.c_str());
  CDirListOp op;
  if (root_) ApplyToDirectory(*root_, path, op);
  for (const std::string& name : op.result) LogSaveCache("  %s", name.c_str());
  return op.result;
}

std::shared_ptr<CSaveGameDir> CSaveGameCache::CloneTree() const {
  if (!root_) return nullptr;
  // The root has no parent, and its clone is known to be a folder, hence the static cast.
  return std::static_pointer_cast<CSaveGameDir>(root_->Clone(nullptr));
}

void CSaveGameCache::ClearActions() {
  if (root_) root_->ClearActions();
}

bool CSaveGameCache::HasActions() const { return root_ && root_->HasActions(); }

void CSaveGameCache::MergeBack(const CSaveGameDir* snapshot) {
  if (root_) root_->MergeBack(snapshot);
}

// ---- Start-up ----

void InitSaveCache() {
  struct stat st;
  // The path is relative to the working directory.
  if (stat("data", &st) != 0) mkdir("data", 0777);

  // The ".backup" files are not listed and so get no nodes of their own; Load reaches them through
  // the main file's name.
  gSaveCacheConfig.cachedNames = {"settings.lua", "profile.lua",      "saveData.lua",
                                  "undoSave.lua", "undoLastSave.lua", "saveData.lua.old",
                                  "tuning.lua"};
  // "saveData.lua.old" is cached but absent here, so no backup is tried for it.
  gSaveCacheConfig.backupNames = {"settings.lua", "profile.lua",      "saveData.lua",
                                  "undoSave.lua", "undoLastSave.lua", "tuning.lua"};
  gSaveCacheConfig.largestFile = kLargestSaveFile;
  gSaveCacheConfig.deepestFolder = 2;
  ReloadSaveCache();
}

// Builds the tree anew from the disk; marks in the old tree that were not stored yet are lost with
// it.
void ReloadSaveCache() { gSaveGameCache.Init(GetUserFolder(), gSaveCacheConfig); }
