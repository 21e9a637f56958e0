// The tutorial explanation window with the game's scripts, texts, fonts and pictures and no
// window of its own (it draws into a recorder): the weapons page's demonstrations, made on the
// first opening of that page, once, and their place for each "TooltipText" size and language.
// Frames take 0.01 s each.

#include "battle_ui/tutorial_anim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/settings.h"
#include "battle_ui/tip_preview.h"
#include "board/board_space.h"
#include "board/recorded_screen.h"
#include "render/gl_primitives.h"
#include "skills/tip_preview.h"
#include "sound/sound_state.h"
#include "support/script_error_log.h"
#include "text/font_control.h"
#include "units/pawn.h"

namespace {

class TutorialAnimTest : public RecordedScreenBase {
 protected:
  // Any script error the test did not break a script for fails it (support/script_error_log.h).
  ScriptErrorWatch scriptErrors;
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
    RecordedScreenBase::TearDown();
  }
  // The "TooltipText" style at 12 + step points.
  static void SetSizeStep(int step) {
    g_FontControl.styleCache["TooltipText"] = StyleInfo("classic", 12 + step);
  }
  void Frame(TutorialAnim& window) {
    clock_ += 10.0;
    FrameTimer::UpdateAt(clock_, clock_);
    BeginFrame(width, height);
    DrawRect(0, 0, static_cast<float>(width), static_cast<float>(height), GL_Color(40, 70, 110, 1));
    window.Draw();
  }
  int Played(const std::string& name) const {
    return static_cast<int>(std::count(Sound().debugLog.begin(), Sound().debugLog.end(), name));
  }

  int width = 0;
  int height = 0;
  double clock_ = 10.0;
};

// ---- The demonstrations ----------------------------------------------------------------------

TEST_F(TutorialAnimTest, OnlyTheFirstOpeningOfTheWeaponsPageMakesTheDemonstrations) {
  SetUpAt(1280, 720);
  TutorialAnim window;
  EXPECT_FALSE(window.IsOpen());
  EXPECT_EQ(window.GetPage(), TutorialAnim::kWeaponsPage);
  for (const int page : {1, 2, 3}) {
    window.OpenPage(page);
    EXPECT_EQ(window.GetPage(), page);
    EXPECT_TRUE(window.IsShowing());
    Frame(window);
  }
  EXPECT_EQ(window.GetPushDemo(), nullptr);
  EXPECT_EQ(window.GetDamageDemo(), nullptr);
  EXPECT_EQ(window.GetPushDamageDemo(), nullptr);
  EXPECT_EQ(Played(FocusWindow::kOpenSound), 3) << "each opening, also over an open page";

  window.OpenPage(0);
  const PushAnim* push = window.GetPushDemo();
  const DamageAnim* damage = window.GetDamageDemo();
  const PushAnim* pushDamage = window.GetPushDamageDemo();
  ASSERT_NE(push, nullptr);
  ASSERT_NE(damage, nullptr);
  ASSERT_NE(pushDamage, nullptr);
  window.OnGamepadButton(1, 0);
  EXPECT_FALSE(window.IsOpen());
  window.OpenPage(2);
  window.OpenPage(0);
  EXPECT_EQ(window.GetPushDemo(), push) << "made once, kept while closed";
  EXPECT_EQ(window.GetDamageDemo(), damage);
  EXPECT_EQ(window.GetPushDamageDemo(), pushDamage);

  // Half-way through a loop the plain push has hurt nobody, the other push 1.
  for (int i = 0; i < 160; ++i) Frame(window);
  const Pawn* pushed = push->GetUnit();
  const Pawn* hurt = pushDamage->GetUnit();
  EXPECT_EQ(pushed->GetHealth(), pushed->state.health.GetMax());
  EXPECT_EQ(hurt->GetHealth(), hurt->state.health.GetMax() - 1);
}

struct PlaceCase {
  int language;  // index
  int step;
  Point base;
};

TEST_F(TutorialAnimTest, TheDemonstrationsMoveWithTheTextSizeAndSitHigherInFrench) {
  SetUpAt(1280, 720);
  const PlaceCase cases[] = {{1, 0, Point(175, 150)},
                             {1, 1, Point(185, 160)},
                             {1, 3, Point(205, 180)},
                             {3, 0, Point(175, 135)},
                             {3, 3, Point(205, 165)}};
  TutorialAnim window;
  for (const PlaceCase& c : cases) {
    SetLanguageIndex(c.language);
    SetSizeStep(c.step);
    window.OpenPage(0);
    Frame(window);
    EXPECT_EQ(window.GetDemoBase(), c.base) << c.language << " " << c.step;
  }
}

// ---- The rewards page ------------------------------------------------------------------------

// The rewards' explanations wrap inside the window at every text size: no letter crosses its
// right border.
TEST_F(TutorialAnimTest, TheRewardsPageKeepsItsTextsInsideTheWindow) {
  SetUpAt(1280, 720);
  for (int step : {0, 1, 3}) {
    SetSizeStep(step);
    TutorialAnim window;
    window.OpenPage(TutorialAnim::kRewardsPage);
    Frame(window);
    const Rect2D r = window.GetWindowRect();
    float right = -1e9f;
    for (const RecordedDraw& d : rec.draws)
      for (const TexturedVertex& v : d.textured) right = std::max(right, v.x);
    EXPECT_LE(right, static_cast<float>(r.x + r.w - 10)) << "step " << step;
  }
}

}  // namespace
