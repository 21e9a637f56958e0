// TrueType faces rasterised ahead on worker threads while the archive loads: the font control
// then holds exactly the records and page pixels that rasterising in place gives, and a face
// asked for with other arguments than those it was rasterised with is rasterised in place. With
// bytes that stay, a face is only named at load and made when it is first drawn.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/languages.h"
#include "formats/resource_archive.h"
#include "render/gl_window.h"
#include "render/resource_control.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_layout.h"

namespace {

// One file filling three ids, then two files sharing one id (the later wins).
const char* const kFiles[] = {"fonts/DovrikFont11Bold.ttf", "fonts/DovrikFont12Bold.ttf",
                              "fonts/Dovrik13.ttf"};
const int kIds[] = {12, 18, 20, 13};

struct AheadFontFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

std::vector<AheadFontFile> ArchiveFontFiles() {
  std::vector<AheadFontFile> files;
  for (ArchiveEntry& entry : ReadResourceArchive(GetWorkingDir() + "resource.dat"))
    for (const char* name : kFiles)
      if (entry.name == name) files.push_back({entry.name, std::move(entry.data)});
  return files;
}

std::vector<uint8_t> PagePixels(const GlyphPage& page) {
  std::vector<uint8_t> pixels(static_cast<size_t>(page.width) * page.height * 4);
  glBindTexture(GL_TEXTURE_2D, page.texture);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

bool SameGlyphs(const std::vector<FontGlyph>& a, const std::vector<FontGlyph>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].page != b[i].page || a[i].left != b[i].left || a[i].top != b[i].top ||
        a[i].advance != b[i].advance)
      return false;
    for (int v = 0; v < 6; ++v) {
      const GlyphVertex& x = a[i].vertices[v];
      const GlyphVertex& y = b[i].vertices[v];
      if (x.x != y.x || x.y != y.y || x.u != y.u || x.v != y.v) return false;
    }
  }
  return true;
}

void ExpectSameFont(const FTFont& a, const FTFont& b, int id) {
  EXPECT_EQ(a.name, b.name) << id;
  EXPECT_EQ(a.size, b.size) << id;
  EXPECT_EQ(a.scale, b.scale) << id;
  EXPECT_EQ(a.yOffset, b.yOffset) << id;
  EXPECT_EQ(a.language, b.language) << id;
  EXPECT_EQ(a.advances, b.advances) << id;
  EXPECT_TRUE(a.glyphIndex == b.glyphIndex) << id;
  EXPECT_TRUE(a.missingCodePoints == b.missingCodePoints) << id;
  EXPECT_TRUE(SameGlyphs(a.glyphs, b.glyphs)) << id;
  EXPECT_TRUE(SameGlyphs(a.outlineGlyphs, b.outlineGlyphs)) << id;
  ASSERT_EQ(a.pages.size(), b.pages.size()) << id;
  for (size_t p = 0; p < a.pages.size(); ++p) {
    EXPECT_EQ(a.pages[p].width, b.pages[p].width) << id;
    EXPECT_EQ(a.pages[p].height, b.pages[p].height) << id;
    EXPECT_EQ(a.pages[p].memoryBytes, b.pages[p].memoryBytes) << id;
    EXPECT_TRUE(PagePixels(a.pages[p]) == PagePixels(b.pages[p])) << id << " page " << p;
  }
}

class FontAheadTest : public GLWindowTest {
 protected:
  void SetUp() override {
    OpenWindow(256, 64);
    ASSERT_TRUE(InitLayer(false)) << initOutput_;
    InstallBasicLua();
    testing::internal::CaptureStdout();
    StartFreshLua();
    ClearCharSets();
    SetLanguageIndex(1);
    DiscardCapturedStdout();
    files = ArchiveFontFiles();
    ASSERT_EQ(files.size(), 3u);
  }
  void TearDown() override {
    for (FontControl* control : {&inPlace, &ahead, &g_FontControl}) control->FreeAllFonts();
    // No face of this test's bytes is left waiting for a later test.
    g_FontControl = FontControl();
    ClearTextLayoutCache();
    SetLanguageIndex(0);
    ResetEngineLinks();
    GLWindowTest::TearDown();
  }

