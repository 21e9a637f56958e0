/*
 * Routes file operations by a prefix test on the path: under the user folder they work on the
 * save-game cache with a relative name, elsewhere they call the disk. Whole-file writes, probes,
 * regular-file opens and the cloud save built on them skip that test and go to the disk whatever
 * the path. Binary reads go through a table that maps small integers to either a cached file or a
 * descriptor, so the readers need not know which they have. The user subfolder, the handle table
 * and the read total are globals without locks.
 */
#include "app/file_helper.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "app/crash_handler.h"
#include "app/save_cache.h"
#include "app/save_slot.h"
#include "platform/bundle.h"

namespace {

// Empty, or a name ending in "/", so that GetUserFolder can append it as it is.
std::string gUserSubfolder;

// mkdir -p; errors are left to the first write into the folder to report.
void MakeFolders(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return;
  // The search starts at 1 to skip the root slash, and each prefix is made before the one below
  // it: for "/a/b/c/" that is "/a", "/a/b", "/a/b/c".
  for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
    std::string part = path.substr(0, pos);
    if (stat(part.c_str(), &st) != 0) mkdir(part.c_str(), 0777);
  }
  mkdir(path.c_str(), 0777);
}

// An XDG base folder: the variable when it holds an absolute path, else `fallback` under home.
std::string XdgHome(const char* variable, const char* fallback) {
  const char* xdg = getenv(variable);
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = getenv("HOME");
  if (!home || !home[0]) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : "/tmp";
  }
  return std::string(home) + fallback;
}

std::string DataHome() { return XdgHome("XDG_DATA_HOME", "/.local/share"); }

}  // namespace

std::string GetUserFolder() {
  std::string folder = DataHome() + "/Korvane/";
  // Runs on each call, so even IsInUserFolder and ToCachePath touch the disk and bring back a
  // folder deleted meanwhile.
  MakeFolders(folder);
  if (!gUserSubfolder.empty()) {
    folder += gUserSubfolder;
    MakeFolders(folder);
  }
  return folder;
}

std::string GetCacheFolder() { return XdgHome("XDG_CACHE_HOME", "/.cache") + "/Korvane/"; }

void SetUserSubfolder(const std::string& name) {
  // The name must change before anything below asks GetUserFolder, which builds its answer from
  // it; an empty name means the base folder itself.
  gUserSubfolder = name;
  if (!gUserSubfolder.empty()) gUserSubfolder += "/";
  ClearSlotBlobState();
  ReloadSaveCache();
  SetCrashReportFolder(GetUserFolder());
}

bool IsInUserFolder(const std::string& path) {
  std::string folder = GetUserFolder();
  // With the folder "/h/Korvane/" the path "/h/Korvane/a.txt" passes and "/h/Korvane2/a.txt" does
  // not, thanks to the ending slash. The folder written without its slash fails too.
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
  // The probe goes to the disk and not through the cache, since a write into memory says nothing
  // about permissions.
  if (ProbeFileWrite(folder + "io_test.txt")) {
    printf("File write successful\n");
  } else {
    printf("No write permissions on foler: %s\n", folder.c_str());
  }
}

// ---- File operations ----

