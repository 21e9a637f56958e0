/*
 * Packs a byte block with LZ back-references or with byte runs, and unpacks it again. Both
 * compressors write a header, encode greedily from the front and give up with 0 as soon as the
 * output would reach the input size, so they write less than that size plus padding. The LZ
 * compressor finds its matches through MatchLists, an index kept in the caller's work buffer. The
 * decompressors share ReadHeader and EndStatus, check each token against the source and the
 * announced size before they copy, and report failures as status codes.
 */
#include "formats/lz.h"

#include <cstdio>
#include <cstdlib>

// Broken preconditions are programming errors: stop, also in release builds.
#define LZ_REQUIRE(condition)                                \
  do {                                                       \
    if (!(condition)) {                                      \
      fprintf(stderr, "Assertion failed: %s\n", #condition); \
      abort();                                               \
    }                                                        \
  } while (0)

namespace {

constexpr uint8_t kTypeLZ = 0x10;
constexpr uint8_t kTypeLZExtended = 0x11;
constexpr uint8_t kTypeRL = 0x20;
// Must stay a power of two, because Find masks with kWindow - 1. Distances of 1 to 4,096, stored
// less one, exactly fill the 12 bits that a reference has for them.
constexpr uint32_t kWindow = 4096;
constexpr uint32_t kMaxTrailing = 32;

uint32_t WriteHeader(uint8_t* dst, uint8_t type, uint32_t size) {
  dst[0] = type;
  if (size <= 0xFFFFFF) {
    dst[1] = static_cast<uint8_t>(size);
    dst[2] = static_cast<uint8_t>(size >> 8);
    dst[3] = static_cast<uint8_t>(size >> 16);
    return 4;
  }
  dst[1] = dst[2] = dst[3] = 0;
  for (int i = 0; i < 4; ++i) dst[4 + i] = static_cast<uint8_t>(size >> (8 * i));
  return 8;
}

uint32_t PadToFour(uint8_t* dst, uint32_t size) {
  for (uint32_t end = (size + 3) & ~3u; size < end;) dst[size++] = 0;
  return size;
}

// Reads the header of a block: its uncompressed size and where its data starts. 0 or a
// negative status.
int ReadHeader(const uint8_t* src, uint32_t srcSize, uint32_t& size, uint32_t& dataStart) {
  // Five bytes cover the type and the three size bytes. Whether eight are needed shows only in
  // those, so the second test must come before GetUncompressedSize reads further.
  if (srcSize < 5) return kDecompressSourceShort;
  dataStart = src[1] == 0 && src[2] == 0 && src[3] == 0 ? 8 : 4;
  if (srcSize < dataStart) return kDecompressSourceShort;
  size = GetUncompressedSize(src);
  return kDecompressOk;
}

// Both decompressors keep pos at or below srcSize, so the subtraction cannot wrap. The output is
// complete by now, also when the answer is kDecompressTrailing.
int EndStatus(uint32_t srcSize, uint32_t pos) {
  return srcSize - pos <= kMaxTrailing ? kDecompressOk : kDecompressTrailing;
}

// The LZ compressor's window: for every byte value, the list of its positions in the last
// 4,096 source bytes, oldest first. A position's slot in the ring is position mod 4,096.
class MatchLists {
 public:
  // Only heads and tails need a start value: Add writes a link before any list leads to it. The
  // caller keeps ownership of the buffer, which must be aligned for int16_t.
  explicit MatchLists(void* work) : next_(static_cast<int16_t*>(work)) {
    head_ = next_ + kWindow;
    tail_ = head_ + 256;
    for (int i = 0; i < 256; ++i) head_[i] = tail_[i] = -1;
  }

  // Must be called for each position in rising order, bytes covered by a match included, or the
  // lists no longer describe the last 4,096 bytes.
  void Add(const uint8_t* src, uint32_t pos) {
    // The leaving position owns the slot that pos is about to take: at pos 5000, position 904
    // leaves, and both use slot 904. Its link must therefore be read here, before next_[slot] is
    // overwritten.
    if (pos >= kWindow) {
      // The position leaving the window is the oldest of its list.
      const uint8_t old = src[pos - kWindow];
      head_[old] = next_[head_[old]];
      if (head_[old] < 0) tail_[old] = -1;
    }
    const int16_t slot = static_cast<int16_t>(pos % kWindow);
    const uint8_t b = src[pos];
    next_[slot] = -1;
    if (tail_[b] < 0)
      head_[b] = slot;
    else
      next_[tail_[b]] = slot;
    tail_[b] = slot;
  }

  // The longest earlier match for the bytes at `pos` (at least 3 remain); among equal lengths
  // the farthest. Distance 1 is never used.
  uint32_t Find(const uint8_t* src, uint32_t size, uint32_t pos, uint32_t maxLength,
                uint32_t& distance) const {
    const uint32_t limit = size - pos < maxLength ? size - pos : maxLength;
    uint32_t best = 0;
    for (int16_t slot = head_[src[pos]]; slot >= 0; slot = next_[slot]) {
      // Turns a slot back into a distance of 1 to 4,096. At pos 5000, slot 903 gives (4096 & 4095)
      // + 1 = 1, and slot 904 gives 4095 + 1 = 4096.
      const uint32_t d = ((pos - static_cast<uint32_t>(slot) - 1) & (kWindow - 1)) + 1;
      // The list runs from far to near, so distance 1 can only be its last element and stopping
      // here skips no other candidate.
      if (d < 2) break;
      const uint8_t* candidate = src + pos - d;
      if (candidate[1] != src[pos + 1] || candidate[2] != src[pos + 2]) continue;
      // The first byte is equal by the choice of list, the next two were just compared. A match
      // may run past pos into its own bytes, which the decompressor reproduces by copying one byte
      // at a time.
      uint32_t length = 3;
      while (length < limit && candidate[length] == src[pos + length]) ++length;
      if (length > best) {
        best = length;
        distance = d;
      }
      if (length == limit) break;
    }
    return best;
  }

 private:
  int16_t* next_;
  int16_t* head_;
  int16_t* tail_;
};

// Writes a back-reference in the shortest form its length allows; returns its byte count.
uint32_t EncodeReference(uint8_t* out, uint32_t length, uint32_t distance, bool extended) {
  const uint32_t d = distance - 1;
  if (!extended) {
    out[0] = static_cast<uint8_t>(((length - 3) << 4) | (d >> 8));
    out[1] = static_cast<uint8_t>(d);
    return 2;
  }
  // The high nibble of the first byte tells the extended forms apart: 2 to 15 here (length - 1), 0
  // for the three-byte form, 1 for the four-byte form.
  if (length <= 16) {
    out[0] = static_cast<uint8_t>(((length - 1) << 4) | (d >> 8));
    out[1] = static_cast<uint8_t>(d);
    return 2;
  }
  if (length <= 272) {
    const uint32_t l = length - 17;
    out[0] = static_cast<uint8_t>(l >> 4);
    out[1] = static_cast<uint8_t>(((l & 0xF) << 4) | (d >> 8));
    out[2] = static_cast<uint8_t>(d);
    return 3;
  }
  // Length 300 at distance 100 gives l = 27 and d = 99, written as 10 01 B0 63 in hex. The longest
  // length, 65,808, gives l = 65,535, the most that 16 bits hold.
  const uint32_t l = length - 273;
  out[0] = static_cast<uint8_t>(0x10 | (l >> 12));
  out[1] = static_cast<uint8_t>(l >> 4);
  out[2] = static_cast<uint8_t>(((l & 0xF) << 4) | (d >> 8));
  out[3] = static_cast<uint8_t>(d);
  return 4;
}

}  // namespace

uint32_t GetUncompressedSize(const uint8_t* header) {
  const uint32_t size24 = header[1] | (header[2] << 8) | (static_cast<uint32_t>(header[3]) << 16);
  if (size24 != 0) return size24;
  return header[4] | (header[5] << 8) | (static_cast<uint32_t>(header[6]) << 16) |
         (static_cast<uint32_t>(header[7]) << 24);
}

uint32_t CompressLZImpl(const uint8_t* srcp, uint32_t size, uint8_t* dstp, void* work,
                        bool extended) {
  LZ_REQUIRE(((uintptr_t)srcp & 0x1) == 0);
  LZ_REQUIRE(work != nullptr);
  LZ_REQUIRE(size > 4);

  uint32_t out = WriteHeader(dstp, extended ? kTypeLZExtended : kTypeLZ, size);
  MatchLists lists(work);
  const uint32_t maxLength = extended ? 65808 : 18;
  uint32_t pos = 0;
  while (pos < size) {
    if (out + 1 >= size) return 0;
    // The flag byte precedes its up to eight tokens but is known only after them, so its place is
    // reserved and filled in after the loop. Bit 7 belongs to the first token, and a set bit means
    // a reference.
    const uint32_t flagAt = out++;
    uint8_t flags = 0;
    for (int bit = 7; bit >= 0 && pos < size; --bit) {
      uint32_t distance = 0;
      const uint32_t length =
          size - pos >= 3 ? lists.Find(srcp, size, pos, maxLength, distance) : 0;
      if (length >= 3) {
        uint8_t token[4];
        const uint32_t n = EncodeReference(token, length, distance, extended);
        // The token is built aside so that its length is known before dstp is touched.
        if (out + n >= size) return 0;
        for (uint32_t i = 0; i < n; ++i) dstp[out++] = token[i];
        flags |= static_cast<uint8_t>(1 << bit);
        for (uint32_t end = pos + length; pos < end; ++pos) lists.Add(srcp, pos);
      } else {
        if (out + 1 >= size) return 0;
        dstp[out++] = srcp[pos];
        lists.Add(srcp, pos++);
      }
    }
    dstp[flagAt] = flags;
  }
  PadToFour(dstp, out);
  return out;
}

uint32_t CompressRL(const uint8_t* srcp, uint32_t size, uint8_t* dstp) {
  LZ_REQUIRE(srcp != nullptr);
  LZ_REQUIRE(dstp != nullptr);
  LZ_REQUIRE(size > 4);

  auto repeatAt = [&](uint32_t at) {
    return at + 2 < size && srcp[at] == srcp[at + 1] && srcp[at] == srcp[at + 2];
  };
  uint32_t out = WriteHeader(dstp, kTypeRL, size);
  uint32_t pos = 0;
  // Each round advances: where the literal stretch is empty, a run starts at pos. Twenty A bytes
  // and a B become 91 41 00 42 in hex.
  while (pos < size) {
    uint32_t literal = 0;
    while (literal < 128 && pos + literal < size && !repeatAt(pos + literal)) ++literal;
    if (literal > 0) {
      if (out + literal + 1 >= size) return 0;
      dstp[out++] = static_cast<uint8_t>(literal - 1);
      for (uint32_t i = 0; i < literal; ++i) dstp[out++] = srcp[pos++];
    }
    if (repeatAt(pos)) {
      uint32_t count = 3;
      while (count < 130 && pos + count < size && srcp[pos + count] == srcp[pos]) ++count;
      if (out + 2 >= size) return 0;
      dstp[out++] = static_cast<uint8_t>(0x80 | (count - 3));
      dstp[out++] = srcp[pos];
      pos += count;
    }
  }
  PadToFour(dstp, out);
  return out;
}

int DecompressLZ(const uint8_t* src, uint32_t srcSize, uint8_t* dst) {
  if (srcSize < 1) return kDecompressSourceShort;
  const uint8_t type = src[0];
  if (type != kTypeLZ && type != kTypeLZExtended) return kDecompressWrongType;
  uint32_t size = 0, pos = 0;
  if (int status = ReadHeader(src, srcSize, size, pos)) return status;

  uint32_t out = 0;
  while (out < size) {
    if (pos >= srcSize) return kDecompressSourceShort;
    const uint8_t flags = src[pos++];
    for (int bit = 7; bit >= 0 && out < size; --bit) {
      if (!(flags & (1 << bit))) {
        if (pos >= srcSize) return kDecompressSourceShort;
        dst[out++] = src[pos++];
        continue;
      }
      uint32_t length, d;
      if (pos + 2 > srcSize) return kDecompressSourceShort;
      const uint8_t b0 = src[pos], b1 = src[pos + 1];
      if (type == kTypeLZ) {
        length = (b0 >> 4) + 3u;
        d = ((b0 & 0xFu) << 8) | b1;
        pos += 2;
      } else if (b0 >> 4 >= 2) {
        length = (b0 >> 4) + 1u;
        d = ((b0 & 0xFu) << 8) | b1;
        pos += 2;
      } else if (b0 >> 4 == 0) {
        if (pos + 3 > srcSize) return kDecompressSourceShort;
        const uint8_t b2 = src[pos + 2];
        length = (((b0 & 0xFu) << 4) | (b1 >> 4)) + 17;
        d = ((b1 & 0xFu) << 8) | b2;
        pos += 3;
      } else {
        if (pos + 4 > srcSize) return kDecompressSourceShort;
        const uint8_t b2 = src[pos + 2], b3 = src[pos + 3];
        length = (((b0 & 0xFu) << 12) | (static_cast<uint32_t>(b1) << 4) | (b2 >> 4)) + 273;
        d = ((b2 & 0xFu) << 8) | b3;
        pos += 4;
      }
      const uint32_t distance = d + 1;
      // Comparing length with the room left, instead of adding it to out, avoids overflow for
      // large sizes.
      if (length > size - out || distance > out) return kDecompressInconsistent;
      // Source and target may overlap, and the copy must then see bytes it has just written: after
      // AB, distance 2 and length 6 append ABABAB. A memcpy would not guarantee that.
      for (uint32_t i = 0; i < length; ++i, ++out) dst[out] = dst[out - distance];
    }
  }
  return EndStatus(srcSize, pos);
}

int DecompressRL(const uint8_t* src, uint32_t srcSize, uint8_t* dst) {
  if (srcSize < 1) return kDecompressSourceShort;
  if (src[0] != kTypeRL) return kDecompressWrongType;
  uint32_t size = 0, pos = 0;
  if (int status = ReadHeader(src, srcSize, size, pos)) return status;

  uint32_t out = 0;
  while (out < size) {
    if (pos >= srcSize) return kDecompressSourceShort;
    const uint8_t flag = src[pos++];
    if (flag & 0x80) {
      const uint32_t count = (flag & 0x7Fu) + 3;
      if (count > size - out) return kDecompressInconsistent;
      if (pos >= srcSize) return kDecompressSourceShort;
      const uint8_t value = src[pos++];
      for (uint32_t i = 0; i < count; ++i) dst[out++] = value;
    } else {
      const uint32_t count = (flag & 0x7Fu) + 1;
      if (count > size - out) return kDecompressInconsistent;
      if (count > srcSize - pos) return kDecompressSourceShort;
      for (uint32_t i = 0; i < count; ++i) dst[out++] = src[pos++];
    }
  }
  return EndStatus(srcSize, pos);
}

int DecompressAny(const uint8_t* src, uint32_t srcSize, uint8_t* dst) {
  if (srcSize < 1) return kDecompressSourceShort;
  // The nibble only picks the decompressor, which then compares the whole type byte, so 0x12 still
  // ends as kDecompressWrongType.
  switch (src[0] >> 4) {
    case 0x1:
      return DecompressLZ(src, srcSize, dst);
    case 0x2:
      return DecompressRL(src, srcSize, dst);
    default:
      return kDecompressWrongType;
  }
}
