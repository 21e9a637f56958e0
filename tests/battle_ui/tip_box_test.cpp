// The tip box: where it sits beside, under or left of its anchor, its texts in each input mode,
// and what clicks, keys and closing do to closable and permanent tips.
#include "battle_ui/tip_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "progress/progress_state.h"
#include "sound/sound_state.h"
#include "ui/gamepad_glyphs.h"
#include "ui/tooltip.h"
#include "ui/tooltip_fixture.h"

namespace {

// Checks tip boxes with a scripted layout, a hand-moved clock and recorded draws in place of a
// window. SetUp installs the few Lua functions and pictures a tip asks for and puts input mode,
// sound and timer in a known state; TearDown resets that global state so the next test does not
// inherit it. A test builds a tip, usually lets Open run frames until it is shown, and then
// compares its geometry, texts or draws, or feeds it clicks and keys. Advance moves the clock
// without drawing, so a running effect needs Advance and then Draw for each frame.
class TipBoxTest : public TooltipFixture {
 protected:
  void SetUp() override {
    TooltipFixture::SetUp();
    // RunString answers an empty string on success, hence the comparison with "". GetTipLocation
    // reads the global tipLocation at each call, so a test can move a scripted tip by assigning
    // that one variable.
    ASSERT_EQ(
        gActiveLua.RunString("function GetBox(name)\n"
                             "  if name == 'tip_box' then return Rect2D(0, 0, 300, 120) end\n"
                             "  return Rect2D(0, 0, 0, 0) end\n"
                             "function GetButton(name) return Button(Rect2D(0, 0, 0, 0), '') end\n"
                             "function IsText(key) return false end\n"
                             "tipLocation = Point(-1, -1)\n"
                             "function GetTipLocation(key) return tipLocation end"),
        "");
    AddPicture("ui/tip_arrow.png", 40, 40);
    AddPicture("ui/tip_arrow_vertical.png", 40, 40);
    ResetProgressState();
    SetMouseMode();
    Sound().initialised = true;
    Sound().debugLog.clear();
    FrameTimer::Reset();
  }
  // The input mode, sound, progress and timer are global, so they are put back before the base
  // fixture closes.
  void TearDown() override {
    SetMouseMode();
    ResetSoundState();
    ResetProgressState();
    FrameTimer::Reset();
    TooltipFixture::TearDown();
  }

  // Frames of 1/32 s.
  void Advance(float seconds) {
    // The step 1/32 is exact in binary, so t gathers no rounding error and Advance(1.0f / 32.0f)
    // is exactly one frame of 31.25 ms.
    for (float t = 0.0f; t < seconds; t += 1.0f / 32.0f) {
      clock_ += 1000.0 / 32.0;
      FrameTimer::UpdateAt(clock_, clock_);
    }
  }
  // Draws until the opening effect is over; the draws of the last frame stay recorded.
  void Open(TipBox& tip) {
    // Gives up after 40 frames, 1.25 s, so a tip that never opens fails the assertion below
    // instead of hanging the test. Clearing the draws before each Draw leaves just one frame's
    // draws to count.
    for (int i = 0; i < 40 && !tip.IsShown(); ++i) {
      Advance(1.0f / 32.0f);
      rec_.draws.clear();
      tip.Draw();
    }
    ASSERT_TRUE(tip.IsShown());
  }
  // Matches part of a line, and the log grows over the whole test: a sound counts as played
  // whenever it came since the log was last cleared.
  bool Played(const std::string& name) const {
    for (const std::string& line : Sound().debugLog)
      if (line.find(name) != std::string::npos) return true;
    return false;
  }

