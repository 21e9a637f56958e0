// The program with its real subsystems draws the options window: in mouse input with the
// pointer on a box and its tooltip, in gamepad input with the selection bar and the prompt
// lines, and with the sound muted and the pointer on the music slider ("AudioMuted"); then the
// window grows to 1920 x 1080 and the three are drawn again, the first of them once more in
// Arabic. Every scene is saved beside the test program (options_window_*.png) for a person to
// look at, and checked for a few colours and for the gap between the cursor line's d-pad icon
// and its text, the same in Arabic as in English.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "game/game.h"
#include "main/screen_capture.h"
#include "menus/options_menu.h"
#include "render/gl_primitives.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "ui/mouse.h"
#include "ui/ui_box.h"

namespace {

const char* const kFiles[] = {"options_window_mouse.png",        "options_window_gamepad.png",
                              "options_window_muted.png",        "options_window_mouse_1080.png",
                              "options_window_gamepad_1080.png", "options_window_muted_1080.png",
                              "options_window_arabic_1080.png"};
constexpr int kScenes = 7;

// The cursor line's button as last drawn, in window pixels (the game is gone when the check runs).
Rect2D gModeButton;

// The empty columns between the end of the first picture (the d-pad icon) and the text, along
// the rows `y0`..`y1` from `x0` on: a column is empty while each of its pixels is within 12 of
// the first column's colours. -1 when no second run follows.
int GapAfterIcon(const CapturedFrame& f, int x0, int y0, int y1, int x1) {
  const auto empty = [&](int x) {
    for (int y = y0; y < y1; ++y) {
      const unsigned char* p = &f.rgb[(static_cast<size_t>(y) * f.w + x) * 3];
      const unsigned char* q = &f.rgb[(static_cast<size_t>(y) * f.w + x0) * 3];
      if (std::abs(p[0] - q[0]) > 12 || std::abs(p[1] - q[1]) > 12 || std::abs(p[2] - q[2]) > 12)
        return false;
    }
    return true;
  };
  int x = x0;
  while (x < x1 && empty(x)) ++x;   // up to the icon
  while (x < x1 && !empty(x)) ++x;  // across it
  const int gap = x;
  while (x < x1 && empty(x)) ++x;  // up to the text
  return x < x1 ? x - gap : -1;
}

struct OptionsScreenGame : Game {
  int scene = 0;
  int shown = -1;
  std::unique_ptr<OptionsMenu> menu;

  void Draw() override {
    if (!menu) menu = std::make_unique<OptionsMenu>();
    const int kind = scene % 3;
    if (scene != shown) {
      shown = scene;
      SetSetting("mute", kind == 2 ? 1 : 0);
      if (scene == 6) SetLanguage(GetLanguageIndex("arabic"));
      if (!menu->IsOpen()) menu->Open();
    }
    DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
             GL_Color(20, 24, 33, 1));
    for (int i = 0; i < 4; ++i) DrawUiBox(40 + i * 310, 60, 280, ScreenSizeY() - 120);
    if (kind == 1) {
      SetGamepadMode();
      // Down three times from the top: the coordinates box.
      if (menu->GetSelected() <= 0)
        for (int i = 0; i < 3; ++i) menu->OnGamepadButton(1, 26);
    }
    if (kind != 1) {
      // The pointer on the coordinates box, or on the music slider.
      const Rect2D r = kind == 0 ? static_cast<ToggleBox&>(menu->GetItem(3)).GetBoxRect()
                                 : menu->GetMusicSlider().GetRect();
      const Point at(r.x + r.w / 2, r.y + r.h / 2);
      gMouse.SetPosition(at.x, at.y);
      menu->OnMouseMove(at.x, at.y);
    }
    menu->Draw();
    const Rect2D b = menu->GetGamepadModeButton().GetRect();
    const float scale = static_cast<float>(GetRenderWidth()) / static_cast<float>(ScreenSizeX());
    gModeButton = Rect2D(static_cast<int>(b.x * scale), static_cast<int>(b.y * scale),
                         static_cast<int>(b.w * scale), static_cast<int>(b.h * scale));
    if (kind == 1) SetMouseMode();
  }
};

struct ScreenshotServices : SceneShotServices<OptionsScreenGame> {
  ScreenshotServices() : SceneShotServices({std::begin(kFiles), std::end(kFiles)}, -1) {}
  void ShowScene(int next) override {
    if (next == 3 && game->scene != 3) ResizeWindow(1920, 1080);
    SceneShotServices::ShowScene(next);
  }
};

TEST(OptionsScreens, MouseGamepadAndMutedAtTwoSizes) {
  std::string dir = MakeTempDir("options_screens");
  int status = RunInChild([&] {
    return RunProgramIn<ScreenshotServices>(dir, [](ScreenshotServices& services) {
      if (services.frames.size() != static_cast<size_t>(kScenes)) return 93;
      for (int size = 0; size < 2; ++size) {
        const CapturedFrame& mouse = services.frames[static_cast<size_t>(size * 3)];
        const int sw = size == 0 ? 1280 : 1920, sh = size == 0 ? 720 : 1080;
        if (mouse.w != sw || mouse.h != sh) return 94;
        // The window: 900 wide, centred, its frame in the theme's blue.
        const int x = sw / 2 - 450, y = (sh - 520) / 2;
        if (Count(mouse, x, y + 200, x + 2, y + 300, 73, 92, 121, 4) < 50) return 95;
        // The gamepad's sand bar across the first column.
        const CapturedFrame& pad = services.frames[static_cast<size_t>(size * 3 + 1)];
        if (Count(pad, x + 2, y + 60, x + 298, y + 320, 108, 99, 68, 3) < 500) return 96;
      }
      // The cursor line at 1920 x 1080, in English and in Arabic: its text keeps clear of the
      // d-pad icon by the same few pixels.
      const Rect2D& b = gModeButton;
      const int x0 = b.x - 6, x1 = b.x + 135, y0 = b.y, y1 = b.y + 39;
      const int english = GapAfterIcon(services.frames[3], x0, y0, y1, x1);
      const int arabic = GapAfterIcon(services.frames[6], x0, y0, y1, x1);
      if (english < 3) return 97;
      if (std::abs(arabic - english) > 2) return 100 + arabic;
      return 0;
    });
  });
  std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
