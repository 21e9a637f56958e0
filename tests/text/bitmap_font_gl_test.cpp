// Bitmap faces as textures: TEX uploads, FONT files with their pages, and lines printed from the
// faces that the data build draws for Japanese, Thai and Arabic, each with its language set,
// saved beside the test program (bitmap_faces.png, arabic_lines.png) for a person to look at.
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "core/colors.h"
#include "font_file_builder.h"
#include "formats/resource_archive.h"
#include "lua_api/lua_api.h"
#include "render/gl_primitives.h"
#include "render/gl_window.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/exe_dir.h"
#include "support/picture_file.h"
#include "support/script_error_log.h"
#include "text/arabic_shaping.h"
#include "text/bitmap_font.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_layout.h"
#include "text/text_tables.h"

namespace {

constexpr int kFontW = 960;
constexpr int kFontH = 400;

// Coverage that packs: runs of equal values.
std::vector<uint8_t> Ramp(size_t n) {
  std::vector<uint8_t> p(n);
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(i / 6 % 5 * 60 + 1);
  return p;
}

// The texture's texels as (luminance, alpha) pairs.
std::vector<uint8_t> ReadTexture(GLuint texture, int w, int h) {
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 2);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, out.data());
  return out;
}

GLint Filter(GLuint texture, GLenum which) {
  GLint value = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexParameteriv(GL_TEXTURE_2D, which, &value);
  return value;
}

class BitmapFontGLTest : public GLWindowTest {
 protected:
  void SetUp() override { OpenWindow(kFontW, kFontH); }
};

TEST_F(BitmapFontGLTest, CoverageTexturesUploadAsLuminanceAlpha) {
  for (bool compressed : {false, true}) {
    for (bool linear : {false, true}) {
      // An odd width: rows are not padded to 4 bytes.
      const std::vector<uint8_t> pixels = Ramp(13 * 7);
      const AlignedData data(MakeTex(13, 7, pixels, compressed));
      const uint64_t before = GetFontTextureMemoryUsage();
      GlyphPage page;
      testing::internal::CaptureStdout();
      const bool made = tex_parse(page, data.data, data.size, linear);
      const std::string out = testing::internal::GetCapturedStdout();
      ASSERT_TRUE(made) << out;
      EXPECT_EQ(out, "");
      EXPECT_NE(page.texture, 0u);
      EXPECT_EQ(page.width, 13);
      EXPECT_EQ(page.height, 7);
      EXPECT_EQ(page.memoryBytes, 13u * 7 * 2);
      EXPECT_EQ(GetFontTextureMemoryUsage(), before + 13 * 7 * 2);
      const std::vector<uint8_t> texels = ReadTexture(page.texture, 13, 7);
      for (size_t i = 0; i < pixels.size(); ++i) {
        ASSERT_EQ(texels[2 * i], 255) << i;
        ASSERT_EQ(texels[2 * i + 1], pixels[i]) << i;
      }
      const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
      EXPECT_EQ(Filter(page.texture, GL_TEXTURE_MIN_FILTER), filter);
      EXPECT_EQ(Filter(page.texture, GL_TEXTURE_MAG_FILTER), filter);
      RemoveFontTextureMemoryUsage(page.memoryBytes);
      glDeleteTextures(1, &page.texture);
    }
  }
}