  // In milliseconds. It only moves forward during a test, also when several tips are opened one
  // after the other.
  double clock_ = 1000.0;
};

TEST_F(TipBoxTest, TheBoxStartsBesideItsAnchor) {
  TipBox tip(Point(400, 300), "Tutorial_Fire", false, Point(-1, -1));
  // 400 + 45 across; down, the scripted box is 120 high and is centred on the anchor: 300 - 120 /
  // 2 = 240.
  EXPECT_EQ(tip.GetBox().x, 445);
  EXPECT_EQ(tip.GetBox().y, 300 - 60);
  tip.SetAnchor(Point(500, 200));
  EXPECT_EQ(tip.GetBox().x, 545);
  EXPECT_EQ(tip.GetBox().y, 140);
  EXPECT_EQ(tip.GetBox().w, 300);
  EXPECT_TRUE(Played("/ui/map/window_open"));
}

// One anchor with the arrow mode asked for and the picture, arrow corner and side expected from
// them. In the rows, mode 0 leaves the choice to the tip, 1 asks for vertical and 3 for left.
struct Placement {
  const char* name;
  Point anchor;
  int mode;
  const char* arrow;
  Point arrowAt;
  char side;  // 'v' under the anchor, 'r' right of it, 'l' left of it
};

TEST_F(TipBoxTest, TheArrowAndTheBoxFollowTheAnchor) {
  const Placement cases[] = {
      {"near the top: vertical", Point(400, 80), 0, "ui/tip_arrow_vertical.png", Point(380, 80),
       'v'},
      {"vertical asked for", Point(400, 300), 1, "ui/tip_arrow_vertical.png", Point(380, 300), 'v'},
      {"near the top, left asked for", Point(400, 50), 3, "ui/tip_arrow.png", Point(324, 30), 'l'},
      {"just below the top band", Point(400, 81), 0, "ui/tip_arrow.png", Point(400, 61), 'r'},
      {"middle: right", Point(400, 300), 0, "ui/tip_arrow.png", Point(400, 280), 'r'},
      {"near the right edge: left", Point(1200, 300), 0, "ui/tip_arrow.png", Point(1124, 280), 'l'},
      {"near the bottom: right, lifted", Point(400, 710), 0, "ui/tip_arrow.png", Point(400, 690),
       'r'},
      {"bottom right corner: left, lifted", Point(1200, 715), 0, "ui/tip_arrow.png",
       Point(1124, 695), 'l'},
  };
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.name);
    TipBox tip(c.anchor, "Tutorial_Fire", false, Point(-1, -1));
    tip.SetArrowMode(c.mode);
    Open(tip);
    const std::vector<Extent> arrows = DrawsOf(c.arrow);
    // Exactly one draw of the expected picture; a wrong choice of picture gives an empty list and
    // stops here, before arrows[0] is read.
    ASSERT_EQ(arrows.size(), 1u);
    // The 40 x 40 arrow is centred on the anchor across its direction: at (400, 300) it is drawn
    // at (380, 300) when vertical and at (400, 280) when the box is on the right. On the left it
    // starts 76 before the anchor, 1200 - 76 = 1124.
    EXPECT_FLOAT_EQ(arrows[0].left, static_cast<float>(c.arrowAt.x));
    EXPECT_FLOAT_EQ(arrows[0].top, static_cast<float>(c.arrowAt.y));
    // A closable tip keeps a line free for its dismiss hint.
    const Rect2D size = MeasureTooltip(tip.GetBody() + "\n", tip.GetTitle());
    const Rect2D& box = tip.GetBox();
    EXPECT_EQ(box.w, size.w);
    EXPECT_EQ(box.h, size.h);
    if (c.side == 'v') {
      EXPECT_EQ(box.x, c.anchor.x - size.w / 2);
      EXPECT_EQ(box.y, c.anchor.y + 45);
      continue;
    }
    // On the left the box ends where the arrow begins, 76 before the anchor, so its x also depends
    // on the measured width.
    EXPECT_EQ(box.x, c.side == 'r' ? c.anchor.x + 45 : c.anchor.x - size.w - 76);
    // Only the box is lifted, not the arrow. With the anchor at y 710, a box 100 high would be
    // centred at 660, but the limit 720 - 20 - 100 puts it at 600, while the arrow stays at 690.
    const int centred = c.anchor.y - size.h / 2;
    EXPECT_EQ(box.y, std::min(centred, 720 - 20 - size.h)) << "the bottom stays 20 above the edge";
  }
}

TEST_F(TipBoxTest, TheEndTurnTipWithAGamepadPointsDownFromAboveAndMovesOnlyItsArrow) {
  SetGamepadMode();
  TipBox tip(Point(400, 300), "Tutorial_CombatEnd", false, Point(-1, -1));
  Open(tip);
  EXPECT_EQ(tip.GetArrowMode(), TipArrow::Vertical);
  const std::vector<Extent> arrows = DrawsOf("ui/tip_arrow_vertical.png");
  ASSERT_EQ(arrows.size(), 1u);
  // Half the arrow's width and a further 120 to the left: 400 - 20 - 120 = 260.
  EXPECT_FLOAT_EQ(arrows[0].left, 400.0f - 20.0f - 120.0f);
  EXPECT_EQ(tip.GetBox().x, 400 - tip.GetBox().w / 2) << "the box stays under the anchor";
  // The arrow mode and offset are worked out again by the next Draw, so the tip has to be drawn
  // once after the switch before they are checked.
  SetMouseMode();
  tip.Draw();
  EXPECT_EQ(tip.GetArrowMode(), TipArrow::Automatic);
  EXPECT_EQ(tip.GetOffset(), Point(0, 0));
}

