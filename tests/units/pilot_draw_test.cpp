// A pilot on screen: portrait pictures and placeholders, the blinking and glitching portrait,
// the skill slot tooltips, the information box's size and placement, and the experience line.
// Pictures have texture ids of their own so that recorded draws tell which one was drawn; the
// texts are their keys (the fixture's GetText), and every key asked for is noted.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "board/placed_draws.h"
#include "render/animation.h"
#include "render/gl_stacks.h"
#include "render/resource_control.h"
#include "script/lua_table.h"
#include "text/font_control.h"
#include "text/synthetic_font.h"
#include "text/text_layout.h"
#include "ui/mouse.h"
#include "units/pilot_fixture.h"

namespace {

// Glyph draws are recognised by this texture id, so it must stay outside the picture ids, which
// count up from 9300.
constexpr unsigned kIdFontTexture = 73;

class PilotDrawTest : public PilotTest {
 protected:
  void SetUp() override {
    PilotTest::SetUp();
    // Replaces the GetText that PilotTest has just set with one that also notes each key.
    // PilotTest saved the scripts' function before that, so its tear-down still restores the right
    // one.
    Define(R"(
      ASKED = {}
      function GetText(key) ASKED[key] = true return TEXTS[key] or key end
      Pilot_DrawTest = PilotBase:new({ Name = "Dee", Portrait = "pilots/DrawTest" })
      Pilot_DrawSpecial = PilotBase:new({ Name = "Spe", Skill = "Armored", PowerCost = 1 })
    )");
    Picture("portraits/pilots/pilot_todo.png", 61, 61);
    Picture("portraits/enemy/enemy_todo.png", 61, 61);
    Picture("portraits/pilots/back_1.png", 61, 61);
    Picture("ui/hangar/small_swirl.png", 61, 61);
    Picture("portraits/pilots/DrawTest.png", 61, 61);
    // Twice as wide as the portrait, 122 to 61, so it holds two pictures side by side. DrawTest
    // gets no "_2" picture and Glitchy does, and this decides which of them can glitch.
    Picture("portraits/pilots/DrawTest_blink.png", 122, 61);
    Picture("portraits/pilots/Glitchy.png", 61, 61);
    Picture("portraits/pilots/Glitchy_2.png", 61, 61);
    ClearAnimDefCache();
    // The whole font set is kept and put back at the end. The layout cache is cleared at both
    // changes, since a layout measured with one font is wrong for another.
    savedFonts_ = g_FontControl.fonts;
    g_FontControl.fonts[9] = MakeSyntheticFont(8.0f, 4.0f, 9.0f, kIdFontTexture);
    ClearTextLayoutCache();
    FrameTimer::Reset();
    FrameTimer::UpdateAt(1000.0, 1000.0);  // frame steps of 1/32 s
  }
  void TearDown() override {
    g_FontControl.fonts = savedFonts_;
    ClearTextLayoutCache();
    ResetBattleModelState();
    FrameTimer::Reset();
    PilotTest::TearDown();
  }

  // Registers a picture under img/ with the next free id and notes the id under the name without
  // that folder, which is the name the tests compare with.
  void Picture(const std::string& name, int w, int h) {
    gResourceControl.AddImage("img/" + name, nextId_, w, h);
    names_[nextId_++] = name;
  }
  static bool Asked(const std::string& key) { return LuaTable("ASKED").Exists(key); }
  static void ForgetAsked() { Define("ASKED = {}"); }

