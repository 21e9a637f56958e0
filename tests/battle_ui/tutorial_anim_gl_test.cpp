// The tutorial explanation window with the game's scripts, texts, fonts and pictures: its size
// and place for each page and "TooltipText" size, and its continue button (the drawing places
// both), and what closes it. Frames take 0.01 s each. Every page is saved beside the test
// program at 1280 x 720 and 1920 x 1080 (tutorial_anim_page<page>_<width>.png) for a person to
// look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/settings.h"
#include "battle_ui/tip_preview.h"
#include "battle_ui/tutorial_anim.h"
#include "board/board_screen.h"
#include "board/board_space.h"
#include "render/gl_primitives.h"
#include "render/placed_quads.h"
#include "render/resource_control.h"
#include "skills/tip_preview.h"
#include "sound/sound_state.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "units/pawn.h"

namespace {

class TutorialAnimTest : public BoardScreenBase {
 protected:
  void SetUpAt(int w, int h) {
    OpenGameWithFontStyles(w, h);
    SetLanguageIndex(1);
    ResetSettings();
    ResetSoundState();
    Sound().initialised = true;
    BoardSpace::LoadTileset("tiles_grass");
    ClearTipPreviews();
    width = w;
    height = h;
  }
  void TearDown() override {
    ClearTipPreviews();
    ResetSoundState();
    ResetSettings();
    SetLanguageIndex(0);
    BoardScreenBase::TearDown();
  }
  // The "TooltipText" style at 12 + step points.
  static void SetSizeStep(int step) {
    g_FontControl.styleCache["TooltipText"] = StyleInfo("classic", 12 + step);
  }
  std::vector<unsigned char> Frame(TutorialAnim& window, const std::string& file = "") {
    clock_ += 10.0;
    FrameTimer::UpdateAt(clock_, clock_);
    BeginFrame(width, height);
    DrawRect(0, 0, static_cast<float>(width), static_cast<float>(height), GL_Color(40, 70, 110, 1));
    window.Draw();
    return file.empty() ? std::vector<unsigned char>() : Save(file);
  }
  int Played(const std::string& name) const {
    return static_cast<int>(std::count(Sound().debugLog.begin(), Sound().debugLog.end(), name));
  }

  int width = 0;
  int height = 0;
  double clock_ = 10.0;
};

// ---- Sizes ---------------------------------------------------------------------------------

struct SizeCase {
  int page;
  int step;  // of the "TooltipText" size
  int w, h;  // page 1: the least width
  int lift;  // above the centre
};

TEST_F(TutorialAnimTest, TheWindowFollowsThePageAndTheTextSize) {
  SetUpAt(1280, 720);
  const SizeCase cases[] = {{0, 0, 850, 455, 20}, {0, 1, 870, 475, 20}, {0, 3, 910, 515, 20},
                            {1, 0, 800, 435, 0},  {1, 3, 860, 495, 0},  {2, 0, 930, 435, 0},
                            {2, 1, 950, 455, 0},  {3, 0, 850, 320, 0},  {3, 3, 910, 380, 0}};
  for (const SizeCase& c : cases) {
    SetSizeStep(c.step);
    TutorialAnim window;
    window.OpenPage(c.page);
    Frame(window);
    const Rect2D r = window.GetWindowRect();
    const std::string what = "page " + std::to_string(c.page) + ", step " + std::to_string(c.step);
    EXPECT_EQ(r.h, c.h) << what;
    if (c.page == TutorialAnim::kArtilleryPage) {
      // As wide as the page's text needs, at least the least width.
      const int d = 20 * c.step;
      const int tw = static_cast<int>(GetTextSize(g_FontControl.GetFontStyle("TooltipText", 0),
                                                  800 + d, GetText("Tutorial_ArtText", "", "", ""))
                                          .x);
      EXPECT_EQ(r.w, std::max(c.w, tw + 40)) << what;
    } else {
      EXPECT_EQ(r.w, c.w) << what;
    }
    EXPECT_EQ(r.x, 640 - r.w / 2) << what;
    EXPECT_EQ(r.y, 360 - r.h / 2 - c.lift) << what;
    // The continue button hangs below the bottom-right corner.
    const Rect2D button = window.GetContinueButton().GetRect();
    EXPECT_EQ(button.x + button.w, r.x + r.w) << what;
    EXPECT_EQ(button.y, r.y + r.h - 1) << what;
  }
}

// With large fonts the final page grows with its text.
TEST_F(TutorialAnimTest, WithLargeFontsTheFinalPageGrowsWithItsText) {
  SetUpAt(1280, 720);
  TutorialAnim window;
  window.OpenPage(TutorialAnim::kFinalPage);
  Frame(window);
  const Rect2D plain = window.GetWindowRect();
  SetSetting("large_font", 1);
  Frame(window, "tutorial_anim_page3_large.png");
  const Rect2D large = window.GetWindowRect();
  const int textH =
      static_cast<int>(GetTextSize(g_FontControl.GetFontStyle("TooltipText", 0), large.w - 40,
                                   GetText("Tutorial_FinalText", "", "", ""))
                           .y);
  EXPECT_GT(textH, 18);
  EXPECT_EQ(large.h, plain.h + textH - 18);
  EXPECT_EQ(large.w, plain.w);
}

// The final page's volcano stays inside its window: below the window, under the picture's
// columns, only the dimmed backdrop shows, with every text size and with large fonts.
TEST_F(TutorialAnimTest, TheFinalPagesVolcanoEndsInsideItsWindow) {
  SetUpAt(1280, 720);
  const struct {
    int step;
    bool large;
  } cases[] = {{0, false}, {3, false}, {0, true}};
  for (const auto& c : cases) {
    SetSizeStep(c.step);
    SetSetting("large_font", c.large ? 1 : 0);
    TutorialAnim window;
    window.OpenPage(TutorialAnim::kFinalPage);
    const std::string what = "step " + std::to_string(c.step) + (c.large ? ", large" : "");
    const std::vector<unsigned char> rgb =
        Frame(window, "tutorial_anim_page3_step" + std::to_string(c.step) +
                          (c.large ? "_large" : "") + ".png");
    const Rect2D r = window.GetWindowRect();
    int outside = 0;
    for (int y = r.y + r.h + 2; y < std::min(height, r.y + r.h + 80); ++y)
      for (int x = r.x + 20; x < r.x + 340; ++x) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        // The backdrop (40, 70, 110) under the half-black dimming.
        if (std::abs(p[0] - 20) > 4 || std::abs(p[1] - 35) > 4 || std::abs(p[2] - 55) > 4)
          ++outside;
      }
    EXPECT_EQ(outside, 0) << what;
  }
}

