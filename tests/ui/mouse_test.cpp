// The pointer through whole frames: the hover delay of its tooltip, a tooltip that stays up
// while the pointer moves over the same control, the pointer pictures of the modes, and gamepad
// mode.
#include "ui/mouse.h"

#include <gtest/gtest.h>

#include <string>

#include "app/frame_timer.h"
#include "tooltip_fixture.h"

namespace {

class MouseTest : public TooltipFixture {
 protected:
  void SetUp() override {
    TooltipFixture::SetUp();
    FrameTimer::Reset();
    mouse_.SetSoftwareCursor(true);
    for (const char* name :
         {"pointer", "pointer_combat", "pointer_move", "pointer_move_cb", "pointer_select",
          "pointer_combat_off", "pointer_move_off", "pointer_info"})
      AddPicture(std::string("mouse/") + name + ".png", 24, 24);
  }
  void TearDown() override {
    FrameTimer::Reset();
    SetMouseMode();
    TooltipFixture::TearDown();
  }

  // One frame of 25 ms: the pointer at `at` (moved when it differs from the last frame), a
  // control asking for `tip` (empty: none), then timing and drawing. True when the tooltip
  // showed.
  bool Frame(Point at, const std::string& tip) {
    now_ += 25.0;
    FrameTimer::UpdateAt(now_, now_);
    mouse_.BeginFrame();
    if (at != mouse_.GetPosition()) mouse_.SetPosition(at.x, at.y);
    if (!tip.empty()) mouse_.SetTooltipText(tip);
    mouse_.UpdateHoverTime();
    rec_.draws.clear();
    mouse_.Draw();
    const bool shown = !mouse_.GetLastShownText().empty();
    EXPECT_EQ(shown, !TextDraws().empty()) << "the tooltip's text is drawn exactly when shown";
    return shown;
  }

  Mouse mouse_;
  double now_ = 0.0;
};

TEST_F(MouseTest, ATooltipShowsAfterTheHoverDelayAndStaysOverTheSameButton) {
  const Point button(300, 200);
  EXPECT_FALSE(Frame(button, "Save the game"));
  // 0.15 s of rest is not yet enough; the frame after it is.
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(Frame(button, "Save the game")) << i;
  EXPECT_FALSE(mouse_.IsHoverDelayPassed());
  EXPECT_TRUE(Frame(button, "Save the game"));
  EXPECT_TRUE(mouse_.IsHoverDelayPassed());
  for (int i = 0; i < 2; ++i) Frame(button, "Save the game");
  ASSERT_GE(mouse_.GetHoverTime(), 0.2f);

  // One pixel further over the same button: the tooltip stays, with no new delay.
  EXPECT_TRUE(Frame(Point(301, 200), "Save the game"));
  EXPECT_TRUE(Frame(Point(302, 201), "Save the game"));
  EXPECT_EQ(mouse_.GetLastShownText(), "Save the game");

  // Onto empty space: hidden, and the delay starts again.
  EXPECT_FALSE(Frame(Point(600, 500), ""));
  EXPECT_EQ(mouse_.GetHoverTime(), 0.0f);
  EXPECT_FALSE(Frame(Point(300, 200), "Save the game"));
  EXPECT_FALSE(Frame(Point(300, 200), "Save the game"));
}

TEST_F(MouseTest, AMovingPointerRestartsTheDelayUntilATooltipHasBeenUp) {
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(Frame(Point(300 + i, 200), "Tip")) << i;
  EXPECT_EQ(mouse_.GetHoverTime(), 0.0f);
}

TEST_F(MouseTest, ATooltipIsDrawnBelowThePointer) {
  for (int i = 0; i < 8; ++i) Frame(Point(300, 200), "Tip");
  ASSERT_EQ(mouse_.GetLastShownText(), "Tip");
  // The box fill is the first coloured draw: its top-left 22 pixels below the pointer.
  for (const RecordedDraw& d : rec_.draws) {
    if (d.colored.empty()) continue;
    EXPECT_EQ(ExtentOf(d).left, 300.0f);
    EXPECT_EQ(ExtentOf(d).top, 222.0f);
    break;
  }
  const std::vector<Extent> pointer = DrawsOf("mouse/pointer.png");
  ASSERT_EQ(pointer.size(), 1u);
  EXPECT_EQ(pointer[0].left, 300.0f);
  EXPECT_EQ(pointer[0].top, 200.0f);
}

TEST_F(MouseTest, PointerModesPickTheirPicturesAndResetEachFrame) {
  struct Case {
    int mode;
    int colorblind;
    const char* image;
  };
  const Case cases[] = {
      {0, 0, "mouse/pointer.png"},          {1, 0, "mouse/pointer_combat.png"},
      {2, 0, "mouse/pointer_move.png"},     {2, 1, "mouse/pointer_move_cb.png"},
      {3, 1, "mouse/pointer_select.png"},   {4, 0, "mouse/pointer_combat_off.png"},
      {5, 1, "mouse/pointer_move_off.png"}, {6, 0, "mouse/pointer_info.png"},
      {7, 0, "mouse/pointer.png"},          {-1, 1, "mouse/pointer.png"},
  };
  for (const Case& c : cases) {
    SetSetting("colorblind", c.colorblind);
    mouse_.BeginFrame();
    mouse_.SetPointerMode(c.mode);
    EXPECT_EQ(mouse_.GetPointerImage(), c.image) << c.mode << " " << c.colorblind;
    rec_.draws.clear();
    mouse_.Draw();
    EXPECT_EQ(DrawsOf(c.image).size(), 1u) << c.image;
    mouse_.BeginFrame();
    EXPECT_EQ(mouse_.GetPointerMode(), 0);
  }
}

TEST_F(MouseTest, GamepadModeShowsNoPointerTooltip) {
  SetGamepadMode();
  EXPECT_FALSE(mouse_.CanShowTooltip());
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(Frame(Point(300, 200), "Tip"));
  EXPECT_TRUE(rec_.draws.empty()) << "nothing drawn, not even the pointer";
  SetMouseMode();
  EXPECT_TRUE(mouse_.CanShowTooltip());
}

TEST_F(MouseTest, TheSystemCursorDrawsNoTooltip) {
  mouse_.SetSoftwareCursor(false);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(Frame(Point(300, 200), "Tip"));
  EXPECT_TRUE(rec_.draws.empty());
}

TEST_F(MouseTest, AnEmptyRequestDoesNotLetTheNextTooltipSkipTheDelay) {
  EXPECT_FALSE(Frame(Point(300, 200), ""));
  mouse_.BeginFrame();
  mouse_.SetTooltipText("");
  mouse_.SetTooltipText("Other");
  EXPECT_FALSE(mouse_.IsTooltipImmediate());
  EXPECT_EQ(mouse_.GetTooltipText(), "Other");
  mouse_.SetTooltipText("");
  EXPECT_EQ(mouse_.GetTooltipText(), "Other") << "an empty text does not replace one";
}

}  // namespace
