/*
 * Reads and writes resource archives, in memory or through an open file. IndexArchive does the
 * checking for both kinds of reader: it gets its bytes through a callback, which copies from a
 * span or calls pread, and yields index entries that lie inside the file and do not overlap.
 * DecodeResourceArchive copies all data out by that index, while ResourceArchiveFile keeps the
 * index and a descriptor and fetches data on demand. In the other direction, WriteResourceArchive
 * encodes everything in memory before it creates a file. Malformed archives are reported as
 * ArchiveError.
 */
#include "formats/resource_archive.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>

namespace {

constexpr std::uint64_t kWordSize = 4;
constexpr std::uint64_t kEntryHeaderSize = 8;  // data size, name length

// Assembled byte by byte, so neither the machine's byte order nor the alignment of p matters.
std::uint32_t WordAt(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Values from 0x80000000 up come out negative, which IndexArchive takes as an empty archive for
// the count and as an error for a data size or name length.
std::int32_t SignedAt(const std::uint8_t* p) { return static_cast<std::int32_t>(WordAt(p)); }

void AppendWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::string EntryLabel(std::int64_t index, const std::string& name = {}) {
  std::string label = "entry " + std::to_string(index);
  if (!name.empty()) label += " (\"" + name + "\")";
  return label;
}

// Entries may not share bytes: offsets that overlap or repeat would let a small file stand for
// any amount of data. Each entry spans its header, name and data.
void CheckEntriesApart(const std::vector<ArchiveIndexEntry>& index, std::uint64_t room,
                       const std::string& sizeText) {
  struct Extent {
    std::uint64_t begin, end;
    std::size_t entry;
  };
  std::vector<Extent> extents;
  extents.reserve(index.size());
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < index.size(); ++i) {
    const ArchiveIndexEntry& entry = index[i];
    // Goes back from the data to the entry's offset in the table. IndexArchive built dataOffset by
    // adding the same two amounts, so this cannot wrap.
    const std::uint64_t begin = entry.dataOffset - entry.name.size() - kEntryHeaderSize;
    extents.push_back({begin, entry.dataOffset + entry.size, i});
    total += extents.back().end - begin;
  }
  if (total > room) {
    throw ArchiveError("resource archive entries add up to " + std::to_string(total) +
                       " bytes, more than the " + std::to_string(room) +
                       " bytes after its header (file of " + sizeText + ")");
  }
  std::sort(extents.begin(), extents.end(),
            [](const Extent& a, const Extent& b) { return a.begin < b.begin; });
  // Once sorted, comparing neighbours is enough: if each entry starts at or after the end of the
  // one before, no two overlap. Repeated offsets are caught as well, since each extent has at
  // least its 8 header bytes. Gaps between entries are accepted.
  for (std::size_t k = 1; k < extents.size(); ++k) {
    const Extent& before = extents[k - 1];
    const Extent& after = extents[k];
    if (after.begin < before.end) {
      throw ArchiveError(
          EntryLabel(static_cast<std::int64_t>(after.entry), index[after.entry].name) +
          " overlaps " +
          EntryLabel(static_cast<std::int64_t>(before.entry), index[before.entry].name) +
          " at byte " + std::to_string(after.begin));
    }
  }
}

// Reads and checks the header of an archive of `fileSize` bytes; readAt(offset, length, out)
// fetches bytes that the checks have shown to lie inside the file.
template <typename ReadAt>
std::vector<ArchiveIndexEntry> IndexArchive(std::uint64_t fileSize, ReadAt&& readAt) {
  const std::string sizeText = std::to_string(fileSize) + " bytes";
  if (fileSize < kWordSize) {
    throw ArchiveError("resource archive is truncated: " + sizeText +
                       " is too short for the entry count");
  }
  std::uint8_t word[kWordSize];
  readAt(0, kWordSize, word);
  const std::int32_t count = SignedAt(word);
  if (count <= 0) return {};

  // Needs 64 bits: the largest count, 2,147,483,647, puts the table's end at byte 8,589,934,592.
  // The test below comes before the allocation, so the table buffer is never larger than the file.
  const std::uint64_t tableEnd = kWordSize + kWordSize * static_cast<std::uint64_t>(count);
  if (tableEnd > fileSize) {
    throw ArchiveError("resource archive claims " + std::to_string(count) +
                       " entries, but their offset table would end at byte " +
                       std::to_string(tableEnd) + ", past the end of the file (" + sizeText + ")");
  }
  std::vector<std::uint8_t> table(static_cast<std::size_t>(tableEnd - kWordSize));
  readAt(kWordSize, table.size(), table.data());

  std::vector<ArchiveIndexEntry> index;
  index.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint64_t offset = WordAt(table.data() + kWordSize * static_cast<std::size_t>(i));
    if (offset < tableEnd) {
      throw ArchiveError(EntryLabel(i) + ": offset " + std::to_string(offset) +
                         " points into the archive header, which ends at byte " +
                         std::to_string(tableEnd));
    }
    if (offset + kEntryHeaderSize > fileSize) {
      throw ArchiveError(EntryLabel(i) + ": offset " + std::to_string(offset) +
                         " is past the end of the file (" + sizeText + ")");
    }
    std::uint8_t header[kEntryHeaderSize];
    readAt(offset, kEntryHeaderSize, header);
    const std::int32_t size = SignedAt(header);
    const std::int32_t nameLength = SignedAt(header + kWordSize);
    if (size < 0 || nameLength < 0) {
      throw ArchiveError(EntryLabel(i) + ": negative " +
                         (size < 0 ? "data size " : "name length ") +
                         std::to_string(size < 0 ? size : nameLength));
    }
    const std::uint64_t nameStart = offset + kEntryHeaderSize;
    // Has to precede the resize, so that a false length cannot ask for a name longer than the
    // file.
    if (nameStart + static_cast<std::uint64_t>(nameLength) > fileSize) {
      throw ArchiveError(EntryLabel(i) + ": name of " + std::to_string(nameLength) +
                         " bytes runs past the end of the file (" + sizeText + ")");
    }
    ArchiveIndexEntry entry;
    entry.name.resize(static_cast<std::size_t>(nameLength));
    readAt(nameStart, entry.name.size(), entry.name.data());
    entry.dataOffset = nameStart + static_cast<std::uint64_t>(nameLength);
    entry.size = static_cast<std::uint64_t>(size);
    if (entry.dataOffset + entry.size > fileSize) {
      throw ArchiveError(EntryLabel(i, entry.name) + ": data of " + std::to_string(size) +
                         " bytes from byte " + std::to_string(entry.dataOffset) +
                         " runs past the end of the file (" + sizeText + ")");
    }
    index.push_back(std::move(entry));
  }
  CheckEntriesApart(index, fileSize - tableEnd, sizeText);
  return index;
}

}  // namespace

