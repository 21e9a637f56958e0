#pragma once
// What the screenshot tests of the whole program share: reading back the frame just drawn (and
// saving it beside the test program for a person to look at), and a renderer that looks at
// every drawn frame before it is shown.

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/process.h"
#include "main/engine_links.h"
#include "main/game_services.h"
#include "profiles/profile_store.h"
#include "support/exe_dir.h"
#include "support/picture_file.h"
#include "text/print.h"

struct CapturedFrame {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;  // top row first
};

// The frame in the current window, saved as `file` beside the test program.
inline CapturedFrame CaptureFrame(const std::string& file) {
  CapturedFrame f;
  SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &f.w, &f.h);
  std::vector<unsigned char> rows(static_cast<size_t>(f.w) * f.h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, f.w, f.h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  f.rgb.resize(rows.size());
  const size_t stride = static_cast<size_t>(f.w) * 3;
  for (int y = 0; y < f.h; ++y)
    std::copy_n(&rows[static_cast<size_t>(f.h - 1 - y) * stride], stride, &f.rgb[y * stride]);
  WritePicture(ExecutableDir() + file, f.w, f.h, f.rgb.data());
  return f;
}

// Pixels within `tolerance` of the colour inside the rectangle.
inline int Count(const CapturedFrame& f, int x0, int y0, int x1, int y1, int r, int g, int b,
                 int tolerance) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(f.h, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(f.w, x1); ++x) {
      const unsigned char* p = &f.rgb[(static_cast<size_t>(y) * f.w + x) * 3];
      if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
          std::abs(p[2] - b) <= tolerance)
        ++n;
    }
  return n;
}
// The pixel is that colour, give or take 3.
inline bool Is(const CapturedFrame& f, int x, int y, int r, int g, int b) {
  return Count(f, x, y, x + 1, y + 1, r, g, b, 3) == 1;
}

// A caption over a scene, in the tests' grey.
inline void Caption(const std::string& text, int x, int y) {
  PrintString(12, text, x, y, GL_Color(180, 190, 205, 1));
}

// Asks the frame loop to end, as closing the window does.
inline void PushQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

// Makes the window that size, as a person dragging its edge would.
inline void ResizeWindow(int w, int h) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_SetWindowSize(window, w, h);
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_RESIZED;
  resized.window.windowID = SDL_GetWindowID(window);
  resized.window.data1 = w;
  resized.window.data2 = h;
  SDL_PushEvent(&resized);
}

// The real renderer, with a look at every drawn frame before it is shown. With `looked`, a
// frame for which it answers false is drawn without pixels: the screens run all of their drawing
// (which keeps some of their state, as the pointer's tooltips and a button's hover), the images
// they draw first are stored as ever, but the rasterizer drops every shape and clear, which is
// most of the time a software-rendered frame takes. `pixels` tells `drawn` which kind the frame
// was.
struct WatchedRenderer : FrameRenderer {
  WatchedRenderer(FrameRenderer& r, std::function<void()> f, std::function<bool()> looked = {})
      : real(r), drawn(std::move(f)), lookedAt(std::move(looked)) {}
  bool Start(unsigned target, float paperWhite, bool frameBuffers) override {
    return real.Start(target, paperWhite, frameBuffers);
  }
  void ResizeFrameBuffer(Point size) override { real.ResizeFrameBuffer(size); }
  void Render(const FrameView& view) override {
    pixels = !lookedAt || lookedAt();
    if (!pixels) glEnable(GL_RASTERIZER_DISCARD);
    real.Render(view);
    if (!pixels) glDisable(GL_RASTERIZER_DISCARD);
    drawn();
  }
  void Release() override { real.Release(); }
  FrameRenderer& real;
  std::function<void()> drawn;
  std::function<bool()> lookedAt;
  bool pixels = true;
};

// A screen game's scenes shown one after the other: two frames to settle, then each scene for
// two frames, the second kept as its picture (`files`, in order). After the scene
// `resizeAfter` (-1: never) the window shrinks to 1024 x 768, as a person would drag it; after
// the last scene the program ends. G draws the scene its member `scene` names.
template <class G>
struct SceneShotServices : KorvaneServices {
  SceneShotServices(std::vector<std::string> pictures, int shrinkAfter)
      : files(std::move(pictures)), resizeAfter(shrinkAfter) {}
  GameRoot* CreateGame() override { return game = new G(); }
  FrameRenderer& Renderer() override { return watched; }
  // Called when the last scene was kept, before the program is asked to end.
  virtual void LastSceneKept() {}
  // The scene the next frame draws.
  virtual void ShowScene(int next) { game->scene = next; }
  void FrameDrawn() {
    ++frame;
    if (!game) return;
    if (frame >= 3 && (frame - 3) % 2 == 1) {
      const int index = (frame - 3) / 2;
      frames.push_back(CaptureFrame(files[index]));
      if (index == static_cast<int>(files.size()) - 1) {
        LastSceneKept();
        PushQuit();
        return;
      }
      if (index == resizeAfter) ResizeWindow(1024, 768);
    }
    if (frame + 1 >= 3) ShowScene((frame + 1 - 3) / 2);
  }

  std::vector<std::string> files;
  int resizeAfter;
  WatchedRenderer watched{KorvaneServices::Renderer(), [this] { FrameDrawn(); }};
  G* game = nullptr;
  int frame = 0;
  std::vector<CapturedFrame> frames;
};

// The services of a test run, stopped as soon as a script error is set: the error screen
// stops the updates, so a test waiting for a screen that never comes would wait for ever. The
// frame asks for the error every frame; the first one is kept for the test to report.
template <class Services>
struct StopOnScriptError : Services {
  using Services::Services;
  std::string ScriptError() override {
    std::string error = Services::ScriptError();
    if (stops && !error.empty() && firstError.empty()) {
      firstError = error;
      PushQuit();
    }
    return error;
  }
  // A player who has made a profile already: when the start-up found no current profile, the
  // profile "Alpha" (tips on) is made before the game, so the profile selector does not open
  // over the screens a test is after. A test of the first start clears `makesProfile`.
  GameRoot* CreateGame() override {
    if (makesProfile && !HasCurrentProfile()) CreateProfile("Alpha", true);
    return Services::CreateGame();
  }
  bool stops = true;
  bool makesProfile = true;
  std::string firstError;
};

// Runs the whole program with a Services object (made after the links are installed) in `dir`,
// its user folder and working folder; then `check` (services) -> the result. Meant for a child
// process: 92 when the folder cannot be entered, 91 when a script error was set (the program
// ends at once then; the error goes to the standard error), else the program's failure or the
// check's. A test that shows the script-error screen on purpose passes `stopOnScriptError`
// false; one that starts as a first start, without a profile, passes `makeProfile` false.
template <class Services, class Check>
int RunProgramIn(const std::string& dir, Check check, bool stopOnScriptError = true,
                 bool makeProfile = true) {
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  if (chdir(dir.c_str()) != 0) return 92;
  InstallEngineLinks();
  StopOnScriptError<Services> services;
  services.stops = stopOnScriptError;
  services.makesProfile = makeProfile;
  const char* args[] = {"korvane"};
  const int result = AppMain(1, const_cast<char**>(args), services);
  if (!services.firstError.empty()) {
    fprintf(stderr, "Script error: %s\n", services.firstError.c_str());
    return 91;
  }
  if (result != 0) return result;
  return check(services);
}
