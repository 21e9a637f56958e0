#pragma once
// Reading FONT and TEX files, without touching GL: the checks, the glyph tables and the pixel
// data. A FONT file holds pre-rendered glyph textures in the TEX format and a table placing
// every character on a texture. Every number in both formats is big-endian. Every offset and
// size is checked against the data given; a damaged file is refused with a message on standard
// output and never read outside its bounds.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A TEX header in memory: always the version-2 layout, in host byte order.
struct TexFileHeader {
  char signature[4];
  uint8_t version;       // 2
  uint8_t pixel_format;  // 64: one coverage byte per pixel (the only one that uploads)
  uint8_t mip_levels;    // levels stored after the first
  uint8_t flags;         // bit 0: opaque bitmap present; bit 1: pixel data LZ-compressed
  int16_t width;
  int16_t height;
  float scale;
  int32_t pixel_offset;
  int32_t pixel_size;
  int32_t bitmap_offset;
  int32_t bitmap_size;
};

inline constexpr uint8_t kTexOpaqueBitmap = 0x01;
inline constexpr uint8_t kTexCompressed = 0x02;
inline constexpr uint8_t kTexFormatCoverage = 64;

// Validates a TEX header (data 4-byte aligned, every offset and size inside `size`) and writes
// the normalised header. Version-1 files are mapped to the version-2 layout and format codes.
bool CheckTexHeader(const uint8_t* data, int size, TexFileHeader* header);

// One TEX image made ready for upload: its header and the coverage bytes of level 0
// (width x height, decompressed when stored compressed).
struct TexImage {
  TexFileHeader header{};
  std::vector<uint8_t> pixels;
};

// Everything of making a texture from TEX data short of GL: the checks, the level sizes and the
// decompression. Only format 64 is accepted. False (after its message) when refused.
bool DecodeTex(const uint8_t* data, int size, TexImage& image);

// One glyph's place on a texture, as a FONT file stores it.
struct CharInfo {
  int32_t codePoint = 0;
  int32_t texture = 0;
  int16_t x = 0;
  int16_t y = 0;
  uint8_t width = 0;
  uint8_t height = 0;
  int8_t top = 0;          // baseline to the glyph's top row
  int16_t bearing = 0;     // left bearing, 1/256 pixel
  int16_t adjustment = 0;  // advance adjustment, 1/256 pixel
};

inline constexpr int kFontFileHeaderSize = 24;
inline constexpr int kCharInfoSizeV1 = 16;
inline constexpr int kCharInfoSizeV2 = 20;
inline constexpr int kTextureInfoSize = 12;

// Reads `count` records (version 1: 16 bytes each, texture 0; version 2: 20 bytes each) into
// the map; a later record of the same code point replaces the earlier. A negative code point,
// a texture index outside 0..textureCount-1 or negative coordinates refuse the whole table.
bool ReadCharInfoTable(const uint8_t* records, int count, int textureCount, int version,
                       std::map<uint32_t, CharInfo>& table);

// Where one texture of a FONT file lies in it.
struct FontTextureRef {
  int32_t offset = 0;
  int32_t size = 0;
};

// A FONT file's header and tables, as far as they were read.
struct FontFileTables {
  bool headerRead = false;  // size and yOffset read
  int size = 0;
  int yOffset = 0;
  bool layoutRead = false;  // scale and outlineWidth read and checked
  int scale = 1;
  int outlineWidth = 0;
  std::vector<FontTextureRef> textures;
  std::map<uint32_t, CharInfo> table;
  std::map<uint32_t, CharInfo> outlineTable;  // only with an outline width
};

// Reads the header, the glyph tables and the texture places, checked against `size`. False
// when refused; `tables` then holds what was read before the refusing step.
bool ReadFontFile(const uint8_t* data, int size, FontFileTables& tables);
