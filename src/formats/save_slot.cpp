/*
 * Packs a set of save files into one checksummed byte blob and reads it back. WriteSlotBlob fills
 * a data area first, collecting a record per file, then writes tag, version, texts, metadata,
 * records, data and a CRC-32 in that order. ParseSlotBlob checks the CRC, then walks the same
 * fields in the same order, so a change of layout must be made in both. ReadSlotFile and
 * SlotBlobsEqual rely on the positions a successful parse has checked.
 */
#include "formats/save_slot.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct CrcTable {
  uint32_t entries[256];
  CrcTable() {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      // Eight single-bit steps, low bit first: entry 128 shifts down to 1 in seven steps, and the
      // eighth turns it into 0xEDB88320.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[i] = c;
    }
  }
};
const CrcTable kCrc;

// Appends to a buffer of fixed capacity; once a write does not fit, every later one fails too.
class FixedWriter {
 public:
  explicit FixedWriter(size_t capacity) : bytes_(capacity) {}

  void Bytes(const void* data, size_t n) {
    // size_ never passes the capacity, so the subtraction cannot wrap, whereas size_ + n could.
    if (!ok_ || n > bytes_.size() - size_) {
      ok_ = false;
      return;
    }
    if (n) memcpy(bytes_.data() + size_, data, n);
    size_ += n;
  }
  void Int(uint32_t v) { Bytes(&v, 4); }
  // Length first, then the characters without a terminator: "abc" takes 7 bytes.
  void String(const std::string& s) {
    Int(static_cast<uint32_t>(s.size()));
    Bytes(s.data(), s.size());
  }

  bool ok() const { return ok_; }
  size_t size() const { return size_; }
  const uint8_t* data() const { return bytes_.data(); }

 private:
  std::vector<uint8_t> bytes_;
  size_t size_ = 0;
  bool ok_ = true;
};

