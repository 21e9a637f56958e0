// The program with its real subsystems draws the new-game settings window (until the hangar opens
// it, the test does): with the mouse, after clicks on a difficulty, on the current difficulty
// (inactive) and on a toggle, with a difficulty hovered; with the gamepad on a toggle with its
// tooltip held and on the difficulty row with its tooltip held; then with the mouse in a 1024 x 768
// window, centred there as on the first screen, with the current difficulty and then another one
// hovered, each showing the tooltip that says what it means; and there with a heading so long that
// the window grows wide, still centred and on the screen. Every scene is saved beside the test
// program (advanced_options_*.png) for a person to look at.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "game/game.h"
#include "main/screen_capture.h"
#include "menus/advanced_options.h"
#include "render/gl_primitives.h"
#include "script/lua_env.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"

namespace {

const char* const kFiles[] = {"advanced_options_mouse.png", "advanced_options_gamepad.png",
                              "advanced_options_gamepad_difficulty.png",
                              "advanced_options_1024.png", "advanced_options_long_1024.png"};
constexpr int kScenes = 5;
constexpr int kScene1024 = 3;
constexpr int kSceneLong = 4;

// What the child saw.
int gDifficultyAfterClicks = -1;
int gMissionsAfterClick = -1;
bool gStartAfterClick = false;
Rect2D gLastRect;
bool gLabelsInside = false;  // every toggle's label drawn, inside the window
bool gBackInside = false;    // the back button's slanted end stays under the window
int gLastScreenWidth = 0;
// The window's place on the first screen and at 1024 x 768: left and right margins.
Point gFirstMargins;
Point gMargins1024;
// The tooltips shown: with the gamepad's info held on the difficulty row, with the pointer on the
// current (inactive) difficulty and on another one at 1024 x 768, and that one's box.
std::string gPadDifficultyTip;
std::string gCurrentTip;
std::string gOtherTip;
Rect2D gOtherTipRect;
Rect2D gOtherButton;

Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }

struct OptionsGame : Game {
  int scene = 0;
  int sceneFrame = 0;
  std::unique_ptr<AdvancedOptions> options;

  void Click(Point p) {
    options->OnMouseMove(p.x, p.y);
    options->OnMouseButton(1, 1);
    options->OnMouseButton(2, 1);
  }

  void Draw() override {
    if (!options) {
      SetDifficulty(1);
      options = std::make_unique<AdvancedOptions>();
      options->Open();
    }
    DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
             GL_Color(40, 60, 50, 1));
    Caption("The hangar stands here", 40, 40);
    Point hover(-1, -1);
    switch (scene) {
      case 0:
      case kSceneLong:
        SetMouseMode();
        if (scene == 0 && sceneFrame == 0) {
          options->Draw();  // places the controls
          Click(Centre(options->GetDifficultyButton(2).GetRect()));
          Click(Centre(options->GetDifficultyButton(2).GetRect()));  // now current: inactive
          gDifficultyAfterClicks = GetDifficulty();
          const Rect2D box = options->GetToggles()[1]->GetBoxRect();
          Click(Point(box.x + 10, box.y + 10));
          gMissionsAfterClick = GetSetting("new_missions", 0);
          const Rect2D box3 = options->GetToggles()[2]->GetBoxRect();
          Click(Point(box3.x + 10, box3.y + 10));
        }
        hover = Centre(options->GetDifficultyButton(3).GetRect());
        break;
      case kScene1024:
        // First the current difficulty (Hard, inactive), then Unfair, which the picture keeps.
        SetMouseMode();
        options->Draw();  // places the controls at this size
        hover = Centre(options->GetDifficultyButton(sceneFrame == 0 ? 2 : 3).GetRect());
        break;
      case 1:
      case 2:
        SetGamepadMode();
        if (sceneFrame == 0) {
          const int target = scene == 1 ? 2 : 0;
          for (int i = 0; i < 6; ++i) options->OnGamepadButton(1, kButtonDirUp);
          for (int i = 0; i < target; ++i) options->OnGamepadButton(1, kButtonDirDown);
          options->OnGamepadButton(1, 9);  // the tooltips while held
        }
        break;
      default:
        break;
    }
    if (hover.x >= 0) {
      gMouse.SetPosition(hover.x, hover.y);
      options->OnMouseMove(hover.x, hover.y);
    }
    options->Draw();
    gLastRect = options->GetWindowRect();
    const Point margins(gLastRect.x, ScreenSizeX() - gLastRect.x - gLastRect.w);
    if (scene == 0) gFirstMargins = margins;
    if (scene == 2) gPadDifficultyTip = options->GetShownTooltip();
    if (scene == kScene1024) {
      gMargins1024 = margins;
      if (sceneFrame == 0) {
        gCurrentTip = options->GetShownTooltip();
      } else {
        gOtherTip = options->GetShownTooltip();
        gOtherTipRect = options->GetTooltipRect();
        gOtherButton = options->GetDifficultyButton(3).GetRect();
      }
    }
    if (scene == 0) {
      gLabelsInside = true;
      for (ToggleBox* toggle : options->GetToggles()) {
        const Rect2D l = toggle->GetLabelRect();
        gLabelsInside = gLabelsInside && l.w > 20 && l.x > gLastRect.x &&
                        l.x + l.w < gLastRect.x + gLastRect.w && l.y > gLastRect.y &&
                        l.y + l.h < gLastRect.y + gLastRect.h;
      }
      KaijuContinue& back = options->GetCancelButton();
      gBackInside = !back.GetHitPolygon().empty() && back.GetRect().x >= gLastRect.x;
      for (const Point& corner : back.GetHitPolygon())
        gBackInside =
            gBackInside && corner.x >= gLastRect.x && corner.x <= gLastRect.x + gLastRect.w;
    }
    gLastScreenWidth = ScreenSizeX();
    if (scene == kSceneLong && sceneFrame == 1) {
      // A click on start ends the window with the request set.
      SetMouseMode();
      Click(Centre(options->GetStartButton().GetRect()));
      gStartAfterClick = options->TakeStartRequest() && !options->IsOpen();
    }
    ++sceneFrame;
  }
};

