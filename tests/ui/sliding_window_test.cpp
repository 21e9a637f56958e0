// The sliding panel with synthetic clicks, keys and gamepad buttons and the frame time stepped
// by hand: which input opens, re-selects and closes it, the sounds, the slide's course and the
// contents' fade.
#include "ui/sliding_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/settings.h"
#include "render/resource_control.h"
#include "ui/widget_fixture.h"

namespace {

// Runs a three-tab panel through clicks, hotkeys, triggers and frames, and checks its state, its
// sounds and its slide. TestPanel records the calls that the base class makes to its subclass,
// along with the tint's alpha while the contents are drawn; -1 there means they were not drawn
// yet. The fixture supplies the layout from a small Lua script and plays the owner: it steps the
// clock, passes on the pointer, then draws the panel or just its tabs. A button press carries no
// position, so the pointer has to be passed on before it.
struct TestPanel : SlidingWindow {
  TestPanel() : SlidingWindow("test") {}
  std::vector<int> cycles, selected;
  int contentsDrawn = 0;
  float lastAlpha = -1;
  void OnTabCycle(int direction) override { cycles.push_back(direction); }
  void OnTabSelected(int index) override { selected.push_back(index); }
  void DrawContents() override {
    ++contentsDrawn;
    lastAlpha = GL_GetTint().a;
  }
};

class SlidingWindowTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    gResourceControl.ClearDataCaches();
    ResetHotkeys();  // the tabs answer the mech selection keys
    // Tab images are found by their number: "upgrade_tab2" is cut from its ninth character to
    // "tab2", which finds test_tab2 and gives (20, 250). The buttons lie 27 pixels lower and are
    // 45 high, which are the short places of the tabs. Unknown names get a zero position or box.
    Lua(R"(
      local tabs = { test_tab1 = 120, test_tab2 = 250, test_tab3 = 380 }
      function GetImageLoc(name)
        local y = tabs["test_" .. string.sub(name, 9)]
        if string.sub(name, 1, 11) == "upgrade_tab" and y then return Point(20, y) end
        return Point(0, 0)
      end
      function GetBox(name)
        if name == "test_box" then return Rect2D(150, 90, 1000, 500) end
        return Rect2D(0, 0, 0, 0)
      end
      function GetButton(name)
        return Button(Rect2D(20, (tabs[name] or 0) + 27, 110, 45), "")
      end
    )");
    FrameTimer::Reset();
    // A few even frames before each test let the timer settle on 10 ms.
    for (int i = 0; i < 6; ++i) Step();
  }
  void TearDown() override {
    FrameTimer::Reset();
    ResetSettings();
    gResourceControl.ClearDataCaches();
    WidgetTest::TearDown();
  }
  // One frame of 10 ms.
  void Step() {
    clock_ += 10.0;
    FrameTimer::UpdateAt(clock_, clock_);
  }
  // Frames of the owner: the pointer, then the panel (or its tabs while closed).
  void Frames(TestPanel& panel, int n) {
    for (int i = 0; i < n; ++i) {
      Step();
      panel.UpdateTabHover(pointer_.x, pointer_.y);
      if (panel.IsOpen())
        panel.UpdateAndDraw();
      else
        panel.DrawTabs();
    }
  }
  void ClickAt(TestPanel& panel, Point p) {
    pointer_ = p;
    // The hover is brought up to date first, because the press acts on whatever the pointer was
    // last said to be over.
    panel.UpdateTabHover(p.x, p.y);
    panel.OnMouseButton(1, 1);
  }
  static int Count(const std::string& sound) {
    int n = 0;
    for (const std::string& s : Played()) n += s == "event:" + sound;
    return n;
  }
  double clock_ = 1000.0;
  // Off the screen, so no tab is hovered until a test places the pointer.
  Point pointer_{-1, -1};
};

const Point kTab1(60, 150);  // inside the first tab's short place (20, 147, 110, 45)
// Inside the second tab's short place, which runs from y 277 to 322.
const Point kTab2(60, 280);

TEST_F(SlidingWindowTest, ATabWhileClosedOpensOnItWithOneSound) {
  TestPanel panel;
  Frames(panel, 2);
  ClickAt(panel, kTab2);
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_EQ(panel.GetCurrentTab(), 1);
  EXPECT_EQ(panel.selected, std::vector<int>{1});
  EXPECT_EQ(Count("/ui/map/mech_window_open"), 1);
  EXPECT_EQ(Count("/ui/map/window_open"), 0);  // the window is silent
}

TEST_F(SlidingWindowTest, TheCurrentTabClosesByAClickButIsReselectedByItsHotkey) {
  TestPanel panel;
  ClickAt(panel, kTab1);
  // 0.3 s, longer than the 0.25 s slide, so the panel is at rest afterwards.
  Frames(panel, 30);
  ASSERT_FALSE(panel.IsSliding());
  panel.OnKey(1, GetHotkey(HotkeyIndex::SelectMech1).primary);
  EXPECT_FALSE(panel.IsClosing());
  EXPECT_EQ(Count("/ui/map/mech_window_open"), 2);
  EXPECT_EQ(panel.GetCurrentTab(), 0);
  // The tab has grown to its full place by now.
  pointer_ = Point(60, 125);
  // y 125 is within the full tab, which starts at 120, but above the short one at 147, so this
  // click lands just because the tab has grown.
  ClickAt(panel, pointer_);
  EXPECT_TRUE(panel.IsClosing());
  EXPECT_EQ(Count("/ui/map/mech_window_close"), 1);
  Frames(panel, 30);
  EXPECT_FALSE(panel.IsOpen());
  // The panel is closed by now, so this frame goes through DrawTabs; the current tab is read after
  // it.
  Frames(panel, 1);
  EXPECT_EQ(panel.GetCurrentTab(), -1);
}

