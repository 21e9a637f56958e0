// The program with its real subsystems, driven by SDL events as a player's: "New game" opens the
// hangar with its pilot panel and squad customiser; the squad list gives the random squad, a
// squad whose two mechs carry the same passive (its repeat mark and "Repeat" tooltip) and the
// custom squad, whose builder takes three picks; a mech is renamed in place; then the same with
// the gamepad: the focus areas with their hint lines, a highlighted card, the builder and the
// rename keyboard. Every scene is saved beside the test program (hangar_panels_*.png) for a
// person to look at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/hangar.h"
#include "menus/main_menu.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "ui/mouse.h"
#include "units/pawn.h"

namespace {

constexpr int kGiveUpFrame = 6000;

struct Seen {
  std::vector<std::string> shots;
  int builderPicks = 0;
  int customMechs = 0;
  bool repeatTooltip = false;
  std::string renamed;
  int padItemOnCard = -1;
  bool padRenameOpen = false;
  bool padBuilderOpen = false;
  bool narrowBuilderOpen = false;
  int narrowParts = 0;
  int narrowFaults = 0;
  int actions = 0;
};
Seen gSeen;

void PadButton(int button, bool down) {
  SDL_Event press{};
  press.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  press.cbutton.button = static_cast<Uint8>(button);
  Push(press);
}

bool Inside(const Rect2D& inner, const Rect2D& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

void TypeText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
  Push(e);
}

struct PanelsGame : Game {
  // One action: called on every frame of its step with the frames into the step; true when done.
  using Action = std::function<bool(int)>;

  Hangar& H() { return GetMainMenu().GetHangar(); }
  void Shoot(const std::string& name) {
    shoot = name;
    gSeen.shots.push_back(name);
  }
  // A move, a press and a release; done once the window had a few frames.
  static bool ClickOn(Point at, int into) {
    if (into == 0) MoveTo(at);
    if (into == 1) Click(at, true);
    if (into == 2) Click(at, false);
    return into >= 8;
  }
  static bool Tap(int button, int into) {
    if (into == 0) PadButton(button, true);
    if (into == 1) PadButton(button, false);
    return into >= 6;
  }
  void Add(Action a) { actions.push_back(std::move(a)); }
  void AddClick(std::function<Point()> where) {
    Add([where](int into) { return ClickOn(where(), into); });
  }
  void AddShot(const std::string& name, int wait = 12) {
    Add([this, name, wait](int into) {
      if (into == wait) Shoot(name);
      return into > wait + 1;
    });
  }
  void AddTap(int button) {
    Add([button](int into) { return Tap(button, into); });
  }
  // The squad list's button of the squad, turning to its page first.
  void AddChooseSquad(int squad) {
    AddClick([this] { return CentreOf(H().GetSquadButton().GetRect()); });
    auto positionOf = [this](int wanted) {
      SquadList& list = H().GetSquadList();
      for (int p = 0; p < SquadList::kShownPositions; ++p)
        if (list.GetSquadAt(p) == wanted) return p;
      return -1;
    };
    Add([this, squad, positionOf](int into) {
      if (into == 0 && positionOf(squad) >= 0) return true;
      return ClickOn(CentreOf(H().GetSquadList().GetNextPageButton().GetRect()), into);
    });
    Add([this, squad, positionOf](int into) {
      const int position = positionOf(squad);
      return ClickOn(CentreOf(H().GetSquadList().GetSquadButton(position).GetRect()), into);
    });
  }

