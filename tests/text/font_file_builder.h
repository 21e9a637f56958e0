#pragma once
// TEX and FONT files built by hand for the reader tests: big-endian fields written at their
// offsets, so that a test can damage any of them.

#include <cstdint>
#include <cstring>
#include <vector>

#include "formats/lz.h"

using FileBytes = std::vector<uint8_t>;

inline void PutBe16(FileBytes& b, size_t at, int v) {
  b[at] = static_cast<uint8_t>(v >> 8);
  b[at + 1] = static_cast<uint8_t>(v);
}
inline void PutBe32(FileBytes& b, size_t at, int64_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// A version-2 TEX file: 32-byte header, then the pixel data (LZ-packed when `compress`).
inline FileBytes MakeTex(int w, int h, const std::vector<uint8_t>& pixels, bool compress = false,
                         int format = 64) {
  std::vector<uint8_t> data = pixels;
  if (compress) {
    std::vector<uint8_t> packed(CompressBound(pixels.size()));
    std::vector<int16_t> work(kCompressLZWorkSize / 2);
    uint32_t n = CompressLZImpl(pixels.data(), static_cast<uint32_t>(pixels.size()), packed.data(),
                                work.data(), true);
    packed.resize(n);
    if (n != 0) data = packed;
    compress = n != 0;  // data that does not pack is stored as it is
  }
  FileBytes b(32, 0);
  memcpy(b.data(), "TEX\n", 4);
  b[4] = 2;
  b[5] = static_cast<uint8_t>(format);
  b[6] = 0;
  b[7] = compress ? 0x02 : 0x00;
  PutBe16(b, 8, w);
  PutBe16(b, 10, h);
  PutBe32(b, 12, 65536);
  PutBe32(b, 16, 32);
  PutBe32(b, 20, static_cast<int64_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// The same image as a version-1 file with a version-1 format code.
inline FileBytes MakeTexV1(int w, int h, const std::vector<uint8_t>& pixels, int format1) {
  FileBytes b = MakeTex(w, h, pixels);
  b[4] = 1;
  b[5] = b[6] = b[7] = 0;
  b[12] = 16;  // scale 1.0 in 4.4
  b[13] = static_cast<uint8_t>(format1);
  b[14] = 0;
  b[15] = 0;
  return b;
}

struct GlyphRecord {
  int32_t codePoint;
  int32_t texture;
  int16_t x, y;
  uint8_t w, h;
  int8_t top;
  int16_t bearing, adjustment;
};

// Where the parts of a built FONT file lie.
struct FontLayout {
  size_t infoOffset;
  size_t textureTableOffset;
  size_t firstTextureOffset;
};

// A version-2 FONT file (byte 7 = `outlineByte`): the records, the same records again as the
// outline table when the outline width is not 0, the texture table and the textures, each
// texture 4-byte aligned.
inline FileBytes MakeFont(const std::vector<GlyphRecord>& records,
                          const std::vector<FileBytes>& textures, uint8_t outlineByte = 0x10,
                          uint8_t size = 12, FontLayout* layout = nullptr) {
  FileBytes b(24, 0);
  memcpy(b.data(), "FONT", 4);
  b[4] = 2;
  b[5] = size;
  b[6] = 0;
  b[7] = outlineByte;
  const size_t infoOffset = b.size();
  const int tables = (outlineByte & 0x0F) ? 2 : 1;
  for (int t = 0; t < tables; ++t) {
    for (const GlyphRecord& r : records) {
      const size_t at = b.size();
      b.resize(at + 20, 0);
      PutBe32(b, at, r.codePoint);
      PutBe32(b, at + 4, r.texture);
      PutBe16(b, at + 8, r.x);
      PutBe16(b, at + 10, r.y);
      b[at + 12] = r.w;
      b[at + 13] = r.h;
      b[at + 14] = static_cast<uint8_t>(r.top);
      PutBe16(b, at + 16, r.bearing);
      PutBe16(b, at + 18, r.adjustment);
    }
  }
  const size_t tableOffset = b.size();
  b.resize(tableOffset + 12 * textures.size(), 0);
  size_t first = 0;
  for (size_t i = 0; i < textures.size(); ++i) {
    while (b.size() % 4) b.push_back(0);
    if (i == 0) first = b.size();
    PutBe32(b, tableOffset + 12 * i, static_cast<int64_t>(b.size()));
    PutBe32(b, tableOffset + 12 * i + 4, static_cast<int64_t>(textures[i].size()));
    b.insert(b.end(), textures[i].begin(), textures[i].end());
  }
  PutBe32(b, 8, static_cast<int64_t>(infoOffset));
  PutBe16(b, 12, static_cast<int>(records.size()));
  PutBe16(b, 14, 20);
  PutBe32(b, 16, static_cast<int64_t>(tableOffset));
  PutBe32(b, 20, static_cast<int64_t>(textures.size()));
  if (layout) *layout = {infoOffset, tableOffset, first};
  return b;
}

// Data handed to the readers starts 4-byte aligned, as the archive's buffers do.
struct AlignedData {
  explicit AlignedData(const FileBytes& bytes, size_t shift = 0)
      : storage((bytes.size() + shift + 7) / 4 + 1) {
    data = reinterpret_cast<uint8_t*>(storage.data()) + shift;
    memcpy(data, bytes.data(), bytes.size());
    size = static_cast<int>(bytes.size());
  }
  std::vector<uint32_t> storage;
  uint8_t* data;
  int size;
};