// ---- Closing ---------------------------------------------------------------------------------

struct CloseCase {
  const char* what;
  bool gamepad;
  int state;
  int button;     // gamepad button; for a click unused
  bool onButton;  // the pointer over the continue button for the click
  bool closes;
};

TEST_F(TutorialAnimTest, OnlyContinueOrAClosesIt) {
  SetUpAt(1280, 720);
  const CloseCase cases[] = {{"continue", false, 1, 0, true, true},
                             {"a press inside the window", false, 1, 0, false, false},
                             {"A", true, 1, 0, true, true},
                             {"A released", true, 2, 0, true, false},
                             {"B", true, 1, 1, true, false},
                             {"Y", true, 1, 3, true, false},
                             {"d-pad", true, 1, 12, true, false}};
  for (const CloseCase& c : cases) {
    ResetSoundState();
    Sound().initialised = true;
    TutorialAnim window;
    window.OpenPage(2);
    Frame(window);
    if (c.gamepad) {
      window.OnGamepadButton(c.state, c.button);
    } else {
      const Rect2D button = window.GetContinueButton().GetRect();
      const Rect2D box = window.GetWindowRect();
      const Point at = c.onButton ? Point(button.x + button.w / 2, button.y + button.h / 2)
                                  : Point(box.x + 40, box.y + 40);
      window.OnMouseMove(at.x, at.y);
      window.OnClick();
    }
    EXPECT_EQ(window.IsOpen(), !c.closes) << c.what;
    EXPECT_EQ(Played(FocusWindow::kCloseSound), c.closes ? 1 : 0) << c.what;
    EXPECT_EQ(window.GetPage(), 2) << "the page survives closing";
  }
}

