// Text records and the named references of the layout scripts, printed with hand-made fonts and
// seen through the draw recorder; the themed boxes through recording hooks.
#include "text/text_label.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "lua_api/lua_api.h"
#include "render/draw_recorder.h"
#include "render/gl_layer.h"
#include "render/gl_stacks.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "synthetic_font.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/text_layout.h"
#include "text/ui_box_hook.h"

namespace {

// Both ids are keys into g_FontControl.fonts, filled in SetUp. The script records below name font
// 12 as well, so they print with kFont unless a test overrides it.
constexpr int kFont = 12;       // line height 20; glyphs 10 wide, spaces 5
constexpr int kOtherFont = 13;  // the same metrics on another page texture
constexpr unsigned kFontTexture = 7;
constexpr unsigned kOtherTexture = 8;

// SetUp supplies script functions with known answers, one registered image and two synthetic fonts
// that differ only in texture. A test then draws through a label, line, box or image, and reads
// position, texture and colour back from `rec`. Because the metrics are round numbers, expected
// positions can be worked out by hand.
class TextLabelTest : public testing::Test {
 protected:
  void SetUp() override {
    testing::internal::CaptureStdout();
    InstallLuaBindings();
    StartFreshLua();
    // LINE calls Point while this chunk runs, so the bindings must already be in the state.
    // GetText puts "T:" before the key, which lets a test tell localised text from text it passed
    // in.
    ASSERT_EQ(gActiveLua.RunString(R"(
      function GetText(key, a, b, c) return "T:" .. key end
      function GetTextData(name)
        if name == "two_lines" then return Text("", Point(200, 200), 12, 3) end
        return Text("Key", Point(10, 20), 12, 2)
      end
      function GetBox(name) return Rect2D(5, 6, 70, 80) end
      function GetImageLoc(name) return Point(40, 50) end
      LINE = { Point(1, 2), Point(3, 4), Point(5, 6) }
      function GetLine(name) return LINE end
    )"),
              "");
    gResourceControl.ClearDataCaches();
    // Texture 31, 16 wide and 8 high; the image tests rely on these numbers.
    gResourceControl.AddImage("img/test/label_icon.png", 31, 16, 8);
    DiscardCapturedStdout();
    gActiveLua.ClearError();

    ClearCharSets();
    // Layout keys include the font's address, so a layout kept from an earlier test could answer
    // for a new font at the same address.
    ClearTextLayoutCache();
    SetLanguageIndex(1);
    g_FontControl = FontControl();
    g_FontControl.fonts[kFont] = MakeSyntheticFont(10.0f, 5.0f, 12.0f, kFontTexture);
    g_FontControl.fonts[kOtherFont] = MakeSyntheticFont(10.0f, 5.0f, 12.0f, kOtherTexture);
    GL_SetTextureTarget(GL_TEXTURE_2D);
    FrameTimer::Reset();
    FrameTimer::UpdateAt(31.25, 31.25);  // frames of 1/32 s
  }
  void TearDown() override {
    ResetEngineLinks();
    gResourceControl.ClearDataCaches();
    SetLanguageIndex(0);
    g_FontControl = FontControl();
    // Cached layouts hold a pointer to their font, and the fonts have just been replaced.
    ClearTextLayoutCache();
    FrameTimer::Reset();
  }

  // Glyphs drawn since the last clear (six vertices each).
  size_t GlyphCount() const {
    size_t n = 0;
    for (const RecordedDraw& d : rec.draws) n += d.textured.size() / 6;
    return n;
  }
  // The top of the line of a text draw: its first glyph's top less the glyph's offset of 2.
  float LineTop(size_t draw) const { return rec.draws[draw].textured[1].y - 2.0f; }
  // Vertex 1 is the top left corner of a synthetic glyph, and 0.5 is the `left` that AddGlyph
  // gives it.
  float LineStart(size_t draw) const { return rec.draws[draw].textured[1].x - 0.5f; }

