// The running program with its developer tools, driven as a player drives them: the back-quote
// key opens the console, lines arrive as SDL text events and end with Return, Tab switches to
// the Lua prompt (with "debug" 1). Saved beside the test program for a person to look at:
// a typed line longer than the screen, its end in view (console_long_line.png);
// the console with its status line, music track, banner, a coloured log, a running "sanim"
// preview and the Lua prompt (console_open.png); the unit preview after "unitanim"
// (console_unitanim.png); and an ImGui window that the test adds during its update, drawn over
// the running game at 1280 x 720 and 1024 x 768, on the shader path and with "force_opengl_1"
// (imgui_shaders_*.png, imgui_fixed_*.png).
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "devtools/console.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

void PushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  Push(e);
}

void Tap(SDL_Keycode key) {
  PushKey(key, true);
  PushKey(key, false);
}

// Text as the platform sends it: events of at most 31 bytes.
void Type(const std::string& text) {
  for (size_t at = 0; at < text.size(); at += 31) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    const std::string part = text.substr(at, 31);
    std::memcpy(e.text.text, part.c_str(), part.size() + 1);
    Push(e);
  }
}

void Line(const std::string& text) {
  Type(text);
  Tap(SDLK_RETURN);
}

// What the child saw.
struct Seen {
  bool consoleOpened = false;
  size_t logLines = 0;
  bool previewMode = false;
  bool consoleClosed = false;
  int imguiWindows = 0;
};
Seen gSeen;
std::string gPrefix;  // "imgui_shaders_" or "imgui_fixed_"

constexpr int kOpen = 10, kLongLineShot = 15, kConsoleShot = 35, kUnitShot = 41, kImGuiFrom = 45,
              kFirstImGuiShot = 51, kSecondImGuiShot = 63;

struct ToolsGame : Game {
  int frame = 0;
  void Update() override {
    Game::Update();
    ++frame;
    if (frame >= kImGuiFrom) {
      // A window added during the update, as the map editor adds its windows.
      ImGui::SetNextWindowPos(ImVec2(100, 120), ImGuiCond_Always);
      ImGui::SetNextWindowSize(ImVec2(360, 180), ImGuiCond_Always);
      ImGui::Begin("Developer window");
      ImGui::Text("Added during the game's update");
      ImGui::Button("A button");
      static char text[64] = "typed text";
      ImGui::InputText("Field", text, sizeof(text));
      ImGui::End();
      ++gSeen.imguiWindows;
    }
    if (gPrefix != "imgui_shaders_") return;  // the fixed path only shows ImGui
    switch (frame) {
      case kOpen:
        Tap(SDLK_BACKQUOTE);
        break;
      case kOpen + 3:
        gSeen.consoleOpened = IsConsoleOpen();
        // A line longer than the screen is wide, not yet sent (console_long_line.png).
        for (int i = 0; i < 30; ++i) Type("abcdefghij ");
        break;
      case kLongLineShot + 1:
        Tap(SDLK_RETURN);
        break;
      case kLongLineShot + 3:
        Line("sanim MechBulwark");
        break;
      case kLongLineShot + 6:
        Line("no such command");
        break;
      case kLongLineShot + 9:
        Tap(SDLK_TAB);
        break;
      case kLongLineShot + 12:
        Line("ConsolePrint('Lua says hello')");
        break;
      case kLongLineShot + 15:
        Line("1 +");
        break;
      case kConsoleShot + 1:
        gSeen.logLines = GetConsoleLines().size();
        Tap(SDLK_TAB);
        Line("unitanim MechBulwark");
        break;
      case kUnitShot + 1:
        gSeen.previewMode = IsConsolePreviewMode();
        Tap(SDLK_x);
        Tap(SDLK_BACKQUOTE);
        break;
      case kImGuiFrom:
        gSeen.consoleClosed = !IsConsoleOpen();
        break;
      default:
        break;
    }
  }
};

