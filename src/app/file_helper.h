#pragma once
// The one place through which the program touches files. Paths inside the user folder go to
// the in-memory save-game cache (save_cache.h), which reaches the disk only on the background
// flush; every other path goes straight to the disk. Folder strings always end in "/".
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/byte_buffer.h"

// $XDG_DATA_HOME/Korvane/ (default ~/.local/share/Korvane/), plus the user subfolder when one
// is set. Missing folders are created on the way, with their parents.
std::string GetUserFolder();
// $XDG_CACHE_HOME/Korvane/ (default ~/.cache/Korvane/): what can be made again, kept to save
// time. Not created here.
std::string GetCacheFolder();
// Switches the user folder and rebuilds the cache from it. Unflushed cache changes are lost:
// the caller flushes and waits first.
void SetUserSubfolder(const std::string& name);
// A prefix test against the current user folder.
bool IsInUserFolder(const std::string& path);
// The path without the user-folder prefix, or unchanged when outside the user folder.
std::string ToCachePath(const std::string& path);

// The data folder beside the executable, ending in "/".
std::string GetWorkingDir();
std::string GetResourcePath(const std::string& relative);

// The start-up check that the user folder takes a file.
void CheckWriteAccess();

// File operations. `diskOnly` bypasses the cache even for user-folder paths.
bool PathExists(const std::string& path, bool diskOnly = false);
bool FolderExists(const std::string& path, bool diskOnly = false);
// For a user-folder path: false when the cache already holds the folder.
bool CreateFolder(const std::string& path);
void RemoveFile(const std::string& path, bool alsoDisk = false);
// Outside the user folder a folder with 10 or more entries is refused (nothing deleted).
bool DeleteFolder(const std::string& path);
std::vector<std::string> ListFolder(const std::string& path, bool diskOnly = false);
// The route is chosen by `from` alone.
void MoveFile(const std::string& from, const std::string& to, bool replace = false);
void ReplaceFile(const std::string& from, const std::string& to);
// A user-folder text over the cache's size limit is refused (false), leaving the file as it was.
bool WriteTextFile(const std::string& path, const std::string& text);
// Moves a file that its loader could not use out of the way, whole, replacing `to`; in the user
// folder its ".backup" stays on the disk for the loader to take next
// (CSaveGameCache::SetAsideFile).
bool SetAsideFile(const std::string& from, const std::string& to);
// Writes the bytes straight to the disk, whatever the folder: into a temporary file beside the
// target (made new: a stale one, or a link of that name, is removed first and never followed),
// flushed to the disk, then renamed over the target, so that the target is always
// either the old or the new file, whole. False, with the target untouched and no temporary
// file left, when any step failed.
bool WriteFileWhole(const std::string& path, const void* bytes, uint64_t size);
// Makes `path` anew as an empty file (a link, FIFO or stale file of that name is removed first,
// never followed); false when it cannot be made.
bool ProbeFileWrite(const std::string& path);
// Opens a disk file for reading only when it is a regular file: a FIFO, a device or a folder
// under a file's name is refused (-1, with a line), never waited on. A missing file is -1
// without a line. The caller closes the descriptor.
int OpenRegularFile(const std::string& path);
// The same test, opening and closing the file.
bool IsRegularFile(const std::string& path);
// Makes the folder on the disk with its missing parents; true when it is there afterwards.
bool MakeDiskFolders(const std::string& path);
// The whole file as it is on the disk, bypassing the cache; false when it cannot be read or is
// larger than `limit`.
bool ReadDiskFile(const std::string& path, uint64_t limit, std::string& text);
// Brings a user-folder file that the cache does not hold (the ".backup" that the flush keeps
// beside a save) into the cache as it is on the disk, so that it can be read, moved and removed
// like the others; the flush has nothing to write for it. False when the cache already holds
// it, it is not on the disk or it is over the size limit.
bool CacheDiskFile(const std::string& path);

// Binary reading through small integer handles; every readBinaryFile needs its
// closeBinaryFile (a cached file cannot be opened twice). -1 on failure.
int readBinaryFile(const std::string& path);
void closeBinaryFile(int handle);
int32_t GetBinaryFileSize(int handle);
// The whole size, for a file that may not fit the 32-bit answer above (0 for a bad handle).
uint64_t GetBinaryFileLength(int handle);
int32_t readBinaryInt(int handle);
float readBinaryFloat(int handle);  // the stored integer / 1000
std::string readBinaryString(int handle);
// A new buffer of size (+1 with `terminate`, which stores a zero byte after the data), owned
// by the caller and freed with delete[].
char* readBinaryBytes(int handle, int32_t size, bool terminate);
bool seekBinaryFile(int handle, int32_t offset);
// Bytes delivered since the last disk open or seek (a seek sets it to the offset).
int32_t GetBinaryReadTotal();
// Handles are read-only: the writes return false on them.
bool writeBinaryInt(int handle, int32_t value);
bool writeBinaryFloat(int handle, float value);
bool writeBinaryString(int handle, const std::string& text);

// cloudSave.dat in the user folder, read and written directly on the disk.
std::string CloudSaveFilePath();
bool WriteCloudSaveFile(const ByteBuffer& buffer);
bool ReadCloudSaveFile(ByteBuffer& buffer);