std::vector<ArchiveIndexEntry> IndexResourceArchive(std::span<const std::uint8_t> bytes) {
  return IndexArchive(bytes.size(), [&](std::uint64_t at, std::uint64_t length, void* out) {
    std::memcpy(out, bytes.data() + at, static_cast<std::size_t>(length));
  });
}

std::vector<ArchiveEntry> DecodeResourceArchive(std::span<const std::uint8_t> bytes) {
  std::vector<ArchiveEntry> entries;
  // The loop keeps the temporary index alive until it ends, so names can be moved out of it. The
  // data is copied, and the result does not depend on bytes afterwards.
  for (ArchiveIndexEntry& at : IndexResourceArchive(bytes)) {
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(at.dataOffset);
    entries.push_back({std::move(at.name), {first, first + static_cast<std::ptrdiff_t>(at.size)}});
  }
  return entries;
}

std::vector<std::uint8_t> EncodeResourceArchive(const std::vector<ArchiveEntry>& entries) {
  // The reader takes sizes and name lengths as signed 32-bit numbers. Keeping the total within
  // this limit also makes the casts to 32 bits further down lossless.
  constexpr std::uint64_t kLimit = std::numeric_limits<std::int32_t>::max();
  std::set<std::string> names;
  std::uint64_t total = kWordSize + kWordSize * entries.size();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ArchiveEntry& entry = entries[i];
    if (entry.name.empty()) throw ArchiveError(EntryLabel(i) + " has an empty name");
    if (!names.insert(entry.name).second) {
      throw ArchiveError("duplicate entry name \"" + entry.name + "\"");
    }
    total += kEntryHeaderSize + entry.name.size() + entry.data.size();
    if (total > kLimit) {
      throw ArchiveError("the archive would exceed " + std::to_string(kLimit) + " bytes at " +
                         EntryLabel(i, entry.name));
    }
  }

  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(total));
  AppendWord(out, static_cast<std::uint32_t>(entries.size()));
  // The first entry starts right after the table. For an entry "a" of 3 bytes and an entry "b" of
  // 5, the offsets are 12 and 12 + 8 + 1 + 3 = 24, and the archive ends at 24 + 8 + 1 + 5 = 38.
  // The loop that writes the entries must keep to the same order and sizes.
  std::uint64_t offset = kWordSize + kWordSize * entries.size();
  for (const ArchiveEntry& entry : entries) {
    AppendWord(out, static_cast<std::uint32_t>(offset));
    offset += kEntryHeaderSize + entry.name.size() + entry.data.size();
  }
  for (const ArchiveEntry& entry : entries) {
    AppendWord(out, static_cast<std::uint32_t>(entry.data.size()));
    AppendWord(out, static_cast<std::uint32_t>(entry.name.size()));
    out.insert(out.end(), entry.name.begin(), entry.name.end());
    out.insert(out.end(), entry.data.begin(), entry.data.end());
  }
  return out;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ArchiveError("cannot open " + path + ": " + std::strerror(errno));
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  if (in.bad()) throw ArchiveError("cannot read " + path);
  return bytes;
}