  ScopedDrawRecorder rec;
};

TEST_F(TextLabelTest, AlignmentChoosesThePrint) {
  struct Case {
    int align;
    std::vector<float> starts;  // x of each line
    std::vector<float> tops;    // y of each line
  };
  // "abc def" wrapped at 50 is two lines of 35 ("abc ") and 30 ("def") at x = 200, y = 200.
  const Case cases[] = {
      {ALIGN_RIGHT, {135}, {200}},  // one line ending at x
      {ALIGN_CENTER, {183, 185}, {200, 220}},
      {ALIGN_LEFT, {200, 200}, {200, 220}},
      {ALIGN_CENTER_ALL, {183, 185}, {180, 200}},  // 40 high, centred on y = 200
  };
  // Each printed line is one draw. Right alignment ignores the wrap width: the whole text is 30 +
  // 5 + 30 = 65 wide, so it starts at 200 - 65 = 135. Centred, "abc " starts at 200 - 35 / 2 =
  // 182.5, which comes out as 183, and "def" at 200 - 15 = 185.
  for (const Case& c : cases) {
    TextData data("", Point(0, 0), kFont, c.align);
    data.width = 50;
    rec.draws.clear();
    const Point size = DrawTextDataAt(data, "abc def", Point(200, 200), -1, COLOR_WHITE);
    ASSERT_EQ(rec.draws.size(), c.starts.size()) << c.align;
    for (size_t i = 0; i < c.starts.size(); ++i) {
      EXPECT_FLOAT_EQ(LineStart(i), c.starts[i]) << c.align << " line " << i;
      EXPECT_FLOAT_EQ(LineTop(i), c.tops[i]) << c.align << " line " << i;
    }
    EXPECT_EQ(size.y, 20 * static_cast<int>(c.starts.size())) << c.align;
  }

  // An alignment outside the four above prints nothing and gives a zero size.
  TextData unknown("", Point(0, 0), kFont, 7);
  rec.draws.clear();
  EXPECT_EQ(DrawTextDataAt(unknown, "abc", Point(0, 0), -1, COLOR_WHITE), Point(0, 0));
  EXPECT_TRUE(rec.draws.empty());
}

TEST_F(TextLabelTest, CentredOnBothAxesFromTheScripts) {
  // Two lines of 20 centred on y = 200 start at 180.
  TextLabel label("two_lines");
  // This changes the record held by gResourceControl, and the label has to see the change. Without
  // the width the 65 wide text would stay on one line and give a single draw.
  gResourceControl.GetTextData("two_lines")->width = 50;
  label.Draw("abc def", COLOR_WHITE);
  ASSERT_EQ(rec.draws.size(), 2u);
  EXPECT_FLOAT_EQ(LineTop(0), 180.0f);
  EXPECT_FLOAT_EQ(LineTop(1), 200.0f);
}

TEST_F(TextLabelTest, EmptyTextPrintsTheLocalisedKey) {
  TextData data("Key", Point(0, 0), kFont, ALIGN_LEFT);
  EXPECT_EQ(TextDataText(data), "T:Key");
  DrawTextDataAt(data, "", Point(0, 0), -1, COLOR_WHITE);
  EXPECT_EQ(GlyphCount(), 5u);  // "T:Key"
  rec.draws.clear();
  DrawTextDataAt(data, "xy", Point(0, 0), -1, COLOR_WHITE);
  EXPECT_EQ(GlyphCount(), 2u);  // given texts are printed unchanged
  // A record without a key gives empty text, although the script would answer "T:" for an empty
  // key.
  EXPECT_EQ(TextDataText(TextData()), "");
  // Measuring follows the same rule as printing: an empty text is replaced by "T:Key", five glyphs
  // of 10 on one line of 20.
  EXPECT_EQ(TextDataSize(data, "", -1), Point(50, 20));
  EXPECT_EQ(TextDataSize(data, "ab", -1), Point(20, 20));
}

TEST_F(TextLabelTest, FontOverrideChangesThePrintButNotTheAnswer) {
  TextLabel label("any");
  EXPECT_EQ(label.GetPos(), Point(10, 20));
  EXPECT_EQ(label.GetText(), "T:Key");
  label.Draw(COLOR_WHITE);
  ASSERT_FALSE(rec.draws.empty());
  EXPECT_EQ(rec.draws.back().texture, kFontTexture);
  EXPECT_FLOAT_EQ(LineStart(0), 10.0f);
  EXPECT_FLOAT_EQ(LineTop(0), 20.0f);

  label.SetFont(kOtherFont);
  label.DrawAt(Point(0, 0), COLOR_WHITE);
  EXPECT_EQ(rec.draws.back().texture, kOtherTexture);
  // GetFont still reports the record's own font while the override decides what is printed.
  EXPECT_EQ(label.GetFont(), kFont);
  // -1 removes the override, so the next print is back on the record's font.
  label.SetFont(-1);
  label.DrawDefault("a", Point(0, 0));
  EXPECT_EQ(rec.draws.back().texture, kFontTexture);
}

TEST_F(TextLabelTest, PlainDrawsUseTheCurrentColour) {
  TextLabel label("any");
  GL_PushColor(GL_Color(0.5f, 0.25f, 1.0f, 1.0f));
  const Point size = label.DrawPlain("ab", Point(0, 0), PrintList{});
  GL_PopColor();
  EXPECT_EQ(size, Point(20, 20));
  EXPECT_EQ(GlyphCount(), 2u);
}

TEST_F(TextLabelTest, LinePathTakesTheFirstTwoPoints) {
  // The script gives three points: GetPoints returns them all, while the start and end come from
  // the first two.
  LinePath line("any");
  EXPECT_EQ(line.GetPoints().size(), 3u);
  EXPECT_EQ(line.GetStart(), Point(1, 2));
  EXPECT_EQ(line.GetEnd(), Point(3, 4));

  line.Draw(2);
  ASSERT_EQ(rec.draws.size(), 1u);
  const auto& v = rec.draws[0].colored;
  ASSERT_FALSE(v.empty());
  // Draw was given no colour, so light blue is the default. The colour constants run from 0 to 255
  // and the vertices from 0 to 1, hence the division.
  EXPECT_FLOAT_EQ(v[0].r, COLOR_BLUE_LIGHT.r / 255.0f);
  EXPECT_FLOAT_EQ(v[0].b, COLOR_BLUE_LIGHT.b / 255.0f);

  // The points are asked for again on every use.
  ASSERT_EQ(gActiveLua.RunString("LINE = { Point(7, 8), Point(9, 10) }"), "");
  EXPECT_EQ(line.GetEnd(), Point(9, 10));
}

TEST_F(TextLabelTest, LinePathWithTooFewPointsDrawsNothing) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  ASSERT_EQ(gActiveLua.RunString("LINE = { Point(7, 8) }"), "");
  LinePath line("any");
  // With a single point the start is still valid, the end falls back to a default Point, and Draw
  // gives up rather than drawing a line to that fallback.
  EXPECT_EQ(line.GetStart(), Point(7, 8));
  EXPECT_EQ(line.GetEnd(), Point());
  line.Draw(2);
  EXPECT_TRUE(rec.draws.empty());

