// The slider with synthetic pointer and trigger input and the frame time stepped by hand.
#include "ui/slide_bar.h"

#include <gtest/gtest.h>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "ui/widget_fixture.h"

namespace {

// Drives a slider through clicks, drags and gamepad triggers and checks the knob's place, its
// fraction and the sounds asked for. Pointer input moves the knob within the call itself, while a
// held trigger moves it in Draw by the frame's time, so those tests alternate Step and Draw. The
// knob's left edge is what the tests measure: it has 175 pixels of travel, which map to fractions
// 0 to 1.
class SlideBarTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    FrameTimer::Reset();
    Step();
  }
  void TearDown() override {
    FrameTimer::Reset();
    ResetSettings();
    WidgetTest::TearDown();
  }
  // One frame of 1/32 s: 0.5 ticks of the scaled delta.
  void Step() {
    // Milliseconds. 31.25 has an exact binary form, so the clock gathers no rounding error over
    // many frames and 32 steps are exactly one second.
    clock_ += 31.25;
    FrameTimer::UpdateAt(clock_, clock_);
  }
  double clock_ = 1000.0;
};

// Track (100, 200, 200, 20): the knob travels from 105 to 280.
const Point kAt(100, 200);

TEST_F(SlideBarTest, AClickInsideEitherEndPutsTheKnobAtThatEnd) {
  struct Case {
    int x;
    int knobX;
    float fraction;
  };
  // A click on the bare track centres the 15-pixel knob on the pointer: 200 - 7 = 193, and (193 -
  // 105) / 175 gives 88 / 175. Near the ends the same sum gives 94 and 292, which are held to 105
  // and 280.
  const Case cases[] = {{101, 105, 0.0f}, {299, 280, 1.0f}, {200, 193, 88.0f / 175.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    SlideBar bar(kAt);
    EXPECT_EQ(bar.GetKnobMinX(), 105);
    EXPECT_EQ(bar.GetKnobMaxX(), 280);
    bar.OnMouseMove(c.x, 210);
    EXPECT_TRUE(bar.OnPress(c.x, 210));
    EXPECT_EQ(bar.GetKnobRect().x, c.knobX);
    EXPECT_FLOAT_EQ(bar.GetFraction(), c.fraction);
    // Drawing must leave the knob where the click put it.
    bar.Draw();
    EXPECT_EQ(bar.GetKnobRect().x, c.knobX);
  }
}

TEST_F(SlideBarTest, ADragPastAnEndStopsThereAndComesBackByThePressOffset) {
  SlideBar bar(kAt);
  bar.SetFraction(0.5f);
  bar.Draw();
  // Half of the travel is 87.5, so the knob's place 192.5 is cut down to 192.
  const int knob = bar.GetKnobRect().x;  // 192
  bar.OnMouseMove(knob + 3, 210);        // on the knob
  ASSERT_TRUE(bar.OnPress(knob + 3, 210));
  bar.OnMouseMove(knob + 3 + 500, 210);
  EXPECT_EQ(bar.GetKnobRect().x, 280);
  EXPECT_FLOAT_EQ(bar.GetFraction(), 1.0f);
  // The offset of 3 from the press survives the stop at the end: the pointer at 175 puts the knob
  // at 172. Had the offset been taken anew at the end, the knob would come back to the wrong
  // place.
  bar.OnMouseMove(knob + 3 - 20, 210);  // back: 20 left of where the press was
  EXPECT_EQ(bar.GetKnobRect().x, knob - 20);
  bar.OnMouseMove(knob + 3 - 500, 210);
  EXPECT_EQ(bar.GetKnobRect().x, 105);
  EXPECT_FLOAT_EQ(bar.GetFraction(), 0.0f);
  bar.OnMouseMove(knob + 3 + 10, 210);
  EXPECT_EQ(bar.GetKnobRect().x, knob + 10);
  // Drops the sounds of the hover and the press, so that just those of the two releases are
  // compared.
  Sound().requests.clear();
  bar.OnRelease();
  bar.OnRelease();  // no drag any more: silent
  EXPECT_EQ(Played(), (std::vector<std::string>{"event:/ui/general/button_confirm"}));
}

TEST_F(SlideBarTest, TheRightTriggerHeldOneSecondMoves160Pixels) {
  SetGamepadMode();
  SlideBar bar(kAt);
  bar.SetSelected(true);
  bar.Draw();
  ASSERT_EQ(bar.GetKnobRect().x, 105);
  // The first argument is 1 for a press and 2 for a release; 22 is the right trigger and 23 the
  // left.
  bar.OnGamepadButton(1, 22, 0);
  for (int i = 0; i < 32; ++i) {
    Step();
    bar.Draw();
  }
  // 160 pixels over 32 frames are 5 a frame. 265 is still short of the end at 280, so this
  // measures the speed and not the stop.
  EXPECT_EQ(bar.GetKnobRect().x, 105 + 160);
  bar.OnGamepadButton(2, 22, 0);
  for (int i = 0; i < 4; ++i) {
    Step();
    bar.Draw();
  }
  EXPECT_EQ(bar.GetKnobRect().x, 105 + 160);
  EXPECT_EQ(Played(), (std::vector<std::string>{"event:/ui/general/button_confirm"}));
  // Held again, it stops at the end; the left trigger's release does not confirm the right.
  bar.OnGamepadButton(1, 22, 0);
  for (int i = 0; i < 32; ++i) {
    Step();
    bar.Draw();
  }
  EXPECT_EQ(bar.GetKnobRect().x, 280);
  EXPECT_FLOAT_EQ(bar.GetFraction(), 1.0f);
  Sound().requests.clear();
  bar.OnGamepadButton(2, 23, 0);
  EXPECT_TRUE(Played().empty());
  // The left trigger pushes back; an unselected bar ignores the triggers.
  bar.OnGamepadButton(1, 23, 0);
  // No release of the right trigger has been sent, yet the left one moves the knob at full speed:
  // 16 frames of 5 pixels take it from 280 to 200.
  for (int i = 0; i < 16; ++i) {
    Step();
    bar.Draw();
  }
  EXPECT_EQ(bar.GetKnobRect().x, 280 - 80);
  bar.OnGamepadButton(2, 23, 0);
  bar.SetSelected(false);
  bar.OnGamepadButton(1, 22, 0);
  Step();
  bar.Draw();
  EXPECT_EQ(bar.GetKnobRect().x, 200);
}

TEST_F(SlideBarTest, ADisabledBarIgnoresThePointerButNotTheTriggers) {
  SlideBar bar(kAt);
  bar.SetEnabled(false);
  bar.Draw();
  bar.OnMouseMove(150, 210);
  bar.OnMouseMove(108, 210);
  EXPECT_FALSE(bar.OnPress(150, 210));
  bar.OnMouseMove(250, 210);
  EXPECT_EQ(bar.GetKnobRect().x, 105);
  EXPECT_FLOAT_EQ(bar.GetFraction(), 0.0f);
  EXPECT_TRUE(Played().empty());
  rec.draws.clear();
  bar.Draw();
  // The knob is told from the track by its left edge, 105 against 100.
  for (const RecordedDraw& d : Coloured())
    if (d.colored.size() == 6 && BoundsOf(d).x0 == 105) {
      EXPECT_COLOUR(ColourOf(d), GL_Color(125, 125, 125, 1));
    }
  // Selected in gamepad mode the triggers still move it.
  SetGamepadMode();
  bar.SetSelected(true);
  bar.OnGamepadButton(1, 22, 0);
  for (int i = 0; i < 4; ++i) {
    Step();
    bar.Draw();
  }
  EXPECT_EQ(bar.GetKnobRect().x, 105 + 20);
}

TEST_F(SlideBarTest, EnteringTheKnobFromTheTrackPlaysTheHoverSoundAgain) {
  SlideBar bar(kAt);
  bar.Draw();
  bar.OnMouseMove(200, 210);  // onto the track
  bar.OnMouseMove(210, 212);  // along it
  bar.OnMouseMove(110, 210);  // onto the knob (105 to 120)
  bar.OnMouseMove(112, 210);
  // One sound for entering the track and one for entering the knob; moves within either are
  // silent.
  EXPECT_EQ(Played(), (std::vector<std::string>(2, "event:/ui/general/highlight_button")));
}

TEST_F(SlideBarTest, SizeSetBeforeThePositionTakesEffectThere) {
  SlideBar bar(kAt);
  bar.SetWidth(300);
  bar.SetHeight(30);
  // The travel is still that of the old width, because the new size is applied by SetPosition.
  EXPECT_EQ(bar.GetKnobMaxX(), 280);
  bar.SetPosition(Point(50, 60));
  EXPECT_EQ(bar.GetRect().w, 300);
  EXPECT_EQ(bar.GetKnobMaxX(), 50 + 300 - 15 - 5);
  EXPECT_EQ(bar.GetKnobRect().h, 40);
  EXPECT_EQ(bar.GetPosition(), Point(50, 60 - 32));
  EXPECT_TRUE(bar.IsAdjustable());
}

}  // namespace
