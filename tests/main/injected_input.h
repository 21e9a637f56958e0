#pragma once
// Input for the whole-program tests, pushed into SDL's queue as a person's would arrive: positions
// are given in UI units and turned into window pixels. And the services of a test game that asks
// for a picture of the frame it has just drawn.

#include <SDL2/SDL.h>

#include <string>

#include "app/screen_metrics.h"
#include "core/geometry.h"
#include "core/point.h"
#include "main/screen_capture.h"
#include "menus/main_menu.h"

inline void Push(SDL_Event event) { SDL_PushEvent(&event); }

// UI units to window pixels, the inverse of the frame's conversion.
inline Point ToWindow(Point ui) {
  return Point(ui.x * WindowSizeX() / ScreenSizeX(), ui.y * WindowSizeY() / ScreenSizeY());
}

inline void MoveTo(Point ui) {
  const Point at = ToWindow(ui);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = at.x;
  move.motion.y = at.y;
  Push(move);
}

inline void Click(Point ui, bool down) {
  const Point at = ToWindow(ui);
  SDL_Event click{};
  click.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = at.x;
  click.button.y = at.y;
  Push(click);
}

// A key pressed and released.
inline void TapKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  Push(e);
  e.type = SDL_KEYUP;
  Push(e);
}

inline Point CentreOf(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }

// A click that keeps trying until the step that waits for it is done: a move, a press and a
// release on the step's frames 0, 1 and 2 of every six, since other windows on the same virtual
// display may take the pointer away.
inline void RetryingClick(Point ui, int framesIntoStep) {
  const int phase = framesIntoStep % 6;
  if (phase == 0) MoveTo(ui);
  if (phase == 1 || phase == 2) Click(ui, phase == 1);
}

// Where a player clicks next on the way from the title to a new run, in UI units: "New game" on
// the title, then the hangar's start button, then the advanced options' Start. False while there
// is nothing to click: the entries sliding in or out, the opening scene, the hangar fading in or
// launching its mechs. Unless `mouseAlone`, Escape skips what is left of the title's leaving and
// the opening scene.
inline bool NextNewRunClick(MainMenu& menu, Point& at, bool mouseAlone = false) {
  Hangar& hangar = menu.GetHangar();
  if (hangar.GetAdvancedOptions().IsOpen()) {
    const Rect2D r = hangar.GetAdvancedOptions().GetStartButton().GetRect();
    if (r.w <= 0) return false;
    at = CentreOf(r);
    return true;
  }
  if (hangar.IsOpen()) {
    if (hangar.GetLaunchState() != Hangar::kLaunchIdle || hangar.GetFadeProgress() < 1.0f)
      return false;
    at = CentreOf(hangar.GetStartButton().GetRect());
    return true;
  }
  // One Escape for each leave: a later one would reach the hangar, where it means Back.
  static bool escapeSent = false;
  if (menu.IsLeavingForHangar()) {
    if (!mouseAlone && !escapeSent) TapKey(SDLK_ESCAPE);
    escapeSent = true;
    return false;
  }
  escapeSent = false;
  for (const MainMenu::EntryView& b : menu.Buttons()) {
    if (b.textKey != "Button_MainNew") continue;
    at = CentreOf(b.rect);
    return true;
  }
  return false;
}

// The services of a game G that names the picture it wants in its member `shoot`: the frame
// drawn next is saved under that name, then the name is cleared. The frames before are drawn
// without pixels: nobody looks at them.
template <class G>
struct ShootingServices : KorvaneServices {
  GameRoot* CreateGame() override { return game = new G(); }
  FrameRenderer& Renderer() override { return watched; }
  WatchedRenderer watched{KorvaneServices::Renderer(), [this] { FrameDrawn(); },
                          [this] { return game && !game->shoot.empty(); }};
  void FrameDrawn() {
    if (!game || game->shoot.empty()) return;
    CaptureFrame(game->shoot);
    game->shoot.clear();
  }
  G* game = nullptr;
};