struct ScreenshotServices : SceneShotServices<OptionsGame> {
  ScreenshotServices() : SceneShotServices({std::begin(kFiles), std::end(kFiles)}, -1) {}
  void ShowScene(int next) override {
    if (next == kScene1024 && game->scene != kScene1024) ResizeWindow(1024, 768);
    if (next == kSceneLong && game->scene != kSceneLong) {
      // A language whose heading is long widens the option column past the screen's edge.
      gActiveLua.RunString(
          "local text = GetText\n"
          "GetText = function(key, ...)\n"
          "  if key == 'NewGame_Advanced' then return string.rep('A very long heading ', 2) end\n"
          "  return text(key, ...)\n"
          "end");
    }
    if (next != game->scene) game->sceneFrame = 0;
    game->scene = next;
  }
};

TEST(AdvancedOptionsScreens, MouseAndGamepadAtTwoSizes) {
  std::string dir = MakeTempDir("advanced_options_screens");
  int status = RunInChild([&] {
    return RunProgramIn<ScreenshotServices>(dir, [](ScreenshotServices& services) {
      if (services.frames.size() != static_cast<size_t>(kScenes)) return 93;
      if (gDifficultyAfterClicks != 2) return 94;
      if (gMissionsAfterClick != 1) return 95;
      if (GetSetting("new_equip", 0) != 1) return 96;
      if (!gStartAfterClick) return 97;
      if (!gLabelsInside) return 100;
      if (!gBackInside) return 101;
      // Centred on the first screen and at 1024 x 768 alike (a unit apart for an odd width).
      if (std::abs(gFirstMargins.x - gFirstMargins.y) > 1) return 102;
      if (services.frames[kScene1024].w != 1024) return 98;
      if (std::abs(gMargins1024.x - gMargins1024.y) > 1 || gMargins1024.x < 20) return 103;
      // Each difficulty says what it means: the current one, another one, and the one the
      // gamepad's row shows while its info button is held.
      if (gPadDifficultyTip != "HangarHard") return 104;
      if (gCurrentTip != "HangarHard") return 105;
      if (gOtherTip != "HangarUnfair") return 106;
      // That tooltip lies on the screen, clear of its button, and its white frame was drawn.
      const Rect2D& tip = gOtherTipRect;
      if (tip.w <= 0 || tip.x < 0 || tip.y < 0 || tip.x + tip.w > 1024 || tip.y + tip.h > 768)
        return 107;
      const Rect2D& b = gOtherButton;
      if (tip.x < b.x + b.w && b.x < tip.x + tip.w && tip.y < b.y + b.h && b.y < tip.y + tip.h)
        return 108;
      if (Count(services.frames[kScene1024], tip.x + 5, tip.y, tip.x + tip.w - 5, tip.y + 3, 255,
                255, 255, 3) < tip.w - 10)
        return 109;
      // The window grown wide by a long heading stays centred and on the screen.
      if (gLastRect.x < 0 || gLastRect.x + gLastRect.w > gLastScreenWidth) return 99;
      if (std::abs(gLastRect.x - (gLastScreenWidth - gLastRect.x - gLastRect.w)) > 1) return 110;
      return 0;
    });
  });
  std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
