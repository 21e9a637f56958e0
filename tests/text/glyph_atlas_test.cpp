// Packing glyph bitmaps into a page, on the CPU side, and FreeType's error texts.
#include <gtest/gtest.h>

#include <vector>

#include "text/ft_font.h"

namespace {

// A bitmap of w x rows two-byte pixels, every byte `value`.
std::vector<uint8_t> Bitmap(int w, int rows, uint8_t value) {
  return std::vector<uint8_t>(static_cast<size_t>(w) * rows * 2, value);
}

// Sizes below 128 x 256 are raised to that minimum, so 100 x 100 becomes 128 x 256. Larger ones
// are kept as given: 129 x 257 is not rounded.
TEST(GlyphAtlas, InitClampsAndDefaults) {
  struct Case {
    int w, h, expectW, expectH;
  };
  const Case cases[] = {
      {512, 1024, 512, 1024}, {100, 100, 128, 256}, {129, 257, 129, 257}, {128, 256, 128, 256}};
  for (const Case& c : cases) {
    GlyphAtlas atlas;
    atlas.Init(c.w, c.h, 2, 2, false, false);
    EXPECT_EQ(atlas.width, c.expectW);
    EXPECT_EQ(atlas.height, c.expectH);
    EXPECT_EQ(atlas.pixels.size(), static_cast<size_t>(c.expectW) * c.expectH * 2);
  }
  GlyphAtlas atlas;
  atlas.Init(2, true, true);
  EXPECT_EQ(atlas.width, 512);
  EXPECT_EQ(atlas.height, 1024);
  EXPECT_EQ(atlas.gap, 2);
  EXPECT_TRUE(atlas.linearFiltering);
  EXPECT_TRUE(atlas.tryLuminanceAlpha);
}

// The second bitmap ends at x = 122, so the next would start at 124 and 10 more do not fit in 128.
// The row breaks to y = 0 + 20 + 2 = 22, and later to 22 + 30 + 2 = 54 and 54 + 1 + 2 = 57.
TEST(GlyphAtlas, PlacesRowsLeftToRightThenDown) {
  GlyphAtlas atlas;
  atlas.Init(128, 256, 2, 2, false, false);
  struct Case {
    int w, rows;
    Point topLeft;
  };
  // Rows are as tall as their tallest bitmap plus the gap.
  const Case cases[] = {{60, 10, {0, 0}},    {60, 20, {62, 0}}, {10, 5, {0, 22}},
                        {100, 30, {12, 22}}, {126, 1, {0, 54}}, {1, 1, {0, 57}}};
  for (const Case& c : cases) {
    std::vector<uint8_t> bitmap = Bitmap(c.w, c.rows, 200);
    Point tl(0, 0), br(0, 0);
    ASSERT_TRUE(atlas.Place(c.w, c.rows, bitmap.data(), tl, br)) << c.w;
    EXPECT_EQ(tl, c.topLeft) << c.w;
    // The bottom right corner is exclusive and leaves out the gap.
    EXPECT_EQ(br, Point(c.topLeft.x + c.w, c.topLeft.y + c.rows)) << c.w;
  }
  // The bytes landed at their place and the gap stayed clear.
  const size_t at = (static_cast<size_t>(22) * 128 + 12) * 2;
  EXPECT_EQ(atlas.pixels[at], 200);
  EXPECT_EQ(atlas.pixels[at - 2], 0);  // texel (11, 22): the gap after the 10-wide bitmap
}

TEST(GlyphAtlas, AFullPageRefusesAndKeepsItsRowBreak) {
  GlyphAtlas atlas;
  atlas.Init(128, 256, 2, 2, false, false);
  std::vector<uint8_t> bitmap = Bitmap(100, 200, 1);
  Point tl(0, 0), br(0, 0);
  ASSERT_TRUE(atlas.Place(100, 200, bitmap.data(), tl, br));
  // The second bitmap does not fit beside the first, so the row breaks to y = 200 + 2 = 202, where
  // 200 more rows would pass 256. The refusal does not undo that break.
  EXPECT_FALSE(atlas.Place(100, 200, bitmap.data(), tl, br));
  EXPECT_EQ(atlas.rowY, 202);
  EXPECT_EQ(atlas.cursorX, 0);
  atlas.Clear();
  EXPECT_EQ(atlas.rowY, 0);
  EXPECT_TRUE(atlas.Place(100, 200, bitmap.data(), tl, br));
}

TEST(GlyphAtlas, ABitmapWiderThanThePageIsRefusedUntouched) {
  GlyphAtlas atlas;
  atlas.Init(128, 256, 2, 2, false, false);
  // The gap counts towards the width: 127 + 2 is over 128, while 126 + 2 fills the page exactly.
  for (int w : {127, 200}) {
    std::vector<uint8_t> bitmap = Bitmap(w, 4, 9);
    Point tl(-1, -1), br(-1, -1);
    EXPECT_FALSE(atlas.Place(w, 4, bitmap.data(), tl, br)) << w;
    EXPECT_EQ(tl, Point(-1, -1));
  }
  // ASSERT stops at the first wrong byte instead of reporting up to 65536 of them.
  for (uint8_t byte : atlas.pixels) ASSERT_EQ(byte, 0);
  // The widest that fits.
  std::vector<uint8_t> bitmap = Bitmap(126, 4, 9);
  Point tl(0, 0), br(0, 0);
  EXPECT_TRUE(atlas.Place(126, 4, bitmap.data(), tl, br));
}

TEST(FreeTypeErrors, MessagesByCode) {
  struct Case {
    int code;
    const char* text;
  };
  // Codes inside the range can be unassigned, as 0x0F is. 187 is one past 0xBA, and a negative
  // code must also get the fallback text.
  const Case cases[] = {{0, "no error"},         {1, "cannot open resource"},
                        {0x40, "out of memory"}, {0xBA, "Font glyphs corrupted or missing fields"},
                        {0x0F, "unknown error"}, {187, "unknown error"},
                        {-1, "unknown error"}};
  for (const Case& c : cases) EXPECT_STREQ(FreeTypeErrorString(c.code), c.text) << c.code;
}

}  // namespace
