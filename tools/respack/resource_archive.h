#pragma once
// The resource archive (resource.dat): a little-endian 32-bit entry count, a table of absolute
// entry offsets, then per entry its data size, name length, name and data. There is no magic
// number or checksum, so the reader checks every count, offset and size against the file size
// before it trusts them.

#include <cstdint>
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