std::vector<ArchiveEntry> ReadResourceArchive(const std::string& path) {
  // Stays outside the try, because ReadWholeFile already names the path in its errors, while the
  // decoder does not know it.
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  try {
    return DecodeResourceArchive(bytes);
  } catch (const ArchiveError& e) {
    throw ArchiveError(path + ": " + e.what());
  }
}

void WriteResourceArchive(const std::string& path, const std::vector<ArchiveEntry>& entries) {
  // Encoding comes first, so entries that cannot be encoded throw before any file is touched.
  const std::vector<std::uint8_t> bytes = EncodeResourceArchive(entries);
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw ArchiveError("cannot create " + temp + ": " + std::strerror(errno));
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late failure such as a full disk shows only in
    // the test after it.
    out.close();
    if (!out) {
      std::remove(temp.c_str());
      throw ArchiveError("cannot write " + temp);
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    // Taken before remove, which may change errno.
    const std::string reason = std::strerror(errno);
    std::remove(temp.c_str());
    throw ArchiveError("cannot rename " + temp + " to " + path + ": " + reason);
  }
}

ResourceArchiveFile::ResourceArchiveFile(const std::string& path) : path_(path) {
  fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw ArchiveError("cannot open " + path + ": " + std::strerror(errno));
  struct stat info {};
  // Directories, pipes and devices are refused, since the checks rely on st_size and the reads on
  // pread at any offset.
  if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd_);
    throw ArchiveError(path + " is not a readable file");
  }
  fileSize_ = static_cast<std::uint64_t>(info.st_size);
  try {
    entries_ = IndexArchive(fileSize_, [this](std::uint64_t at, std::uint64_t length, void* out) {
      ReadAt(at, length, out);
    });
  } catch (const ArchiveError& e) {
    // The destructor does not run for an object whose constructor throws, so the descriptor is
    // closed here.
    close(fd_);
    throw ArchiveError(path + ": " + e.what());
  }
}

