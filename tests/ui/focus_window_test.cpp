#include "ui/focus_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/sound_state.h"

namespace {

// A window with one button that is hovered while the pointer lies over (10..20, 10..20).
class ButtonWindow : public FocusWindow {
 public:
  std::vector<std::pair<int, int>> moves;
  bool hovered = false;
  bool OnMouseMove(int x, int y) override {
    moves.emplace_back(x, y);
    hovered = x >= 10 && x < 20 && y >= 10 && y < 20;
    return true;
  }
};

// The one-shot queue records every requested sound in its debug log; no studio is needed.
class FocusWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSoundState();
    Sound().initialised = true;
  }
  void TearDown() override { ResetSoundState(); }
  static const std::vector<std::string>& Played() { return Sound().debugLog; }
};

TEST_F(FocusWindowTest, OpeningAnOpenWindowPlaysAndClearsTheHoverAgain) {
  ButtonWindow w;
  EXPECT_FALSE(w.IsOpen());
  w.Open();
  w.OnMouseMove(15, 15);
  ASSERT_TRUE(w.hovered);
  w.Open();
  EXPECT_TRUE(w.IsOpen());
  EXPECT_FALSE(w.hovered);
  EXPECT_EQ(w.moves, (std::vector<std::pair<int, int>>{{-1, -1}, {15, 15}, {-1, -1}}));
  EXPECT_EQ(Played(), (std::vector<std::string>{"/ui/map/window_open", "/ui/map/window_open"}));
}

TEST_F(FocusWindowTest, ClosingAClosedWindowPlaysNothing) {
  ButtonWindow w;
  w.Close();
  EXPECT_TRUE(Played().empty());
  w.SetOpen(true);
  w.SetOpen(false);
  w.Close();
  EXPECT_FALSE(w.IsOpen());
  EXPECT_EQ(Played(), (std::vector<std::string>{"/ui/map/window_open", "/ui/map/window_close"}));
}

TEST_F(FocusWindowTest, SilentWindowMakesNoSound) {
  ButtonWindow w;
  w.SetSilent(true);
  w.Open();
  w.Open();
  w.Close();
  EXPECT_FALSE(w.IsOpen());
  EXPECT_TRUE(Played().empty());
}

TEST_F(FocusWindowTest, NoButtonIsHoveredAfterOpenUntilThePointerMoves) {
  ButtonWindow w;
  w.OnMouseMove(12, 12);  // the pointer already rests on the button while the window is closed
  ASSERT_TRUE(w.hovered);
  w.Open();
  EXPECT_FALSE(w.hovered);
  w.OnMouseMove(12, 13);
  EXPECT_TRUE(w.hovered);
}

}  // namespace
