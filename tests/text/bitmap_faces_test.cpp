// Bitmap faces without a GL context (a texture made is a name only): a TEX file refused at
// upload makes no texture, and the faces that the data build draws for Chinese, Japanese,
// Korean, Thai and Arabic hold a glyph of their own for every character of their tables.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_helper.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "core/text_convert.h"
#include "font_file_builder.h"
#include "formats/resource_archive.h"
#include "lua_api/lua_api.h"
#include "render/draw_recorder.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "text/arabic_shaping.h"
#include "text/bitmap_font.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/text_layout.h"
#include "text/text_tables.h"
#include "text/thai_breaker.h"

namespace {

class BitmapFontTextureTest : public testing::Test {
 protected:
  // Coverage that packs: runs of equal values.
  static std::vector<uint8_t> Ramp(size_t n) {
    std::vector<uint8_t> p(n);
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(i / 6 % 5 * 60 + 1);
    return p;
  }

  // No GL context: a texture made is a name only, never 0.
  ScopedDrawRecorder screen;
};

TEST_F(BitmapFontTextureTest, RefusedTexturesMakeNoTexture) {
  const AlignedData data(MakeTex(4, 2, Ramp(32), false, 0));  // 32-bit: refused at upload
  GlyphPage page;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(tex_parse(page, data.data, data.size, true));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Pixel format 0 unsupported\n");
  EXPECT_EQ(page.texture, 0u);
}

struct Family {
  const char* prefix;
  const char* stem;
  const char* folder;  // text tables
  int language;
};

const Family kFamilies[] = {
    {"fonts/zh-Hans/", "black", "chinese", 2},
    {"fonts/zh-Hant/", "black", "chinese_traditional", 12},
    {"fonts/jp/", "NotoSans", "japanese", 10},
    {"fonts/ko/", "NotoSans", "korean", 11},
    {"fonts/th/", "NotoSerif", "thai", 15},
    {"fonts/ar/", "NotoSans", "arabic", 17},
};

std::map<std::string, std::vector<uint8_t>> ArchiveFonts() {
  std::map<std::string, std::vector<uint8_t>> fonts;
  for (ArchiveEntry& entry : ReadResourceArchive(GetWorkingDir() + "resource.dat"))
    if (entry.name.rfind("fonts/", 0) == 0) fonts[entry.name] = std::move(entry.data);
  return fonts;
}

// Every character the family's tables show, as the printer draws it.
std::u32string TableCharacters(const Family& family) {
  std::u32string all;
  for (const char* file : {"Achievements", "Global", "Missions", "Objectives", "Pawns", "Pilots",
                           "Population", "Tooltips", "Weapons", "New"}) {
    std::ifstream in(GetWorkingDir() + "scripts/localization/" + family.folder + "/" + file +
                     ".csv");
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
      const std::string text = line.substr(line.find(',') + 1);
      const std::wstring wide = Utf8ToWide(text);
      all += ApplyArabicShaping(std::u32string(wide.begin(), wide.end()), family.language);
    }
  }
  return all;
}

class GeneratedFacesTest : public BitmapFontTextureTest {
 protected:
  void SetUp() override {
    StoreWindowSize(Point(960, 400));
    StoreRenderSize(Point(960, 400));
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
  }
};

TEST_F(GeneratedFacesTest, EveryFaceIsPackedAndDrawsEveryCharacterOfItsTables) {
  const auto fonts = ArchiveFonts();
  for (const Family& family : kFamilies) {
    for (const char* face :
         {"8", "10", "12", "13", "14", "16", "17", "18", "19", "24", "Warning", "Small"}) {
      const std::string name = std::string(family.prefix) + family.stem + "_" + face;
      EXPECT_EQ(fonts.count(name + ".font"), 1u) << name;
      EXPECT_EQ(fonts.count(name + "_2x.font"), std::string(face) == "Warning" ? 0u : 1u) << name;
    }

    // The language's character set holds every character of its tables, and the face draws
    // each with a glyph of its own, not the at sign that stands in for missing ones.
    SetLanguageIndex(family.language);
    const CodePointSet& charset = GetCurrentCharSet();
    const std::u32string used = TableCharacters(family);
    ASSERT_FALSE(used.empty()) << family.folder;
    for (const std::string& suffix : {std::string("12.font"), std::string("24_2x.font")}) {
      const std::vector<uint8_t>& file =
          fonts.at(std::string(family.prefix) + family.stem + "_" + suffix);
      const AlignedData data(file);
      FTFont font;
      testing::internal::CaptureStdout();
      LoadFontFile(font, suffix, data.data, data.size, charset, true);
      const std::string out = testing::internal::GetCapturedStdout();
      ASSERT_EQ(out, "") << family.prefix << suffix;
      ASSERT_FALSE(font.pages.empty());
      EXPECT_FLOAT_EQ(font.scale, suffix == "12.font" ? 1.0f : 2.0f);
      const FontGlyph& at = font.glyphs[static_cast<size_t>(font.glyphIndex.at('@'))];
      for (char32_t c : used) {
        if (c == '@' || c == ' ' || c == '\n' || c == '\r') continue;
        ASSERT_EQ(charset.count(c), 1u)
            << family.folder << " U+" << std::hex << static_cast<unsigned>(c);
        const FontGlyph& g = font.glyphs[static_cast<size_t>(font.glyphIndex.at(c))];
        EXPECT_FALSE(g.page == at.page && g.vertices[1].u == at.vertices[1].u &&
                     g.vertices[1].v == at.vertices[1].v)
            << family.folder << " U+" << std::hex << static_cast<unsigned>(c) << " is missing";
        // Combining marks may take no room of their own.
        if (!IsThaiAboveMark(c) && !IsThaiBelowMark(c) && !IsArabicHaraka(c)) {
          EXPECT_GT(g.advance, 0.0f) << std::hex << static_cast<unsigned>(c);
        }
      }
      FreeFreeTypeFont(font);
    }
  }
}