struct ToolsServices : KorvaneServices {
  GameRoot* CreateGame() override { return game = new ToolsGame(); }
  FrameRenderer& Renderer() override { return watched; }
  void FrameDrawn() {
    if (!game) return;
    const int f = game->frame;
    if (f == kLongLineShot && gPrefix == "imgui_shaders_")
      longLine = CaptureFrame("console_long_line.png");
    if (f == kConsoleShot && gPrefix == "imgui_shaders_")
      console = CaptureFrame("console_open.png");
    if (f == kUnitShot && gPrefix == "imgui_shaders_") unit = CaptureFrame("console_unitanim.png");
    if (f == kFirstImGuiShot) {
      first = CaptureFrame(gPrefix + "1280.png");
      ResizeWindow(1024, 768);
    }
    if (f == kSecondImGuiShot) {
      second = CaptureFrame(gPrefix + "1024.png");
      PushQuit();
    }
  }
  WatchedRenderer watched{KorvaneServices::Renderer(), [this] { FrameDrawn(); }};
  ToolsGame* game = nullptr;
  CapturedFrame longLine, console, unit, first, second;
};

// The ImGui window's title bar (active or not) inside its place.
bool ShowsImGuiWindow(const CapturedFrame& f) {
  const int active = Count(f, 100, 120, 460, 138, 41, 74, 122, 12);
  const int inactive = Count(f, 100, 120, 460, 138, 10, 10, 10, 6);
  // The window's body, dark and nearly opaque.
  const int body = Count(f, 110, 200, 450, 290, 15, 15, 15, 12);
  return active + inactive > 300 && body > 3000;
}

int RunTools(const std::string& dir, const std::string& prefix, int forceOpenGl1) {
  std::filesystem::create_directories(dir + "/Korvane");
  std::ofstream(dir + "/Korvane/settings.lua")
      << "Settings = {\n  debug = 1,\n  force_opengl_1 = " << forceOpenGl1 << ",\n}\n";
  return RunInChild([&] {
    gPrefix = prefix;
    return RunProgramIn<ToolsServices>(dir, [&](ToolsServices& services) {
      if (services.second.w != 1024 || services.second.h != 768) return 93;
      if (!ShowsImGuiWindow(services.first)) return 94;
      if (!ShowsImGuiWindow(services.second)) return 95;
      if (gSeen.imguiWindows < kSecondImGuiShot - kImGuiFrom) return 96;
      if (prefix != "imgui_shaders_") return 0;
      if (!gSeen.consoleOpened) return 97;
      // The echoes, a yellow and a red answer, the script's green line, the Lua error.
      if (gSeen.logLines < 7) return 98;
      if (!gSeen.previewMode) return 99;
      if (!gSeen.consoleClosed) return 100;
      // The long line's end in view left of the screen's right edge, nothing of it at the edge.
      const CapturedFrame& l = services.longLine;
      if (Count(l, l.w - 6, 76, l.w, 104, 255, 255, 255, 60) != 0) return 106;
      if (Count(l, l.w - 160, 76, l.w - 6, 104, 255, 255, 255, 60) < 20) return 107;
      const CapturedFrame& c = services.console;
      // The status line in pure red, the banner in pure yellow, on the black overlay.
      if (Count(c, 5, 10, 400, 28, 255, 0, 0, 20) < 20) return 101;
      if (Count(c, 5, 50, 600, 68, 255, 255, 0, 20) < 40) return 102;
      // The echoed lines in white under the animation.
      if (Count(c, 5, 240, 400, 400, 255, 255, 255, 20) < 100) return 103;
      const CapturedFrame& u = services.unit;
      // The preview covers the screen in black, with white labels at the top.
      if (Count(u, 0, 300, 1280, 720, 0, 0, 0, 2) < 100000) return 104;
      if (Count(u, 60, 15, 1200, 40, 255, 255, 255, 30) < 30) return 105;
      return 0;
    });
  });
}

TEST(ConsoleScreens, ConsoleUnitPreviewAndImGuiOnTheShaderPath) {
  const std::string dir = MakeTempDir("console_screens");
  const int status = RunTools(dir, "imgui_shaders_", 0);
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

TEST(ConsoleScreens, ImGuiOnTheFixedFunctionPath) {
  const std::string dir = MakeTempDir("console_screens_fixed");
  const int status = RunTools(dir, "imgui_fixed_", 1);
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
