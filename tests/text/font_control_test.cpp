// The font control without FreeType: which record an id draws with in each language, named
// styles through the style script, the walks of FitFontToWidth and StepFontSize, which files
// load under which names, and the font texture memory count.
#include "text/font_control.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/languages.h"
#include "lua_api/lua_api.h"
#include "render/draw_recorder.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "synthetic_font.h"
#include "text/char_sets.h"
#include "text/print.h"
#include "text/text_layout.h"

namespace {

// Changes only the recorded size; the glyphs stay those of the synthetic font. The tests of
// language faces use it because the face chosen for an id depends on the size of the record under
// that id.
FTFont SizedFont(float size) {
  FTFont font = MakeSyntheticFont();
  font.size = size;
  return font;
}

class FontControlTest : public testing::Test {
 protected:
  // The font control, the language and the text language are process-wide, so each test starts
  // from an empty control, language 1 and no text language. What the Lua start prints is captured
  // and dropped, which keeps it out of the output the tests look at.
  void SetUp() override {
    InstallLuaBindings();
    testing::internal::CaptureStdout();
    StartFreshLua();
    DiscardCapturedStdout();
    gActiveLua.ClearError();
    ClearCharSets();
    ClearTextLayoutCache();
    g_FontControl = FontControl();
    SetLanguageIndex(1);
    SetTextLanguage(0);
  }
  void TearDown() override {
    g_FontControl = FontControl();
    SetLanguageIndex(0);
    SetTextLanguage(0);
    ClearTextLayoutCache();
    gActiveLua.ClearError();
    RemoveLuaBindings();
  }

  // The id whose record GetFont returns.
  int IdOf(int id, int language) {
    // Records are told apart by address, so GetFont must hand back a reference into the fonts map
    // itself. The look-up may add a record: the tests expect ids such as 202 that they never put
    // there. A reference to anything outside the map gives -1.
    FTFont* font = &g_FontControl.GetFont(id, language);
    for (auto& entry : g_FontControl.fonts)
      if (&entry.second == font) return entry.first;
    return -1;
  }