  void Script() {
    // The hangar as it opens: an ordinary squad.
    AddShot("hangar_panels_ordinary.png");
    Add([](int into) {
      if (into == 0) ResizeWindow(1920, 1080);
      return into > 20;
    });
    AddShot("hangar_panels_1920.png");
    Add([](int into) {
      if (into == 0) ResizeWindow(1280, 720);
      return into > 20;
    });
    // The random squad.
    AddChooseSquad(Hangar::kRandomSquad);
    AddShot("hangar_panels_random.png");
    // Two mechs with the same passive: the second one's box is a repeat, with its tooltip.
    AddChooseSquad(13);
    Add([this](int into) {
      // Moved again now and then: the display's own pointer may take it away.
      if (into % 8 == 0 && into < 24) MoveTo(CentreOf(H().GetWeaponButton(4).GetRect()));
      if (into == 40) {
        gSeen.repeatTooltip = H().GetRepeatTipRect().w > 0;
        Shoot("hangar_panels_repeat.png");
      }
      return into > 42;
    });
    // A mech renamed in place: typing, then a click elsewhere writes it.
    AddClick([this] { return CentreOf(H().GetMechNameButton(1).GetRect()); });
    Add([](int into) {
      if (into == 0) TypeText("-7");
      return into > 4;
    });
    AddShot("hangar_panels_rename.png");
    AddClick([] { return Point(20, 20); });
    Add([this](int) {
      gSeen.renamed = H().GetCurrentSquad().pawns[1]->GetMechName();
      return true;
    });
    // The custom squad, empty, then built in the builder.
    AddChooseSquad(Hangar::kCustomSquad);
    AddShot("hangar_panels_custom_empty.png");
    AddClick([this] { return CentreOf(H().GetRecustomButton().GetRect()); });
    for (int k : {0, 0, 1})
      AddClick([this, k] {
        return CentreOf(
            H().GetClassGroupsForInput()[0].buttons[static_cast<std::size_t>(k)].GetRect());
      });
    Add([this](int into) {
      if (into == 0) gSeen.builderPicks = static_cast<int>(H().GetCustomPicks().size());
      return into > 1;
    });
    AddShot("hangar_panels_builder.png");
    AddClick([this] { return CentreOf(H().GetBuilderDoneButton().GetRect()); });
    Add([this](int) {
      gSeen.customMechs = static_cast<int>(H().GetCurrentSquad().pawns.size());
      return true;
    });
    AddShot("hangar_panels_custom.png");
    // The builder on the narrow screen: every mech button of the tab, the class tabs, the picks
    // panel and the done control inside the window; the grid's rows clear of the class tabs.
    Add([](int into) {
      if (into == 0) ResizeWindow(1024, 768);
      return into > 20;
    });
    AddClick([this] { return CentreOf(H().GetRecustomButton().GetRect()); });
    Add([this](int into) {
      if (into < 4) return false;
      const Rect2D window(0, 0, ScreenSizeX(), ScreenSizeY());
      gSeen.narrowBuilderOpen = H().IsBuilderOpen();
      std::vector<Rect2D> parts = {H().GetBuilderPanelRect(), H().GetBuilderDoneButton().GetRect()};
      int tabsTop = window.h;
      for (KaijuButton& tab : H().GetClassTabButtons()) {
        parts.push_back(tab.GetRect());
        tabsTop = std::min(tabsTop, tab.GetRect().y);
      }
      for (MechClassGroup& group : H().GetClassGroupsForInput())
        for (KaijuButton& button : group.buttons) {
          if (&group != &H().GetClassGroupsForInput()[0]) break;
          parts.push_back(button.GetRect());
          if (button.GetRect().y + button.GetRect().h > tabsTop) ++gSeen.narrowFaults;
        }
      for (const Rect2D& r : parts)
        if (!Inside(r, window)) ++gSeen.narrowFaults;
      gSeen.narrowParts = static_cast<int>(parts.size());
      return true;
    });
    AddShot("hangar_panels_builder_1024.png");
    AddClick([this] { return CentreOf(H().GetBuilderDoneButton().GetRect()); });
    Add([](int into) {
      if (into == 0) ResizeWindow(1280, 720);
      return into > 20;
    });

    // The gamepad: no focus, the squad panel, a highlighted card, the pilot panel.
    Add([](int into) {
      if (into == 0) SetGamepadMode();
      return into > 4;
    });
    AddShot("hangar_panels_gamepad.png");
    AddTap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    AddShot("hangar_panels_gamepad_squad.png");
    AddTap(SDL_CONTROLLER_BUTTON_Y);
    Add([this](int into) {
      if (into == 0) gSeen.padBuilderOpen = H().IsBuilderOpen();
      return true;
    });
    AddTap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    AddTap(SDL_CONTROLLER_BUTTON_A);
    AddShot("hangar_panels_gamepad_builder.png");
    AddTap(SDL_CONTROLLER_BUTTON_B);
    AddTap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    AddTap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Add([this](int) {
      gSeen.padItemOnCard = H().GetPadItem();
      return true;
    });
    AddShot("hangar_panels_gamepad_card.png");
    AddTap(SDL_CONTROLLER_BUTTON_BACK);
    Add([this](int into) {
      if (into == 0) gSeen.padRenameOpen = H().GetPadRename().IsOpen();
      return true;
    });
    AddShot("hangar_panels_gamepad_rename.png");
    AddTap(SDL_CONTROLLER_BUTTON_B);
    AddTap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    AddShot("hangar_panels_gamepad_pilot.png");
    Add([](int into) {
      if (into == 0) SetMouseMode();
      if (into == 3) PushQuit();
      return false;
    });
  }