  // A number in place of the table is a different failure: no points at all, and a message on
  // stdout.
  ASSERT_EQ(gActiveLua.RunString("LINE = 5"), "");
  testing::internal::CaptureStdout();
  EXPECT_TRUE(line.GetPoints().empty());
  EXPECT_EQ(line.GetStart(), Point());
  line.Draw(2);
  const std::string out = testing::internal::GetCapturedStdout();
  // The message is searched for, not compared whole, because each use of the line asks the script
  // again and may print more.
  EXPECT_NE(out.find("Error: GetLine is not a valid Lua Object. Bailing now"), std::string::npos);
  EXPECT_TRUE(rec.draws.empty());
}

TEST_F(TextLabelTest, BoxRefDrawsThroughTheToolkitHooks) {
  // Turns each hook call into a line of text, so that order, position, size and the darken flag
  // are checked with one comparison.
  struct RecordingBoxes : UiBoxes {
    std::vector<std::string> calls;
    void DrawBox(int x, int y, int w, int h) override {
      calls.push_back("box " + std::to_string(x) + "," + std::to_string(y) + "," +
                      std::to_string(w) + "," + std::to_string(h));
    }
    void DrawFrame(Point pos, Point size, bool darken) override {
      calls.push_back("frame " + std::to_string(pos.x) + "," + std::to_string(pos.y) + "," +
                      std::to_string(size.x) + "," + std::to_string(size.y) +
                      (darken ? " dark" : ""));
    }
  } boxes;
  // `boxes` is a local object, so the link to it must be gone before the test ends;
  // ResetEngineLinks below drops it.
  EngineLink<UiBoxes>::Install(&boxes);
  const std::vector<std::string>& calls = boxes.calls;

  BoxRef box("any");
  box.DrawWindow();
  box.DrawWindow(Point(1, 2));
  box.DrawFrame();
  box.DrawFrame(Point(1, 2));
  box.DrawFilledFrame();
  // A position passed in replaces only the box's corner; the size stays the script's 70 x 80. The
  // filled frame uses the same hook as the plain one, with darken set.
  EXPECT_EQ(calls, (std::vector<std::string>{"box 5,6,70,80", "box 1,2,70,80", "frame 5,6,70,80",
                                             "frame 1,2,70,80", "frame 5,6,70,80 dark"}));
  const Rect2D r = box.GetRect();
  EXPECT_EQ(r.x, 5);
  EXPECT_EQ(r.h, 80);

  // Without the toolkit nothing is drawn.
  ResetEngineLinks();
  box.DrawWindow();
  box.DrawFilledFrame();
  EXPECT_TRUE(rec.draws.empty());

  // The outline needs no toolkit, as the links are already reset here. Its first draw is the dark,
  // nearly opaque fill, not the red passed in.
  box.DrawOutline(COLOR_RED);
  ASSERT_FALSE(rec.draws.empty());
  const ColoredVertex& fill = rec.draws.front().colored.front();
  EXPECT_FLOAT_EQ(fill.r, 13.0f / 255.0f);
  EXPECT_FLOAT_EQ(fill.a, 0.95f);
  EXPECT_FLOAT_EQ(fill.x, 5.0f);
}

