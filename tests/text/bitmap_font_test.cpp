// Reading FONT and TEX files: every refusal with its message, the version-1 mapping, the level
// sizes, and the glyphs built from the character table.
#include "text/bitmap_font.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <string>

#include "font_file_builder.h"
#include "formats/bitmap_font_file.h"
#include "support/script_error_log.h"

namespace {

using testing::HasSubstr;

// Multiplying by 7 modulo 256 makes neighbouring bytes differ and repeats only after 256 bytes (i
// = 37 gives 259, stored as 3), so a pixel that is lost or moved shows when the arrays are
// compared.
std::vector<uint8_t> ByteRamp(size_t n) {
  std::vector<uint8_t> p(n);
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(i * 7);
  return p;
}

// Decodes and returns what was printed.
std::string Decode(const FileBytes& bytes, bool& ok, TexImage* image = nullptr, size_t shift = 0) {
  // With a non-zero shift the copy starts that many bytes off a 4-byte boundary, which is how the
  // alignment refusal is provoked.
  AlignedData data(bytes, shift);
  TexImage local;
  // Google Test allows one stdout capture at a time, so a caller must not have its own capture
  // open when it calls this helper. The capture ends in the return statement.
  testing::internal::CaptureStdout();
  // A caller that only wants the message passes no image, and the result then goes into a local
  // that is dropped.
  ok = DecodeTex(data.data, data.size, image ? *image : local);
  return testing::internal::GetCapturedStdout();
}

// The same pixels go in plain and compressed, and both must come back byte for byte without any
// message. The 64 x 40 size tells width and height apart if they are swapped.
TEST(TexFile, DecodesCoverageTextures) {
  const std::vector<uint8_t> pixels = ByteRamp(64 * 40);
  for (bool compress : {false, true}) {
    bool ok = false;
    TexImage image;
    // This call is what fills ok and image, so it has to stand before the checks on them.
    EXPECT_EQ(Decode(MakeTex(64, 40, pixels, compress), ok, &image), "") << compress;
    ASSERT_TRUE(ok) << compress;
    EXPECT_EQ(image.header.width, 64);
    EXPECT_EQ(image.header.height, 40);
    EXPECT_EQ(image.header.version, 2);
    EXPECT_FLOAT_EQ(image.header.scale, 1.0f);
    EXPECT_EQ(image.pixels, pixels) << compress;
  }
}

// Each case is one small file, damaged in one respect, with the exact text it must print. A change
// of wording or of the order of the checks in the decoder shows up here.
TEST(TexFile, Refusals) {
  const std::vector<uint8_t> pixels = ByteRamp(8);  // a 4 x 2 coverage image
  const FileBytes base = MakeTex(4, 2, pixels);     // 40 bytes: header and 8 pixel bytes
  // Edits a copy and leaves the 40-byte base as it was, so the cases cannot influence each other
  // and may be reordered.
  auto with = [&](const std::function<void(FileBytes&)>& edit) {
    FileBytes b = base;
    edit(b);
    return b;
  };
  std::vector<uint8_t> zeros(64 * 64, 0);
  FileBytes shortBlock = MakeTex(64, 64, zeros, true);  // announces one byte less than needed
  // A compressed block keeps its unpacked size in the bytes after its first, lowest byte first.
  // 4095 is 0x0FFF, so byte 33 becomes 0xFF and byte 34 becomes 0x0F.
  shortBlock[33] = static_cast<uint8_t>(64 * 64 - 1);
  shortBlock[34] = static_cast<uint8_t>((64 * 64 - 1) >> 8);
  FileBytes damagedBlock = MakeTex(64, 64, ByteRamp(64 * 64), true);
  // Byte 36 is the first one after the block's 4-byte header, so the announced size stays right
  // and only the packed data is spoiled.
  damagedBlock[36] ^= 0xFF;
  damagedBlock.resize(damagedBlock.size() - 8);
  // The size field must follow the shortened file. Otherwise the case would stop at "Pixel data
  // extends past end of file" and never reach the unpacking.
  PutBe32(damagedBlock, 20, static_cast<int64_t>(damagedBlock.size() - 32));
  FileBytes impossibleBlock = MakeTex(4, 2, pixels);  // 8 bytes announcing 16 MB
  // Marks the pixel data as compressed, so the first four of the 8 pixel bytes are read as a block
  // header. The size announced there is more than the 8 bytes the level needs, so the level check
  // passes and unpacking has to refuse.
  impossibleBlock[7] = 0x02;
  impossibleBlock[32] = 0x11;
  impossibleBlock[33] = impossibleBlock[34] = impossibleBlock[35] = 0xFF;
  // 8 pixel bytes plus 1024 more satisfy the level check for this format, so the refusal comes
  // later, from the format itself.
  FileBytes version1Format1 = MakeTexV1(4, 2, ByteRamp(8 + 1024), 1);

  struct Case {
    const char* name;
    FileBytes bytes;
    std::string output;
  };
  // Refusals from the header and level checks end in "Failed to parse TEX file". An unknown
  // signature, damaged compressed data and a format that cannot be uploaded print a single line
  // instead, so the expected text also tells which stage refused.
  const Case cases[] = {
      {"PNG data",
       {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0},
       "Pixel format 0 unsupported\n"},
      {"three bytes", {'T', 'E', 'X'}, "Unknown data format\n"},
      {"wrong signature", with([](FileBytes& b) { b[3] = 0; }), "Unknown data format\n"},
      {"too small", FileBytes(base.begin(), base.begin() + 31),
       "File too small for TexFileHeader (31 < 32)\nFailed to parse TEX file\n"},
      {"version 3", with([](FileBytes& b) { b[4] = 3; }),
       "Invalid version 3\nFailed to parse TEX file\n"},
      {"opaque bitmap of the wrong size", with([](FileBytes& b) {
         // Flag bit 0 announces an opaque bitmap. The expected 2 bytes fit one bit per pixel with
         // each 4-pixel row taking a whole byte, so 3 is wrong.
         b[7] = 0x01;
         PutBe32(b, 28, 3);
       }),
       "Opaque bitmap data is wrong size (3, should be 2 for 4x2 texture)\nFailed to parse TEX "
       "file\n"},
      {"valid opaque bitmap is refused too", with([](FileBytes& b) {
         // Offset 32 and size 2 lie inside the file and the size is right for 4 x 2, so no check
         // has a detail to print. Only the closing line appears.
         b[7] = 0x01;
         PutBe32(b, 24, 32);
         PutBe32(b, 28, 2);
       }),
       "Failed to parse TEX file\n"},
      {"pixel offset negative", with([](FileBytes& b) { PutBe32(b, 16, -4); }),
       "Pixel data offset is negative (-4)\nFailed to parse TEX file\n"},
      {"pixels start beyond the end", with([](FileBytes& b) { PutBe32(b, 16, 41); }),
       "Pixel data starts beyond end of file (41 > 40)\nFailed to parse TEX file\n"},
      {"pixels run past the end", with([](FileBytes& b) { PutBe32(b, 20, 9); }),
       "Pixel data extends past end of file (32 + 9 > 40)\nFailed to parse TEX file\n"},
      {"pixel size near INT_MAX", with([](FileBytes& b) { PutBe32(b, 20, INT_MAX); }),
       "Pixel data extends past end of file (32 + 2147483647 > 40)\nFailed to parse TEX file\n"},
      {"bitmap offset negative", with([](FileBytes& b) { PutBe32(b, 24, -1); }),
       "Bitmap data offset is negative (-1)\nFailed to parse TEX file\n"},
      {"bitmap starts beyond the end", with([](FileBytes& b) { PutBe32(b, 24, 50); }),
       "Opaque bitmap data starts beyond end of file (50 > 40)\nFailed to parse TEX file\n"},
      {"bitmap runs past the end", with([](FileBytes& b) {
         // The start, 36, is within the 40 bytes, so only the end, 36 + 5 = 41, can trip the
         // check.
         PutBe32(b, 24, 36);
         PutBe32(b, 28, 5);
       }),
       "Opaque bitmap data extends past end of file (36 + 5 > 40)\nFailed to parse TEX file\n"},
      {"zero width", with([](FileBytes& b) { PutBe16(b, 8, 0); }),
       "TEX file has zero-size texture\nFailed to parse TEX file\n"},
      {"negative height", with([](FileBytes& b) { PutBe16(b, 10, -2); }),
       "TEX file has zero-size texture\nFailed to parse TEX file\n"},
      {"scale 0", with([](FileBytes& b) { PutBe32(b, 12, 0); }),
       "TEX file has scale <= 0\nFailed to parse TEX file\n"},
      {"unknown format", with([](FileBytes& b) { b[5] = 7; }),
       "Pixel format 7 unknown/unsupported\nFailed to parse TEX file\n"},
      {"32-bit format short of data", with([](FileBytes& b) { b[5] = 0; }),
       "Not enough data for level 0 (4x2x32): need 32, have 8\nFailed to parse TEX file\n"},
      {"16-bit format with enough data is refused at upload", with([](FileBytes& b) {
         // Narrowing the image to 2 x 2 makes 16-bit texels need 2 * 2 * 2 = 8 bytes, exactly what
         // the file holds. The level check passes and the format is refused afterwards.
         b[5] = 1;
         PutBe16(b, 8, 2);
       }),
       "Pixel format 1 unsupported\n"},
      {"a missing mip level", with([](FileBytes& b) { b[6] = 2; }),
       "Not enough data for level 1 (2x1x8): need 2, have 0\nFailed to parse TEX file\n"},
      {"block format rounds up to its block", with([](FileBytes& b) { b[5] = 132; }),
       "Not enough data for level 0 (4x2x2): need 32, have 8\nFailed to parse TEX file\n"},
      {"a size beyond 32 bits", with([](FileBytes& b) {
         // 32767 * 32767 * 4 bytes is 4294705156, which is more than an int holds. The message
         // shows the need capped at 2147483647; wrapped into a signed 32-bit value it would be
         // -262140 and seem to fit in 8 bytes.
         b[5] = 0;
         PutBe16(b, 8, 32767);
         PutBe16(b, 10, 32767);
       }),
       "Not enough data for level 0 (32767x32767x32): need 2147483647, have 8\n"
       "Failed to parse TEX file\n"},
      {"compressed one byte short", shortBlock,
       "Not enough data for level 0 (64x64x8): need 4096, have 4095\nFailed to parse TEX file\n"},
      {"compressed data damaged", damagedBlock, "Error uncompressing texture\n"},
      {"compressed size beyond what the data can hold", impossibleBlock,
       "Error uncompressing texture\n"},
      {"compressed block header cut", with([](FileBytes& b) {
         // Three bytes cannot hold the 4-byte block header, so there is no announced size to read
         // and the level check reports 0 bytes available.
         b[7] = 0x02;
         PutBe32(b, 20, 3);
       }),
       "Not enough data for level 0 (4x2x8): need 8, have 0\nFailed to parse TEX file\n"},
      {"version 1 format 1 is 128 with its 1024 extra bytes", version1Format1,
       "Pixel format 128 unsupported\n"},
  };
  for (const Case& c : cases) {
    bool ok = true;
    // These are EXPECT checks, so one failing case does not hide the rest; the name tells which
    // one it was.
    EXPECT_EQ(Decode(c.bytes, ok), c.output) << c.name;
    EXPECT_FALSE(ok) << c.name;
  }
}

TEST(TexFile, RefusesNullAndMisalignedData) {
  TexImage image;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(DecodeTex(nullptr, 40, image));
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("Invalid parameters: "));

