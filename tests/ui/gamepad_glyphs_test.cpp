// The controller families' glyph pictures and labels, hint lines with glyphs, and the rumble of
// named events through the scripts' "GetRumble".
#include "ui/gamepad_glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "lua_api/game_bindings.h"
#include "text/print.h"
#include "tooltip_fixture.h"
#include "ui/gamepad.h"

namespace {

class GlyphTest : public TooltipFixture {};

// The setting is changed while the test runs and the next call already answers for the new family,
// so label, folder and name are looked up per call.
TEST_F(GlyphTest, EachFamilyHasItsLabelsAndItsPictureFolder) {
  struct Case {
    int setting;
    const char* folder;
    const char* labels[4];  // buttons 0, 3, 9, 22
  };
  const Case cases[] = {
      {0, "xbox", {"A", "Y", "LB", "RT"}},
      {1, "ps4", {"X", "\u0394", "L1", "R2"}},
      {2, "switch", {"A", "Y", "L", "ZR"}},
      {3, "xbox_360", {"A", "Y", "LB", "RT"}},
  };
  const int labelled[4] = {0, 3, 9, 22};
  for (const Case& c : cases) {
    SetSetting("gamepad_image", c.setting);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GetGamepadButtonLabel(labelled[i]), c.labels[i]);
    // Only the four buttons of the table carry a label here; these others give an empty string
    // although each has a picture.
    for (int other : {1, 2, 4, 6, 10, 23, 24}) EXPECT_EQ(GetGamepadButtonLabel(other), "") << other;
    // The file name is the same in every family and only the folder changes, so the ps4 set also
    // keeps its triangle picture under button_y.png.
    EXPECT_EQ(GetGamepadButtonImageName(3), std::string("gamepad/") + c.folder + "/button_y.png");
    EXPECT_EQ(GetGamepadButtonName(9), std::string("Button_Gamepad_Name:") + c.labels[2]);
  }
}

TEST_F(GlyphTest, ButtonsMapToTheirPictures) {
  const std::pair<int, const char*> cases[] = {
      {0, "button_a.png"},    {1, "button_b.png"},      {2, "button_x.png"},
      {3, "button_y.png"},    {4, "button_select.png"}, {6, "button_start.png"},
      {7, "button_lj.png"},   {8, "button_rj.png"},     {9, "button_lb.png"},
      {10, "button_rb.png"},  {22, "button_rt.png"},    {23, "button_lt.png"},
      {24, "button_dpad.png"}};
  for (const auto& [button, file] : cases)
    EXPECT_EQ(GetGamepadButtonImageName(button), std::string("gamepad/xbox/") + file);
  // Numbers with no picture must give both an empty name and a null image. 11 and 14 are raw d-pad
  // buttons and 25 and 28 are directions; the one d-pad picture belongs to 24.
  for (int none : {-1, 5, 11, 14, 25, 28}) {
    EXPECT_EQ(GetGamepadButtonImageName(none), "") << none;
    EXPECT_EQ(GetGamepadButtonImage(none), nullptr) << none;
  }
}

// The third argument of GlyphTextLine is a second button, here 1. The two pictures get different
// widths, 28 and 30, so that a position computed from the wrong glyph would show.
TEST_F(GlyphTest, ASlashBetweenTwoGlyphsSitsLeftAndPullsTheNextLineCloser) {
  AddPicture("gamepad/xbox/button_a.png", 28, 28);
  AddPicture("gamepad/xbox/button_b.png", 30, 28);
  // One line with two glyphs becomes: glyph A with "/", then glyph B with the text.
  DrawTextLines(Point(100, 50), {GlyphTextLine(0, "Select", 1)}, false, kFont);
  const std::vector<Extent> a = DrawsOf("gamepad/xbox/button_a.png");
  const std::vector<Extent> b = DrawsOf("gamepad/xbox/button_b.png");
  const std::vector<Extent> texts = TextDraws();
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  ASSERT_EQ(texts.size(), 2u);
  // The slash is measured in the drawing font, so the expected positions hold for whatever width
  // it has. With width w, glyph B starts at 147 + w and its text at 187.5 + w.
  const float slashWidth = GetTextSize(kFont, INT_MAX, "/").x;
  EXPECT_EQ(a[0].left, 100.0f);
  // "/" 10 after the glyph, less 3 (its glyph box starts half a pixel in).
  EXPECT_EQ(texts[0].left, 100.0f + 28 + 10 - 3 + 0.5f);
  // The next line starts at the slash line's width (glyph + text + 25), less 6.
  EXPECT_EQ(b[0].left, 100.0f + 28 + slashWidth + 25 - 6);
  EXPECT_EQ(texts[1].left, b[0].left + 30 + 10 + 0.5f);
}