// The Arabic faces draw the ASCII digits and punctuation with the font of their Latin letters
// (the Arabic font's own are of another design): each advance is that font's at the face's size.
TEST_F(GeneratedFacesTest, ArabicFacesDrawDigitsAndPunctuationLikeTheirLatinLetters) {
  FT_Library library = nullptr;
  FT_Face latin = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  ASSERT_EQ(FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &latin), 0);
  ASSERT_EQ(FT_Set_Char_Size(latin, 12 * 64, 12 * 64, 96, 96), 0);
  SetLanguageIndex(17);
  const AlignedData data(ArchiveFonts().at("fonts/ar/NotoSans_12.font"));
  FTFont font;
  testing::internal::CaptureStdout();
  LoadFontFile(font, "12.font", data.data, data.size, GetCurrentCharSet(), true);
  ASSERT_EQ(testing::internal::GetCapturedStdout(), "");
  for (char32_t c : std::u32string_view(U"0123456789:.%+")) {
    ASSERT_EQ(FT_Load_Char(latin, c, FT_LOAD_DEFAULT), 0);
    const FontGlyph& g = font.glyphs.at(static_cast<size_t>(font.glyphIndex.at(c)));
    EXPECT_NEAR(g.advance, static_cast<float>(latin->glyph->advance.x) / 64.0f, 0.01f)
        << static_cast<char>(c);
  }
  FreeFreeTypeFont(font);
  FT_Done_Face(latin);
  FT_Done_FreeType(library);
}

// A name a player types with Latin letters beyond ASCII (Latin-1 Supplement and Latin
// Extended-A) shows in every language: each family's character set holds the letters and its
// faces draw each with a glyph of its own; the Latin languages' set holds them too.
TEST_F(GeneratedFacesTest, EveryLanguageDrawsTheLatinLettersOfTypedNames) {
  std::u32string letters = U"élodie Nezñú ŁŒŸžĳ";
  for (char32_t c = 0xA1; c <= 0x17F; ++c)
    if (c != 0xAD) letters += c;  // the soft hyphen draws nothing
  SetLanguageIndex(1);
  for (char32_t c : letters)
    EXPECT_EQ(GetCurrentCharSet().count(c), 1u) << "English U+" << std::hex << unsigned(c);

  const auto fonts = ArchiveFonts();
  for (const Family& family : kFamilies) {
    SetLanguageIndex(family.language);
    const CodePointSet& charset = GetCurrentCharSet();
    for (const std::string& suffix : {std::string("12.font"), std::string("24_2x.font")}) {
      const AlignedData data(fonts.at(std::string(family.prefix) + family.stem + "_" + suffix));
      FTFont font;
      testing::internal::CaptureStdout();
      LoadFontFile(font, suffix, data.data, data.size, charset, true);
      ASSERT_EQ(testing::internal::GetCapturedStdout(), "") << family.prefix << suffix;
      const FontGlyph& at = font.glyphs[static_cast<size_t>(font.glyphIndex.at('@'))];
      for (char32_t c : letters) {
        if (c == ' ') continue;
        ASSERT_EQ(charset.count(c), 1u)
            << family.folder << " U+" << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(font.glyphIndex.count(c), 1u)
            << family.folder << suffix << " U+" << std::hex << static_cast<unsigned>(c);
        const FontGlyph& g = font.glyphs[static_cast<size_t>(font.glyphIndex.at(c))];
        EXPECT_FALSE(g.page == at.page && g.vertices[1].u == at.vertices[1].u &&
                     g.vertices[1].v == at.vertices[1].v)
            << family.folder << " U+" << std::hex << static_cast<unsigned>(c) << " is missing";
        EXPECT_GT(g.advance, 0.0f) << family.folder << " U+" << std::hex << unsigned(c);
      }
      FreeFreeTypeFont(font);
    }
  }
}

}  // namespace
