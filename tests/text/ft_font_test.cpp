// TrueType fonts from the game's archive rasterised without a GL context (the pages' textures
// are names only): substitute glyphs, page overflow, a glyph wider than a page, a damaged file,
// and the classic files and families by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/languages.h"
#include "formats/resource_archive.h"
#include "render/draw_recorder.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/text_layout.h"

namespace {

// The archive's copy of a classic font file (the archive is read once).
std::vector<uint8_t> ArchiveFont(const std::string& name) {
  static const std::vector<ArchiveEntry> entries = [] {
    std::vector<ArchiveEntry> fonts;
    for (ArchiveEntry& entry : ReadResourceArchive(GetWorkingDir() + "resource.dat"))
      if (entry.name.rfind("fonts/", 0) == 0) fonts.push_back(std::move(entry));
    return fonts;
  }();
  for (const ArchiveEntry& entry : entries)
    if (entry.name == name) return entry.data;
  ADD_FAILURE() << name << " is not in the archive";
  return {};
}

class FreeTypeFontTest : public testing::Test {
 protected:
  void SetUp() override {
    data = ArchiveFont("fonts/DovrikFont10.ttf");
    ASSERT_FALSE(data.empty());
  }
  void TearDown() override {
    SetFontOutlines(true);
    SetFontScaling(false);
    ResetEngineLinks();
  }

  void Load(FTFont& font, unsigned size, const CodePointSet& charset, float scale = 1.0f) {
    LoadFreeTypeFont(font, "fonts/DovrikFont10.ttf", data.data(), static_cast<int>(data.size()),
                     size, 2, scale, charset, false);
  }

  const FontGlyph& GlyphOf(const FTFont& font, uint32_t c) {
    return font.glyphs[font.glyphIndex.at(c)];
  }

  // No GL context: the pages' textures are names only.
  ScopedDrawRecorder screen;
  std::vector<uint8_t> data;
};

TEST_F(FreeTypeFontTest, MissingCodePointsGetTheAtGlyph) {
  const CodePointSet charset = {'@', 'A', ' ', 0xE000, 0x00A0, 0xFEFF};
  FTFont font;
  Load(font, 24, charset);
  EXPECT_EQ(font.missingCodePoints, CodePointSet({0xE000}));
  const FontGlyph& at = GlyphOf(font, '@');
  const FontGlyph& missing = GlyphOf(font, 0xE000);
  EXPECT_GT(at.advance, 0.0f);
  EXPECT_FLOAT_EQ(missing.advance, at.advance);
  EXPECT_FLOAT_EQ(missing.left, at.left);
  EXPECT_FLOAT_EQ(missing.top, at.top);
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(missing.vertices[i].x, at.vertices[i].x);
    EXPECT_FLOAT_EQ(missing.vertices[i].y, at.vertices[i].y);
  }
  // U+00A0 and U+FEFF look like a space; U+FEFF takes no room when drawn.
  const FontGlyph& space = GlyphOf(font, ' ');
  EXPECT_FLOAT_EQ(GlyphOf(font, 0x00A0).advance, space.advance);
  EXPECT_FLOAT_EQ(GlyphOf(font, 0xFEFF).advance, 0.0f);
  EXPECT_GT(space.advance, 0.0f);
  // Whole pixels for measuring, fractions for drawing.
  const float whole = font.advances[font.glyphIndex.at('A')];
  EXPECT_EQ(whole, static_cast<float>(static_cast<int>(whole)));
  EXPECT_NEAR(GlyphOf(font, 'A').advance, whole, 1.0f);
  // The vertex order: (0,h) (0,0) (w,0) (0,h) (w,0) (w,h).
  const FontGlyph& a = GlyphOf(font, 'A');
  const float w = a.vertices[2].x, h = a.vertices[0].y;
  EXPECT_GT(w, 0.0f);
  EXPECT_GT(h, 0.0f);
  const float expected[6][2] = {{0, h}, {0, 0}, {w, 0}, {0, h}, {w, 0}, {w, h}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(a.vertices[i].x, expected[i][0]);
    EXPECT_FLOAT_EQ(a.vertices[i].y, expected[i][1]);
  }
  EXPECT_FLOAT_EQ(a.vertices[2].u - a.vertices[0].u, w);  // whole texels at scale 1
  FreeFreeTypeFont(font);
}