TEST_F(BitmapFontGLTest, FontFilesLoadTheirPagesInOrder) {
  const std::vector<GlyphRecord> records = {{' ', 0, 0, 0, 1, 1, 0, 0, 768},
                                            {'@', 1, 0, 0, 4, 4, 4, 0, 256},
                                            {'A', 0, 2, 0, 5, 4, 4, 256, 0}};
  const FileBytes good = MakeTex(8, 4, Ramp(32));
  const FileBytes other = MakeTex(4, 4, Ramp(16), true);

  FTFont font;
  {
    const AlignedData data(MakeFont(records, {good, other}, 0x12));
    testing::internal::CaptureStdout();
    LoadFontFile(font, "fonts/test/face_12.font", data.data, data.size, CodePointSet{'A', '@'},
                 true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
  EXPECT_EQ(font.name, "fonts/test/face_12.font");
  ASSERT_EQ(font.pages.size(), 2u);
  EXPECT_EQ(font.pages[0].width, 8);
  EXPECT_EQ(font.pages[1].width, 4);
  EXPECT_EQ(font.glyphs[static_cast<size_t>(font.glyphIndex.at('@'))].page, 1);
  EXPECT_EQ(font.outlineGlyphs.size(), 2u);

  // A texture that fails stops the loading there: the pages before it stay.
  const FileBytes broken(MakeTex(4, 2, Ramp(32), false, 0));  // 32-bit texels: refused
  {
    const AlignedData data(MakeFont(records, {good, broken}, 0x10));
    testing::internal::CaptureStdout();
    LoadFontFile(font, "fonts/test/broken.font", data.data, data.size, CodePointSet{'A'}, true);
    EXPECT_EQ(
        testing::internal::GetCapturedStdout(),
        "Pixel format 0 unsupported\nError loading texture for font fonts/test/broken.font\n");
  }
  EXPECT_EQ(font.pages.size(), 1u);
  EXPECT_EQ(font.glyphIndex.count('A'), 1u);

  // A texture placed off a 4-byte boundary is refused.
  {
    FontLayout layout{};
    FileBytes bytes = MakeFont({records[0], records[2]}, {good}, 0x10, 12, &layout);
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(layout.firstTextureOffset), 0);
    PutBe32(bytes, layout.textureTableOffset, static_cast<int64_t>(layout.firstTextureOffset + 1));
    const AlignedData data(bytes);
    testing::internal::CaptureStdout();
    LoadFontFile(font, "fonts/test/shifted.font", data.data, data.size, CodePointSet{'A'}, true);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("is not 4-byte aligned"), std::string::npos) << out;
    EXPECT_NE(out.find("Error loading texture for font fonts/test/shifted.font"),
              std::string::npos);
  }
  EXPECT_TRUE(font.pages.empty());

  // A refused file leaves no glyphs.
  {
    const AlignedData data(FileBytes(23, 'F'));
    testing::internal::CaptureStdout();
    LoadFontFile(font, "fonts/test/short.font", data.data, data.size, CodePointSet{'A'}, true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "File too small for FontFileHeader (23 < 24)\n");
  }
  EXPECT_EQ(font.name, "fonts/test/short.font");
  EXPECT_TRUE(font.glyphIndex.empty());
  FreeFreeTypeFont(font);
}

