#pragma once
// The resource archive (resource.dat): a little-endian 32-bit entry count, a table of absolute
// entry offsets, then per entry its data size, name length, name and data. There is no magic
// number or checksum, so the readers check every count, offset, size and name length against
// the file size, in 64-bit arithmetic, before they trust it.
//
// The game reads the archive through ResourceArchiveFile, entry by entry; the packer and the
// tests encode and decode whole archives in memory.

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

struct ArchiveEntry {
  std::string name;  // "img/..." or "fonts/...", forward slashes
  std::vector<std::uint8_t> data;
};

// Where one entry lies in an archive, as its offset table and entry header say.
struct ArchiveIndexEntry {
  std::string name;
  std::uint64_t dataOffset = 0;
  std::uint64_t size = 0;
};

// A malformed archive, or entries that cannot be written as one.
class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Entries in offset-table order. An entry count of zero or less is an empty archive.
std::vector<ArchiveIndexEntry> IndexResourceArchive(std::span<const std::uint8_t> bytes);
std::vector<ArchiveEntry> DecodeResourceArchive(std::span<const std::uint8_t> bytes);
// Entries keep their order; names must be unique and non-empty, and the archive under 2 GiB.
std::vector<std::uint8_t> EncodeResourceArchive(const std::vector<ArchiveEntry>& entries);

std::vector<ArchiveEntry> ReadResourceArchive(const std::string& path);
// Writes a temporary file beside `path` and renames it over `path`, so a failed write never
// leaves a half-written archive behind.
void WriteResourceArchive(const std::string& path, const std::vector<ArchiveEntry>& entries);

// The whole file; throws ArchiveError naming the path when it cannot be read.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

// An archive file opened for reading one entry at a time. Opening reads the count, the offset
// table and every entry header, and checks them; entry data is read only on request, straight
// into the buffer that the caller keeps, or mapped in place, so each byte of the file is read
// at most once.
class ResourceArchiveFile {
 public:
  // Throws ArchiveError when the file cannot be opened or read, or when its header lies.
  explicit ResourceArchiveFile(const std::string& path);
  ~ResourceArchiveFile();
  ResourceArchiveFile(const ResourceArchiveFile&) = delete;
  ResourceArchiveFile& operator=(const ResourceArchiveFile&) = delete;

  // In offset-table order.
  const std::vector<ArchiveIndexEntry>& Entries() const { return entries_; }
  std::uint64_t FileSize() const { return fileSize_; }
  // Bytes read or mapped from the file so far, header included.
  std::uint64_t BytesRead() const { return bytesRead_; }

  // The entry's data; with `terminate` one zero byte follows it (the buffer is one longer).
  // Throws ArchiveError when the read fails.
  std::vector<std::uint8_t> ReadData(const ArchiveIndexEntry& entry, bool terminate = false);
  // The same bytes into `out`, which holds entry.size of room.
  void ReadDataInto(const ArchiveIndexEntry& entry, std::uint8_t* out);
  // The same bytes in place: a read-only mapping of the file, which lives while any pointer
  // taken from it does (also past this object), so that the system reads only the pages that
  // are looked at. Where the file cannot be mapped, a copy read at once. The file must not be
  // changed in place while the mapping lives (the packer writes a new file and renames it).
  std::shared_ptr<const std::uint8_t> MapData(const ArchiveIndexEntry& entry);

 private:
  void ReadAt(std::uint64_t offset, std::uint64_t length, void* out);

  std::string path_;
  int fd_ = -1;
  std::uint64_t fileSize_ = 0;
  std::uint64_t bytesRead_ = 0;
  std::vector<ArchiveIndexEntry> entries_;
  std::shared_ptr<const std::uint8_t> mapping_;  // the whole file, once MapData made it
  bool mappingFailed_ = false;
};
