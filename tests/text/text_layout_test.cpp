// Text layout on hand-made fonts: where lines break, their widths and centring offsets, the
// block size, the Japanese rules, the brackets switch and the layout cache.
#include "text/text_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/languages.h"
#include "core/text_convert.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "synthetic_font.h"
#include "text/char_sets.h"
#include "text/print.h"

namespace {

// Font id 12: line height (int)(12 / 0.63) + 1 = 20.
constexpr int kFontId = 12;
constexpr float kStep = 20.0f;

std::u32string U32(const std::string& utf8) {
  std::wstring w = Utf8ToWide(utf8);
  return std::u32string(w.begin(), w.end());
}

std::string Utf8(const std::u32string& s) { return WideToUtf8(std::wstring(s.begin(), s.end())); }

std::vector<std::string> LinesOf(const FormattedText* layout) {
  std::vector<std::string> lines;
  for (const LayoutLine& line : layout->lines) lines.push_back(Utf8(line.line_to_print));
  return lines;
}

class TextLayoutTest : public testing::Test {
 protected:
  void SetUp() override {
    InstallBasicLua();
    testing::internal::CaptureStdout();
    StartFreshLua();
    DiscardCapturedStdout();
    // Japanese: 、 and 。 may not start a line, 「 may not end one.
    ASSERT_EQ(gActiveLua.RunString(R"lua(
      function GetJapaneseForbStartChars() return "、。" end
      function GetJapaneseForbEndChars() return "「" end
      function GetOpenParenthesisChars() return "([" end
      function GetCloseParenthesisChars() return ")]" end
    )lua"),
              "");
    ClearCharSets();
    ClearTextLayoutCache();
    SetLanguageIndex(1);
    SetTextLanguage(0);
  }
  void TearDown() override {
    ResetEngineLinks();
    SetTextNoBreakInBrackets(false);
    SetTextLanguage(0);
    SetLanguageIndex(0);
    ClearTextLayoutCache();
    ClearCharSets();
  }

  const FormattedText* Layout(const std::string& text, int maxWidth, float spacing = 1.0f) {
    return LayoutText(&font, maxWidth, kFontId, text, spacing);
  }

  // Advance 10, space 5.
  FTFont font = MakeSyntheticFont();
};

TEST_F(TextLayoutTest, LinesWidthsAndSizes) {
  struct Case {
    const char* text;
    int maxWidth;
    std::vector<std::string> lines;
    std::vector<float> widths;
    std::vector<float> xOffsets;
  };
  const Case cases[] = {
      // The first line's width leaves out its trailing space, its centring offset does not.
      {"abc def", 50, {"abc ", "def"}, {30, 30}, {17.5f, 15}},
      {"abc def", INT_MAX, {"abc def"}, {65}, {32.5f}},
      // A word wider than the wrap width stands alone.
      {"abcdefgh ij", 30, {"abcdefgh ", "ij"}, {80, 20}, {42.5f, 10}},
      // A newline always ends a line; a space right before it is dropped.
      {"ab\ncd", INT_MAX, {"ab", "cd"}, {20, 20}, {10, 10}},
      {"ab \ncd", INT_MAX, {"ab", "cd"}, {20, 20}, {10, 10}},
      {"ab\n\ncd", INT_MAX, {"ab", "", "cd"}, {20, 0, 20}, {10, 0, 10}},
      // The last line keeps a trailing space in its width.
      {"abc ", INT_MAX, {"abc "}, {35}, {17.5f}},
      // A space followed by a digit is never a break.
      {"Level 3", 40, {"Level 3"}, {65}, {32.5f}},
      {"Level x", 40, {"Level ", "x"}, {50, 10}, {27.5f, 5}},
  };
  for (const Case& c : cases) {
    const FormattedText* layout = Layout(c.text, c.maxWidth);
    ASSERT_EQ(LinesOf(layout), c.lines) << c.text;
    float widest = 0;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_FLOAT_EQ(layout->lines[i].width, c.widths[i]) << c.text << " line " << i;
      EXPECT_FLOAT_EQ(layout->lines[i].xOffset, c.xOffsets[i]) << c.text << " line " << i;
      EXPECT_EQ(layout->lines[i].line_characters_to_print.size(),
                layout->lines[i].line_to_print.size());
      widest = std::max(widest, c.widths[i]);
    }
    EXPECT_FLOAT_EQ(layout->size.x, widest) << c.text;
    EXPECT_FLOAT_EQ(layout->size.y, kStep * static_cast<float>(c.lines.size())) << c.text;
    EXPECT_EQ(layout->pFont, &font);
  }
}