TEST_F(TextLabelTest, ImageRefDrawsAtTheImagesOwnPlace) {
  ImageRef image("test/label_icon.png");
  EXPECT_EQ(image.GetPos(), Point(40, 50));
  // The image lies at (40, 50) and is 16 x 8, so its far corner is (56, 58) and x = 57 is the
  // first column outside.
  EXPECT_TRUE(image.Contains(Point(56, 58)));  // both far edges count
  EXPECT_FALSE(image.Contains(Point(57, 50)));
  image.Draw();
  ASSERT_EQ(rec.draws.size(), 1u);
  EXPECT_EQ(rec.draws[0].texture, 31u);
  EXPECT_EQ(rec.draws[0].textured[0].x, 40.0f);
  EXPECT_EQ(rec.draws[0].textured[0].r, 1.0f);
  image.Draw(GL_Color(255, 0, 0, 0.5f));
  EXPECT_EQ(rec.draws[1].textured[0].g, 0.0f);
  EXPECT_EQ(rec.draws[1].textured[0].a, 0.5f);
}

TEST_F(TextLabelTest, FadeImageShowsForOnePeriodAndBlinks) {
  FadeImage fade("test/label_icon.png", Point(3, 4), 1, 1.0f);
  EXPECT_TRUE(fade.IsBlinkOn());
  fade.Draw();
  ASSERT_EQ(rec.draws.size(), 1u);
  EXPECT_EQ(rec.draws[0].textured[0].x, 3.0f);
  // A blinking image has alpha 0.9 in the on half of its blink and 0.4 in the off half.
  EXPECT_FLOAT_EQ(rec.draws[0].textured[0].a, 0.9f);

  // The blink tracker (0.66 s) is past its middle after 11 frames.
  for (int i = 0; i < 11; ++i) fade.Update();
  // Ten frames make 0.3125 s, still short of the middle at 0.33 s; the eleventh makes 0.34375 s.
  EXPECT_FALSE(fade.IsBlinkOn());
  fade.Draw();
  EXPECT_FLOAT_EQ(rec.draws.back().textured[0].a, 0.4f);

  // The fade tracker loops, yet the image is gone after its first period.
  for (int i = 0; i < 22; ++i) fade.Update();
  // 33 updates so far make 1.03125 s, one frame past the period of 1 s.
  rec.draws.clear();
  fade.Draw();
  EXPECT_TRUE(rec.draws.empty());
  EXPECT_FALSE(fade.IsBlinkOn());

  // Still active: Restart does nothing. ChangeImage starts again: the name it compares with
  // starts empty, so even the same picture counts as a change.
  fade.Restart();
  fade.Draw();
  EXPECT_TRUE(rec.draws.empty());
  fade.ChangeImage("test/label_icon.png");
  fade.Draw();
  EXPECT_EQ(rec.draws.size(), 1u);
}

TEST_F(TextLabelTest, FadeImageWithoutLoopStopsAndRestarts) {
  FadeImage fade("test/label_icon.png", Point(0, 0), 0, 0.25f);
  // Without the loop the tracker stops at its end, which is why Restart works below; in the
  // looping test above the tracker stays active and Restart has no effect.
  fade.SetLoop(false);
  for (int i = 0; i < 9; ++i) fade.Update();  // 8 frames make exactly 0.25 s
  fade.Draw();
  EXPECT_TRUE(rec.draws.empty());
  EXPECT_FALSE(fade.IsBlinkOn());
  fade.Restart();
  EXPECT_TRUE(fade.IsBlinkOn());  // no blink: on whenever showing
  fade.Draw();
  ASSERT_EQ(rec.draws.size(), 1u);
  // Without blinking the image is drawn at full alpha, not at the 0.9 of a blinking one.
  EXPECT_FLOAT_EQ(rec.draws[0].textured[0].a, 1.0f);
}

}  // namespace
