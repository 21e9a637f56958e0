// Printing on hand-made fonts, seen through the draw recorder: glyph batches, vertex order and
// placement, alignment, colours, the outline pass and damaged or empty fonts.
#include "text/print.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/languages.h"
#include "render/draw_recorder.h"
#include "render/gl_stacks.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "synthetic_font.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/text_layout.h"

namespace {

constexpr int kFont = 12;  // line height 20 at 12 points; glyph top 10 so dy = 2

class PrintTest : public testing::Test {
 protected:
  void SetUp() override {
    InstallBasicLua();
    testing::internal::CaptureStdout();
    StartFreshLua();
    DiscardCapturedStdout();
    ClearCharSets();
    ClearTextLayoutCache();
    SetLanguageIndex(1);
    g_FontControl = FontControl();
    g_FontControl.fonts[kFont] = MakeSyntheticFont();
  }
  void TearDown() override {
    ResetEngineLinks();
    SetTextOutlinePass(false);
    SetTextStrikethrough(false);
    SetTextRightToLeft(true);
    SetLanguageIndex(0);
    g_FontControl = FontControl();
    ClearTextLayoutCache();
  }

  FTFont& Font() { return g_FontControl.fonts[kFont]; }

  // x of a draw's first glyph less its left bearing: where its line starts.
  float LineStart(size_t draw) const { return rec.draws[draw].textured[1].x - 0.5f; }
  // y of the top of a draw's first glyph box less dy: the line's top.
  float LineTop(size_t draw) const { return rec.draws[draw].textured[1].y - 2.0f; }

  ScopedDrawRecorder rec;
};

TEST_F(PrintTest, FortyGlyphsOnOnePageTakeTwoDrawCalls) {
  PointF size = PrintString(kFont, std::string(40, 'x'), 0, 0, COLOR_WHITE);
  ASSERT_EQ(rec.draws.size(), 2u);
  EXPECT_EQ(rec.draws[0].textured.size(), 32u * 6);
  EXPECT_EQ(rec.draws[1].textured.size(), 8u * 6);
  EXPECT_EQ(rec.draws[0].texture, 7u);
  EXPECT_FLOAT_EQ(size.x, 400.0f);
  EXPECT_FLOAT_EQ(size.y, 20.0f);
}

TEST_F(PrintTest, APageChangeCutsTheBatch) {
  Font().glyphs[Font().glyphIndex.at('b')].page = 1;
  Font().pages.push_back(GlyphPage{8, 64, 64, 0});
  PrintString(kFont, "aabba", 0, 0, COLOR_WHITE);
  ASSERT_EQ(rec.draws.size(), 3u);
  const unsigned textures[] = {7, 8, 7};
  const size_t counts[] = {12, 12, 6};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rec.draws[i].texture, textures[i]);
    EXPECT_EQ(rec.draws[i].textured.size(), counts[i]);
  }
}

TEST_F(PrintTest, GlyphVerticesKeepTheirOrderAndLandAtThePen) {
  PrintString(kFont, "AB", 100, 50, COLOR_WHITE);
  ASSERT_EQ(rec.draws.size(), 1u);
  const auto& v = rec.draws[0].textured;
  ASSERT_EQ(v.size(), 12u);
  // Glyph 'A' is index 33 of the font: texels (4, 8)-(8, 12) of a 64 x 64 page.
  const float s0 = 4 / 64.0f, t0 = 8 / 64.0f, s1 = 8 / 64.0f, t1 = 12 / 64.0f;
  const float x0 = 100.5f, x1 = 110.5f, y0 = 52.0f, y1 = 62.0f;
  const float expected[6][4] = {{x0, y1, s0, t1}, {x0, y0, s0, t0}, {x1, y0, s1, t0},
                                {x0, y1, s0, t1}, {x1, y0, s1, t0}, {x1, y1, s1, t1}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << i;
    EXPECT_FLOAT_EQ(v[i].s, expected[i][2]) << i;
    EXPECT_FLOAT_EQ(v[i].t, expected[i][3]) << i;
  }
  // The pen moves by the fractional advance.
  EXPECT_FLOAT_EQ(v[7].x, x0 + 10.0f);
}