TEST_F(TextLayoutTest, AnEmptyTextIsOneEmptyLineOfOneLineHeight) {
  struct Case {
    float spacing;
    float height;
  };
  // step = round(20 x spacing); height = step - (spacing - 1) x 20.
  const Case cases[] = {{1.0f, 20.0f}, {1.5f, 20.0f}, {1.2f, 20.0f}, {2.0f, 20.0f}};
  for (const Case& c : cases) {
    const FormattedText* layout = Layout("", INT_MAX, c.spacing);
    ASSERT_EQ(layout->lines.size(), 1u);
    EXPECT_TRUE(layout->lines[0].line_to_print.empty());
    EXPECT_FLOAT_EQ(layout->size.x, 0.0f);
    EXPECT_NEAR(layout->size.y, c.height, 1e-4) << c.spacing;
  }
  // Three lines at spacing 1.5: 3 x 30 - 10.
  EXPECT_FLOAT_EQ(Layout("a\nb\nc", INT_MAX, 1.5f)->size.y, 80.0f);
}

TEST_F(TextLayoutTest, BreakMarkersBreakAndVanish) {
  const FormattedText* layout = Layout(
      "abc\xef\xbf\xbf"
      "def",
      40);
  EXPECT_EQ(LinesOf(layout), (std::vector<std::string>{"abc", "def"}));
  EXPECT_FLOAT_EQ(layout->lines[0].width, 30.0f);
  EXPECT_EQ(LinesOf(Layout("abc\xef\xbf\xbf"
                           "def",
                           INT_MAX)),
            (std::vector<std::string>{"abcdef"}));
}

TEST_F(TextLayoutTest, NoBreakInsideBracketsWhileTheSwitchIsOn) {
  EXPECT_EQ(LinesOf(Layout("(ab cd) ef", 30)), (std::vector<std::string>{"(ab ", "cd) ", "ef"}));
  SetTextNoBreakInBrackets(true);
  EXPECT_EQ(LinesOf(Layout("(ab cd) ef", 30)), (std::vector<std::string>{"(ab cd) ", "ef"}));
  // A newline still ends the line inside brackets.
  EXPECT_EQ(LinesOf(Layout("[ab\ncd] ef", INT_MAX)), (std::vector<std::string>{"[ab", "cd] ef"}));
}