TEST_F(GlyphTest, GlyphsAndTextSitOnTheLine) {
  AddPicture("gamepad/xbox/button_a.png", 28, 28);
  AddPicture("gamepad/xbox/button_lb.png", 40, 14);
  DrawTextWithGlyphs(Point(10, 50), 0, "Go", kFont, true, 0);
  DrawTextWithGlyphs(Point(10, 90), 9, "Go", kFont, false, 0);
  // A short picture is centred in 20 pixels; a short line of text goes 3 lower.
  EXPECT_EQ(DrawsOf("gamepad/xbox/button_a.png")[0].top, 50.0f);
  // The 14 high picture moves down by (20 - 14) / 2 = 3, from 90 to 93. The 28 high one is taller
  // than 20 and stays at 50; centring it as well would lift it to 46.
  EXPECT_EQ(DrawsOf("gamepad/xbox/button_lb.png")[0].top, 93.0f);
  const std::vector<Extent> texts = TextDraws();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].left, 10.0f + 28 + 10 + 0.5f);
  EXPECT_EQ(texts[1].left, 10.0f + 40 + 10 + 0.5f);
  // A disabled line is grey.
  std::vector<float> reds;
  // Text is told from the glyph pictures by its font page texture. Draws are recorded in call
  // order, so the first red value belongs to the enabled line and the second to the disabled one.
  for (const RecordedDraw& d : rec_.draws)
    if (d.texture == kFontPage) reds.push_back(d.textured[0].r);
  ASSERT_EQ(reds.size(), 2u);
  EXPECT_GT(reds[0], 0.9f);
  EXPECT_LT(reds[1], 0.6f);
}

// A line is its glyph, its text and 25 more; button -1 means no glyph and adds no width. A second
// button adds a further 50, which makes the 75.
TEST_F(GlyphTest, LinesAreMeasuredWithTheirGlyphs) {
  AddPicture("gamepad/xbox/button_a.png", 28, 28);
  const float text = GetTextSize(kFont, INT_MAX, "Move").x;
  EXPECT_EQ(MeasureGlyphLine(GlyphTextLine(0, "Move"), kFont), static_cast<int>(28 + text + 25));
  EXPECT_EQ(MeasureGlyphLine(GlyphTextLine(0, "Move", 1), kFont), static_cast<int>(28 + text + 75));
  EXPECT_EQ(MeasureGlyphLine(GlyphTextLine(-1, "Move"), kFont), static_cast<int>(text + 25));
  // Each line is cut to a whole number before adding. With a text 40.5 wide the lines give 93 + 65
  // = 158, while cutting the sum once would give 159.
  EXPECT_EQ(MeasureTextLines({GlyphTextLine(0, "Move"), GlyphTextLine(-1, "Move")}, kFont),
            static_cast<int>(28 + text + 25) + static_cast<int>(text + 25));
}

TEST_F(GlyphTest, LinesBelowARectangleAreCentredUnderIt) {
  const float text = GetTextSize(kFont, INT_MAX, "Go").x;
  DrawTextLinesBelow(Rect2D(100, 100, 200, 50), {GlyphTextLine(-1, "Go")}, kFont);
  const std::vector<Extent> texts = TextDraws();
  ASSERT_EQ(texts.size(), 1u);
  // The rectangle's middle is 100 + 200 / 2 = 200. The line's width is an int and its half is
  // rounded down, so a total of 45 puts the line's start at 178 and the text at 188.5.
  const int total = static_cast<int>(text + 25);
  // 10 after the line's start, 3 lower for a short line; the glyph box starts half a pixel in.
  EXPECT_EQ(texts[0].left, static_cast<float>(200 - total / 2 + 10) + 0.5f);
}