// Reads fields of a blob; any field that runs past the end fails the read.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Int(uint32_t& v) {
    // pos_ never passes size_, so the unsigned difference is the true number of bytes left.
    if (size_ - pos_ < 4) return false;
    memcpy(&v, data_ + pos_, 4);
    pos_ += 4;
    return true;
  }
  bool Int(int32_t& v) {
    uint32_t u;
    if (!Int(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool String(std::string& s) {
    uint32_t n;
    // The length is checked before the string is assigned, so a damaged one cannot cause a huge
    // allocation.
    if (!Int(n) || n > size_ - pos_) return false;
    s.assign(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return true;
  }
  bool Skip(uint64_t n) {
    if (n > size_ - pos_) return false;
    pos_ += n;
    return true;
  }
  size_t pos() const { return pos_; }
  size_t left() const { return size_ - pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace

std::string SlotName(int n) { return "slot" + std::to_string(n); }
std::string ProfileSlotName(int n) { return "profile_" + SlotName(n); }

uint32_t Crc32Init() { return 0xFFFFFFFFu; }

uint32_t Crc32Update(uint8_t byte, uint32_t crc) {
  return kCrc.entries[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

// Passing a returned value back in as `crc` continues the sum over the next stretch of bytes.
uint32_t Crc32Update(const uint8_t* bytes, size_t length, uint32_t crc) {
  for (size_t i = 0; i < length; ++i) crc = Crc32Update(bytes[i], crc);
  return crc;
}

void TrimSlotMetadata(SlotMetadata& metadata, const std::string& keep) {
  while (metadata.size() > kMaxSlotMetadata) {
    auto oldest = metadata.end();
    for (auto it = metadata.begin(); it != metadata.end(); ++it) {
      if (it->first == keep) continue;
      // end() stands for "none found yet". Among equal stamps the first one met in the map's order
      // goes.
      if (oldest == metadata.end() || it->second.stamp < oldest->second.stamp) oldest = it;
    }
    if (oldest == metadata.end()) return;
    metadata.erase(oldest);
  }
}

bool WriteSlotBlob(const std::vector<SlotFile>& files, const std::string& secondText,
                   const std::string& firstText, const SlotMetadata& metadata, ByteBuffer* out) {
  FixedWriter dataArea(kSlotBufferSize);
  std::vector<SlotFileRecord> records;
  uint64_t totalSize = 0;
  for (const SlotFile& file : files) {
    const std::vector<uint8_t>& bytes = file.bytes;
    // The target is no larger than the input, so compress fails when the result would not fit and
    // the file is stored raw.
    std::vector<uint8_t> packed(bytes.size());
    uLongf packedSize = packed.size();
    bool usePacked = !bytes.empty() &&
                     compress(packed.data(), &packedSize, bytes.data(), bytes.size()) == Z_OK &&
                     packedSize < bytes.size();
    const uint8_t* stored = usePacked ? packed.data() : bytes.data();
    size_t storedSize = usePacked ? packedSize : bytes.size();

    SlotFileRecord record;
    record.name = file.name;
    record.slot = file.slot;
    // 100 bytes that pack to 60 give packed 1 with sizes 60 and 100; if packing saves nothing,
    // packed is 0 and both sizes are 100.
    record.packed = usePacked ? 1 : 0;
    // Taken before the bytes are appended, and counted from the start of the data area: stored
    // sizes 60 and 100 give offsets 0 and 60.
    record.offset = static_cast<int32_t>(dataArea.size());
    record.uCompressedSize = static_cast<uint32_t>(storedSize);
    record.uUncompressedSize = static_cast<uint32_t>(bytes.size());
    dataArea.Bytes(stored, storedSize);
    if (!dataArea.ok()) return false;
    records.push_back(record);
    totalSize += bytes.size();
  }

  printf("Serializing savegame. Total file count: %d. Uncompressed size: %d. Compressed size: %d\n",
         static_cast<int>(records.size()), static_cast<int>(totalSize),
         static_cast<int>(dataArea.size()));

  FixedWriter blob(kSlotBufferSize);
  blob.Bytes("SLOT", 4);
  blob.Int(2);
  blob.String(firstText);
  blob.String(secondText);
  // Entries beyond the limit are left out in map order, not by stamp; TrimSlotMetadata is what
  // chooses by age.
  uint32_t metaCount = static_cast<uint32_t>(std::min(metadata.size(), kMaxSlotMetadata));
  blob.Int(metaCount);
  uint32_t written = 0;
  for (auto it = metadata.begin(); it != metadata.end() && written < metaCount; ++it, ++written) {
    blob.String(it->first);
    blob.Int(static_cast<uint32_t>(it->second.stamp));
    blob.String(it->second.value);
  }
  blob.Int(static_cast<uint32_t>(records.size()));
  for (const SlotFileRecord& r : records) {
    blob.String(r.name);
    blob.Int(static_cast<uint32_t>(r.slot));
    blob.Int(static_cast<uint32_t>(r.packed));
    blob.Int(static_cast<uint32_t>(r.offset));
    blob.Int(r.uCompressedSize);
    blob.Int(r.uUncompressedSize);
  }
  blob.Bytes(dataArea.data(), dataArea.size());
  // The sum covers everything before itself. Earlier writes need no check of their own, since a
  // failed one keeps ok() false to the end.
  blob.Int(Crc32Update(blob.data(), blob.size(), Crc32Init()));
  if (!blob.ok()) return false;

  // A new array replaces the old one, so another holder of the previous data keeps its bytes
  // unchanged.
  out->data = std::shared_ptr<uint8_t[]>(new uint8_t[blob.size()]);
  memcpy(out->data.get(), blob.data(), blob.size());
  out->size = blob.size();
  return true;
}

// Resets `out` first; after a failure it may hold the fields read so far. An empty blob counts as
// a valid one without files.
bool ParseSlotBlob(const ByteBuffer& blob, ParsedSlotBlob& out) {
  out = ParsedSlotBlob();
  if (blob.size == 0) {
    out.firstText = "---";
    return true;
  }
  if (blob.size < 4 || !blob.data) return false;
  const uint8_t* bytes = blob.data.get();
  size_t body = blob.size - 4;
  uint32_t stored;
  memcpy(&stored, bytes + body, 4);
  if (stored != Crc32Update(bytes, body, Crc32Init())) return false;

  Reader in(bytes, body);
  uint32_t version = 0;
  if (body < 4 || memcmp(bytes, "SLOT", 4) != 0 || !in.Skip(4)) return false;
  if (!in.Int(version) || version != 2) return false;
  if (!in.String(out.firstText) || !in.String(out.secondText)) return false;

  uint32_t metaCount;
  if (!in.Int(metaCount)) return false;
  // A false count ends soon: each entry uses at least 12 bytes (two lengths and a stamp) or the
  // read fails. The last of duplicate keys wins.
  for (uint32_t i = 0; i < metaCount; ++i) {
    std::string key;
    SlotMetadataValue value;
    if (!in.String(key) || !in.Int(value.stamp) || !in.String(value.value)) return false;
    out.metadata[key] = value;
  }

  uint32_t fileCount;
  // A record takes at least 24 bytes, six 4-byte fields with an empty name, so 240 bytes left
  // allow at most 10 records.
  if (!in.Int(fileCount) || fileCount > in.left() / 24) return false;
  for (uint32_t i = 0; i < fileCount; ++i) {
    SlotFileRecord r;
    if (!in.String(r.name) || !in.Int(r.slot) || !in.Int(r.packed) || !in.Int(r.offset) ||
        !in.Int(r.uCompressedSize) || !in.Int(r.uUncompressedSize)) {
      return false;
    }
    out.files.push_back(std::move(r));
  }

  out.dataStart = in.pos();
  for (const SlotFileRecord& r : out.files) {
    // Files must lie back to back in record order. This also keeps each offset and stored size
    // inside the body, which ReadSlotFile depends on.
    if (static_cast<int64_t>(r.offset) != static_cast<int64_t>(in.pos() - out.dataStart))
      return false;
    if (!in.Skip(r.uCompressedSize)) return false;
    out.dataTotal += r.uCompressedSize;
  }
  return true;
}

// `parsed` and `record` must come from a successful parse of this same blob, as the offset is not
// checked again here. `bytes` may already be changed when unpacking fails.
bool ReadSlotFile(const ByteBuffer& blob, const ParsedSlotBlob& parsed,
                  const SlotFileRecord& record, std::vector<uint8_t>& bytes) {
  const uint8_t* stored = blob.data.get() + parsed.dataStart + record.offset;
  if (record.packed) {
    // Files larger than a slot buffer were never packed into a blob.
    if (record.uUncompressedSize > kSlotBufferSize) return false;
    bytes.resize(record.uUncompressedSize);
    // Capacity going in, unpacked length coming out: longer data makes uncompress fail, shorter
    // data fails the comparison.
    uLongf size = bytes.size();
    return uncompress(bytes.data(), &size, stored, record.uCompressedSize) == Z_OK &&
           size == record.uUncompressedSize;
  }
  if (record.uCompressedSize != record.uUncompressedSize) return false;
  bytes.assign(stored, stored + record.uCompressedSize);
  return true;
}

// First text and metadata are ignored, so blobs differing only in those are equal. The order of
// the files does count.
bool SlotBlobsEqual(const ByteBuffer& a, const ByteBuffer& b) {
  ParsedSlotBlob pa, pb;
  if (!ParseSlotBlob(a, pa) || !ParseSlotBlob(b, pb)) return false;
  if (pa.secondText != pb.secondText || pa.files != pb.files || pa.dataTotal != pb.dataTotal)
    return false;
  // Without file data there is nothing to compare, and an empty blob may have no array to point
  // into.
  if (pa.dataTotal == 0) return true;
  return memcmp(a.data.get() + pa.dataStart, b.data.get() + pb.dataStart, pa.dataTotal) == 0;
}