namespace {

bool OnDisk(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool UseCache(const std::string& path, bool diskOnly) { return !diskOnly && IsInUserFolder(path); }

}  // namespace

// On the cached route the cache's answer stands alone: a file that is on the disk but unknown to
// the cache counts as absent.
bool PathExists(const std::string& path, bool diskOnly) {
  if (UseCache(path, diskOnly)) return gSaveGameCache.FileExists(ToCachePath(path));
  return OnDisk(path);
}

bool FolderExists(const std::string& path, bool diskOnly) {
  if (UseCache(path, diskOnly)) return gSaveGameCache.DirectoryExists(ToCachePath(path));
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(const std::string& path) {
  if (IsInUserFolder(path)) {
    std::string cachePath = ToCachePath(path);
    if (gSaveGameCache.DirectoryExists(cachePath)) return false;
    return gSaveGameCache.CreateDirectory(cachePath) != nullptr;
  }
  return mkdir(path.c_str(), 0777) == 0;
}

void RemoveFile(const std::string& path, bool alsoDisk) {
  if (IsInUserFolder(path)) {
    gSaveGameCache.DeleteFile(ToCachePath(path));
    // Without alsoDisk a user-folder file goes from the cache alone; other paths always reach the
    // disk removal below.
    if (!alsoDisk) return;
  }
  if (OnDisk(path)) remove(path.c_str());
}

bool DeleteFolder(const std::string& path) {
  if (IsInUserFolder(path)) return gSaveGameCache.DeleteDirectory(ToCachePath(path));

  std::vector<std::string> entries = ListFolder(path, true);
  printf("Found %d files to remove from %s!\n", static_cast<int>(entries.size()), path.c_str());
  // Exactly ten entries already counts as too many: a folder that large is refused whole
  // rather than emptied.
  bool tooMany = entries.size() >= 10;
  if (tooMany)
    printf("That's a lot of files. Something went wrong. Not actually going to delete them.\n");
  for (const std::string& name : entries) {
    printf("Found file %s\n", name.c_str());
    // The name is joined to the path as it is, so the path must end in "/".
    if (!tooMany) RemoveFile(path + name, false);
  }
  // rmdir takes only an empty folder, so a refused folder, or one with an entry that would not go,
  // stays and gives false.
  bool removed = rmdir(path.c_str()) == 0;
  if (!removed) printf("Could not delete %s\n", path.c_str());
  return removed;
}

std::vector<std::string> ListFolder(const std::string& path, bool diskOnly) {
  if (UseCache(path, diskOnly)) return gSaveGameCache.GetFileList(ToCachePath(path));
  std::vector<std::string> names;
  DIR* dir = opendir(path.c_str());
  if (!dir) {
    perror("");
    return names;
  }
  while (dirent* entry = readdir(dir)) {
    // Without this DeleteFolder would count the folder itself and its parent among the entries and
    // try to remove them.
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
    names.push_back(entry->d_name);
  }
  closedir(dir);
  return names;
}

void MoveFile(const std::string& from, const std::string& to, bool replace) {
  if (IsInUserFolder(from)) {
    gSaveGameCache.RenameFile(ToCachePath(from), ToCachePath(to), replace);
    return;
  }
  if (replace && PathExists(to)) RemoveFile(to);
  rename(from.c_str(), to.c_str());
}

void ReplaceFile(const std::string& from, const std::string& to) {
  if (IsInUserFolder(from)) {
    gSaveGameCache.RenameFile(ToCachePath(from), ToCachePath(to), true);
    return;
  }
  if (PathExists(to)) RemoveFile(to);
  rename(from.c_str(), to.c_str());
}

bool SetAsideFile(const std::string& from, const std::string& to) {
  if (IsInUserFolder(from)) return gSaveGameCache.SetAsideFile(ToCachePath(from), ToCachePath(to));
  return rename(from.c_str(), to.c_str()) == 0;
}

bool WriteTextFile(const std::string& path, const std::string& text) {
  if (IsInUserFolder(path)) {
    // The cache would not read it back: the file keeps what it holds.
    if (text.size() > gSaveCacheConfig.largestFile) {
      LogSaveCache("File %s would be too big (%zu bytes). Not saving it.", path.c_str(),
                   text.size());
      return false;
    }
    CSaveGameFile* file = gSaveGameCache.OpenFile(ToCachePath(path), ESaveFileMode::Write);
    if (!file) return false;
    file->Write(text.data(), 1, text.size());
    gSaveGameCache.CloseFile(file);
    return true;
  }
  FILE* f = fopen(path.c_str(), "w");
  bool ok = f != nullptr;
  if (f) {
    ok = fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose comes first in the test so that the file is closed even after a short write. It also
    // flushes the buffer, where a full disk may first show.
    ok = fclose(f) == 0 && ok;
  }
  if (!ok) printf("%s couldn't save!\n", path.c_str());
  return ok;
}

namespace {

// A new file, made here and now: whatever had the name before (a stale temporary, a link, a
// FIFO) is removed first, and the open refuses anything it finds there, so the bytes never go
// through a link to another file nor block on a FIFO. -1 when it cannot be made.
int CreateNewFile(const std::string& path) {
  if (unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
  int fd = -1;
  do {
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteAll(int fd, const void* bytes, uint64_t size) {
  const char* at = static_cast<const char*>(bytes);
  while (size > 0) {
    // One write may take fewer bytes than asked, so the loop moves on by what was accepted. Each
    // request is capped at 1 GiB: 2.5 GiB takes at least three writes.
    const ssize_t n = write(fd, at, static_cast<size_t>(std::min<uint64_t>(size, 1u << 30)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<uint64_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileWhole(const std::string& path, const void* bytes, uint64_t size) {
  // The temporary sits in the target's own folder, because rename works only within one file
  // system.
  const std::string temp = path + ".tmp";
  const int fd = CreateNewFile(temp);
  if (fd < 0) return false;
  // A size of zero skips the write, so an empty file needs no valid pointer.
  bool ok = size == 0 || WriteAll(fd, bytes, size);
  // Flushed before the rename, or a crash could leave the target's name on a file whose bytes
  // never reached the disk. Putting the call before `&& ok` makes it, and the close below, run
  // even after a failed write.
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) remove(temp.c_str());
  return ok;
}

bool ProbeFileWrite(const std::string& path) {
  const int fd = CreateNewFile(path);
  return fd >= 0 && close(fd) == 0;
}

int OpenRegularFile(const std::string& path) {
  int fd = -1;
  do {
    // Not blocking: opening a FIFO for reading waits for a writer that never comes.
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st;
  // Tested on the open descriptor rather than on the name, so the file judged is the file that is
  // used.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    printf("%s is not a regular file. Ignoring it.\n", path.c_str());
    fflush(stdout);
    return -1;
  }
  // The flag served the open alone and comes off again, so the caller gets an ordinary blocking
  // descriptor.
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

bool IsRegularFile(const std::string& path) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool MakeDiskFolders(const std::string& path) {
  MakeFolders(path);
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReadDiskFile(const std::string& path, uint64_t limit, std::string& text) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  struct stat st;
  // Checked before the buffer is made, so a file over the limit costs no memory. A file of exactly
  // `limit` bytes passes.
  bool ok = fstat(fd, &st) == 0 && static_cast<uint64_t>(st.st_size) <= limit;
  if (ok) {
    text.assign(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      // An early end, as when the file shrank after fstat, leaves `got` short and the result
      // false; `text` then holds zero bytes in the unread part.
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    ok = got == text.size();
  }
  close(fd);
  return ok;
}

bool CacheDiskFile(const std::string& path) {
  // Inside the user folder PathExists asks the cache and OnDisk asks the disk, so only a file that
  // the disk has and the cache lacks is adopted.
  if (!IsInUserFolder(path) || PathExists(path) || !OnDisk(path)) return false;
  return gSaveGameCache.AdoptDiskFile(ToCachePath(path), path);
}

// ---- Binary handles ----

namespace {

// An open file on one of two routes: with `cached` set, `file` is in use and `fd` stays -1;
// otherwise `fd` is in use and `file` stays null.
struct BinaryEntry {
  bool cached = false;
  int fd = -1;
  CSaveGameFile* file = nullptr;
};

std::unordered_map<int, BinaryEntry> gHandles;
// Closed handles wait here and are given out again, oldest first, before a new number is taken
// from gNextHandle.
std::deque<int> gFreeHandles;
int32_t gNextHandle = 0;
int32_t gReadTotal = 0;

// Null for a handle that is not open. The pointer stays good while other handles come and go,
// until this one is closed.
BinaryEntry* FindHandle(int handle) {
  auto it = gHandles.find(handle);
  return it == gHandles.end() ? nullptr : &it->second;
}

// Gives the number of bytes delivered: fewer than n at the end of the file or on an error, 0 for a
// bad handle. On the disk route the rest of the buffer is left as it was, which is why the callers
// zero it first.
size_t ReadRaw(int handle, void* buffer, size_t n) {
  BinaryEntry* entry = FindHandle(handle);
  if (!entry) return 0;
  size_t got = 0;
  if (entry->cached) {
    got = entry->file->Read(buffer, 1, n);
  } else {
    while (got < n) {
      ssize_t r = read(entry->fd, static_cast<char*>(buffer) + got, n - got);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      got += static_cast<size_t>(r);
    }
  }
  gReadTotal += static_cast<int32_t>(got);
  return got;
}

size_t WriteRaw(int handle, const void* bytes, size_t n) {
  BinaryEntry* entry = FindHandle(handle);
  if (!entry) return 0;
  if (entry->cached) return entry->file->Write(bytes, 1, n);
  ssize_t r = write(entry->fd, bytes, n);
  // The descriptors come from OpenRegularFile, which opens for reading, so the write fails and 0
  // is returned.
  return r < 0 ? 0 : static_cast<size_t>(r);
}

// Bytes between the read position and the end of the file.
int64_t BytesLeft(const BinaryEntry& entry) {
  if (entry.cached) return static_cast<int64_t>(entry.file->size - entry.file->Tell());
  struct stat st;
  off_t pos = lseek(entry.fd, 0, SEEK_CUR);
  if (fstat(entry.fd, &st) != 0 || pos < 0) return 0;
  return std::max<int64_t>(0, st.st_size - pos);
}

}  // namespace

int readBinaryFile(const std::string& path) {
  BinaryEntry entry;
  if (IsInUserFolder(path)) {
    entry.cached = true;
    entry.file = gSaveGameCache.OpenFile(ToCachePath(path), ESaveFileMode::Read);
    if (!entry.file) return -1;
  } else {
    gReadTotal = 0;
    entry.fd = OpenRegularFile(path);
    if (entry.fd < 0) return -1;
  }
  int fd = -1;
  if (!gFreeHandles.empty()) {
    fd = gFreeHandles.front();
    gFreeHandles.pop_front();
  }
  if (fd < 0) fd = gNextHandle++;
  assert(fd >= 0);
  gHandles[fd] = entry;
  return fd;
}

void closeBinaryFile(int handle) {
  BinaryEntry* entry = FindHandle(handle);
  if (!entry) return;
  if (entry->cached)
    gSaveGameCache.CloseFile(entry->file);
  else
    close(entry->fd);
  gHandles.erase(handle);
  // From here the next open can be given this number, so a handle kept after its close may come to
  // name another file.
  gFreeHandles.push_back(handle);
}

int32_t GetBinaryFileSize(int handle) {
  BinaryEntry* entry = FindHandle(handle);
  if (!entry) return 0;
  if (entry->cached) return static_cast<int32_t>(entry->file->size);
  // Finds the size by seeking to the end and then goes back, so the caller's read position is
  // unchanged.
  off_t pos = lseek(entry->fd, 0, SEEK_CUR);
  off_t end = lseek(entry->fd, 0, SEEK_END);
  lseek(entry->fd, pos, SEEK_SET);
  return static_cast<int32_t>(end);
}

uint64_t GetBinaryFileLength(int handle) {
  BinaryEntry* entry = FindHandle(handle);
  if (!entry) return 0;
  if (entry->cached) return entry->file->size;
  struct stat info {};
  if (fstat(entry->fd, &info) != 0 || info.st_size < 0) return 0;
  return static_cast<uint64_t>(info.st_size);
}

int32_t readBinaryInt(int handle) {
  int32_t value = 0;
  // Four bytes in the machine's own byte order. Bytes missing at the end of the file stay zero, so
  // a stored 0 and an exhausted file look alike.
  ReadRaw(handle, &value, sizeof(value));
  return value;
}

float readBinaryFloat(int handle) { return static_cast<float>(readBinaryInt(handle)) / 1000.0f; }

std::string readBinaryString(int handle) {
  int32_t length = readBinaryInt(handle);
  BinaryEntry* entry = FindHandle(handle);
  if (!entry || length <= 0) return {};
  // The length comes from the file: never trust it beyond what the file still holds.
  size_t n = static_cast<size_t>(std::min<int64_t>(length, BytesLeft(*entry)));
  std::string bytes(n, '\0');
  bytes.resize(ReadRaw(handle, bytes.data(), n));
  // The read has already moved past all the stored bytes, so cutting the text at a zero does not
  // disturb where the next field starts.
  size_t zero = bytes.find('\0');
  if (zero != std::string::npos) bytes.resize(zero);
  return bytes;
}

char* readBinaryBytes(int handle, int32_t size, bool terminate) {
  size_t n = static_cast<size_t>(std::max<int32_t>(size, 0));
  // A negative size counts as 0, so there is a buffer to free even then. The ending () zeroes it,
  // and on the disk route the bytes that a short read did not fill stay zero.
  char* buffer = new char[n + (terminate ? 1 : 0)]();
  ReadRaw(handle, buffer, n);
  if (terminate) buffer[n] = 0;
  return buffer;
}

bool seekBinaryFile(int handle, int32_t offset) {
  if (BinaryEntry* entry = FindHandle(handle)) {
    if (entry->cached)
      entry->file->Seek(offset, 0);
    else
      lseek(entry->fd, offset, SEEK_SET);
  }
  gReadTotal = offset;
  return true;
}

int32_t GetBinaryReadTotal() { return gReadTotal; }

bool writeBinaryInt(int handle, int32_t value) {
  return WriteRaw(handle, &value, sizeof(value)) == sizeof(value);
}

bool writeBinaryFloat(int handle, float value) {
  // The cast drops what lies beyond three decimals: 1.2345 is stored as 1234.
  return writeBinaryInt(handle, static_cast<int32_t>(value * 1000.0f));
}

bool writeBinaryString(int handle, const std::string& text) {
  // strlen stops at the first zero byte, where readBinaryString would cut the text as well.
  size_t n = strlen(text.c_str());
  bool lengthWritten = writeBinaryInt(handle, static_cast<int32_t>(n));
  bool bytesWritten = WriteRaw(handle, text.data(), n) == n;
  return lengthWritten && bytesWritten;
}

// ---- Cloud-save file ----

std::string CloudSaveFilePath() { return GetUserFolder() + "cloudSave.dat"; }

bool WriteCloudSaveFile(const ByteBuffer& buffer) {
  return WriteFileWhole(CloudSaveFilePath(), buffer.data.get(), buffer.size);
}

bool ReadCloudSaveFile(ByteBuffer& buffer) {
  // Emptied first, so that a failed read leaves no old data in it.
  buffer = ByteBuffer();
  const int fd = OpenRegularFile(CloudSaveFilePath());
  if (fd < 0) return false;
  // From here the stream owns the descriptor and fclose closes both; after a failed fdopen the
  // descriptor still has to be closed by hand.
  FILE* f = fdopen(fd, "rb");
  if (!f) {
    close(fd);
    return false;
  }
  struct stat st;
  bool ok = fstat(fileno(f), &st) == 0;
  size_t size = ok ? static_cast<size_t>(st.st_size) : 0;
  std::shared_ptr<uint8_t[]> data(new uint8_t[size + 1]);
  ok = ok && fread(data.get(), 1, size, f) == size;
  fclose(f);
  if (!ok) return false;
  buffer.data = std::move(data);
  buffer.size = size;
  return true;
}