class RumbleTest : public TooltipFixture {
 protected:
  void SetUp() override {
    TooltipFixture::SetUp();
    BindJoyRumble(gActiveLua.L());
    // The script counts a call before it branches, so silent and failing events are counted too.
    // RunString returns an empty string when the chunk ran, and otherwise the set-up stops here.
    ASSERT_EQ(gActiveLua.RunString("asked = 0\n"
                                   "function GetRumble(event) asked = asked + 1\n"
                                   "  if event == 'broken' then error('no such table') end\n"
                                   "  if event == 'still' then return JoyRumble(0, 300) end\n"
                                   "  return JoyRumble(0.5, 250) end"),
              "");
    pad_.SetControllerPresent(true);
    SetGamepadMode();
  }
  // Input mode and the last script error live outside the pad, so both are put back here before
  // the base fixture is torn down.
  void TearDown() override {
    SetMouseMode();
    gActiveLua.ClearError();
    TooltipFixture::TearDown();
  }
  // The global is pushed, read and popped again, which leaves the Lua stack as it was however
  // often a test asks.
  static int Asked() {
    lua_State* L = gActiveLua.L();
    lua_getglobal(L, "asked");
    const int n = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    return n;
  }
  Gamepad pad_;
};

TEST_F(RumbleTest, AnEventRumblesAsTheScriptsSay) {
  pad_.RumbleForEvent("shield_down");
  EXPECT_EQ(pad_.GetRumbleCount(), 1);
  EXPECT_EQ(pad_.GetLastRumbleStrength(), 0.5f);
  EXPECT_EQ(pad_.GetLastRumbleLength(), 250.0f);
  pad_.RumbleForEvent("still");
  EXPECT_EQ(pad_.GetRumbleCount(), 1) << "magnitude 0 does not rumble";
}

// Mode, controller and the enabled flag are checked before the script is asked. The setting counts
// only afterwards: with it at 0 the script is still called once, but nothing rumbles.
TEST_F(RumbleTest, OnlyInGamepadModeWithAControllerAndTheSettingOn) {
  struct Case {
    bool gamepad, present;
    int setting;
    int asked, rumbles;
    bool enabled = true;
  };
  const Case cases[] = {{true, true, 1, 1, 1},
                        {false, true, 1, 0, 0},
                        {true, false, 1, 0, 0},
                        {true, true, 0, 1, 0},
                        {true, true, 1, 0, 0, false}};
  for (const Case& c : cases) {
    Gamepad pad;
    pad.SetRumbleEnabled(c.enabled);
    pad.SetControllerPresent(c.present);
    if (c.gamepad)
      SetGamepadMode();
    else
      SetMouseMode();
    SetSetting("rumble", c.setting);
    // The script's counter runs on through all the cases, so each one compares against its value
    // beforehand.
    const int before = Asked();
    pad.RumbleForEvent("webbed");
    // A direct rumble passes the same conditions without asking the script. The first case
    // therefore gives two rumbles for one question, hence the factor 2 below.
    pad.Rumble(1.0f, 100.0f);
    EXPECT_EQ(Asked() - before, c.asked);
    EXPECT_EQ(pad.GetRumbleCount(), c.rumbles * 2);
    // Disabled rumble (a weapon tip preview runs) records no request either.
    EXPECT_EQ(pad.TakeRumbleRequests().size(), c.enabled ? 1u : 0u);
  }
}

TEST_F(RumbleTest, AFailingScriptSetsTheLastErrorAndDoesNotRumble) {
  scriptErrors.Expect();
  // Capturing has to start before the event, because the message is printed during the call as
  // well as kept as the last error. The error is a general text naming the function, not the
  // script's own words.
  testing::internal::CaptureStdout();
  pad_.RumbleForEvent("broken");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(gActiveLua.GetError(), "Something went wrong in function GetRumble");
  EXPECT_NE(printed.find("Something went wrong in function GetRumble"), std::string::npos);
  EXPECT_EQ(pad_.GetRumbleCount(), 0);
}

}  // namespace