TEST_F(PrintTest, AlignmentOfWrappedLines) {
  struct Case {
    const char* name;
    PointF (*print)();
    std::vector<float> starts;
  };
  const Case cases[] = {
      // Every line but the last ends at x without its trailing space; the last one with it.
      {"right",
       [] { return PrintStringWrappedRight(kFont, 50, "abc def", 200, 0, COLOR_WHITE); },
       {170, 170}},
      {"right, last line with a space",
       [] { return PrintStringRight(kFont, "abc ", 200, 0, COLOR_WHITE); },
       {165}},
      // Centred lines are centred including a trailing space.
      {"centre",
       [] { return PrintStringWrappedCentered(kFont, 50, "abc def", 200, 0, COLOR_WHITE); },
       {183, 185}},
      {"left",
       [] { return PrintStringWrapped(kFont, 50, "abc def", 200, 0, COLOR_WHITE); },
       {200, 200}},
  };
  for (const Case& c : cases) {
    rec.draws.clear();
    c.print();
    ASSERT_EQ(rec.draws.size(), c.starts.size()) << c.name;
    for (size_t i = 0; i < c.starts.size(); ++i) {
      EXPECT_FLOAT_EQ(LineStart(i), c.starts[i]) << c.name << " line " << i;
      EXPECT_FLOAT_EQ(LineTop(i), 20.0f * static_cast<float>(i)) << c.name << " line " << i;
    }
  }
}

TEST_F(PrintTest, VerticallyCentredTextStartsHalfItsHeightHigher) {
  PointF size = PrintStringWrappedCenteredXY(kFont, Point(200, 100), 50, "abc def", COLOR_WHITE);
  EXPECT_FLOAT_EQ(size.y, 40.0f);
  ASSERT_EQ(rec.draws.size(), 2u);
  EXPECT_FLOAT_EQ(LineTop(0), 80.0f);
  EXPECT_FLOAT_EQ(LineTop(1), 100.0f);
}

TEST_F(PrintTest, ColoursArePushedAroundThePrintUnlessNone) {
  GL_PushColor(GL_Color(0.5f, 0.25f, 1.0f, 1.0f));
  PrintString(kFont, "a", 0, 0, COLOR_RED);
  PrintString(kFont, "a", 0, 0, COLOR_NONE);
  GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, 0.5f));
  PrintString(kFont, "a", 0, 0, COLOR_NONE);
  GL_PopTint();
  const GL_Color after = GL_GetColor();
  GL_PopColor();
  EXPECT_FLOAT_EQ(after.r, 0.5f);
  EXPECT_FLOAT_EQ(after.g, 0.25f);

  ASSERT_EQ(rec.draws.size(), 3u);
  const TexturedVertex& red = rec.draws[0].textured[0];
  EXPECT_FLOAT_EQ(red.r, 1.0f);
  EXPECT_NEAR(red.g, 50 / 255.0f, 1e-6);
  const TexturedVertex& current = rec.draws[1].textured[0];
  EXPECT_FLOAT_EQ(current.r, 0.5f);
  EXPECT_FLOAT_EQ(current.g, 0.25f);
  EXPECT_FLOAT_EQ(rec.draws[2].textured[0].a, 0.5f);
}

TEST_F(PrintTest, AnEmptyTextDrawsNothingAndIsOneLineHigh) {
  PointF size = PrintString(kFont, "", 10, 10, COLOR_WHITE);
  EXPECT_TRUE(rec.draws.empty());
  EXPECT_FLOAT_EQ(size.x, 0.0f);
  EXPECT_FLOAT_EQ(size.y, 20.0f);
  size = PrintStringWrapped(kFont, INT_MAX, "", 10, 10, 1.5f, COLOR_WHITE);
  EXPECT_FLOAT_EQ(size.y, 20.0f);  // 30 - 0.5 x 20
}