  bool ok = true;
  // A shift of 2 with an otherwise valid file leaves alignment as the only reason to refuse. The
  // address differs from run to run, hence the pattern in place of an exact text.
  const std::string out = Decode(MakeTex(4, 2, ByteRamp(8)), ok, nullptr, 2);
  EXPECT_FALSE(ok);
  EXPECT_THAT(out, testing::MatchesRegex(
                       "Input pointer .* is not 4-byte aligned\nFailed to parse TEX file\n"));

  TexFileHeader header;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(CheckTexHeader(nullptr, 10, &header));
  // The valid file lets the next two calls be wrong in one argument each: no place for the header,
  // then a negative size.
  const AlignedData data(MakeTex(4, 2, ByteRamp(8)));
  EXPECT_FALSE(CheckTexHeader(data.data, data.size, nullptr));
  EXPECT_FALSE(CheckTexHeader(data.data, -1, &header));
  const std::string printed = testing::internal::GetCapturedStdout();
  // One line per refused call. HasSubstr alone would be satisfied by a single message.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 3);
  EXPECT_THAT(printed, HasSubstr("Invalid parameters: "));
}

// CheckTexHeader hands its callers a version-2 header whatever the file's version, so later code
// needs to know one set of format codes. Code 65 stands for those that pass through unchanged.
TEST(TexFile, Version1IsMappedToVersion2) {
  struct Case {
    int code1;
    int code2;
  };
  const Case cases[] = {{1, 128},   {2, 64},    {128, 134}, {129, 135},
                        {130, 132}, {131, 133}, {65, 65}};
  for (const Case& c : cases) {
    FileBytes b = MakeTexV1(4, 2, ByteRamp(8), c.code1);
    // Byte 15 is the opaque flag in version 1. Left set, it would bring the bitmap checks into a
    // test that is about format codes.
    b[15] = 0;
    const AlignedData data(b);
    TexFileHeader header{};
    testing::internal::CaptureStdout();
    // The streamed text is evaluated only when the assertion fails, and reading it ends the
    // capture. On success the discard below ends it, so the next round of the loop can start a new
    // one.
    ASSERT_TRUE(CheckTexHeader(data.data, data.size, &header))
        << testing::internal::GetCapturedStdout();
    DiscardCapturedStdout();
    EXPECT_EQ(header.pixel_format, c.code2) << c.code1;
    EXPECT_EQ(header.version, 2);
    // In version 2 the scale occupies bytes 12 to 15, where version 1 keeps its opaque flag, so
    // the scale of 1 has to come from the mapping and not from the file.
    EXPECT_FLOAT_EQ(header.scale, 1.0f);
    EXPECT_EQ(header.flags, 0);
  }
  // Format 2 reads as coverage and decodes.
  bool ok = false;
  TexImage image;
  EXPECT_EQ(Decode(MakeTexV1(4, 2, ByteRamp(8), 2), ok, &image), "");
  EXPECT_TRUE(ok);
  EXPECT_EQ(image.pixels, ByteRamp(8));
  // The version-1 opaque flag byte becomes flag bit 0.
  FileBytes opaque = MakeTexV1(4, 2, ByteRamp(8), 2);
  // 9 has bits 0 and 3 set. If the byte were copied as it is, bit 3 would stay in flags and the
  // exact comparison below would fail.
  opaque[15] = 9;
  // The flag makes the bitmap's range and size count: 32 + 2 lies within the 40 bytes, and 2 is
  // the size expected for 4 x 2.
  PutBe32(opaque, 24, 32);
  PutBe32(opaque, 28, 2);
  const AlignedData data(opaque);
  TexFileHeader header{};
  testing::internal::CaptureStdout();
  // The header check is called directly because DecodeTex refuses opaque bitmaps, as a case in
  // Refusals shows.
  EXPECT_TRUE(CheckTexHeader(data.data, data.size, &header));
  DiscardCapturedStdout();
  EXPECT_EQ(header.flags, kTexOpaqueBitmap);
}

