// The program with its real subsystems draws the new-game settings window (until the hangar opens
// it, the test does): with the mouse, after clicks on a difficulty, on the current difficulty
// (inactive) and on a toggle, with a difficulty hovered; with the gamepad on a toggle with its
// tooltip held and on the difficulty row; then with the mouse in an 800 x 600 window (960 units
// wide), where the window is pushed left to end 20 units before the edge. Every scene is saved
// beside the test program (advanced_options_*.png) for a person to look at.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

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
                              "advanced_options_long_1024.png"};
constexpr int kScenes = 4;

// What the child saw.
int gDifficultyAfterClicks = -1;
int gMissionsAfterClick = -1;
bool gStartAfterClick = false;
Rect2D gLastRect;
bool gLabelsInside = false;  // every toggle's label drawn, inside the window
bool gBackInside = false;    // the back button's slanted end stays under the window
int gLastScreenWidth = 0;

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
    switch (scene) {
      case 0:
      case 3:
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
        {
          const Point hover = Centre(options->GetDifficultyButton(3).GetRect());
          gMouse.SetPosition(hover.x, hover.y);
          options->OnMouseMove(hover.x, hover.y);
        }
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
    options->Draw();
    gLastRect = options->GetWindowRect();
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
    if (scene == 3 && sceneFrame == 1) {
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
    if (next == 3 && game->scene != 3) {
      ResizeWindow(1024, 768);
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
      // The wide window would pass the edge: it ends 20 units before it.
      if (services.frames[3].w != 1024) return 98;
      if (gLastRect.x + gLastRect.w != gLastScreenWidth - 20) return 99;
      return 0;
    });
  });
  std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