TEST_F(TipBoxTest, ScriptPlacedTipsFollowTheScriptsPointAndKeepTheirAnchorOnMinusOne) {
  TipBox tip(Point(400, 300), "Tutorial_CombatUndo", false, Point(-1, -1));
  // The script still answers (-1, -1) here, which means it has no place to offer, so the anchor
  // from the constructor stays.
  tip.UpdateLocation();
  EXPECT_EQ(tip.GetAnchor(), Point(400, 300));
  ASSERT_EQ(gActiveLua.RunString("tipLocation = Point(150, 140)"), "");
  tip.UpdateLocation();
  EXPECT_EQ(tip.GetAnchor(), Point(150, 140));
  EXPECT_EQ(tip.GetBox().x, 195);
}

struct TextCase {
  const char* key;
  bool gamepad;
  const char* textKey;
  int button;  // -1: no argument
};

TEST_F(TipBoxTest, TextsFollowTheInputMode) {
  // Most gamepad rows use a key with "_Gamepad" added. Tutorial_Jelly takes a button name but
  // keeps its key, and Tutorial_Fire has neither, so suffix and argument have to be decided
  // separately.
  const TextCase cases[] = {
      {"Tutorial_Cores2", true, "Tutorial_Cores2_Gamepad", 3},
      {"Tutorial_Cores3", true, "Tutorial_Cores3_Gamepad", 0},
      {"Tutorial_CombatEnd", true, "Tutorial_CombatEnd_Gamepad", 3},
      {"Tutorial_CombatWeapon", true, "Tutorial_CombatWeapon_Gamepad", 22},
      {"Tutorial_CombatMech", true, "Tutorial_CombatMech_Gamepad", 0},
      {"Tutorial_CombatMove", true, "Tutorial_CombatMove_Gamepad", 0},
      {"Tutorial_CombatAiming", true, "Tutorial_CombatAiming_Gamepad", 9},
      {"Tutorial_Jelly", true, "Tutorial_Jelly", 9},
      {"Tutorial_CombatMove", false, "Tutorial_CombatMove", -1},
      {"Tutorial_Fire", true, "Tutorial_Fire", -1},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.gamepad ? " gamepad" : " mouse"));
    if (c.gamepad)
      SetGamepadMode();
    else
      SetMouseMode();
    TipBox tip(Point(400, 300), c.key, false, Point(-1, -1));
    tip.GetStepText();
    // The look-up used here answers "key:argument", so the body shows both which text was chosen
    // and which button was named in it.
    const std::string argument = c.button < 0 ? "" : ":" + GetGamepadButtonName(c.button);
    EXPECT_EQ(tip.GetBody(), std::string(c.textKey) + "_Text" + argument);
    // Without an argument the stand-in look-up answers the key itself: no title.
    EXPECT_EQ(tip.GetTitle(), c.button < 0 ? "" : std::string(c.textKey) + "_Title" + argument);
  }
}

TEST_F(TipBoxTest, TheInfoKeyIsNamedInBracketsWithTheMouse) {
  TipBox tip(Point(400, 300), "Tutorial_Webbed", false, Point(-1, -1));
  tip.GetStepText();
  EXPECT_EQ(tip.GetBody(), "Tutorial_Webbed_Text:[ " + GetHotkeyText(HotkeyIndex::Info, -1) + " ]");
}