// --- FONT files ---

CodePointSet Set(std::initializer_list<uint32_t> cps) { return CodePointSet(cps); }

// What one call of Read produced. The texture entries are offsets and sizes within the file, so
// they keep their meaning after Read's copy of the bytes is gone.
struct Loaded {
  bool ok = false;
  std::string output;
  FTFont font;
  std::vector<FontTextureRef> textures;
};

// Reads the tables only and uploads nothing, so these tests need no window. The font starts empty
// each time, which lets a test take an empty glyphIndex as proof that nothing was added.
Loaded Read(const FileBytes& bytes, const CodePointSet& charset) {
  Loaded l;
  const AlignedData data(bytes);
  testing::internal::CaptureStdout();
  l.ok = ReadFontFileTables(l.font, data.data, data.size, charset, l.textures);
  l.output = testing::internal::GetCapturedStdout();
  return l;
}

// One index serves both lists: the normal and the outline glyph of a code point share a position.
// Returns null when the code point has no glyph. Ask for the outline only if the font was loaded
// with an outline width, since otherwise that list is empty. The pointer is good as long as the
// font is neither changed nor destroyed.
const FontGlyph* GlyphOf(const FTFont& font, uint32_t cp, bool outline = false) {
  auto it = font.glyphIndex.find(cp);
  if (it == font.glyphIndex.end()) return nullptr;
  return &(outline ? font.outlineGlyphs : font.glyphs)[static_cast<size_t>(it->second)];
}

