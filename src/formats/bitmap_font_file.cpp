/*
 * Checks and unpacks TEX images and FONT files held in memory, printing a message for a refusal
 * and returning false. DecodeTex passes the header through CheckTexHeader, which brings both
 * versions to one layout, then proves that every mip level fits before it copies or decompresses
 * level 0. ReadFontFile checks the header and the texture places, then has ReadCharInfoTable read
 * the glyph records; it only notes where the textures lie and does not decode them. Sizes are
 * multiplied in 64 bits so that damaged numbers cannot wrap past a check.
 */
#include "formats/bitmap_font_file.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "formats/lz.h"

namespace {

// The cast brings the sign back: bytes FF FE give -2.
int16_t Be16(const uint8_t* p) { return static_cast<int16_t>((p[0] << 8) | p[1]); }
// The top byte is shifted as unsigned, since a byte of 0x80 or more would not fit a signed int
// after 24 places.
int32_t Be32(const uint8_t* p) {
  return static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) |
                              p[3]);
}

// Sizes computed in 64 bits are printed in the messages' int fields.
int Clamped(int64_t value) {
  // A size of 3,000,000,000 prints as 2147483647 instead of wrapping to a negative number.
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// puts adds the line feed, so these messages carry none, while those given to Sayf bring their
// own.
void Say(const char* line) {
  puts(line);
  fflush(stdout);
}

template <typename... A>
void Sayf(const char* format, A... args) {
  printf(format, args...);
  fflush(stdout);
}

// What the level sizes in DecodeTex are worked out from: bits per pixel, and the smallest sides a
// level is stored with. With 4 bits and a 4x4 minimum, a 1x1 level still takes 4 * 4 * 4 / 8 = 8
// bytes.
struct PixelFormat {
  int bits;
  int minWidth;
  int minHeight;
  int extra;  // bytes added to level 0
};

bool LookUpPixelFormat(int code, PixelFormat& format) {
  switch (code) {
    case 0:
    case 8:
      format = {32, 1, 1, 0};
      return true;
    case 1:
    case 2:
    case 3:
    case 9:
    case 10:
    case 11:
      format = {16, 1, 1, 0};
      return true;
    case 64:
    case 65:
      format = {8, 1, 1, 0};
      return true;
    case 128:
      format = {8, 1, 1, 1024};
      return true;
    case 129:
      format = {4, 4, 4, 0};
      return true;
    case 130:
    case 131:
      format = {8, 4, 4, 0};
      return true;
    case 132:
    case 134:
      format = {2, 16, 8, 0};
      return true;
    case 133:
    case 135:
      format = {4, 8, 8, 0};
      return true;
    default:
      return false;
  }
}

// Version-1 format codes in version-2 terms.
uint8_t MapVersion1Format(uint8_t code) {
  // The two versions use the same numbers for different formats, so this must run exactly once and
  // only on version-1 codes: 1 becomes 128, and a second pass would turn that into 134.
  switch (code) {
    case 1:
      return 128;
    case 2:
      return 64;
    case 128:
      return 134;
    case 129:
      return 135;
    case 130:
      return 132;
    case 131:
      return 133;
    default:
      return code;
  }
}

// Whether a block of `size` bytes at `offset` lies inside `total`; prints the messages of its
// kind when not. `size` < 0 is left to the reader of the block.
bool CheckBlock(int64_t offset, int64_t size, int64_t total, const char* negative,
                const char* beyond, const char* past) {
  // The offset is checked first so that total - offset below cannot be negative. An offset equal
  // to the total passes with size 0; offset 90 and size 20 in 100 bytes fail, as 20 > 10.
  if (offset < 0) {
    Sayf(negative, Clamped(offset));
    return false;
  }
  if (offset > total) {
    Sayf(beyond, Clamped(offset), Clamped(total));
    return false;
  }
  if (size > total - offset) {
    Sayf(past, Clamped(offset), Clamped(size), Clamped(total));
    return false;
  }
  return true;
}

// The most bytes an LZ block of `size` bytes can produce: eight 4-byte references of 65,808
// bytes per flag byte.
uint64_t MaxLZOutput(int32_t size) { return static_cast<uint64_t>(std::max(size, 0)) * 15954; }

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

bool CheckTexHeader(const uint8_t* data, int size, TexFileHeader* header) {
  if (!data || size < 0 || !header) {
    Sayf("Invalid parameters: %p %d %p\n", static_cast<const void*>(data), size,
         static_cast<void*>(header));
    return false;
  }
  if (reinterpret_cast<uintptr_t>(data) % 4 != 0) {
    Sayf("Input pointer %p is not 4-byte aligned\n", static_cast<const void*>(data));
    return false;
  }
  if (size < 32) {
    Sayf("File too small for TexFileHeader (%d < %d)\n", size, 32);
    return false;
  }
  if (memcmp(data, "TEX\n", 4) != 0) {
    Say("TEX signature not found");
    return false;
  }
  const uint8_t version = data[4];
  if (version != 1 && version != 2) {
    Sayf("Invalid version %u\n", static_cast<unsigned>(version));
    return false;
  }

  // Filled locally and copied out only after the last check, so a refused file leaves the caller's
  // header as it was.
  TexFileHeader h{};
  memcpy(h.signature, data, 4);
  h.version = 2;
  h.width = Be16(data + 8);
  h.height = Be16(data + 10);
  if (version == 2) {
    h.pixel_format = data[5];
    h.mip_levels = data[6];
    h.flags = data[7];
    // 16.16 fixed point: 0x00018000 is 98304, which gives 1.5.
    h.scale = static_cast<float>(Be32(data + 12)) / 65536.0f;
  } else {
    // Version 1 keeps the scale as one byte in sixteenths, so 24 gives 1.5.
    h.scale = data[12] * 0.0625f;
    h.pixel_format = MapVersion1Format(data[13]);
    h.mip_levels = data[14];
    // Version 1 never gets the compressed flag, so its pixels are taken as stored.
    h.flags = data[15] != 0 ? kTexOpaqueBitmap : 0;
  }
  h.pixel_offset = Be32(data + 16);
  h.pixel_size = Be32(data + 20);
  h.bitmap_offset = Be32(data + 24);
  h.bitmap_size = Be32(data + 28);

  if (h.flags & kTexOpaqueBitmap) {
    // One bit per pixel with each row filled up to whole bytes: 10x3 needs (10 + 7) / 8 = 2 bytes
    // a row, 6 in all.
    const int64_t expected = (static_cast<int64_t>(h.width) + 7) / 8 * h.height;
    if (h.bitmap_size != expected) {
      Sayf("Opaque bitmap data is wrong size (%d, should be %d for %dx%d texture)\n", h.bitmap_size,
           Clamped(expected), h.width, h.height);
      return false;
    }
  }
  // A negative pixel size gets through here; the level check in DecodeTex then refuses it, because
  // every level needs at least one byte.
  if (!CheckBlock(h.pixel_offset, h.pixel_size, size, "Pixel data offset is negative (%d)\n",
                  "Pixel data starts beyond end of file (%d > %d)\n",
                  "Pixel data extends past end of file (%d + %d > %d)\n"))
    return false;
  if (!CheckBlock(h.bitmap_offset, h.bitmap_size, size, "Bitmap data offset is negative (%d)\n",
                  "Opaque bitmap data starts beyond end of file (%d > %d)\n",
                  "Opaque bitmap data extends past end of file (%d + %d > %d)\n"))
    return false;
  *header = h;
  return true;
}

bool DecodeTex(const uint8_t* data, int size, TexImage& image) {
  if (!data || size <= 0) {
    Sayf("Invalid parameters: %p %d\n", static_cast<const void*>(data), size);
    return false;
  }
  // Pictures in other formats are recognised but never become textures.
  if (size >= 8 && memcmp(data, kPngSignature, 8) == 0) {
    Sayf("Pixel format %u unsupported\n", 0u);
    return false;
  }
  if (size < 4 || memcmp(data, "TEX\n", 4) != 0) {
    Say("Unknown data format");
    return false;
  }
  // The header is written straight into the image, so it stays filled in when a later step refuses
  // the pixels.
  TexFileHeader& h = image.header;
  if (!CheckTexHeader(data, size, &h)) {
    Say("Failed to parse TEX file");
    return false;
  }
  const char* problem = nullptr;
  if (h.width <= 0 || h.height <= 0)
    problem = "TEX file has zero-size texture";
  else if (!(h.scale > 0))
    problem = "TEX file has scale <= 0";
  if (problem) Say(problem);
  // An image with an opaque bitmap is refused even when the bitmap itself is sound.
  if (problem || (h.flags & kTexOpaqueBitmap)) {
    Say("Failed to parse TEX file");
    return false;
  }
  PixelFormat format;
  if (!LookUpPixelFormat(h.pixel_format, format)) {
    Sayf("Pixel format %d unknown/unsupported\n", static_cast<int>(h.pixel_format));
    Say("Failed to parse TEX file");
    return false;
  }

  // The levels follow each other from the pixel offset; each must fit in what is left.
  const uint8_t* pixels = data + h.pixel_offset;
  const bool compressed = h.flags & kTexCompressed;
  int64_t available = h.pixel_size;
  // Three zero bytes after the first mark an 8-byte block header, otherwise it has 4. The size is
  // read only when the whole header lies in the block; a shorter block counts as 0 bytes and fails
  // at level 0.
  if (compressed) {
    const bool longHeader = h.pixel_size >= 4 && pixels[1] == 0 && pixels[2] == 0 && pixels[3] == 0;
    const bool readable = h.pixel_size >= (longHeader ? 8 : 4);
    available = readable ? GetUncompressedSize(pixels) : 0;
  }
  int64_t left = available;
  // mip_levels excludes level 0, hence the <=. A 64x64 image of format 64 with one further level
  // needs 4096 + 1024 = 5120 bytes.
  for (int level = 0; level <= h.mip_levels; ++level) {
    // Up to 255 levels: the sides reach 0 long before the shift would outgrow an int.
    const int levelWidth = level < 16 ? h.width >> level : 0;
    const int levelHeight = level < 16 ? h.height >> level : 0;
    // A side that has shrunk to 0 is raised to the format's minimum: level 3 of an 8x2 image is
    // 1x0 and counts as 1x1 at 8 bits.
    const int64_t w = std::max(levelWidth, format.minWidth);
    const int64_t ht = std::max(levelHeight, format.minHeight);
    const int64_t need = format.bits * w * ht / 8 + (level == 0 ? format.extra : 0);
    if (need > left) {
      Sayf("Not enough data for level %d (%dx%dx%d): need %d, have %d\n", level, levelWidth,
           levelHeight, format.bits, Clamped(need), Clamped(left));
      Say("Failed to parse TEX file");
      return false;
    }
    left -= need;
  }

  // Only coverage textures upload; no other format is worth unpacking.
  if (h.pixel_format != kTexFormatCoverage) {
    Sayf("Pixel format %u unsupported\n", static_cast<unsigned>(h.pixel_format));
    return false;
  }
  // At one byte per pixel this equals what the loop required for level 0, so both branches below
  // have at least this many bytes.
  const size_t level0 = static_cast<size_t>(h.width) * static_cast<size_t>(h.height);
  // A flag byte with eight references takes 33 bytes and yields at most 526,464, just under 15,954
  // per byte. Testing this before the buffer is sized keeps a tiny block from demanding a huge
  // allocation.
  if (compressed) {
    // A block announcing more than its bytes can ever produce is damaged.
    if (static_cast<uint64_t>(available) > MaxLZOutput(h.pixel_size)) {
      Say("Error uncompressing texture");
      return false;
    }
    // The buffer must hold all levels, because DecompressLZ is not told its size and unpacks the
    // whole block; the resize afterwards cuts it back to level 0.
    image.pixels.assign(static_cast<size_t>(available), 0);
    if (DecompressLZ(pixels, static_cast<uint32_t>(h.pixel_size), image.pixels.data()) != 0) {
      Say("Error uncompressing texture");
      image.pixels.clear();
      return false;
    }
    image.pixels.resize(level0);
  } else {
    image.pixels.assign(pixels, pixels + level0);
  }
  return true;
}

// The caller must have checked that count records lie in the data. Records are collected apart and
// reach the map only when all have passed, so a refusal leaves the map unchanged, as does a count
// below 1.
bool ReadCharInfoTable(const uint8_t* records, int count, int textureCount, int version,
                       std::map<uint32_t, CharInfo>& table) {
  if (count < 1) return true;
  const int recordSize = version == 1 ? kCharInfoSizeV1 : kCharInfoSizeV2;
  std::vector<CharInfo> read(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const uint8_t* r = records + static_cast<size_t>(i) * recordSize;
    CharInfo& info = read[static_cast<size_t>(i)];
    info.codePoint = Be32(r);
    // Version 2 puts a texture index after the code point, which moves the remaining fields four
    // bytes on; from `place` both versions are laid out alike.
    const uint8_t* place = r + 4;
    if (version != 1) {
      info.texture = Be32(r + 4);
      place = r + 8;
    }
    info.x = Be16(place);
    info.y = Be16(place + 2);
    info.width = place[4];
    info.height = place[5];
    info.top = static_cast<int8_t>(place[6]);
    info.bearing = Be16(place + 8);
    info.adjustment = Be16(place + 10);
    if (info.codePoint < 0) {
      Sayf("charinfo[%d]: Invalid character %d\n", i, info.codePoint);
      return false;
    }
    // Version 1 has no index to check and keeps the default texture 0.
    if (version != 1 && (info.texture < 0 || info.texture >= textureCount)) {
      Sayf("charinfo[%d]: Invalid texture id %d\n", i, info.texture);
      return false;
    }
    if (info.x < 0 || info.y < 0) {
      Sayf("charinfo[%d] (U+%04X): Invalid coordinates %d,%d\n", i,
           static_cast<unsigned>(info.codePoint), info.x, info.y);
      return false;
    }
  }
  for (const CharInfo& info : read) table[static_cast<uint32_t>(info.codePoint)] = info;
  return true;
}

bool ReadFontFile(const uint8_t* data, int size, FontFileTables& tables) {
  // Clears what an earlier file left, so the two read flags describe this file only.
  tables = FontFileTables();
  std::vector<FontTextureRef>& textures = tables.textures;
  if (!data || size < kFontFileHeaderSize) {
    Sayf("File too small for FontFileHeader (%d < %d)\n", data ? size : 0, kFontFileHeaderSize);
    return false;
  }
  if (memcmp(data, "FONT", 4) != 0) {
    Say("FNT signature not found");
    return false;
  }
  const uint8_t version = data[4];
  if (version != 1 && version != 2) {
    Sayf("Invalid version %u\n", static_cast<unsigned>(version));
    return false;
  }
  tables.headerRead = true;
  tables.size = data[5];
  tables.yOffset = static_cast<int8_t>(data[6]);
  // One byte holds both values: 0x23 means outline width 3 in the low half and scale 2 in the high
  // half.
  const int outlineWidth = version == 2 ? data[7] & 0x0F : 0;
  const int textureScale = version == 2 ? data[7] >> 4 : 1;

  const int32_t infoOffset = Be32(data + 8);
  const int16_t count = Be16(data + 12);
  const int16_t recordSize = Be16(data + 14);
  int32_t textureCount = 1;
  if (version == 2) {
    textureCount = Be32(data + 20);
    if (textureCount <= 0) {
      Sayf("Invalid texture count (%d)\n", textureCount);
      return false;
    }
    // ReadCharInfoTable steps by its own fixed record size, so a file that states another one
    // cannot be read.
    if (recordSize != kCharInfoSizeV2) {
      Sayf("Character info size is wrong (%d, should be %zu)\n", recordSize,
           static_cast<size_t>(kCharInfoSizeV2));
      return false;
    }
  } else {
    // Version 1 has its single texture's place in the header, in the bytes where version 2 keeps
    // the offset and count of a texture table.
    textures.push_back({Be32(data + 16), Be32(data + 20)});
    if (recordSize != kCharInfoSizeV1) {
      Sayf("Character info size is wrong (%d, should be %zu)\n", recordSize,
           static_cast<size_t>(kCharInfoSizeV1));
      return false;
    }
  }
  // Glyph sizes are divided by the scale.
  if (textureScale == 0) {
    Sayf("Invalid texture scale (%d)\n", textureScale);
    return false;
  }
  if (infoOffset < 0) {
    Sayf("Character info offset is negative (%d)\n", infoOffset);
    return false;
  }
  if (infoOffset > size) {
    Sayf("Character info starts beyond end of file (%d > %d)\n", infoOffset, size);
    return false;
  }

  // Set before the tables are checked, so scale and outline width stay available to the caller if
  // a later step refuses the file.
  tables.layoutRead = true;
  tables.scale = textureScale;
  tables.outlineWidth = outlineWidth;

  // The count is signed: a negative one gives a negative size, passes the checks below and reads
  // as an empty table.
  const int64_t tableBytes = static_cast<int64_t>(count) * recordSize;
  if (tableBytes > static_cast<int64_t>(size) - infoOffset) {
    Sayf("Character info extends past end of file (%d + %d > %d)\n", infoOffset,
         Clamped(tableBytes), size);
    return false;
  }
  // The outline glyphs' table follows the first one and must lie in the file too.
  if (outlineWidth != 0 && 2 * tableBytes > static_cast<int64_t>(size) - infoOffset) {
    Sayf("Outline character info extends past end of file (%d + %d > %d)\n", infoOffset,
         Clamped(2 * tableBytes), size);
    return false;
  }

  if (version == 2) {
    const int32_t textureInfoOffset = Be32(data + 16);
    // Comes before the reserve, so a false texture count is refused by the file's size before any
    // memory is set aside for it.
    if (!CheckBlock(textureInfoOffset, static_cast<int64_t>(textureCount) * kTextureInfoSize, size,
                    "Texture info offset is negative (%d)\n",
                    "Font texture info data starts beyond end of file (%d > %d)\n",
                    "Font texture info data extends past end of file (%d + %d > %d)\n"))
      return false;
    textures.reserve(static_cast<size_t>(textureCount));
    for (int32_t t = 0; t < textureCount; ++t) {
      // Entries are 12 bytes apart, but only the offset and size in the first eight are read.
      const uint8_t* entry = data + textureInfoOffset + static_cast<int64_t>(t) * kTextureInfoSize;
      textures.push_back({Be32(entry), Be32(entry + 4)});
    }
  }
  for (const FontTextureRef& texture : textures)
    if (!CheckBlock(texture.offset, texture.size, size, "Texture offset is negative (%d)\n",
                    "Font texture data starts beyond end of file (%d > %d)\n",
                    "Font texture data extends past end of file (%d + %d > %d)\n"))
      return false;

  if (!ReadCharInfoTable(data + infoOffset, count, textureCount, version, tables.table))
    return false;
  // The outline records start right after the first table: 100 records of 20 bytes put them 2000
  // bytes further on. The maximum with 0 keeps a negative count from moving the pointer backwards.
  // If these records are refused, the first table stays filled.
  if (outlineWidth != 0 && !ReadCharInfoTable(data + infoOffset + std::max<int64_t>(tableBytes, 0),
                                              count, textureCount, version, tables.outlineTable))
    return false;
  return true;
}