TEST_F(PrintTest, TheOutlinePassUsesOutlineGlyphsWhenTheFontHasThem) {
  SetTextOutlinePass(true);
  PrintString(kFont, "a", 0, 0, COLOR_WHITE);
  ASSERT_EQ(rec.draws.size(), 1u);
  EXPECT_EQ(rec.draws[0].texture, 7u);  // the normal glyph

  Font().outlineGlyphs = Font().glyphs;
  for (FontGlyph& g : Font().outlineGlyphs) g.page = 1;
  Font().pages.push_back(GlyphPage{9, 64, 64, 0});
  rec.draws.clear();
  PrintString(kFont, "a", 0, 0, COLOR_WHITE);
  ASSERT_EQ(rec.draws.size(), 1u);
  EXPECT_EQ(rec.draws[0].texture, 9u);
  SetTextOutlinePass(false);

  // Outlined prints: the outline in its colour first, then the text.
  rec.draws.clear();
  PrintStringOutlined(kFont, Point(0, 0), "a", COLOR_WHITE, COLOR_BLACK);
  ASSERT_EQ(rec.draws.size(), 2u);
  EXPECT_EQ(rec.draws[0].texture, 9u);
  EXPECT_FLOAT_EQ(rec.draws[0].textured[0].r, 0.0f);
  EXPECT_EQ(rec.draws[1].texture, 7u);
  EXPECT_FLOAT_EQ(rec.draws[1].textured[0].r, 1.0f);
}

TEST_F(PrintTest, GlyphsOfMissingPagesAndFontsWithoutGlyphsDrawNothing) {
  Font().glyphs[Font().glyphIndex.at('b')].page = 5;
  Font().glyphs[Font().glyphIndex.at('c')].page = -3;
  PointF size = PrintString(kFont, "abcd", 0, 0, COLOR_WHITE);
  ASSERT_EQ(rec.draws.size(), 1u);
  EXPECT_EQ(rec.draws[0].textured.size(), 12u);  // a and d
  EXPECT_FLOAT_EQ(size.x, 40.0f);
  EXPECT_FLOAT_EQ(rec.draws[0].textured[6].x, 30.5f);  // d keeps its place

  // No font loaded at all: the empty record prints nothing.
  rec.draws.clear();
  g_FontControl = FontControl();
  size = PrintString(77, "abc", 0, 0, COLOR_WHITE);
  EXPECT_TRUE(rec.draws.empty());
  EXPECT_FLOAT_EQ(size.x, 0.0f);
}

TEST_F(PrintTest, ArabicFontsFlipTheAlignmentWhileRightToLeftIsOn) {
  Font().language = 17;
  // Lines "abc " (30 wide) and "de" (20): the block is 30 wide.
  PrintStringWrapped(kFont, 40, "abc de", 100, 0, COLOR_WHITE);
  ASSERT_EQ(rec.draws.size(), 2u);
  EXPECT_FLOAT_EQ(LineStart(0), 100.0f);
  EXPECT_FLOAT_EQ(LineStart(1), 110.0f);  // ends at x + the text width

  rec.draws.clear();
  SetTextRightToLeft(false);
  PrintStringWrapped(kFont, 40, "abc de", 100, 0, COLOR_WHITE);
  ASSERT_EQ(rec.draws.size(), 2u);
  EXPECT_FLOAT_EQ(LineStart(1), 100.0f);
}

// Top and bottom of the n-th glyph quad of a draw.
std::pair<float, float> QuadSpan(const RecordedDraw& d, int n) {
  return {d.textured[n * 6 + 1].y, d.textured[n * 6].y};
}