  // Stdout captures cannot be nested in GoogleTest, so the body must not start one of its own. A
  // failed expectation inside the body prints into the returned string.
  std::string Capture(const std::function<void()>& body) {
    testing::internal::CaptureStdout();
    body();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(FontControlTest, JapaneseSubstitutesTheBitmapFaces) {
  g_FontControl.fonts[12] = SizedFont(12);
  g_FontControl.fonts[18] = SizedFont(24);
  g_FontControl.fonts[5] = SizedFont(10);
  g_FontControl.fonts[30] = SizedFont(10);
  g_FontControl.fonts[10] = SizedFont(12);
  SetLanguageIndex(10);
  struct Case {
    int id, expected;
  };
  // The size picks the face: 12 gives 202 and 24 gives 209. Size alone does not decide, as ids 5
  // and 30 are both of size 10 but give 211 and 201. Id 50 has no record and gets the same face as
  // id 12. The last three ids end at basic records, with no Japanese face put in their place.
  const Case cases[] = {{12, 202}, {18, 209}, {5, 211},  {30, 201},
                        {50, 202}, {703, 10}, {700, 18}, {205, 12}};
  for (const Case& c : cases) EXPECT_EQ(IdOf(c.id, 0), c.expected) << c.id;
  // The language given wins over the game's.
  EXPECT_EQ(IdOf(12, 1), 12);
  // Language 11 has its own group of faces: the same size 12 gives 302 where Japanese gives 202.
  EXPECT_EQ(IdOf(12, 11), 302);

  // With this flag set, ids name their own records even though the language is still Japanese.
  g_FontControl.bDirectFontIds = true;
  for (int id : {12, 18, 5}) EXPECT_EQ(IdOf(id, 0), id);
}

// A text whose letters the current language's faces lack (an accented name in Japanese) is
// drawn with the basic fonts that have them; a text they have, and any text in a language
// without faces of its own, keeps the language's.
TEST_F(FontControlTest, ATextTheLanguagesFacesLackUsesTheBasicFonts) {
  // Lua reads these escapes as decimal bytes: \227\129\130 is the same letter as \xe3\x81\x82 in
  // the cases below, and \195\169 is \xc3\xa9. The Japanese set therefore lacks the accented
  // letters that the general set has.
  ASSERT_EQ(gActiveLua.RunString(R"lua(
    function GetJapaneseCharSet() return "\227\129\130" end
    function GetCharSet() return "\195\169\195\177\195\186" end
    function GetFontStyle(style, mode, extended) return StyleInfo() end
  )lua"),
            "");
  ClearCharSets();
  g_FontControl.fonts[18] = SizedFont(24);
  struct Case {
    int language;
    const char* text;
    bool basic;
  };
  const Case cases[] = {
      {10, "\xc3\xa9lodie Nez\xc3\xb1\xc3\xba", true},  // accents: not in the Japanese faces
      {10, "Elodie", false},                            // plain letters: the Japanese faces
      {10, "\xe3\x81\x82", false},                      // a Japanese letter
      {1, "\xc3\xa9lodie", false},                      // English has no faces of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetLanguageIndex(c.language);
    {
      // Lives only in this inner block, so that the check after it sees the flag once the
      // destructor has run.
      const ScopedFontsFor fonts(c.text);
      EXPECT_EQ(fonts.UsesBasicFonts(), c.basic);
      // The two checks differ for English: the scope does not switch to the basic fonts, yet id 18
      // still draws with its own record because there is nothing to substitute.
      EXPECT_EQ(IdOf(18, 0) == 18, c.basic || c.language == 1);
    }
    EXPECT_FALSE(g_FontControl.bDirectFontIds);
  }
}

TEST_F(FontControlTest, FaceChosenForEachLatinSize) {
  SetLanguageIndex(2);
  struct Case {
    float size;
    int face;
  };
  // Both sides of each step are listed where a face covers more than one size: 19 and 23 give face
  // 8, while 18 gives 7 and 24 gives 9. Sizes from 24 up share face 9, and 9 gives face 0.
  const Case cases[] = {{36, 9}, {24, 9}, {23, 8}, {19, 8}, {18, 7}, {17, 6}, {16, 5},
                        {15, 4}, {14, 4}, {13, 3}, {12, 2}, {11, 1}, {10, 1}, {9, 0}};
  for (const Case& c : cases) {
    g_FontControl.fonts[11] = SizedFont(c.size);
    EXPECT_EQ(IdOf(11, 0), 100 + c.face) << c.size;
  }
}

TEST_F(FontControlTest, LatinLanguagesFallBackToId12) {
  g_FontControl.fonts[12] = SizedFont(12);
  g_FontControl.fonts[15] = SizedFont(14);
  // An id with a record keeps it; 14 and 64 have none, so they draw with 12.
  EXPECT_EQ(IdOf(15, 0), 15);
  EXPECT_EQ(IdOf(14, 0), 12);
  EXPECT_EQ(IdOf(64, 0), 12);
}

TEST_F(FontControlTest, StylesResolveThroughTheScript) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  // The script writes down each call it gets, so that the end of the test can tell which look-ups
  // reached it and with what arguments.
  ASSERT_EQ(gActiveLua.RunString(R"lua(
    styleCalls = {}
    function GetFontStyle(style, mode, extended)
      table.insert(styleCalls, style .. "|" .. mode .. "|" .. tostring(extended))
      if style == "Zero" then return StyleInfo("classic", 0) end
      if style == "Big" then return StyleInfo("fonts/Family.ttf", 25) end
      if style == "Small" then return StyleInfo("fonts/Family.ttf", 3) end
      if style == "Broken" then return 5 end
      return StyleInfo("classic", 13)
    end
  )lua"),
            "");
  // Gives the family its first id by hand, since no file of that name is loaded here. The ids
  // expected for Big and Small count from this 30.
  g_FontControl.familyBaseIds["fonts/Family.ttf"] = 30;
  // Answered without the script, which would have said 13; the call count checked below leaves no
  // room for a call with this name.
  EXPECT_EQ(g_FontControl.GetFontStyle("HangarNames", 0), 15);
  EXPECT_EQ(g_FontControl.GetFontStyle("Zero", 0), 12);
  EXPECT_EQ(g_FontControl.GetFontStyle("Big", 0), 39);    // clamped to 19: base + 9
  EXPECT_EQ(g_FontControl.GetFontStyle("Small", 0), 30);  // clamped to 10
  EXPECT_EQ(g_FontControl.GetFontStyle("Other", 0), 13);
  // FindFontStyle gives 1 for a style already resolved and 0 for one not asked for yet. It does
  // not call the script for the unknown one.
  EXPECT_EQ(g_FontControl.FindFontStyle("Other", 0), 1);
  EXPECT_EQ(g_FontControl.FindFontStyle("Unknown", 0), 0);

  // The script returns a number in place of a StyleInfo: the error is printed and the id falls
  // back to 12. The Lua error is cleared afterwards so that it does not carry over into the later
  // steps.
  std::string out = Capture([] { EXPECT_EQ(g_FontControl.GetFontStyle("Broken", 0), 12); });
  EXPECT_NE(out.find("Something went wrong in function GetFontStyle"), std::string::npos) << out;
  gActiveLua.ClearError();

  // Cached: the second look-up does not call the script.
  g_FontControl.GetFontStyle("Other", 0);
  // Polish uses the extended styles, under their own key.
  SetLanguageIndex(6);
  EXPECT_EQ(g_FontControl.GetFontStyle("TooltipText", 0), 13);
  EXPECT_EQ(g_FontControl.styleCache.count("Extended_TooltipText"), 1u);
  EXPECT_EQ(g_FontControl.styleCache.count("TooltipText"), 0u);
  // The six calls are Zero, Big, Small, Other, Broken and TooltipText. A second call for Other
  // would make the count seven and move the last entry.
  EXPECT_EQ(gActiveLua.RunString(R"lua(
    assert(#styleCalls == 6, #styleCalls)
    assert(styleCalls[5] == "Broken|0|false", styleCalls[5])
    assert(styleCalls[6] == "TooltipText|0|true", styleCalls[6])
  )lua"),
            "");
  // The text language decides when it is set.
  SetLanguageIndex(1);
  // Language 1 by itself asks for plain styles, as the "Broken|0|false" entry shows, so the
  // extended key here can come only from the text language.
  SetTextLanguage(8);
  g_FontControl.GetFontStyle("Objectives", 0);
  EXPECT_EQ(g_FontControl.styleCache.count("Extended_Objectives"), 1u);
}

TEST_F(FontControlTest, TheShippedStyleScriptAnswers) {
  // Loads the real script in place of a stub. The error is checked after loading and again after
  // the calls, because a script can load well and still fail when its function runs.
  std::string out = Capture([] { g_FontControl.LoadStyleScript(); });
  EXPECT_TRUE(gActiveLua.GetError().empty()) << gActiveLua.GetError() << out;
  EXPECT_EQ(g_FontControl.GetFontStyle("TooltipText", 0), 12);
  EXPECT_EQ(g_FontControl.GetFontStyle("EndTurn", 0), 15);
  EXPECT_TRUE(gActiveLua.GetError().empty()) << gActiveLua.GetError();
}

TEST_F(FontControlTest, AFifthFamilyIsRefusedAndItsStylesUseTheClassicFonts) {
  ASSERT_EQ(gActiveLua.RunString(R"lua(
    function GetFontStyle(style) return StyleInfo("fonts/Fifth.ttf", 14) end
  )lua"),
            "");
  // Families take fifteen ids each starting at 30, so 90 means that four are already in place: 30,
  // 45, 60 and 75.
  g_FontControl.nextFamilyBaseId = 90;
  const uint8_t notAFont[4] = {1, 2, 3, 4};
  int result = 0;
  std::string out =
      Capture([&] { result = g_FontControl.LoadFont(notAFont, 4, "fonts/Fifth.ttf", 1.0f); });
  EXPECT_EQ(result, -1);
  EXPECT_NE(out.find("Font family fonts/Fifth.ttf refused"), std::string::npos) << out;
  EXPECT_EQ(g_FontControl.nextFamilyBaseId, 90);
  for (int id = 90; id < 105; ++id) EXPECT_FALSE(g_FontControl.IsLoaded(id)) << id;
  // Not tried again; the style falls back to the classic font of its size.
  out = Capture([] { EXPECT_EQ(g_FontControl.GetFontStyle("Anything", 0), 14); });
  // Silence shows that the style look-up did not try the refused family again, as a second refusal
  // would print its line. The size 14 from the script then serves as the classic id.
  EXPECT_TRUE(out.empty()) << out;
}

TEST_F(FontControlTest, AFamilyFileThatCannotBeOpenedResolvesToSizeLessTen) {
  ASSERT_EQ(gActiveLua.RunString(R"lua(
    function GetFontStyle(style) return StyleInfo("no/such/font.ttf", 15) end
  )lua"),
            "");
  std::string out = Capture([] { EXPECT_EQ(g_FontControl.GetFontStyle("X", 0), 5); });
  EXPECT_NE(out.find("Failed to load font no/such/font.ttf\n"), std::string::npos) << out;
}

TEST_F(FontControlTest, FitFontToWidthWalksTheClassicOrder) {
  // Every classic font 100 per character, except the one that fits.
  struct Case {
    int narrow;  // 0: none fits
    int from;
    int expected;
  };
  // The text has nine characters: about 900 wide in a wide font and 9 in the narrow one, against a
  // limit of 50. From 15 the walk can reach 16 but not 18, and from 11 it does not go up to 16.
  // When nothing fits it ends at 5. Ids outside the order, such as 14 and 150, come back
  // unchanged.
  const Case cases[] = {{13, 15, 13}, {16, 15, 16}, {12, 15, 12}, {11, 15, 11}, {10, 15, 10},
                        {9, 15, 9},   {5, 15, 5},   {0, 15, 5},   {18, 15, 5},  {15, 15, 15},
                        {12, 12, 12}, {16, 11, 5},  {0, 14, 14},  {0, 150, 150}};
  for (const Case& c : cases) {
    g_FontControl = FontControl();
    // Each case gives the same ids other widths, so layouts measured for the case before must go
    // along with the old fonts.
    ClearTextLayoutCache();
    for (int id : {5, 9, 10, 11, 12, 13, 15, 16, 18, 20})
      g_FontControl.fonts[id] = MakeSyntheticFont(id == c.narrow ? 1.0f : 100.0f);
    EXPECT_EQ(FitFontToWidth(c.from, "wide text", 50), c.expected) << c.narrow << " " << c.from;
  }
  // Family ids stop at their group's first id.
  g_FontControl = FontControl();
  ClearTextLayoutCache();
  // Fills one whole family, 45 to 59, with fonts too wide for the text. The walk from 47 must then
  // stop at 45 and not run on into the family below.
  for (int id = 45; id < 60; ++id) g_FontControl.fonts[id] = MakeSyntheticFont(100.0f);
  EXPECT_EQ(FitFontToWidth(47, "wide", 50), 45);
  g_FontControl.fonts[46] = MakeSyntheticFont(1.0f);
  ClearTextLayoutCache();
  EXPECT_EQ(FitFontToWidth(52, "wide", 50), 46);
}

TEST_F(FontControlTest, StepFontSizeMovesAlongTheSequence) {
  struct Case {
    int id, steps, expected;
  };
  // Steps past an end stop there: 5 less one stays 5, and 20 plus five stays 20. Family ids stay
  // within their fifteen, so 40 plus ten gives 44 and 40 less twenty gives 30. An id of neither
  // kind, 150, is returned as it is, while 14 has no place in the classic sequence and steps to 5.
  const Case cases[] = {{13, 1, 13},  {14, 1, 5},    {40, 10, 44}, {40, -20, 30},
                        {5, -1, 5},   {15, 1, 18},   {20, 5, 20},  {12, 2, 13},
                        {47, -5, 45}, {150, 3, 150}, {9, 1, 10}};
  for (const Case& c : cases)
    EXPECT_EQ(StepFontSize(c.id, c.steps), c.expected) << c.id << " " << c.steps;
}

TEST_F(FontControlTest, FilesLoadByTheirNames) {
  // Bitmap faces: the faces 12 and 16 load in every language, the others only in their own;
  // "_2x" files only at a scale other than 1.
  struct Case {
    const char* name;
    int language;
    float scale;
    int id;  // -1: not loaded
    bool logged;
  };
  // The id is the first id of the language's group plus the face's place in it: in the Japanese
  // group from 200, the face 10 is 201, 12 is 202 and 16 is 205. Files without "_2x" are skipped
  // at scale 2, apart from the Warning face, which loads at that scale and prints no line.
  const Case cases[] = {
      {"fonts/jp/NotoSans_12.font", 1, 1.0f, 202, true},
      {"fonts/jp/NotoSans_16_2x.font", 1, 2.0f, 205, true},
      {"fonts/jp/NotoSans_10.font", 1, 1.0f, -1, false},
      {"fonts/jp/NotoSans_10.font", 10, 1.0f, 201, true},
      {"fonts/jp/NotoSans_10_2x.font", 10, 1.0f, -1, false},
      {"fonts/jp/NotoSans_10.font", 10, 2.0f, -1, false},
      {"fonts/th/NotoSerif_Warning.font", 15, 2.0f, 510, false},
      {"fonts/zh-Hans/black_8.font", 2, 1.0f, 100, true},
      {"fonts/ar/NotoSans_24.font", 17, 1.0f, 609, true},
  };
  // One byte is enough, as these checks concern only the name, the language and the scale; the
  // record is filed under its id whatever the data holds.
  const uint8_t data[1] = {0};
  for (const Case& c : cases) {
    g_FontControl = FontControl();
    SetLanguageIndex(c.language);
    std::string out = Capture([&] { g_FontControl.LoadFont(data, 1, c.name, c.scale); });
    const std::string line = std::string("Loading font ") + c.name;
    EXPECT_EQ(out.find(line) != std::string::npos, c.logged) << c.name << ": " << out;
    if (c.id < 0) {
      EXPECT_TRUE(g_FontControl.fonts.empty()) << c.name;
    } else {
      // The count of one also shows that the file was not filed under a second id.
      EXPECT_EQ(g_FontControl.fonts.size(), 1u) << c.name;
      EXPECT_EQ(g_FontControl.fonts.count(c.id), 1u) << c.name;
    }
  }
  // The face tables: yOffset and language.
  g_FontControl = FontControl();
  SetLanguageIndex(17);
  Capture([&] { g_FontControl.LoadFont(data, 1, "fonts/ar/NotoSans_24.font", 1.0f); });
  EXPECT_FLOAT_EQ(g_FontControl.fonts[609].yOffset, -3.0f);
  EXPECT_EQ(g_FontControl.fonts[609].language, 17);
  SetLanguageIndex(2);
  Capture([&] { g_FontControl.LoadFont(data, 1, "fonts/zh-Hans/black_10.font", 1.0f); });
  EXPECT_FLOAT_EQ(g_FontControl.fonts[101].yOffset, 0.0f);
  std::string out =
      Capture([&] { g_FontControl.LoadFont(data, 1, "fonts/zh-Hans/black_8.font", 1.0f); });
  // Position 0 means that nothing is printed before this line; the scale is written with one
  // decimal.
  EXPECT_EQ(out.find("Loading font fonts/zh-Hans/black_8.font (Scale: 1.0x)\n"), 0u) << out;
}

TEST_F(FontControlTest, TextIsRenderableWhenTheTooltipFontHasEveryCharacter) {
  ASSERT_EQ(gActiveLua.RunString(R"lua(
    function GetFontStyle(style) return StyleInfo("classic", 12) end
    function GetCharSet() return "abcz" end
  )lua"),
            "");
  ClearCharSets();
  // Font 12 is the one the script names for every style, the tooltip's included. The letter z is
  // in the character set but marked as missing from this font, so a text has to pass the font as
  // well as the set.
  g_FontControl.fonts[12] = MakeSyntheticFont();
  g_FontControl.fonts[12].missingCodePoints.insert('z');
  // A reference and not a copy, so it is taken after the sets are cleared and they are not cleared
  // again while it is in use.
  const CodePointSet& set = GetDefaultCharSet();
  struct Case {
    const char* text;
    bool renderable;
  };
  // The space and Q pass although GetCharSet does not list them; the accented letter and the
  // question mark do not. One failing character is enough to refuse the whole text.
  const Case cases[] = {{"", true},     {"abc", true},         {"a b", true},
                        {"abz", false}, {"ab\xc3\xa9", false}, {"Q", true},
                        {"?", false}};
  for (const Case& c : cases) EXPECT_EQ(IsTextInCharSet(c.text, set), c.renderable) << c.text;
}

TEST(FontTextureMemory, CountsUpAndDown) {
  // The count belongs to the whole process and other tests may have left textures in it, so the
  // test compares with the value found here and not with zero. It takes off exactly what it added,
  // which leaves the count as it was.
  const uint64_t before = GetFontTextureMemoryUsage();
  AddFontTextureMemoryUsage(1 << 20);
  AddFontTextureMemoryUsage(4096);
  EXPECT_EQ(GetFontTextureMemoryUsage(), before + (1 << 20) + 4096);
  RemoveFontTextureMemoryUsage(1 << 20);
  RemoveFontTextureMemoryUsage(4096);
  EXPECT_EQ(GetFontTextureMemoryUsage(), before);
}

}  // namespace