TEST_F(TipBoxTest, AClosableTipClosesOnAClickOrAOnItsBox) {
  TipBox tip(Point(400, 300), "Tutorial_Fire", false, Point(-1, -1));
  Open(tip);
  const Rect2D box = tip.GetBox();
  // A click carries no position: it acts on the hover state left by the last MouseMove, so each
  // move has to come before its click.
  EXPECT_FALSE(tip.MouseMove(box.x - 5, box.y));
  EXPECT_FALSE(tip.MouseClick()) << "outside the box";
  EXPECT_TRUE(tip.MouseMove(box.x + 5, box.y + 5));
  EXPECT_TRUE(tip.IsHovered());
  EXPECT_TRUE(tip.MouseClick());
  EXPECT_TRUE(Played("/ui/map/window_close"));
  EXPECT_TRUE(tip.IsVisible()) << "while the closing effect runs";
  // Close only starts an effect on a shown tip; it needs clock and draws to finish, again limited
  // to 40 frames.
  for (int i = 0; i < 40 && tip.IsVisible(); ++i) {
    Advance(1.0f / 32.0f);
    tip.Draw();
  }
  EXPECT_FALSE(tip.IsVisible());

  TipBox keyed(Point(400, 300), "Tutorial_Fire", false, Point(-1, -1));
  Open(keyed);
  // The first argument is 1 for a press and 2 for a release, the second is the button, with 0 for
  // A. The two refused calls must leave the tip open for the third.
  EXPECT_FALSE(keyed.KeyDown(1, 3)) << "only A";
  EXPECT_FALSE(keyed.KeyDown(2, 0)) << "not on release";
  EXPECT_TRUE(keyed.KeyDown(1, 0));
}

TEST_F(TipBoxTest, APermanentTipIgnoresClicksKeysAndTheGamepadAndShowsNoHint) {
  TipBox closable(Point(400, 300), "Tutorial_Fire", false, Point(-1, -1));
  Open(closable);
  const Rect2D cbox = closable.GetBox();
  // The body starts at the box's left padding; the hint is centred under it.
  auto hints = [this](const Rect2D& box) {
    int n = 0;
    // Counts texts that start more than 20 right of the box's left edge and within its lowest 40
    // pixels, which leaves out the body at the left padding.
    for (const Extent& e : TextDraws())
      if (e.left > static_cast<float>(box.x + 20) && e.top > static_cast<float>(box.y + box.h - 40))
        ++n;
    return n;
  };
  // Counted before the second tip opens, because Open clears the recorded draws.
  EXPECT_EQ(hints(cbox), 1) << "the closable tip shows its dismiss hint";

  TipBox tip(Point(400, 300), "Tutorial_Fire", true, Point(-1, -1));
  Open(tip);
  const Rect2D box = tip.GetBox();
  EXPECT_EQ(hints(box), 0) << "no dismiss hint";
  // The pointer is put inside the box first, so the click that follows would close a closable tip.
  tip.MouseMove(box.x + 5, box.y + 5);
  EXPECT_FALSE(tip.IsHovered());
  tip.MouseClick();
  EXPECT_FALSE(tip.KeyDown(1, 0));
  SetGamepadMode();
  EXPECT_FALSE(tip.KeyDown(1, 0));
  EXPECT_TRUE(tip.IsVisible());
  EXPECT_FALSE(Played("/ui/map/window_close"));
}

TEST_F(TipBoxTest, WithAGamepadATipIgnoresAForItsFirstSecond) {
  SetGamepadMode();
  TipBox tip(Point(400, 300), "Tutorial_Fire", false, Point(-1, -1));
  Open(tip);
  // The hold outlasts the opening effect: the tip is fully shown and still refuses A.
  EXPECT_TRUE(tip.IsHolding());
  EXPECT_FALSE(tip.KeyDown(1, 0));
  EXPECT_FALSE(tip.IsHovered());
  // At most 64 frames, 2 s, which leaves room for the one-second hold.
  for (int i = 0; i < 64 && tip.IsHolding(); ++i) {
    Advance(1.0f / 32.0f);
    tip.Draw();
  }
  EXPECT_FALSE(tip.IsHolding());
  EXPECT_TRUE(tip.KeyDown(1, 0));
  EXPECT_FALSE(tip.IsHovered()) << "never hovered with a gamepad";

  SetMouseMode();
  TipBox mouse(Point(400, 300), "Tutorial_Fire", false, Point(-1, -1));
  EXPECT_FALSE(mouse.IsHolding()) << "only with a gamepad";
}

TEST_F(TipBoxTest, ATipClosedBeforeItShowedVanishesWithoutASound) {
  TipBox tip(Point(400, 300), "Tutorial_Fire", false, Point(-1, -1));
  // Building a tip already plays the opening sound, so the log is emptied afterwards to leave only
  // what Close adds.
  Sound().debugLog.clear();
  // No frame was drawn yet, so there is no closing effect to wait for and the tip is gone at once,
  // unlike one that was shown.
  tip.Close();
  EXPECT_FALSE(tip.IsVisible());
  rec_.draws.clear();
  tip.Draw();
  EXPECT_TRUE(rec_.draws.empty());
  EXPECT_TRUE(Sound().debugLog.empty());
}

}  // namespace
