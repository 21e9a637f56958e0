// The program with its real subsystems draws the root object's choice dialog over the main
// menu: a heading, a text, a summary and four answers (the first with a detail line, the second
// hovered, the third marked, the fourth disabled), with the mouse and with the gamepad's glyphs.
// Both frames are saved beside the test program (choice_mouse.png, choice_gamepad.png) for a
// person to look at, and checked for the hovered answer's lilac and the marked one's blue.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "game/game.h"
#include "main/screen_capture.h"
#include "menus/game_menu.h"
#include "menus/main_menu.h"
#include "menus/options_menu.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "ui/choice_box.h"
#include "ui/confirm_box.h"
#include "ui/mouse.h"

namespace {

const char* const kFiles[] = {"choice_mouse.png", "choice_gamepad.png"};

ChoiceBox* gChoice = nullptr;

Game::Screens ScreensWithChoice() {
  Game::Screens s;
  s.mainMenu = std::make_unique<MainMenu>();
  s.choice = std::make_unique<ChoiceBox>();
  gChoice = s.choice.get();
  s.confirm = std::make_unique<ConfirmBox>();
  s.gameMenu = std::make_unique<GameMenu>();
  s.optionsMenu = std::make_unique<OptionsMenu>();
  return s;
}

struct ChoiceScreenGame : Game {
  ChoiceScreenGame() : Game(ScreensWithChoice()) {}
  void Draw() override {
    if (scene >= 0 && scene != shown) {
      shown = scene;
      if (scene == 1)
        SetGamepadMode();
      else
        SetMouseMode();
      gChoice->SetChoices("Tutorial_Combat_Text",
                          {{ChoiceBox::kNormal, "Tutorial_StartCombat", "Two turns, three mechs"},
                           {ChoiceBox::kNormal, "Tutorial_DeclineCombat", ""},
                           {ChoiceBox::kMarked, "Tutorial_DeclineAll", ""},
                           {ChoiceBox::kDisabled, "Choice_Contiune", "Not yet"}});
      gChoice->SetHeading("Tutorial_Combat_Title");
      gChoice->SetSummary("Victory_SimulationText");
      // Laid out once, then the pointer on the second answer (mouse mode only).
      Game::Draw();
      if (scene == 0) {
        // The pointer itself: the open dialog follows it on every frame.
        const Rect2D r = gChoice->GetChoiceRects().at(1);
        gMouse.SetPosition(r.x + 10, r.y + r.h / 2);
        gChoice->OnMouseMove(r.x + 10, r.y + r.h / 2);
      }
    }
    Game::Draw();
  }
  int scene = -1;
  int shown = -1;
};

struct ChoiceServices : SceneShotServices<ChoiceScreenGame> {
  ChoiceServices() : SceneShotServices({std::begin(kFiles), std::end(kFiles)}, -1) {}
};

TEST(ChoiceScreens, FourAnswersWithTheMouseAndWithTheGamepad) {
  const std::string dir = MakeTempDir("choice_screens");
  const int status = RunInChild([&] {
    return RunProgramIn<ChoiceServices>(dir, [](ChoiceServices& services) {
      if (services.frames.size() != 2) return 90;
      const CapturedFrame& mouse = services.frames[0];
      // The hovered answer in lilac, the marked one in light blue: their text's pixels.
      if (Count(mouse, 0, 0, mouse.w, mouse.h, 210, 183, 255, 20) < 30) return 91;
      if (Count(mouse, 0, 0, mouse.w, mouse.h, 0, 195, 255, 20) < 30) return 92;
      // The gamepad frame has no hovered answer.
      const CapturedFrame& pad = services.frames[1];
      if (Count(pad, 0, 0, pad.w, pad.h, 210, 183, 255, 20) > 5) return 93;
      return 0;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
