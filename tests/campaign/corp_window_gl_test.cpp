// The corporation's headquarters window with the game's scripts, texts, fonts and pictures: it
// grows out of the screen centre, its title slides in, the CEO's welcome plays in the radio
// popup, and Continue, gamepad A or a press outside close it. Frames take 0.01 s each. Pictures
// at 1280 x 720 and 1920 x 1080 are saved beside the test program (corp_window_*.png).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/board_screen.h"
#include "board/campaign_link.h"
#include "campaign/corp_window.h"
#include "campaign/island_map.h"
#include "core/engine_link.h"
#include "render/gl_primitives.h"
#include "script/lua_call.h"
#include "sound/sound_state.h"
#include "support/corp_window_fixture.h"
#include "text/font_control.h"

namespace {

// Drives a real window frame by frame through the stages of its opening and checks what each stage
// allows. The cases call SetUpAt first, then Show, then draw frames: nothing else moves the
// animations on, so a state is tested only after enough calls to Frame. Input goes straight to the
// window's handlers between frames. The parameterised case checks order and layout at two screen
// sizes, while the two plain cases check the ways to close, using the close sound's count to prove
// that it happened once.
class CorpWindowTest : public CorpWindowFixture<BoardScreenBase> {
 protected:
  // Paints a plain backdrop over the whole screen before the window, so nothing of the previous
  // frame shows through. Pixels are read back only when a file is named; otherwise the result is
  // empty.
  std::vector<unsigned char> Frame(CorpWindow& w, const std::string& file = "") {
    BeginFrame(width, height);
    DrawRect(0, 0, static_cast<float>(width), static_cast<float>(height), GL_Color(40, 70, 110, 1));
    w.Draw();
    return file.empty() ? std::vector<unsigned char>() : Save(file);
  }
  // Frames for `seconds`.
  void Run(CorpWindow& w, float seconds) {
    // The added 0.5 rounds to the nearest frame, since the cast cuts off the fraction: 0.2 s gives
    // 20.5 and so 20 frames.
    for (int i = 0; i < static_cast<int>(seconds * 100.0f + 0.5f); ++i) Frame(w);
  }
  // The move comes first because a press carries no position of its own. No release follows; a
  // case that needs one sends it.
  void Click(CorpWindow& w, Point p) {
    w.OnMouseMove(p.x, p.y);
    w.OnMouseButton(FocusWindow::kPress, FocusWindow::kLeftButton);
  }
};

struct CorpWindowSize {
  int w, h;
};

class CorpWindowSizes : public CorpWindowTest,
                        public testing::WithParamInterface<CorpWindowSize> {};

TEST_P(CorpWindowSizes, ThePictureGrowsThenTheTitleSlidesInAndTheCeoSpeaks) {
  const CorpWindowSize c = GetParam();
  SetUpAt(c.w, c.h);
  CorpWindow window;
  window.Show(GetScreenCenter());
  ASSERT_TRUE(window.IsOpen());
  EXPECT_EQ(Played(CorpWindow::kShowSound), 1);
  EXPECT_EQ(Played(FocusWindow::kOpenSound), 0) << "silent as a window";
  const std::string tag = std::to_string(c.w);
  Run(window, 0.2f);
  Frame(window, "corp_window_growing_" + tag + ".png");
  EXPECT_FALSE(window.IsContinueShown()) << "not while the picture grows";
  EXPECT_GT(window.GetOpenProgress(), 0.0f);
  EXPECT_LT(window.GetOpenProgress(), 1.0f);
  // The limit of 200 frames, 2 s, makes an animation that never ends fail the checks below instead
  // of hanging the test.
  for (int i = 0; i < 200 && window.GetOpenAnim().active; ++i) Frame(window);
  EXPECT_TRUE(window.IsContinueShown());
  EXPECT_TRUE(window.GetTitleAnim().active) << "the title slides in after the growth";
  EXPECT_FALSE(window.GetVoice().IsActive());
  for (int i = 0; i < 100 && window.GetTitleAnim().active; ++i) Frame(window);
  // The loop stops as soon as the title is at rest; this further frame gives the window a draw in
  // which to start the voice.
  Frame(window);
  EXPECT_TRUE(window.GetVoice().IsActive()) << "the welcome follows the title";
  Run(window, 0.6f);
  Frame(window, "corp_window_" + tag + ".png");

  const Rect2D rect = window.GetWindowRect();
  EXPECT_EQ(rect.w, 760);
  EXPECT_EQ(rect.h, 420);
  // The picture keeps its size on both screens and only its corner moves: (260, 150) at 1280 x
  // 720, (580, 330) at 1920 x 1080.
  EXPECT_EQ(rect.x, c.w / 2 - 380);
  EXPECT_EQ(rect.y, c.h / 2 - 210);
  EXPECT_EQ(window.GetVoicePortraitLocation(), Point(rect.x + 25, rect.y + 420 - 150));
  EXPECT_EQ(window.GetVoiceAnchor(0, 0), window.GetVoicePortraitLocation());
  const Rect2D button = window.GetContinueButton().GetRect();
  EXPECT_EQ(button.x + button.w, rect.x + rect.w);
  // The button overlaps the picture by one row: at 1280 x 720 the picture covers rows 150 to 569
  // and the button starts at 569.
  EXPECT_EQ(button.y, rect.y + rect.h - 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CorpWindowSizes,
                         testing::Values(CorpWindowSize{1280, 720}, CorpWindowSize{1920, 1080}));

TEST_F(CorpWindowTest, APressOutsideClosesItOnlyOnceThePictureHasGrown) {
  SetUpAt(1280, 720);
  CorpWindow window;
  window.Show(GetScreenCenter());
  Run(window, 0.5f);
  ASSERT_TRUE(window.GetOpenAnim().active) << "eased, the growth takes longer than 0.5 s";
  Click(window, Point(5, 5));
  EXPECT_TRUE(window.IsOpen()) << "a press outside while it grows";
  for (int i = 0; i < 200 && window.GetOpenAnim().active; ++i) Frame(window);
  const Rect2D rect = window.GetWindowRect();
  Click(window, Point(rect.x + 50, rect.y + 50));
  EXPECT_TRUE(window.IsOpen()) << "a press on the picture";
  window.OnMouseButton(FocusWindow::kPress, 3);
  window.OnMouseButton(FocusWindow::kRelease, FocusWindow::kLeftButton);
  Click(window, Point(5, 5));
  // This release reaches a window that has already closed, and the count below must still be one.
  window.OnMouseButton(FocusWindow::kRelease, FocusWindow::kLeftButton);
  EXPECT_FALSE(window.IsOpen());
  EXPECT_EQ(Played(FocusWindow::kCloseSound), 1);
}

TEST_F(CorpWindowTest, ContinueAndGamepadAClose_AndContinueOutsideThePictureClosesOnce) {
  SetUpAt(1280, 720);
  for (int way = 0; way < 2; ++way) {
    // Each pass starts with fresh sound counts, otherwise the second would also count the first
    // one's close.
    ResetSoundState();
    Sound().initialised = true;
    CorpWindow window;
    window.Show(GetScreenCenter());
    for (int i = 0; i < 200 && window.GetOpenAnim().active; ++i) Frame(window);
    Frame(window);
    if (way == 0) {
      // Continue hangs a pixel over the picture's lower edge: its lower part lies outside.
      const Rect2D button = window.GetContinueButton().GetRect();
      const Point below(button.x + button.w / 2, button.y + button.h - 3);
      ASSERT_FALSE(window.GetWindowRect().Contains(below.x, below.y, true));
      // This press is both on Continue and outside the picture, so two reasons to close meet in
      // one event.
      Click(window, below);
      ASSERT_TRUE(window.GetContinueButton().IsHovered());
    } else {
      window.OnGamepadButton(FocusWindow::kPress, 1);
      EXPECT_TRUE(window.IsOpen()) << "another button";
      window.OnGamepadButton(FocusWindow::kPress, 0);
    }
    EXPECT_FALSE(window.IsOpen()) << way;
    EXPECT_EQ(Played(FocusWindow::kCloseSound), 1) << way;
  }
}

}  // namespace