TEST_F(SlidingWindowTest, ACloseDuringTheSlideInLetsItFinishThenClosesAtOnce) {
  TestPanel panel;
  panel.SelectTab(0);
  Frames(panel, 10);  // 0.1 s of 0.25
  panel.Close();
  EXPECT_TRUE(panel.IsOpen());
  float last = 0;
  int frames = 0;
  // The limit makes a panel that never closes fail the test instead of hanging it.
  while (panel.IsOpen() && frames < 100) {
    const float progress = panel.GetOpenProgress();
    EXPECT_GE(progress, last);  // never runs backwards
    last = progress;
    Frames(panel, 1);
    ++frames;
  }
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_GE(frames, 14);
  // The remaining 0.15 s of the slide-in take about 15 frames. The bound leaves no room for a
  // slide-out after them.
  EXPECT_LE(frames, 17);
}

TEST_F(SlidingWindowTest, TheTriggersCycleTheTabsBothWays) {
  struct Case {
    int trigger;
    int direction;
    std::vector<int> tabs;
  };
  // From tab 0 the right trigger steps up and wraps from 2 to 0, while the left one wraps to 2 at
  // once and steps down. 4 and 5 are the values OnTabCycle receives for them.
  const Case cases[] = {{22, 4, {1, 2, 0}}, {23, 5, {2, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    SetGamepadMode();
    TestPanel panel;
    panel.OnGamepadButton(1, 22);  // closed: the triggers do nothing
    EXPECT_FALSE(panel.IsOpen());
    panel.OnGamepadButton(1, 2);  // X opens on the subclass's tab
    EXPECT_EQ(panel.GetCurrentTab(), 0);
    std::vector<int> tabs;
    for (int i = 0; i < 3; ++i) {
      panel.OnGamepadButton(1, c.trigger);
      panel.OnGamepadButton(2, c.trigger);  // releases change nothing
      tabs.push_back(panel.GetCurrentTab());
    }
    EXPECT_EQ(tabs, c.tabs);
    // One call for each of the three presses; releases that counted would make it six.
    EXPECT_EQ(panel.cycles, std::vector<int>(3, c.direction));
    panel.OnGamepadButton(1, 1);  // B
    EXPECT_TRUE(panel.IsClosing());
  }
}

TEST_F(SlidingWindowTest, ContentsStayHiddenForTheFirst65PercentAndShowAtTheEnd) {
  TestPanel panel;
  panel.SelectTab(2);
  // The slide grows from the third tab's full place to test_box.
  const Rect2D start(20, 380, 110, 110), full(150, 90, 1000, 500);
  std::vector<float> progress, alpha;
  for (int i = 0; i < 30; ++i) {
    Frames(panel, 1);
    progress.push_back(panel.GetOpenProgress());
    alpha.push_back(panel.lastAlpha);
    const Rect2D r = panel.GetDrawnPanelRect();
    // In this stretch the panel is already wider than the tab and not yet at full width, so the
    // hidden contents are not explained by a panel that stands still.
    if (panel.IsSliding() && progress.back() < 0.65f) {
      EXPECT_EQ(alpha.back(), 0.0f) << i;
      EXPECT_LT(r.w, full.w) << i;
      EXPECT_GT(r.w, start.w) << i;
    }
  }
  // The contents are drawn in each frame, even at alpha 0; they are hidden by the tint, not by
  // leaving out the call.
  EXPECT_EQ(panel.contentsDrawn, 30);
  EXPECT_EQ(alpha.back(), 1.0f);
  EXPECT_EQ(panel.GetDrawnPanelRect().x, full.x);
  EXPECT_EQ(panel.GetDrawnPanelRect().w, full.w);
  // Between 65 % and the end the contents fade in.
  bool fading = false;
  for (size_t i = 0; i < alpha.size(); ++i) fading |= alpha[i] > 0.0f && alpha[i] < 1.0f;
  EXPECT_TRUE(fading);
  // The tints pushed for the fade are all popped again; one left behind would colour later
  // drawing.
  EXPECT_EQ(GL_GetTintDepth(), 0);
}

TEST_F(SlidingWindowTest, ClicksOutsideThePanelCloseItButNotInsideOrOnTheTopRow) {
  struct Case {
    const char* what;
    Point at;
    bool closes;
  };
  // The panel covers x 150 to 1150 and y 90 to 590. The last two points are both outside it, so
  // the top row is an exception to closing.
  const Case cases[] = {{"inside the panel", {600, 300}, false},
                        {"below the panel", {600, 650}, true},
                        {"on the top row", {600, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestPanel panel;
    panel.SelectTab(0);
    Frames(panel, 30);
    ClickAt(panel, c.at);
    EXPECT_EQ(panel.IsClosing(), c.closes);
  }
  // Escape and "Deselect" close; a released Escape does not.
  TestPanel panel;
  panel.SelectTab(0);
  // No frame has run since SelectTab, so the keys are tried while the panel has yet to slide in.
  panel.OnKey(2, 27);
  EXPECT_FALSE(panel.IsClosing());
  panel.OnKey(1, 27);
  EXPECT_TRUE(panel.IsClosing());
}

TEST_F(SlidingWindowTest, InGamepadModeThePanelMovesRightAndNarrows) {
  TestPanel panel;
  EXPECT_EQ(panel.GetPanelRect().x, 150);
  SetGamepadMode();
  // No frame is needed after the mode changes. The left edge moves by 160 but the width shrinks by
  // 130, so the right edge goes from 1150 to 1180.
  EXPECT_EQ(panel.GetPanelRect().x, 310);
  EXPECT_EQ(panel.GetPanelRect().w, 870);
}

}  // namespace