TEST_F(FreeTypeFontTest, FullPagesOverflowAndOutlinePagesComeLast) {
  CodePointSet charset;
  for (uint32_t c = 33; c < 127; ++c) charset.insert(c);
  FTFont font;
  Load(font, 120, charset);
  int normalPages = 0;
  for (const FontGlyph& g : font.glyphs) normalPages = std::max(normalPages, g.page + 1);
  ASSERT_GE(normalPages, 2);
  int lowestOutline = 1 << 30;
  for (const FontGlyph& g : font.outlineGlyphs) lowestOutline = std::min(lowestOutline, g.page);
  EXPECT_EQ(lowestOutline, normalPages);
  EXPECT_GT(font.pages.size(), static_cast<size_t>(normalPages));
  for (const GlyphPage& page : font.pages) {
    EXPECT_EQ(page.width, 512);
    EXPECT_LE(page.height, 1024);
    EXPECT_EQ(page.height & (page.height - 1), 0) << page.height;  // a power of two
  }
  FreeFreeTypeFont(font);
}

TEST_F(FreeTypeFontTest, AGlyphWiderThanAPageIsRefusedAndDrawsNothing) {
  SetFontOutlines(false);
  FTFont font;
  testing::internal::CaptureStdout();
  Load(font, 420, {'W', 'i'});  // a W of about 560 pixels
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("does not fit a glyph page"), std::string::npos) << out;
  const FontGlyph& w = GlyphOf(font, 'W');
  EXPECT_GT(w.advance, 512.0f);
  EXPECT_EQ(w.page, 0);
  for (const GlyphVertex& v : w.vertices) {
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.u, 0.0f);
  }
  // The other glyph is whole, on the one page.
  EXPECT_GT(GlyphOf(font, 'i').vertices[2].x, 0.0f);
  EXPECT_EQ(font.pages.size(), 1u);
  FreeFreeTypeFont(font);
}

TEST_F(FreeTypeFontTest, ADamagedFileThrows) {
  FTFont font;
  const uint8_t junk[16] = {};
  try {
    LoadFreeTypeFont(font, "junk", junk, sizeof(junk), 12, 2, 1.0f, {'a'}, false);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "FT_New_Face failed (there is probably a problem with your font file)");
  }
}

// The classic files by name: one file can fill several ids, two files one id; any other
// TrueType file becomes a family of fifteen sizes, rasterised at the scale without outlines.
TEST_F(FreeTypeFontTest, ClassicFilesAndFamilies) {
  InstallBasicLua();
  testing::internal::CaptureStdout();
  StartFreshLua();
  ClearCharSets();
  SetLanguageIndex(1);
  g_FontControl = FontControl();
  for (const char* name :
       {"fonts/DovrikFont11Bold.ttf", "fonts/DovrikFont12Bold.ttf", "fonts/Dovrik13.ttf"}) {
    std::vector<uint8_t> file = ArchiveFont(name);
    g_FontControl.AddFontFile(file.data(), static_cast<int>(file.size()), name);
  }
  const int first =
      g_FontControl.LoadFont(data.data(), static_cast<int>(data.size()), "fonts/Family.ttf", 2.0f);
  DiscardCapturedStdout();

  struct Case {
    int id;
    float size;
    const char* name;
  };
  const Case cases[] = {
      {12, 12, "fonts/DovrikFont11Bold.ttf"}, {18, 24, "fonts/DovrikFont11Bold.ttf"},
      {20, 36, "fonts/DovrikFont11Bold.ttf"}, {13, 13, "fonts/Dovrik13.ttf"},
      {30, 10, "fonts/Family.ttf"},           {44, 24, "fonts/Family.ttf"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(g_FontControl.IsLoaded(c.id)) << c.id;
    EXPECT_FLOAT_EQ(g_FontControl.fonts[c.id].size, c.size) << c.id;
    EXPECT_EQ(g_FontControl.fonts[c.id].name, c.name) << c.id;
  }
  EXPECT_FALSE(g_FontControl.fonts[12].outlineGlyphs.empty());
  EXPECT_TRUE(g_FontControl.fonts[37].outlineGlyphs.empty());
  EXPECT_FLOAT_EQ(g_FontControl.fonts[37].scale, 2.0f);
  EXPECT_FLOAT_EQ(g_FontControl.fonts[12].scale, 1.0f);
  EXPECT_EQ(first, 30);
  EXPECT_EQ(g_FontControl.nextFamilyBaseId, 45);
  EXPECT_EQ(g_FontControl.GetFontByName("fonts/Family.ttf"), 30);
  EXPECT_FALSE(g_FontControl.IsLoaded(45));
  // The switches are back for the next font.
  EXPECT_FALSE(IsFontScaling());
  EXPECT_TRUE(IsFontOutlines());

  g_FontControl.FreeAllFonts();
  g_FontControl = FontControl();
  ClearTextLayoutCache();
  SetLanguageIndex(0);
}

}  // namespace
