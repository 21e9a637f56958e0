#pragma once
// What the whole-program flow tests share to drive the game as a player would: the record of
// what the child saw (kept outside the game, which the frame deletes before the check), the
// first failed check, a hand that sends one input event a frame, the game subclass that steps
// its frames and gives up after a number of them, the way from the title to the first island
// and to a saved run's Continue, and the child that runs one program in a user folder.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "battle_ui/tutorial_switches.h"
#include "board/board.h"
#include "campaign/game_map.h"
#include "campaign/island_map.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/main_menu.h"
#include "mission/board_player.h"
#include "support/child.h"
#include "support/map_clicks.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "text/text_label.h"
#include "ui/button.h"

// What every program's child records; a test's own record derives from it and adds its
// findings.
struct DriveSeen {
  int step = 0;
  int frame = 0;
  std::string failure;  // the first check that did not hold
};

// The record of the program running now (set by PlayProgram, or by a test's own child).
inline DriveSeen*& CurrentSeen() {
  static DriveSeen* seen = nullptr;
  return seen;
}

// A check of the flow: the first that fails is kept and the program ends.
inline bool Expect(bool holds, const std::string& what) {
  DriveSeen& seen = *CurrentSeen();
  if (!holds && seen.failure.empty()) {
    seen.failure = what;
    printf("check failed at step %d, frame %d: %s\n", seen.step, seen.frame, what.c_str());
    PushQuit();
  }
  return holds;
}

// A mouse button pressed or released at the point (UI units), the pointer put there first.
inline void MouseButton(Point ui, bool down, Uint8 button = SDL_BUTTON_LEFT) {
  MoveTo(ui);
  const Point at = ToWindow(ui);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = at.x;
  e.button.y = at.y;
  Push(e);
}

// A key pressed or released, with its scan code as the platform sends it.
inline void PushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  Push(e);
}

inline void Tap(SDL_Keycode key) {
  PushKey(key, true);
  PushKey(key, false);
}

// A typed line as the platform sends it (text events of at most 31 bytes), then Return.
inline void TypeLine(const std::string& text) {
  for (size_t at = 0; at < text.size(); at += 31) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    const std::string part = text.substr(at, 31);
    std::memcpy(e.text.text, part.c_str(), part.size() + 1);
    Push(e);
  }
  Tap(SDLK_RETURN);
}

// What the hand does next, one event a frame.
struct Hand {
  std::deque<std::function<void()>> frames;
  bool Busy() const { return !frames.empty(); }
  void Frame() {
    if (frames.empty()) return;
    const std::function<void()> next = frames.front();
    frames.pop_front();
    next();
  }
  void Then(std::function<void()> f) { frames.push_back(std::move(f)); }
  void Wait(int n) {
    for (int i = 0; i < n; ++i) Then([] {});
  }
  // The pointer there, the press, the release, each with the pointer put there again (other
  // windows on the same virtual display may take it away), then three still frames.
  void Click(Point p, Uint8 button = SDL_BUTTON_LEFT) {
    Then([p] { MoveTo(p); });
    Then([p, button] { MouseButton(p, true, button); });
    Then([p, button] { MouseButton(p, false, button); });
    Wait(3);
  }
  void Hover(Point p) {
    Then([p] { MoveTo(p); });
    Then([p] { MoveTo(p + Point(1, 0)); });
  }
  // A press on `from`, the pointer carried to `to` in eight steps, `midway` called with the
  // pointer held over `to`, the release there.
  void Drag(Point from, Point to, std::function<void()> midway) {
    Then([from] { MoveTo(from); });
    Then([from] { MouseButton(from, true); });
    for (int i = 1; i <= 8; ++i) {
      const Point at(from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8);
      Then([at] { MoveTo(at); });
    }
    Then([to] { MoveTo(to); });
    Then(std::move(midway));
    Then([to] { MouseButton(to, false); });
    Wait(3);
  }
  void Key(SDL_Keycode key) {
    Then([key] { Tap(key); });
    Wait(2);
  }
};

// The middle of a layout's button or of a text label, in UI units.
inline Point ButtonCentre(const std::string& name) { return CentreOf(Button(name).GetRect()); }
inline Point LabelCentre(const std::string& name) {
  const TextLabel label(name);
  const Point size = label.GetSize(label.GetText());
  const Point at = label.GetPos();
  return Point(at.x + size.x / 2, at.y + size.y / 2);
}