  void Update() override {
    Game::Update();
    ++frame;
    if (frame >= kGiveUpFrame) return PushQuit();
    if (GetMode() != GameMode::kMainMenu) return;
    MainMenu& menu = GetMainMenu();
    Hangar& hangar = menu.GetHangar();
    if (frame == 2) {
      // A player who has earned every squad and pilot.
      Profile& profile = GetProfile("");
      for (int i = 0; i < 16; ++i) profile.UnlockSquad(i);
      profile.UnlockAllPilots();
    }
    if (!started) {
      Point target;
      if (!hangar.IsOpen()) {
        if (frame > 5 && NextNewRunClick(menu, target) && frame % 6 == 0) {
          MoveTo(target);
        } else if (frame > 5 && NextNewRunClick(menu, target) && frame % 6 == 1) {
          Click(target, true);
        } else if (frame > 5 && NextNewRunClick(menu, target) && frame % 6 == 2) {
          Click(target, false);
        }
      } else if (hangar.GetFadeProgress() >= 1.0f) {
        started = true;
        Script();
        stepFrame = frame;
      }
      return;
    }
    if (current >= actions.size()) return;
    if (actions[current](frame - stepFrame)) {
      ++current;
      gSeen.actions = static_cast<int>(current);
      stepFrame = frame + 1;
    }
  }

  std::string shoot;
  std::vector<Action> actions;
  std::size_t current = 0;
  bool started = false;
  int frame = 0;
  int stepFrame = 0;
};

TEST(HangarPanelsScreens, NewGameThePanelsTheBuilderARenameAndTheGamepad) {
  const std::string dir = MakeTempDir("hangar_panels_screens");
  const int status = RunInChild([&] {
    return RunProgramIn<ShootingServices<PanelsGame>>(dir, [](ShootingServices<PanelsGame>&) {
      std::fprintf(stderr,
                   "actions %d shots %zu picks %d custom %d repeat %d renamed '%s' "
                   "card %d padRename %d padBuilder %d\n",
                   gSeen.actions, gSeen.shots.size(), gSeen.builderPicks, gSeen.customMechs,
                   gSeen.repeatTooltip, gSeen.renamed.c_str(), gSeen.padItemOnCard,
                   gSeen.padRenameOpen, gSeen.padBuilderOpen);
      std::fprintf(stderr, "narrow builder open %d parts %d faults %d\n", gSeen.narrowBuilderOpen,
                   gSeen.narrowParts, gSeen.narrowFaults);
      if (gSeen.shots.size() != 15) return 80;
      if (!gSeen.narrowBuilderOpen || gSeen.narrowParts < 8 || gSeen.narrowFaults != 0) return 85;
      if (gSeen.builderPicks != 3 || gSeen.customMechs != 3) return 81;
      if (!gSeen.repeatTooltip) return 82;
      if (gSeen.renamed.find("-7") == std::string::npos) return 83;
      if (gSeen.padItemOnCard != 4 || !gSeen.padRenameOpen || !gSeen.padBuilderOpen) return 84;
      return 0;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
  EXPECT_EQ(status, 0) << log;
}

}  // namespace