// The rewards page's region: its name plate holds the name alone, nothing of the picture
// shows through it beside the name.
TEST_F(TutorialAnimTest, TheRegionsNamePlateHoldsOnlyItsName) {
  SetUpAt(1280, 720);
  TutorialAnim window;
  window.OpenPage(TutorialAnim::kRewardsPage);
  const std::vector<unsigned char> image = Frame(window, "tutorial_anim_region_name.png");
  const Rect2D r = window.GetWindowRect();
  // The picture stands at (100, 145) in the window, its plate 200 x 24 at (44, 76) in it; the
  // name is centred at 244 across the window.
  const Point plate(r.x + 100 + 44, r.y + 145 + 76);
  const int nameX = r.x + 244;
  const int half =
      static_cast<int>(GetTextSize(12, 1000, GetText("Tutorial_RegionName", "", "", "")).x) / 2 + 3;
  auto at = [&](int x, int y) { return &image[(static_cast<std::size_t>(y) * 1280 + x) * 3]; };
  const unsigned char* fill = at(plate.x + 6, plate.y + 12);
  int odd = 0;
  for (int y = plate.y + 4; y < plate.y + 20; ++y)
    for (int x = plate.x + 4; x < plate.x + 196; ++x) {
      if (std::abs(x - nameX) <= half) continue;
      const unsigned char* p = at(x, y);
      if (std::abs(p[0] - fill[0]) > 4 || std::abs(p[1] - fill[1]) > 4 ||
          std::abs(p[2] - fill[2]) > 4)
        ++odd;
    }
  EXPECT_EQ(odd, 0);
}

// The rewards page's lines begin at their icon: right of it in English, and left of it in Arabic,
// which reads from the right (saved as tutorial_anim_rewards_rtl.png).
TEST_F(TutorialAnimTest, EachRewardLineBeginsBesideItsIconOnTheReadingSide) {
  SetUpAt(1280, 720);
  const Texture& core = *gResourceControl.GetImage("ui/strategy/icon_cores.png")->texture;
  const Texture& picture = *gResourceControl.GetImage("ui/strategy/mission_tut.png")->texture;
  const Texture& power = *gResourceControl.GetImage("combat/icons/icon_power.png")->texture;
  // The classic faces stand for the Arabic ones, which this test does not load.
  g_FontControl.bDirectFontIds = true;
  for (const bool rtl : {false, true}) {
    SetLanguageIndex(rtl ? 17 : 1);
    TutorialAnim window;
    window.OpenPage(TutorialAnim::kRewardsPage);
    Frame(window, rtl ? "tutorial_anim_rewards_rtl.png" : "");
    PlacedQuadRecorder rec;
    Frame(window);
    const std::vector<PlacedQuad> icons = rec.Of({core});
    ASSERT_EQ(icons.size(), 1u) << rtl;
    const PlacedQuad& icon = icons[0];
    // The text's line on the icon's row (one draw, less high than a frame's side), right of the
    // region's picture.
    const float pictureRight = static_cast<float>(window.GetWindowRect().x + 100 + picture.width);
    float left = 1e9f, right = -1e9f;
    for (const PlacedQuad& q : rec.quads) {
      if (q.texture == core.id || q.texture == power.id || q.texture == picture.id ||
          q.left < pictureRight || q.bottom - q.top > 30 || q.top >= icon.bottom ||
          q.bottom <= icon.top)
        continue;
      left = std::min(left, q.left);
      right = std::max(right, q.right);
    }
    ASSERT_LT(left, right) << rtl;
    if (rtl)
      EXPECT_LE(right, icon.left);
    else
      EXPECT_GE(left, icon.right);
  }
  g_FontControl.bDirectFontIds = false;
}

// ---- Pictures --------------------------------------------------------------------------------

struct ScreenCase {
  int w, h;
};

class TutorialAnimPictures : public TutorialAnimTest,
                             public testing::WithParamInterface<ScreenCase> {};

TEST_P(TutorialAnimPictures, EveryPage) {
  const ScreenCase c = GetParam();
  SetUpAt(c.w, c.h);
  TutorialAnim window;
  const std::string tag = std::to_string(c.w);
  for (int page = 0; page < 4; ++page) {
    window.OpenPage(page);
    // The demonstrations and the preview just after their hit.
    for (int i = 0; i < 158; ++i) Frame(window);
    const std::vector<unsigned char> image =
        Frame(window, "tutorial_anim_page" + std::to_string(page) + "_" + tag + ".png");
    const Rect2D r = window.GetWindowRect();
    // The window's dark fill inside its outline, the dimmed backdrop outside.
    const std::size_t inside = (static_cast<std::size_t>(r.y + r.h - 10) * c.w + r.x + 10) * 3;
    EXPECT_EQ(image[inside], 13) << page;
    EXPECT_EQ(image[inside + 2], 23) << page;
    const std::size_t outside = (static_cast<std::size_t>(5) * c.w + 5) * 3;
    EXPECT_EQ(image[outside], 20) << page;
  }
  EXPECT_FALSE(GetTipPreview("Ranged_Artillerymech").invalid) << "page 1 shows its weapon";
}

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialAnimPictures,
                         testing::Values(ScreenCase{1280, 720}, ScreenCase{1920, 1080}));

}  // namespace