// Pointers handed out by MapData stay valid, because a mapping outlives the descriptor it was made
// from.
ResourceArchiveFile::~ResourceArchiveFile() { close(fd_); }

std::vector<std::uint8_t> ResourceArchiveFile::ReadData(const ArchiveIndexEntry& entry,
                                                        bool terminate) {
  // The vector starts out zeroed and the read fills only entry.size bytes, so the extra byte is
  // already the terminator.
  std::vector<std::uint8_t> data(static_cast<std::size_t>(entry.size) + (terminate ? 1 : 0));
  ReadAt(entry.dataOffset, entry.size, data.data());
  return data;
}

void ResourceArchiveFile::ReadDataInto(const ArchiveIndexEntry& entry, std::uint8_t* out) {
  ReadAt(entry.dataOffset, entry.size, out);
}

std::shared_ptr<const std::uint8_t> ResourceArchiveFile::MapData(const ArchiveIndexEntry& entry) {
  // Testing the offset first keeps the subtraction from wrapping. The mapped path depends on this
  // check, since it forms a pointer without a read that could fail.
  if (entry.dataOffset > fileSize_ || entry.size > fileSize_ - entry.dataOffset)
    throw ArchiveError("entry " + entry.name + " lies past the end of " + path_);
  // The whole file is mapped once, at the first request. Its length is never 0 here, because the
  // constructor refuses files under 4 bytes. A failure is remembered, so later calls go straight
  // to the copy.
  if (!mapping_ && !mappingFailed_) {
    const std::size_t length = static_cast<std::size_t>(fileSize_);
    void* at = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd_, 0);
    if (at == MAP_FAILED) {
      mappingFailed_ = true;
    } else {
      // The deleter holds its own copy of length, since the last pointer may be released after
      // this object is gone.
      mapping_.reset(static_cast<const std::uint8_t*>(at), [length](const std::uint8_t* p) {
        munmap(const_cast<std::uint8_t*>(p), length);
      });
    }
  }
  if (!mapping_) {
    std::shared_ptr<std::uint8_t[]> copy(new std::uint8_t[entry.size + 1]);
    ReadAt(entry.dataOffset, entry.size, copy.get());
    return std::shared_ptr<const std::uint8_t>(copy, copy.get());
  }
  // Counts the entry in full even if few of its pages are looked at, and again on each call for
  // the same entry. The copy above is counted by ReadAt.
  bytesRead_ += entry.size;
  // Points at the entry but shares ownership of the whole mapping, which is undone when mapping_
  // and the last such pointer are gone.
  return std::shared_ptr<const std::uint8_t>(mapping_, mapping_.get() + entry.dataOffset);
}

void ResourceArchiveFile::ReadAt(std::uint64_t offset, std::uint64_t length, void* out) {
  auto* to = static_cast<char*>(out);
  while (length > 0) {
    // May deliver fewer bytes than asked, so the loop advances by n and asks for the rest. A
    // length of 0 never gets here.
    const ssize_t n = pread(fd_, to, static_cast<std::size_t>(length), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 means the file ended early, for instance because it shrank after it was
    // opened. errno carries no reason then, so the message omits it. The length and offset
    // reported are those of the part still missing.
    if (n <= 0) {
      throw ArchiveError("cannot read " + std::to_string(length) + " bytes at byte " +
                         std::to_string(offset) + " of " + path_ +
                         (n < 0 ? std::string(": ") + std::strerror(errno) : std::string()));
    }
    to += n;
    offset += static_cast<std::uint64_t>(n);
    length -= static_cast<std::uint64_t>(n);
    bytesRead_ += static_cast<std::uint64_t>(n);
  }
}