// The pointer over the tile's middle, in UI units.
inline Point TileCentre(Board& board, Point tile) {
  return board.TileToScreen(tile) + Point(0, 21);
}

// The frame loop's game: a program's steps, one frame at a time, with a hand that sends their
// input; the steps wait while the hand is busy. The program gives up at `giveUpFrame`.
struct DriveGame : Game {
  explicit DriveGame(int giveUp = 4000) : giveUpFrame(giveUp) {}

  int frame = 0;
  int stepFrame = 0;
  std::string shoot;  // the picture the next drawn frame is saved as
  Hand hand;
  // The map's tips stay away unless a test wants them.
  bool quiet = true;
  const int giveUpFrame;

  DriveSeen& Record() { return *CurrentSeen(); }
  // Frames since the step began.
  int Into() const { return frame - stepFrame; }
  void Next() {
    ++Record().step;
    stepFrame = frame + 1;
  }
  GameMap* Map() { return GetGameMap(); }
  BoardPlayer* Mission() { return Map() ? Map()->GetMission() : nullptr; }

  // True once `shown`; until then false, and a failed check once `limit` frames of the step
  // have passed without it.
  bool WaitFor(bool shown, int limit, const std::string& what) {
    if (shown) return true;
    Expect(Into() < limit, what);
    return false;
  }

  // From the title to the island: New game, the hangar's Start, the advanced options' Start;
  // on the map the first island and the greeting's Continue. True once the map waits on the
  // island with no window open.
  bool ReachIsland() {
    if (hand.Busy()) return false;
    if (GetMode() == GameMode::kMainMenu) {
      Point at;
      if (frame > 5 && frame % 6 == 0 && NextNewRunClick(GetMainMenu(), at)) hand.Click(at);
      return false;
    }
    GameMap* map = Map();
    if (map == nullptr || frame % 6 != 0) return false;
    if (map->GetIntroTransition().active || map->islandMap.IsZooming() ||
        map->islandMap.IsAnimating())
      return false;
    CorpWindow& greeting = map->squad.GetCorpWindow();
    if (greeting.IsOpen()) {
      if (greeting.IsContinueShown()) hand.Click(CentreOf(greeting.GetContinueButton().GetRect()));
      return false;
    }
    if (map->IsSquadWindowOpen()) return false;
    if (map->islandMap.IsWorldView()) {
      if (const std::optional<Point> at = NextMapClick(*map)) hand.Click(*at);
      return false;
    }
    return true;
  }

  // The title's Continue, once its entries are in.
  void ClickContinue() {
    if (hand.Busy() || frame <= 5 || frame % 10 != 0) return;
    for (const MainMenu::EntryView& b : GetMainMenu().Buttons())
      if (b.textKey == "Button_MainContinue") hand.Click(CentreOf(b.rect));
  }

  void Update() override {
    SetTutorialsSuppressed(quiet);
    Game::Update();
    Record().frame = ++frame;
    if (frame >= giveUpFrame) {
      Expect(false, "gave up");
      PushQuit();
      return;
    }
    hand.Frame();
    if (hand.Busy()) return;
    Steps();
  }
  virtual void Steps() = 0;
};

// A user folder for a test program, with the fastest game speed and no confirmations, plus
// `settings` (lines of the settings table).
inline std::string FastFolder(const std::string& tag, const std::string& settings = "") {
  const std::string dir = MakeTempDir(tag);
  std::filesystem::create_directories(dir + "/Korvane");
  std::ofstream(dir + "/Korvane/settings.lua")
      << "Settings = {\n  speed = 1000,\n  no_confirm = 1,\n"
      << settings << "}\n";
  return dir;
}

// Runs a program of game G (with the services that save the pictures it names, or `Services`)
// in the folder, its child's record `seen` reset first; the child's
// status is `check`'s (0: passed), printed with the step reached. The log and the script
// errors are checked after.
template <class G, class Services = ShootingServices<G>, class S, class Check>
void PlayProgram(const std::string& dir, S& seen, Check check) {
  const int status = RunInChild([&] {
    seen = S();
    CurrentSeen() = &seen;
    return RunProgramIn<Services>(dir, [&](Services& services) {
      printf("step %d at frame %d%s%s\n", seen.step, seen.frame, seen.failure.empty() ? "" : ": ",
             seen.failure.c_str());
      const int code = check(services);
      // The status keeps only the low byte: the code goes to the log in full.
      if (code != 0) printf("check code %d\n", code);
      return code;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log << ReadFile(dir + "/Korvane/error.txt");
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}
