// TrueType fonts from the game's archive rasterised on a real GL context: the pages' textures,
// the filter that scaling sets, release, and text that actually reaches the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/languages.h"
#include "formats/resource_archive.h"
#include "render/gl_window.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_layout.h"

namespace {

// The archive's copy of a classic font file (the archive is read once).
std::vector<uint8_t> ArchiveFont(const std::string& name) {
  static const std::vector<ArchiveEntry> entries = [] {
    std::vector<ArchiveEntry> fonts;
    // With a start position of 0, rfind can match only at the beginning of the name, so this is a
    // prefix test and entries outside fonts/ are dropped.
    for (ArchiveEntry& entry : ReadResourceArchive(GetWorkingDir() + "resource.dat"))
      if (entry.name.rfind("fonts/", 0) == 0) fonts.push_back(std::move(entry));
    return fonts;
  }();
  for (const ArchiveEntry& entry : entries)
    if (entry.name == name) return entry.data;
  // ADD_FAILURE marks the test as failed but does not leave the function; the empty result then
  // trips the ASSERT_FALSE in SetUp.
  ADD_FAILURE() << name << " is not in the archive";
  return {};
}

// Gives each test an open window, an initialised render layer and the bytes of one font file. A
// failed ASSERT in SetUp skips the test body, while TearDown still runs.
class FreeTypeFontTest : public GLWindowTest {
 protected:
  void SetUp() override {
    OpenWindow(256, 64);
    ASSERT_TRUE(InitLayer(false)) << initOutput_;
    data = ArchiveFont("fonts/DovrikFont10.ttf");
    ASSERT_FALSE(data.empty());
  }
  // The outline and scaling switches outlive a test, so they are put back here even when a test
  // stops early at an ASSERT.
  void TearDown() override {
    SetFontOutlines(true);
    SetFontScaling(false);
    ResetEngineLinks();
    GLWindowTest::TearDown();
  }

  void Load(FTFont& font, unsigned size, const CodePointSet& charset, float scale = 1.0f) {
    LoadFreeTypeFont(font, "fonts/DovrikFont10.ttf", data.data(), static_cast<int>(data.size()),
                     size, 2, scale, charset, false);
  }

  // The reference points into font.glyphs, so it must not be used after the font is freed or
  // loaded again. A code point without an entry makes at() throw.
  const FontGlyph& GlyphOf(const FTFont& font, uint32_t c) {
    return font.glyphs[font.glyphIndex.at(c)];
  }

  std::vector<uint8_t> data;
};

TEST_F(FreeTypeFontTest, AnEmptyCharacterSetStillMakesAPage) {
  for (bool outlines : {false, true}) {
    SetFontOutlines(outlines);
    FTFont font;
    Load(font, 12, {});
    // Outline glyphs have pages of their own, so with outlines on even an empty set gives two
    // pages.
    ASSERT_EQ(font.pages.size(), outlines ? 2u : 1u);
    for (const GlyphPage& page : font.pages) {
      EXPECT_EQ(page.width, 512);
      EXPECT_EQ(page.height, 2);
      EXPECT_EQ(page.memoryBytes, 512u * 2 * 4);  // RGBA unless luminance-alpha is asked for
      // glIsTexture is true only for a name that has been bound, so a name that was merely
      // generated would fail here.
      EXPECT_TRUE(glIsTexture(page.texture));
    }
    EXPECT_TRUE(font.glyphs.empty());
    FreeFreeTypeFont(font);
  }
}

TEST_F(FreeTypeFontTest, ScalingHalvesMetricsAndFiltersLinearly) {
  const CodePointSet charset = {'A'};
  for (bool scaling : {false, true}) {
    SetFontScaling(scaling);
    FTFont font;
    Load(font, 24, charset, 2.0f);
    const FontGlyph& a = GlyphOf(font, 'A');
    // Vertices 0 and 2 lie on the left and right edges, and u is in texels here. A glyph 30 texels
    // wide must be 15 units wide with scaling on and 30 with it off, where the requested scale of
    // 2 gives way to 1.
    const float texels = a.vertices[2].u - a.vertices[0].u;
    EXPECT_FLOAT_EQ(a.vertices[2].x, scaling ? texels / 2 : texels);
    EXPECT_FLOAT_EQ(font.scale, scaling ? 2.0f : 1.0f);
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, font.pages[0].texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, scaling ? GL_LINEAR : GL_NEAREST);
    FreeFreeTypeFont(font);
  }
}

TEST_F(FreeTypeFontTest, FreeingReleasesTexturesAndMemory) {
  const uint64_t before = GetFontTextureMemoryUsage();
  FTFont font;
  Load(font, 12, {'a', 'b'});
  EXPECT_GT(GetFontTextureMemoryUsage(), before);
  const unsigned texture = font.pages[0].texture;
  // Loading again frees first.
  Load(font, 12, {'a'});
  EXPECT_FALSE(glIsTexture(texture));
  FreeFreeTypeFont(font);
  // Two loads and one free must end exactly at the starting figure, which also shows that the
  // second load gave back the memory of the first.
  EXPECT_EQ(GetFontTextureMemoryUsage(), before);
  EXPECT_TRUE(font.pages.empty());
  EXPECT_TRUE(font.glyphIndex.empty());
  EXPECT_TRUE(font.name.empty());
}

// Text printed in white on black leaves white pixels where it stands, on both render paths.
TEST_F(FreeTypeFontTest, PrintedTextReachesTheScreen) {
  InstallBasicLua();
  testing::internal::CaptureStdout();
  StartFreshLua();
  DiscardCapturedStdout();
  ClearCharSets();
  SetLanguageIndex(1);
  for (bool fixedFunction : {false, true}) {
    GL_DeleteShaderPrograms();
    ASSERT_TRUE(InitLayer(fixedFunction)) << initOutput_;
    // Fresh font records and an empty layout cache keep the second render path from drawing with
    // anything left by the first.
    g_FontControl = FontControl();
    ClearTextLayoutCache();
    testing::internal::CaptureStdout();
    g_FontControl.AddFontFile(data.data(), static_cast<int>(data.size()), "fonts/DovrikFont10.ttf");
    const std::string log = testing::internal::GetCapturedStdout();
    // The whole output is compared, so an extra warning during loading fails the test too.
    EXPECT_EQ(log, "Loading font fonts/DovrikFont10.ttf (Scale: 1.0x)\n");
    ASSERT_TRUE(g_FontControl.IsLoaded(10));

    BeginFrame(width_, height_);
    PointF size = PrintString(10, "Hello", 10, 10, COLOR_WHITE);
    EXPECT_GT(size.x, 20.0f);
    int lit = 0, outside = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const bool bright = PixelAt(x, y)[0] > 128;
        // The box is the printed size with 2 pixels to spare on the right and 4 below. A size of
        // 30 x 12 accepts x from 10 to 41 and y from 10 to 25.
        const bool inside = x >= 10 && x < 10 + size.x + 2 && y >= 10 && y < 10 + size.y + 4;
        if (bright && inside) ++lit;
        if (bright && !inside) ++outside;
      }
    EXPECT_GT(lit, 30) << (fixedFunction ? "fixed-function" : "shaders");
    EXPECT_EQ(outside, 0) << (fixedFunction ? "fixed-function" : "shaders");
    // Fonts are released while the context that holds their textures is still open, and before the
    // record is replaced.
    g_FontControl.FreeAllFonts();
  }
  g_FontControl = FontControl();
  ClearTextLayoutCache();
  SetLanguageIndex(0);
}

}  // namespace