// Bearing and adjustment count in 1/256 pixel, and the advance is bearing + adjustment + width:
// for the space 0 + 768/256 + 1 = 4. Tests refer to these records by position (0 is the space, 2
// the first 'A'), so the order matters.
const std::vector<GlyphRecord> kRecords = {
    // code, texture, x, y, w, h, top, bearing, adjustment
    {' ', 0, 0, 0, 1, 1, 0, 0, 4 * 256 - 256},  // advance 4
    {'@', 0, 2, 0, 6, 7, 6, 256, 512},          // advance 1 + 2 + 6 = 9
    {'A', 0, 10, 0, 5, 7, 7, 256, 512},         // advance 1 + 2 + 5 = 8
    {'A', 0, 20, 3, 5, 7, 7, 0, 256},           // replaces the first: advance 0 + 1 + 5 = 6
};

// Large enough for every rectangle in kRecords, which reach to x = 25 and y = 10.
FileBytes OneTexture() { return MakeTex(32, 16, std::vector<uint8_t>(32 * 16, 200)); }

// Requests five code points from a table that holds three distinct ones, to cover a repeated
// record, two special code points and one that is absent.
TEST(FontFile, BuildsGlyphsFromTheTable) {
  const Loaded l =
      Read(MakeFont(kRecords, {OneTexture()}, 0x10, 13), Set({'A', ' ', 0xA0, 0xFEFF, 'Z'}));
  ASSERT_TRUE(l.ok) << l.output;
  EXPECT_EQ(l.output, "");
  EXPECT_FLOAT_EQ(l.font.size, 13.0f);
  EXPECT_FLOAT_EQ(l.font.scale, 1.0f);
  EXPECT_TRUE(l.font.outlineGlyphs.empty());
  ASSERT_EQ(l.textures.size(), 1u);
  EXPECT_EQ(l.textures[0].size, static_cast<int32_t>(OneTexture().size()));
  // One glyph for each requested code point, including the three the table lacks. The at sign
  // lends its picture to 'Z' but was not requested, so it adds no glyph of its own.
  EXPECT_EQ(l.font.glyphs.size(), 5u);

  // The later record of 'A' wins.
  const FontGlyph* a = GlyphOf(l.font, 'A');
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->advance, 6.0f);
  EXPECT_FLOAT_EQ(a->left, 0.0f);
  EXPECT_FLOAT_EQ(a->top, 7.0f);
  // Two triangles, each corner as x, y, u, v. Positions start at the glyph's own corner and run to
  // its size (5 x 7), without left and top; the texels run from 20,3 to 25,10. The replaced record
  // would show u from 10 to 15.
  const GlyphVertex expected[6] = {{0, 7, 20, 10}, {0, 0, 20, 3}, {5, 0, 25, 3},
                                   {0, 7, 20, 10}, {5, 0, 25, 3}, {5, 7, 25, 10}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(a->vertices[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(a->vertices[i].y, expected[i].y) << i;
    EXPECT_FLOAT_EQ(a->vertices[i].u, expected[i].u) << i;
    EXPECT_FLOAT_EQ(a->vertices[i].v, expected[i].v) << i;
  }
  // The advances are a separate list under the same index as the glyphs, so the two must be filled
  // in step.
  EXPECT_FLOAT_EQ(l.font.advances[static_cast<size_t>(l.font.glyphIndex.at('A'))], 6.0f);

  // No-break space looks and advances like the space; the byte-order mark advances 0.
  const FontGlyph* nbsp = GlyphOf(l.font, 0xA0);
  const FontGlyph* bom = GlyphOf(l.font, 0xFEFF);
  ASSERT_TRUE(nbsp && bom);
  EXPECT_FLOAT_EQ(nbsp->advance, 4.0f);
  EXPECT_FLOAT_EQ(bom->advance, 0.0f);
  EXPECT_FLOAT_EQ(bom->vertices[2].u, 1.0f);  // the space's texels
  // A code point the table lacks is drawn with the at sign, and is not marked missing.
  const FontGlyph* z = GlyphOf(l.font, 'Z');
  ASSERT_NE(z, nullptr);
  EXPECT_FLOAT_EQ(z->advance, 9.0f);
  // Corner 1 is at the left edge, so u is the at sign's x in the texture, 2.
  EXPECT_FLOAT_EQ(z->vertices[1].u, 2.0f);
  EXPECT_TRUE(l.font.missingCodePoints.empty());
}

TEST(FontFile, WithoutAnAtSignAbsentCodePointsGetNoGlyph) {
  const Loaded l = Read(MakeFont({kRecords[0]}, {OneTexture()}), Set({' ', 'Q'}));
  ASSERT_TRUE(l.ok) << l.output;
  EXPECT_EQ(l.font.glyphIndex.count('Q'), 0u);
  EXPECT_EQ(l.font.glyphIndex.count(' '), 1u);
}

// Byte 7 of the header packs two numbers: the high four bits are the scale, the low four the
// outline width.
TEST(FontFile, OutlineWidthAndScale) {
  // Byte 7 = 0x12: outline width 2, scale 1. The outline records equal the normal ones here,
  // so the outline glyphs advance 4 pixels less.
  Loaded l = Read(MakeFont(kRecords, {OneTexture()}, 0x12), Set({'A'}));
  ASSERT_TRUE(l.ok) << l.output;
  ASSERT_EQ(l.font.outlineGlyphs.size(), 1u);
  EXPECT_FLOAT_EQ(GlyphOf(l.font, 'A')->advance, 6.0f);
  // The outline width is taken off on both sides: 6 - 2 * 2 = 2.
  EXPECT_FLOAT_EQ(GlyphOf(l.font, 'A', true)->advance, 2.0f);

  // Scale 2: sizes and offsets in the file are halved; texture coordinates stay in texels.
  l = Read(MakeFont(kRecords, {OneTexture()}, 0x20), Set({'@'}));
  ASSERT_TRUE(l.ok) << l.output;
  EXPECT_FLOAT_EQ(l.font.scale, 2.0f);
  const FontGlyph* at = GlyphOf(l.font, '@');
  // The at sign's 9 / 2. In the same way bearing 1 becomes 0.5, top 6 becomes 3 and the 6 x 7 size
  // becomes 3 x 3.5, while u = 2 + 6 = 8 and v = 0 + 7 = 7 are not halved.
  EXPECT_FLOAT_EQ(at->advance, 4.5f);
  EXPECT_FLOAT_EQ(at->left, 0.5f);
  EXPECT_FLOAT_EQ(at->top, 3.0f);
  EXPECT_FLOAT_EQ(at->vertices[5].x, 3.0f);
  EXPECT_FLOAT_EQ(at->vertices[5].y, 3.5f);
  EXPECT_FLOAT_EQ(at->vertices[5].u, 8.0f);
  EXPECT_FLOAT_EQ(at->vertices[5].v, 7.0f);
}

// The counterpart of the TEX refusals for the tables of a FONT file: header, record table, texture
// table, texture ranges, then the single records. The offsets come from the builder's layout, so
// most cases do not depend on fixed positions.
TEST(FontFile, Refusals) {
  FontLayout layout{};
  const FileBytes base = MakeFont(kRecords, {OneTexture()}, 0x10, 12, &layout);
  const int size = static_cast<int>(base.size());
  const int info = static_cast<int>(layout.infoOffset);           // 24
  const int table = static_cast<int>(layout.textureTableOffset);  // 104
  const int texture = static_cast<int>(layout.firstTextureOffset);
  auto with = [&](const std::function<void(FileBytes&)>& edit) {
    FileBytes b = base;
    edit(b);
    return b;
  };
  // Byte position of a field in a 20-byte record, with the code at 0, the texture id at 4, x at 8
  // and y at 10. For example record(1, 4) = 24 + 20 + 4 = 48.
  auto record = [&](int index, size_t field) { return layout.infoOffset + 20 * index + field; };
  const std::string sz = std::to_string(size);
  FileBytes version1 = with([](FileBytes& b) { b[4] = 1; });  // 20-byte records in version 1

  struct Case {
    const char* name;
    FileBytes bytes;
    std::string output;
  };
  // Sizes in the messages are capped, not wrapped: INT_MAX textures of 12 bytes each are reported
  // as 2147483647.
  const Case cases[] = {
      {"23 bytes", FileBytes(base.begin(), base.begin() + 23),
       "File too small for FontFileHeader (23 < 24)\n"},
      {"signature", with([](FileBytes& b) { b[0] = 'X'; }), "FNT signature not found\n"},
      {"version", with([](FileBytes& b) { b[4] = 3; }), "Invalid version 3\n"},
      {"no textures", with([](FileBytes& b) { PutBe32(b, 20, 0); }), "Invalid texture count (0)\n"},
      {"negative texture count", with([](FileBytes& b) { PutBe32(b, 20, -2); }),
       "Invalid texture count (-2)\n"},
      {"record size", with([](FileBytes& b) { PutBe16(b, 14, 16); }),
       "Character info size is wrong (16, should be 20)\n"},
      {"version 1 record size", version1, "Character info size is wrong (20, should be 16)\n"},
      {"scale 0", with([](FileBytes& b) { b[7] = 0x00; }), "Invalid texture scale (0)\n"},
      {"info offset negative", with([](FileBytes& b) { PutBe32(b, 8, -8); }),
       "Character info offset is negative (-8)\n"},
      {"info beyond the end", with([&](FileBytes& b) { PutBe32(b, 8, size + 1); }),
       "Character info starts beyond end of file (" + std::to_string(size + 1) + " > " + sz +
           ")\n"},
      {"info past the end", with([](FileBytes& b) { PutBe16(b, 12, 30000); }),
       "Character info extends past end of file (24 + 600000 > " + sz + ")\n"},
      {"outline table past the end", with([&](FileBytes& b) {
         b[7] = 0x12;  // the file holds one table only
         // Places the table 90 bytes before the end. The first 4 * 20 = 80 bytes still fit, but
         // the normal and outline tables together need 160, so the outline check is the one that
         // refuses.
         PutBe32(b, 8, size - 4 * 20 - 10);
       }),
       "Outline character info extends past end of file (" + std::to_string(size - 90) +
           " + 160 > " + sz + ")\n"},
      {"texture table offset negative", with([](FileBytes& b) { PutBe32(b, 16, -1); }),
       "Texture info offset is negative (-1)\n"},
      {"texture table beyond the end", with([&](FileBytes& b) { PutBe32(b, 16, size + 4); }),
       "Font texture info data starts beyond end of file (" + std::to_string(size + 4) + " > " +
           sz + ")\n"},
      {"texture count times 12 beyond 32 bits", with([](FileBytes& b) { PutBe32(b, 20, INT_MAX); }),
       "Font texture info data extends past end of file (" + std::to_string(table) +
           " + 2147483647 > " + sz + ")\n"},
      {"texture offset negative",
       with([&](FileBytes& b) { PutBe32(b, layout.textureTableOffset, -16); }),
       "Texture offset is negative (-16)\n"},
      {"texture beyond the end",
       with([&](FileBytes& b) { PutBe32(b, layout.textureTableOffset, size + 8); }),
       "Font texture data starts beyond end of file (" + std::to_string(size + 8) + " > " + sz +
           ")\n"},
      {"texture past the end",
       with([&](FileBytes& b) { PutBe32(b, layout.textureTableOffset + 4, INT_MAX); }),
       "Font texture data extends past end of file (" + std::to_string(texture) +
           " + 2147483647 > " + sz + ")\n"},
      {"negative code point", with([&](FileBytes& b) { PutBe32(b, record(2, 0), -5); }),
       "charinfo[2]: Invalid character -5\n"},
      {"texture id too large", with([&](FileBytes& b) { PutBe32(b, record(1, 4), 1); }),
       "charinfo[1]: Invalid texture id 1\n"},
      {"negative texture id", with([&](FileBytes& b) { PutBe32(b, record(3, 4), -1); }),
       "charinfo[3]: Invalid texture id -1\n"},
      {"negative coordinates", with([&](FileBytes& b) { PutBe16(b, record(2, 10), -3); }),
       "charinfo[2] (U+0041): Invalid coordinates 10,-3\n"},
  };
  (void)info;
  for (const Case& c : cases) {
    // Only 'A' is requested, yet a bad texture id in record 1, the at sign, refuses the whole
    // file.
    const Loaded l = Read(c.bytes, Set({'A'}));
    EXPECT_FALSE(l.ok) << c.name;
    EXPECT_EQ(l.output, c.output) << c.name;
    // The case with a bad record 3 shows this best: record 2 is a sound 'A', and even so no glyph
    // may remain.
    EXPECT_TRUE(l.font.glyphIndex.empty()) << c.name;  // a refused table adds nothing
  }
}

// Version 1 differs in layout: its records are 16 bytes and carry no texture id, and the header
// describes the single texture itself where version 2 has a texture table and a count.
TEST(FontFile, Version1HasOneTextureAtPageZero) {
  // Header, one 16-byte record for 'A' and one for '@', then the texture.
  FileBytes b(24, 0);
  memcpy(b.data(), "FONT", 4);
  b[4] = 1;
  b[5] = 10;
  b[6] = 2;
  // Read as in version 2 this would mean scale 9 and outline width 9; the checks below expect
  // scale 1 and no outline glyphs.
  b[7] = 0x99;  // not read in version 1
  const FileBytes tex = OneTexture();
  b.resize(24 + 32, 0);
  for (int i = 0; i < 2; ++i) {
    // The records start at 24 and 40. From byte 4 on, each holds x, y, width, height and top, then
    // the bearing at 12 and the adjustment at 14.
    const size_t at = 24 + 16 * i;
    PutBe32(b, at, i == 0 ? 'A' : '@');
    PutBe16(b, at + 4, 3);
    PutBe16(b, at + 6, 4);
    b[at + 8] = 5;
    b[at + 9] = 6;
    b[at + 10] = 6;
    PutBe16(b, at + 12, 0);
    PutBe16(b, at + 14, 256);
  }
  // Must be taken before the texture is appended. It is 24 + 32 = 56, a multiple of 4, as texture
  // data requires.
  const int texOffset = static_cast<int>(b.size());
  b.insert(b.end(), tex.begin(), tex.end());
  PutBe32(b, 8, 24);
  PutBe16(b, 12, 2);
  PutBe16(b, 14, 16);
  PutBe32(b, 16, texOffset);
  // Here the word at 20 is the texture's length in bytes, not a number of textures.
  PutBe32(b, 20, static_cast<int64_t>(tex.size()));
  const Loaded l = Read(b, Set({'A'}));
  ASSERT_TRUE(l.ok) << l.output;
  EXPECT_FLOAT_EQ(l.font.size, 10.0f);
  EXPECT_FLOAT_EQ(l.font.yOffset, 2.0f);
  EXPECT_FLOAT_EQ(l.font.scale, 1.0f);
  EXPECT_TRUE(l.font.outlineGlyphs.empty());
  ASSERT_EQ(l.textures.size(), 1u);
  EXPECT_EQ(l.textures[0].offset, texOffset);
  const FontGlyph* a = GlyphOf(l.font, 'A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->page, 0);
  // Bearing 0 + adjustment 256/256 + width 5 = 6, the same sum as in version 2.
  EXPECT_FLOAT_EQ(a->advance, 6.0f);
}

}  // namespace