TEST_F(PrintTest, CombiningMarksAreMovedClearOfTheirBase) {
  // Base letters 10 high with their top on the line's top + 2 (size 12, top 10).
  AddGlyph(Font(), 0x0E01, 10.0f);              // Thai KO KAI
  AddGlyph(Font(), 0x0E38, 0.0f, -2.0f, 3.0f);  // below mark, drawn at 14..17
  AddGlyph(Font(), 0x0E34, 0.0f, 8.0f, 3.0f);   // above mark, drawn at 4..7
  AddGlyph(Font(), 0x0628, 10.0f);              // Arabic BEH
  AddGlyph(Font(), 0x064E, 0.0f, 9.0f, 2.0f);   // fatha, above: drawn at 3..5
  AddGlyph(Font(), 0x0650, 0.0f, 0.0f, 2.0f);   // kasra, below: drawn at 12..14
  // The marks sit right below the base, one pixel above it, or a gap of size x 0.1 away.
  PrintString(kFont, "\xe0\xb8\x81\xe0\xb8\xb8\xe0\xb8\xb4", 0, 0, COLOR_WHITE);
  // Display order: each mark after its letter.
  PrintString(kFont, "\xd8\xa8\xd9\x8e\xd8\xa8\xd9\x90", 0, 0, COLOR_WHITE);
  ASSERT_EQ(rec.draws.size(), 2u);
  const RecordedDraw& thai = rec.draws[0];
  EXPECT_EQ(QuadSpan(thai, 0), std::make_pair(2.0f, 12.0f));
  EXPECT_EQ(QuadSpan(thai, 1), std::make_pair(12.0f, 15.0f));
  EXPECT_EQ(QuadSpan(thai, 2), std::make_pair(-2.0f, 1.0f));
  const RecordedDraw& arabic = rec.draws[1];
  EXPECT_EQ(QuadSpan(arabic, 1), std::make_pair(-1.0f, 1.0f));   // base top 2, gap 1
  EXPECT_EQ(QuadSpan(arabic, 3), std::make_pair(13.0f, 15.0f));  // base bottom 12, gap 1
}

TEST_F(PrintTest, StrikeThroughDrawsALinePerLine) {
  SetTextStrikethrough(true);
  PrintStringWrappedCentered(kFont, 50, "abc def", 200, 0, COLOR_RED);
  SetTextStrikethrough(false);
  int lines = 0;
  for (const RecordedDraw& d : rec.draws)
    if (!d.colored.empty()) ++lines;
  EXPECT_EQ(lines, 2);
}

TEST_F(PrintTest, TextSizeAndPrintedSize) {
  PointF measured = GetTextSize(kFont, 50, "abc def");
  PointF printed = PrintStringWrapped(kFont, 50, "abc def", 0, 0, COLOR_WHITE);
  // The measure leaves out a wrapped line's trailing space; the printed width counts every
  // glyph drawn.
  EXPECT_FLOAT_EQ(measured.x, 30.0f);
  EXPECT_FLOAT_EQ(printed.x, 35.0f);
  EXPECT_FLOAT_EQ(measured.y, printed.y);
  Point p = PrintText(kFont, "abc", 0.0f, 0.0f, COLOR_WHITE);
  EXPECT_EQ(p.x, 30);
  EXPECT_EQ(p.y, 20);
}

TEST(ColourWord, WrapsEveryOccurrenceOnce) {
  struct Case {
    const char* text;
    const char* word;
    const char* expected;
  };
  const Case cases[] = {
      {"the big gun and the big bomb", "big",
       "the <==color=red==>big<==restore_color==> gun and the "
       "<==color=red==>big<==restore_color==> bomb"},
      {"red", "red", "<==color=red==>red<==restore_color==>"},
      {"nothing here", "big", "nothing here"},
      {"keep", "", "keep"},
  };
  for (const Case& c : cases) EXPECT_EQ(ColourWord(c.text, c.word, "red"), c.expected) << c.text;
}

}  // namespace