  // Adds every file as the archive's load does: with `aheadFirst`, after asking for the faces
  // ahead (with `outlinesAhead`, the outline switch they are asked for with); `bytesStay` as
  // the game's archive tells it.
  void AddAll(FontControl& control, bool aheadFirst, bool outlinesAhead = true,
              bool bytesStay = false) {
    testing::internal::CaptureStdout();
    if (aheadFirst) {
      std::vector<FontFileView> views;
      for (const AheadFontFile& file : files)
        views.push_back({file.name, file.bytes.data(), static_cast<int>(file.bytes.size())});
      SetFontOutlines(outlinesAhead);
      control.RasterizeAhead(views);
      SetFontOutlines(true);
    }
    for (const AheadFontFile& file : files)
      control.AddFontFile(file.bytes.data(), static_cast<int>(file.bytes.size()), file.name,
                          bytesStay);
    DiscardCapturedStdout();
  }

  std::vector<AheadFontFile> files;
  FontControl inPlace;
  FontControl ahead;
};

TEST_F(FontAheadTest, FacesRasterisedAheadEqualThoseRasterisedInPlace) {
  AddAll(inPlace, false);
  AddAll(ahead, true);
  for (int id : kIds) {
    ASSERT_TRUE(inPlace.IsLoaded(id)) << id;
    ExpectSameFont(ahead.fonts[id], inPlace.fonts[id], id);
  }
  EXPECT_EQ(ahead.fonts[13].name, "fonts/Dovrik13.ttf");
}

TEST_F(FontAheadTest, AFaceAskedForWithOtherArgumentsIsRasterisedInPlace) {
  AddAll(inPlace, false);
  // The faces were asked for without outlines: the load, with them, does not take them.
  AddAll(ahead, true, false);
  for (int id : kIds) ExpectSameFont(ahead.fonts[id], inPlace.fonts[id], id);
}

// The game's load: every face is named and sized (as the bitmap faces' substitution reads
// them) but none is made. Text drawn in a face not made yet makes it at once, the same as one
// made in place, and reaches the screen; the faces not drawn are made one at a time afterwards.
TEST_F(FontAheadTest, FacesLeftForTheirFirstUseAreMadeWhenFirstDrawn) {
  AddAll(inPlace, false);
  g_FontControl = FontControl();
  ClearTextLayoutCache();
  for (bool aheadFirst : {true, false}) {
    SCOPED_TRACE(aheadFirst ? "rasterised ahead" : "rasterised at first use");
    AddAll(g_FontControl, aheadFirst, true, true);
    ASSERT_TRUE(g_FontControl.HasWaitingFaces());
    for (int id : kIds) {
      ASSERT_TRUE(g_FontControl.IsLoaded(id)) << id;
      EXPECT_TRUE(g_FontControl.fonts[id].pages.empty()) << id;
      EXPECT_EQ(g_FontControl.fonts[id].size, inPlace.fonts[id].size) << id;
    }
    EXPECT_EQ(g_FontControl.fonts[13].name, "fonts/Dovrik13.ttf");

    BeginFrame(width_, height_);
    const PointF size = PrintString(18, "Hello", 10, 10, COLOR_WHITE);
    EXPECT_GT(size.x, 40.0f);
    int lit = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (PixelAt(x, y)[0] > 128) ++lit;
    EXPECT_GT(lit, 60);
    ExpectSameFont(g_FontControl.fonts[18], inPlace.fonts[18], 18);
    EXPECT_TRUE(g_FontControl.fonts[20].pages.empty());

    int made = 0;
    while (g_FontControl.MakeOneWaitingFace()) ++made;
    EXPECT_EQ(made, 3);  // 12, 20 and 13
    for (int id : kIds) ExpectSameFont(g_FontControl.fonts[id], inPlace.fonts[id], id);
    g_FontControl.FreeAllFonts();
    g_FontControl = FontControl();
    ClearTextLayoutCache();
  }
}

}  // namespace