  std::map<unsigned, std::string> names_;
  unsigned nextId_ = 9300;
  decltype(FontControl::fonts) savedFonts_;
};

int Count(const std::vector<Seen>& seen, const std::string& image) {
  return static_cast<int>(Only(seen, image).size());
}

// Each draw counts as one frame of 1/32 s, so 6 * 32 = 192 draws cover six seconds. The blink
// timer is started at zero, and in that time state 1 must blink at least once and state 2 not at
// all.
TEST_F(PilotDrawTest, WithoutADamagedPictureThePortraitNeverGlitchesAndBlinksUnlessDead) {
  Pilot pilot("Pilot_DrawTest");
  ASSERT_TRUE(pilot.portrait2->missing);
  for (int state : {1, 2}) {
    SCOPED_TRACE(state);
    pilot.SetPortraitState(state);
    pilot.blinkTimer.Start(0.0f);
    int blinks = 0;
    for (int frame = 0; frame < 6 * 32; ++frame) {
      PlacedRecorder rec;
      pilot.DrawPortraitAnimated(Point(0, 0), 1, false);
      const auto seen = rec.Named(names_);
      ASSERT_EQ(Count(seen, "portraits/pilots/back_1.png"), 1) << "the plain back, no stencil pass";
      ASSERT_EQ(Count(seen, "portraits/pilots/DrawTest.png"), 1);
      blinks += Count(seen, "portraits/pilots/DrawTest_blink.png");
    }
    if (state == 2)
      EXPECT_EQ(blinks, 0);
    else
      EXPECT_GT(blinks, 0);
  }
}

// Glitches come and go, so frames are drawn until one has slices, 64 at most. The pass count is
// checked on every frame: 3 backs without slices and 3 + 4 = 7 with them.
TEST_F(PilotDrawTest, ADamagedPortraitGlitchesInsideTheBack) {
  Define("Pilot_Glitchy = PilotBase:new({ Name = 'Gli', Portrait = 'pilots/Glitchy' })");
  Pilot pilot("Pilot_Glitchy");
  pilot.SetPortraitState(1);
  bool sliced = false;
  for (int frame = 0; frame < 64 && !sliced; ++frame) {
    PlacedRecorder rec;
    // Tints are kept on a stack, so the depth must be the same after the drawing as before, or the
    // tint would colour later draws.
    const int tints = GL_GetTintDepth();
    pilot.DrawPortraitAnimated(Point(10, 10), 2, false);
    EXPECT_EQ(GL_GetTintDepth(), tints);
    const auto seen = rec.Named(names_);
    EXPECT_EQ(Count(seen, "portraits/pilots/Glitchy.png"), 0) << "the damaged picture only";
    // Back: stencil write, stencil test, shifted whole; then one slice per band.
    const int backs = Count(seen, "portraits/pilots/back_1.png");
    EXPECT_EQ(backs, 3 + static_cast<int>(pilot.glitchSlices.size()));
    sliced = !pilot.glitchSlices.empty();
  }
  ASSERT_TRUE(sliced);
  ASSERT_EQ(pilot.glitchSlices.size(), 4u);
  // Each of the four bands is 20 high and holds one slice that starts inside it, is 1 to 9 high
  // and shifts by 2 at most to either side. In band 3 the top lies between 60 and 79, so the
  // bottom can reach 88.
  for (size_t band = 0; band < 4; ++band) {
    const GlitchSlice& s = pilot.glitchSlices[band];
    EXPECT_GE(s.top, static_cast<int>(band) * 20);
    EXPECT_LT(s.top, static_cast<int>(band) * 20 + 20);
    EXPECT_GT(s.bottom, s.top);
    EXPECT_LE(s.bottom - s.top, 9);
    EXPECT_GE(s.xShift, -2);
    EXPECT_LE(s.xShift, 2);
  }
  // The stencil must be off again, as later drawing would otherwise be cut to the portrait's back.
  EXPECT_EQ(GL_GetStencilMode().mode, STENCIL_OFF);
}

TEST_F(PilotDrawTest, MissingPortraitShowsThePlaceholderWithThePilotsId) {
  Pilot pilot("Pilot_Test");
  // The flag picks one of two shared placeholders, and both must print the pilot's id.
  for (int flag : {0, 1}) {
    SCOPED_TRACE(flag);
    pilot.SetPortrait("pilots/Nobody", flag);
    EXPECT_EQ(pilot.portrait, Pilot::sharedPortraits[flag]);
    PlacedRecorder rec;
    pilot.DrawPortrait(Point(0, 0), 2);
    std::string printed;
    for (const RecordedDraw& d : rec.draws) {
      if (d.texture != kIdFontTexture) continue;
      // The text is started afresh at each glyph draw, so only the last one is compared.
      printed.clear();
      // A glyph is two triangles, six vertices, and the second vertex gives its cell in a font
      // texture of 16 by 16 cells that starts at the space, character 32. For P, t = 3/16 and s =
      // 0 give 3 * 16 + 0 + 32 = 80. Adding 0.5 rounds the products before they are cut to whole
      // numbers.
      for (size_t g = 0; g + 5 < d.textured.size(); g += 6) {
        const TexturedVertex& v = d.textured[g + 1];
        printed += static_cast<char>(static_cast<int>(v.t * 16.0f + 0.5f) * 16 +
                                     static_cast<int>(v.s * 16.0f + 0.5f) + 32);
      }
    }
    EXPECT_EQ(printed, "Pilot_Test");
  }
  // A portrait that exists carries no id.
  pilot.SetPortrait("pilots/DrawTest", 0);
  PlacedRecorder rec;
  pilot.DrawPortrait(Point(0, 0), 2);
  for (const RecordedDraw& d : rec.draws) EXPECT_NE(d.texture, kIdFontTexture);
}

// Slot 1 is an earned skill, shown as unknown until the pilot has it; slot 3 is the special
// ability, with empty texts for a pilot without one. The expected texts are keys because GetText
// returns a key it has no text for.
TEST_F(PilotDrawTest, SkillSlotTooltips) {
  Pilot pilot("Pilot_Test");
  EXPECT_EQ(pilot.GetSkillTooltipTexts(1),
            std::make_pair(std::string("Pilot_Unknown"), std::string("Pilot_UnknownText")));
  EXPECT_EQ(pilot.GetSkillName(1), "??");
  pilot.ForceFirstSkill("Health");
  EXPECT_EQ(pilot.GetSkillTooltipTexts(1),
            std::make_pair(std::string("Pilot_HealthName"), std::string("Pilot_HealthDesc")));
  EXPECT_EQ(pilot.GetSkillTooltipTexts(3), std::make_pair(std::string(), std::string()))
      << "no special ability";

  Pilot special("Pilot_DrawSpecial");
  // This pilot's ability costs one power. Without power its description is kept but gets a prefix,
  // which rfind at position 0 tests for.
  special.ClearPower();
  const auto unpowered = special.GetSkillTooltipTexts(3);
  EXPECT_EQ(unpowered.second.rfind("Pilot_Unpowered ", 0), 0u) << unpowered.second;

  Pilot machine("Pilot_Artificial");
  machine.SetArtificial(true);
  // An artificial pilot has no skill slots to explain, so the tooltip's rectangle has no width.
  EXPECT_EQ(machine.GetSkillTooltip(Point(0, 0), 1).w, 0);
}

// A box that would pass the right edge is moved left by its own width and another 135, here 210 +
// 135 = 345, and its height on screen stays as asked.
TEST_F(PilotDrawTest, BoxNearTheRightEdgeOpensToTheLeft) {
  Pilot pilot("Pilot_Test");
  const Rect2D size = pilot.GetTooltip(false, false);
  EXPECT_EQ(size.w, 210);
  EXPECT_EQ(size.h, 140 + 25);
  Rect2D out;
  const Point near(ScreenSizeX() - 50, 40);
  pilot.DrawInfoBox(out, near, false, false);
  EXPECT_EQ(out.x, near.x - (size.w + 135));
  EXPECT_EQ(out.y, 40);
  pilot.DrawInfoBox(out, Point(100, 40), false, false);
  EXPECT_EQ(out.x, 100) << "room enough on the right";
}

TEST_F(PilotDrawTest, ArtificialPilotsBoxHasNoExperience) {
  Pilot machine("Pilot_Artificial");
  machine.SetArtificial(true);
  EXPECT_EQ(machine.GetTooltip(false, false).h, 110);
  EXPECT_EQ(machine.GetTooltip(false, true).h, 250);
  // The keys noted so far are dropped just before the drawing, so that those found afterwards come
  // from DrawInfoBox and not from GetTooltip.
  ForgetAsked();
  Rect2D out;
  machine.DrawInfoBox(out, Point(20, 20), false, false);
  EXPECT_TRUE(Asked("Pilot_Skills"));
  EXPECT_TRUE(Asked("Pilot_None"));
  EXPECT_FALSE(Asked("Pilot_Experience"));
  EXPECT_EQ(out.h, 110);

  Pilot human("Pilot_Test");
  ForgetAsked();
  human.DrawInfoBox(out, Point(20, 20), false, true);
  EXPECT_TRUE(Asked("Pilot_Experience"));
  EXPECT_TRUE(Asked("Mech_Pilot_Title"));
  EXPECT_TRUE(Asked("Pilot_XP"));
}

TEST_F(PilotDrawTest, ExperienceLineAndTooltipKey) {
  Pilot pilot("Pilot_Test");
  // The raw string is delimited by lua because the pattern itself contains a bracket followed by a
  // quote, which would end a plain one. The brackets around gsub drop its second result, the
  // number of replacements.
  Define(R"lua(TEXTS.Pilot_XpString = "$1 of $2"
            function GetText(key, a, b) ASKED[key] = true
              return (string.gsub(TEXTS[key] or key, "%$([12])", function(i) return i == "1" and a or b end)) end)lua");
  // The fixture sets the first threshold to 10, so 4 points read as 4 of 10.
  pilot.AddXp(4);
  SetLanguageIndex(1);
  EXPECT_EQ(pilot.GetXpText(), "4 of 10");
  SetLanguageIndex(17);
  EXPECT_EQ(pilot.GetXpText(), "10 of 4") << "the maximum first in Arabic";
  SetLanguageIndex(1);
  EXPECT_EQ(pilot.GetXpTooltipKey(), "PilotExperience");
  // Asking for the label also sets the mouse's tooltip, whose title and text keys are built from
  // the tooltip key.
  pilot.GetXpLabel(Point(0, 0));
  EXPECT_EQ(gMouse.GetTooltipTitle(), "TipTitle_PilotExperience");
  EXPECT_EQ(gMouse.GetTooltipText(), "TipText_PilotExperience");
  // Each call adds more than both thresholds, 10 and 30. The level is asserted first because the
  // maximum texts depend on it.
  pilot.AddXp(100);
  pilot.AddXp(100);
  ASSERT_EQ(pilot.GetLevel(), 2);
  EXPECT_EQ(pilot.GetXpText(), "Pilot_XpMax");
  EXPECT_EQ(pilot.GetXpTooltipKey(), "PilotMax");
  Pilot machine("Pilot_Artificial");
  machine.SetArtificial(true);
  EXPECT_EQ(machine.GetXpText(), "Pilot_XpAI");
  EXPECT_EQ(machine.GetXpTooltipKey(), "PilotAI");
  gMouse.BeginFrame();
}

}  // namespace