TEST_F(TextLayoutTest, BreakRules) {
  struct Case {
    uint32_t current, next;
    size_t remaining;
    int language;
    bool allowed;
  };
  const Case cases[] = {
      {U'あ', U'い', 5, 10, true},  {U'あ', U'。', 5, 10, false},  // forbidden start
      {U'「', U'あ', 5, 10, false},                                // forbidden end
      {U'あ', U'い', 2, 10, false},  // only two characters would be left
      {U'あ', U'い', 3, 10, true},  {U'a', U'b', 5, 10, false},  // Latin words stay whole
      {U'a', U'あ', 5, 10, true},   {U'\n', U'あ', 5, 10, false}, {0xFFFF, U'a', 0, 10, true},
      {U' ', U'a', 1, 1, true},     {U' ', U'7', 1, 1, false},    {U'a', U' ', 1, 1, false},
      {U'\n', U'a', 1, 1, false},   {0xFFFF, U'a', 1, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsLineBreakAllowed(c.current, c.next, c.remaining, c.language), c.allowed)
        << std::hex << c.current << " " << c.next << " " << std::dec << c.remaining << " "
        << c.language;
}

// Every line of an Arabic paragraph reads in the paragraph's direction, also a line that starts
// with a Latin word; a paragraph that starts with one reads left to right.
TEST_F(TextLayoutTest, ArabicLinesFollowTheirParagraph) {
  font.language = 17;
  for (char32_t c : std::u32string(U"\uFE91\uFE90")) AddGlyph(font, c, 10.0f);
  const std::u32string beh2 = U"\uFE90\uFE91";  // two behs as drawn
  // Words of 25 (two behs and a space) and 25 ("ab "): the second line starts with "ab".
  EXPECT_EQ(LinesOf(Layout("\u0628\u0628 \u0628\u0628 ab \u0628\u0628", 50)),
            (std::vector<std::string>{Utf8(U" " + beh2 + U" " + beh2), Utf8(beh2 + U" ab")}));
  EXPECT_EQ(LinesOf(Layout("ab \u0628\u0628\n\u0628\u0628 ab", INT_MAX)),
            (std::vector<std::string>{Utf8(U"ab " + beh2), Utf8(U"ab " + beh2)}));
}

TEST_F(TextLayoutTest, JapaneseLinesKeepTheForbiddenCharactersInPlace) {
  font.language = 10;
  for (char32_t c : std::u32string(U"あいうえおかきくけこ、。「")) AddGlyph(font, c, 10.0f);
  const std::string texts[] = {"あいうえお、かきくけこ", "あいう「えおかきく。けこ",
                               "あい。う、え「お「かきくけこ", "あいうえおかきくけこ"};
  const CodePointSet start = {U'、', U'。'};
  const CodePointSet end = {U'「'};
  for (const std::string& text : texts) {
    for (int maxWidth : {20, 30, 40, 50, 70}) {
      const FormattedText* layout = Layout(text, maxWidth);
      std::u32string joined;
      for (size_t i = 0; i < layout->lines.size(); ++i) {
        const std::u32string& line = layout->lines[i].line_to_print;
        ASSERT_FALSE(line.empty()) << text << " " << maxWidth;
        joined += line;
        if (i > 0) {
          EXPECT_FALSE(start.count(line.front())) << text << " " << maxWidth << " line " << i;
        }
        if (i + 1 < layout->lines.size()) {
          EXPECT_FALSE(end.count(line.back())) << text << " " << maxWidth << " line " << i;
        }
      }
      EXPECT_EQ(joined, U32(text));
      if (layout->lines.size() > 1) {
        EXPECT_GE(layout->lines.back().line_to_print.size(), 3u) << text << " " << maxWidth;
      }
    }
  }
  // Three to a line, but the last three stay together.
  EXPECT_EQ(LinesOf(Layout("あいうえおかきくけこ", 30)),
            (std::vector<std::string>{"あいう", "えおか", "き", "くけこ"}));
}

TEST_F(TextLayoutTest, SpacingAndLineHeights) {
  EXPECT_FLOAT_EQ(GetLineSpacingFactor(), 1.0f);
  SetTextLanguage(15);
  EXPECT_FLOAT_EQ(GetLineSpacingFactor(), 1.2f);
  SetTextLanguage(0);
  SetLanguageIndex(15);
  EXPECT_FLOAT_EQ(GetLineSpacingFactor(), 1.2f);
  SetLanguageIndex(1);

  struct Case {
    int fontId, height;
  };
  const Case cases[] = {{10, 18}, {11, 20}, {12, 21}, {13, 23}, {14, 27}, {15, 27},
                        {16, 24}, {5, 16},  {29, 16}, {30, 20}, {45, 20}, {202, 20}};
  for (const Case& c : cases) EXPECT_EQ(GetLineHeightForFont(20, c.fontId), c.height) << c.fontId;
  SetLanguageIndex(2);
  EXPECT_EQ(GetLineHeightForFont(20, 10), 22);
  EXPECT_EQ(GetLineHeightForFont(20, 11), 20);
}

TEST_F(TextLayoutTest, TrimmingRemovesOneTrailingSpace) {
  EXPECT_FLOAT_EQ(TrimTrailingSpaceWidth(font, U"ab ", 25), 20);
  EXPECT_FLOAT_EQ(TrimTrailingSpaceWidth(font, U"ab  ", 30), 25);
  EXPECT_FLOAT_EQ(TrimTrailingSpaceWidth(font, U"ab", 20), 20);
  EXPECT_FLOAT_EQ(TrimTrailingSpaceWidth(font, U"", 7), 7);
}

TEST_F(TextLayoutTest, LayoutsAreCachedAndTheOldestGoesFirst) {
  const FormattedText* first = Layout("text 0", INT_MAX);
  EXPECT_EQ(Layout("text 0", INT_MAX), first);
  // Every field of the key counts.
  EXPECT_NE(Layout("text 0", 100), first);
  EXPECT_NE(LayoutText(&font, INT_MAX, 13, "text 0", 1.0f), first);

  ClearTextLayoutCache();
  for (int i = 0; i < 1024; ++i) Layout("text " + std::to_string(i), INT_MAX);
  const TextLayoutKey key0("text 0", &font, kFontId, INT_MAX, 1.0f, false);
  const TextLayoutKey key1("text 1", &font, kFontId, INT_MAX, 1.0f, false);
  ASSERT_NE(ReadVal(key0), nullptr);  // now the most recently used
  Layout("text 1024", INT_MAX);
  EXPECT_NE(ReadVal(key0), nullptr);
  EXPECT_EQ(ReadVal(key1), nullptr);
}

TEST_F(TextLayoutTest, GlyphsMissingFromTheFontUseTheHashGlyph) {
  std::u32string indices;
  GetGlyphIndices(font, U"a\u00e9", indices);
  ASSERT_EQ(indices.size(), 2u);
  EXPECT_EQ(static_cast<int>(indices[0]), font.glyphIndex.at('a'));
  EXPECT_EQ(static_cast<int>(indices[1]), font.glyphIndex.at('#'));
  FTFont empty;
  GetGlyphIndices(empty, U"ab", indices);
  EXPECT_EQ(indices, std::u32string(2, 0));
}

}  // namespace