// A file held in place in the archive starts at any address: it loads the same pages and
// texels as an aligned copy of it.
TEST_F(BitmapFontGLTest, FontFilesLoadFromAnyAddress) {
  const std::vector<GlyphRecord> records = {{'@', 0, 0, 0, 4, 4, 4, 0, 256}};
  const std::vector<uint8_t> pixels = Ramp(32);
  const FileBytes file = MakeFont(records, {MakeTex(8, 4, pixels)}, 0x12);
  for (size_t shift : {0u, 1u, 2u, 3u}) {
    FTFont font;
    const AlignedData data(file, shift);
    testing::internal::CaptureStdout();
    LoadFontFile(font, "fonts/test/any.font", data.data, data.size, CodePointSet{'@'}, true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << shift;
    ASSERT_EQ(font.pages.size(), 1u) << shift;
    const std::vector<uint8_t> texels = ReadTexture(font.pages[0].texture, 8, 4);
    for (size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(texels[2 * i + 1], pixels[i]) << shift;
    FreeFreeTypeFont(font);
  }
}

// --- The faces of the data build ---

std::map<std::string, std::vector<uint8_t>> ArchiveFonts() {
  std::map<std::string, std::vector<uint8_t>> fonts;
  for (ArchiveEntry& entry : ReadResourceArchive(GetWorkingDir() + "resource.dat"))
    if (entry.name.rfind("fonts/", 0) == 0) fonts[entry.name] = std::move(entry.data);
  return fonts;
}

// The frame's pixels, top row first, also saved as a PNG beside the program.
std::vector<unsigned char> SaveFrame(const std::string& name) {
  std::vector<unsigned char> pixels(static_cast<size_t>(kFontW) * kFontH * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kFontW, kFontH, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  std::vector<unsigned char> image(pixels.size());
  const size_t stride = static_cast<size_t>(kFontW) * 3;
  for (int y = 0; y < kFontH; ++y)
    std::copy_n(&pixels[static_cast<size_t>(kFontH - 1 - y) * stride], stride, &image[y * stride]);
  WritePicture(ExecutableDir() + name, kFontW, kFontH, image.data());
  return image;
}

class GeneratedFacesTest : public BitmapFontGLTest {
 protected:
  void SetUp() override {
    BitmapFontGLTest::SetUp();
    StoreWindowSize(Point(kFontW, kFontH));
    StoreRenderSize(Point(kFontW, kFontH));
    ASSERT_TRUE(InitLayer(false)) << initOutput_;
    testing::internal::CaptureStdout();
    // The basic registrations include the text look-ups. A fresh state each time: registering
    // twice in one state makes every call ambiguous.
    InstallLuaBindings();
    const bool failed = StartFreshLua();
    InitLanguageTexts();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << log << gActiveLua.GetError();
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
    ClearCharSets();
    ClearTextLayoutCache();
    g_FontControl = FontControl();
  }
  void TearDown() override {
    g_FontControl.FreeAllFonts();
    g_FontControl = FontControl();
    ClearCharSets();
    ClearTextLayoutCache();
    SetLanguageIndex(0);
    SetCurrentLanguageName("English");
    gActiveLua.ClearError();
    ResetScreenMetrics();
    ResetEngineLinks();
    BitmapFontGLTest::TearDown();
  }
};

TEST_F(GeneratedFacesTest, JapaneseThaiAndArabicLinesPrintFromTheirFaces) {
  const auto fonts = ArchiveFonts();
  BeginFrame(kFontW, kFontH);
  DrawRect(0.0f, 0.0f, static_cast<float>(kFontW), static_cast<float>(kFontH),
           GL_Color(35, 42, 59, 1));

  struct Row {
    int language;
    int y;
  };
  const Row rows[] = {{10, 30}, {15, 150}, {17, 270}};
  std::vector<std::string> printed;
  for (const Row& row : rows) {
    // The language switch as the game makes it: tables, layout cache and faces follow.
    SetLanguageIndex(row.language);
    SetCurrentLanguageName(GetLanguageName(row.language));
    ClearTextLayoutCache();
    // The classic fonts once, then the faces of each language as the archive hands them over.
    testing::internal::CaptureStdout();
    for (const auto& [name, data] : fonts)
      if (row.language == rows[0].language || name.find('/', 6) != std::string::npos)
        g_FontControl.AddFontFile(data.data(), static_cast<int>(data.size()), name);
    DiscardCapturedStdout();
    const std::string line = GetText("Button_MainNew", "", "", "") + "  " +
                             GetText("Button_MainOptions", "", "", "") + "  " +
                             GetText("Button_MainQuit", "", "", "") + "  12:30";
    const std::string title = GetText("Title_Loading", "", "", "");
    ASSERT_NE(title, "Title_Loading");
    printed.push_back(line);
    const FTFont& face = g_FontControl.GetFont(12, 0);
    ASSERT_EQ(face.language, row.language);
    ASSERT_FALSE(face.pages.empty());
    PrintString(18, title, 40, row.y, COLOR_YELLOW);
    PrintStringOutlined(12, Point(40, row.y + 60), line, COLOR_WHITE, COLOR_BLACK);
  }

  const std::vector<unsigned char> image = SaveFrame("bitmap_faces.png");

  // Every row holds lit text: bright pixels in the title's and the line's bands.
  auto bright = [&](int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < kFontW; ++x)
        if (image[(static_cast<size_t>(y) * kFontW + x) * 3 + 1] > 180) ++n;
    return n;
  };
  for (const Row& row : rows) {
    EXPECT_GT(bright(row.y, row.y + 50), 200) << row.language;
    EXPECT_GT(bright(row.y + 55, row.y + 100), 200) << row.language;
  }
}

// With bytes that stay, another language's faces are named at once and made when a text first
// asks for them, the same as a load in that language makes them.
TEST_F(GeneratedFacesTest, OtherLanguagesFacesAreMadeWhenFirstAskedFor) {
  const auto fonts = ArchiveFonts();
  SetLanguageIndex(1);
  testing::internal::CaptureStdout();
  for (const auto& [name, data] : fonts)
    g_FontControl.AddFontFile(data.data(), static_cast<int>(data.size()), name, true);
  const std::string japanese12 = "fonts/jp/NotoSans_12.font";
  FontControl atOnce;
  atOnce.AddFontFile(fonts.at(japanese12).data(), static_cast<int>(fonts.at(japanese12).size()),
                     japanese12);
  DiscardCapturedStdout();
  ASSERT_TRUE(g_FontControl.HasWaitingFaces());
  EXPECT_TRUE(g_FontControl.IsLoaded(202));
  EXPECT_TRUE(g_FontControl.fonts[202].pages.empty());

  const FTFont& asked = g_FontControl.GetFont(12, 10);  // the Japanese face 12: id 202
  const FTFont& made = atOnce.fonts[202];
  EXPECT_EQ(&asked, &g_FontControl.fonts[202]);
  EXPECT_EQ(asked.name, japanese12);
  EXPECT_EQ(asked.language, 10);
  EXPECT_EQ(asked.yOffset, made.yOffset);
  ASSERT_FALSE(asked.pages.empty());
  EXPECT_EQ(asked.pages.size(), made.pages.size());
  EXPECT_EQ(asked.glyphs.size(), made.glyphs.size());
  EXPECT_EQ(asked.glyphIndex, made.glyphIndex);

  // The rest, one at a time: the faces 12 and 16 of every family.
  while (g_FontControl.MakeOneWaitingFace()) {
  }
  for (int base : {100, 200, 300, 400, 500, 600})
    for (int face : {2, 5}) EXPECT_FALSE(g_FontControl.fonts[base + face].pages.empty()) << base;
  atOnce.FreeAllFonts();
}

// Arabic lines with a time, a fraction, a number with a thousands separator, a Latin name in
// brackets and a quoted word, drawn from the Arabic face and saved as arabic_lines.png. Each
// number and the Latin name keep their left-to-right order in the line that is drawn.
TEST_F(GeneratedFacesTest, ArabicLinesWithNumbersBracketsAndQuotes) {
  const auto fonts = ArchiveFonts();
  constexpr int kArabic = 17;
  SetLanguageIndex(kArabic);
  SetCurrentLanguageName(GetLanguageName(kArabic));
  ClearTextLayoutCache();
  testing::internal::CaptureStdout();
  for (const auto& [name, data] : fonts)
    g_FontControl.AddFontFile(data.data(), static_cast<int>(data.size()), name);
  DiscardCapturedStdout();
  const std::string newGame = GetText("Button_MainNew", "", "", "");
  const std::string quit = GetText("Button_MainQuit", "", "", "");
  ASSERT_NE(newGame, "Button_MainNew");

  struct Row {
    std::string text;
    std::u32string kept;  // must appear in this order in the drawn line
    bool first;           // and at its start (the left end)
  };
  const Row rows[] = {
      {newGame + " 12:30 " + quit, U"12:30", false},
      {newGame + " 3/4 " + quit, U"3/4", false},
      {newGame + ": 1,250 " + quit, U"1,250", false},
      {newGame + " (HP 10) " + quit, U"(HP 10)", false},
      {newGame + " \"" + quit + "\" " + newGame + "!", U"!", true},
      {"2024 " + newGame + " -5 50%", U"50% -5", true},
  };
  BeginFrame(kFontW, kFontH);
  DrawRect(0.0f, 0.0f, static_cast<float>(kFontW), static_cast<float>(kFontH),
           GL_Color(35, 42, 59, 1));
  FTFont* face = &g_FontControl.GetFont(12, 0);
  ASSERT_EQ(face->language, kArabic);
  int y = 30;
  for (const Row& row : rows) {
    const FormattedText* layout = LayoutText(face, INT_MAX, 12, row.text, 1.0f);
    ASSERT_EQ(layout->lines.size(), 1u) << row.text;
    const size_t at = layout->lines[0].line_to_print.find(row.kept);
    EXPECT_TRUE(row.first ? at == 0 : at != std::u32string::npos) << row.text;
    PrintStringOutlined(12, Point(40, y), row.text, COLOR_WHITE, COLOR_BLACK);
    y += 50;
  }

  SaveFrame("arabic_lines.png");
}

}  // namespace
