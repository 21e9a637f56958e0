// The program with its real subsystems draws the in-game menu and the options window's hotkey
// page: the hotkey page with a slot waiting for its key, the menu in mouse input with the pointer
// on the abandon entry and its tooltip, the menu in gamepad input with its prompt lines, the
// abandon question, and the map editor's variant; then the window grows to 1920 x 1080 and the
// five are drawn again; last the mouse scene in Japanese at 1024 x 768 and in Arabic at
// 1920 x 1080. Every scene is saved beside the test program (game_menu_*.png) for a person to
// look at, and checked for a few colours and for the island names' room in their box.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/game_menu.h"
#include "menus/options_menu.h"
#include "render/gl_primitives.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "ui/mouse.h"
#include "ui/ui_box.h"

namespace {

const char* const kFiles[] = {
    "game_menu_hotkeys.png",     "game_menu_mouse.png",         "game_menu_gamepad.png",
    "game_menu_abandon.png",     "game_menu_editor.png",        "game_menu_hotkeys_1080.png",
    "game_menu_mouse_1080.png",  "game_menu_gamepad_1080.png",  "game_menu_abandon_1080.png",
    "game_menu_editor_1080.png", "game_menu_mouse_jp_1024.png", "game_menu_mouse_ar_1080.png"};
constexpr int kScenes = 12;
enum Kind { kHotkeys, kMouse, kGamepad, kAbandon, kEditor };
// The mouse scenes: English at 1280 and 1920, Japanese at 1024, Arabic at 1920.
constexpr int kMouseScenes = 4;
const int kMouseScene[kMouseScenes] = {kMouse, 5 + kMouse, 10, 11};
const int kMouseSize[kMouseScenes][2] = {{1280, 720}, {1920, 1080}, {1024, 768}, {1920, 1080}};

int KindOf(int scene) { return scene < 10 ? scene % 5 : kMouse; }
// Which of the mouse scenes a scene is, or -1.
int MouseIndex(int scene) {
  for (int i = 0; i < kMouseScenes; ++i)
    if (kMouseScene[i] == scene) return i;
  return -1;
}

// The islands' box of each mouse scene, and the screen's width in interface units.
Rect2D gIslandBox[kMouseScenes];
int gInterfaceWidth[kMouseScenes] = {0, 0, 0, 0};

// Pixels of the island names (green when secured, grey when not) in the band of the box from
// its frame's inner edge to `room` further in, on every side.
int NamePixelsNearTheFrame(const CapturedFrame& f, const Rect2D& box, float scale, int room) {
  const int x0 = static_cast<int>(box.x * scale), x1 = static_cast<int>((box.x + box.w) * scale);
  const int y0 = static_cast<int>(box.y * scale), y1 = static_cast<int>((box.y + box.h) * scale);
  const int edge = static_cast<int>(2 * scale), band = static_cast<int>((2 + room) * scale);
  int n = 0;
  for (int y = y0 + edge; y < y1 - edge; ++y)
    for (int x = x0 + edge; x < x1 - edge; ++x) {
      if (y >= y0 + band && y < y1 - band && x >= x0 + band && x < x1 - band) continue;
      const unsigned char* p = &f.rgb[(static_cast<size_t>(y) * f.w + x) * 3];
      const bool green = p[1] > 150 && p[0] < 120 && p[2] < 120;
      const bool grey = p[0] > 90 && std::abs(p[0] - p[1]) <= 12 && std::abs(p[1] - p[2]) <= 12;
      if (green || grey) ++n;
    }
  return n;
}

struct MenuScreenGame : Game {
  int scene = 0;
  int shown = -1;
  std::unique_ptr<OptionsMenu> options;
  std::unique_ptr<GameMenu> menu;

  void MoveTo(int x, int y) {
    gMouse.SetPosition(x, y);
    if (options->IsOpen()) options->OnMouseMove(x, y);
    if (menu->IsOpen()) menu->OnMouseMove(x, y);
  }

  void Draw() override {
    if (!menu) {
      options = std::make_unique<OptionsMenu>();
      menu = std::make_unique<GameMenu>();
    }
    const int kind = KindOf(scene);
    // A stand-in for the screen under the menu: the battle's dark sea with panels.
    DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
             GL_Color(20, 24, 33, 1));
    for (int i = 0; i < 4; ++i) DrawUiBox(40 + i * 310, 60, 280, ScreenSizeY() - 120);
    if (scene != shown) {
      shown = scene;
      SetMouseMode();
      options->Close();
      options->Close();
      menu->GetAbandonConfirm().Close();
      menu->Close();
      if (kind == kHotkeys) {
        options->Open();
        options->Draw();
        const Point at = CentreOf(options->GetHotkeysButton().GetRect());
        MoveTo(at.x, at.y);
        options->OnMouseButton(1, 1);
        options->OnMouseButton(2, 1);
        options->Draw();
        // The "EndTurn" row, in the second column: its primary slot waits for a key.
        // A slot left waiting stays waiting when the page opens again (a click would cancel it).
        const Point slot = CentreOf(options->GetHotkeyButton(21).GetRect());
        MoveTo(slot.x, slot.y);
        if (options->GetPendingHotkey() != 21) {
          options->OnMouseButton(1, 1);
          options->OnMouseButton(2, 1);
        }
        MoveTo(slot.x + 160, slot.y);
      } else {
        if (kind == kGamepad) SetGamepadMode();
        menu->Show(kind == kEditor, {true, true, false, false});
        menu->Draw();
        if (kind == kMouse || kind == kAbandon) {
          const Point at = CentreOf(menu->GetShownButtons().back()->GetRect());
          MoveTo(at.x, at.y);
        }
        if (kind == kAbandon) {
          menu->OnMouseButton(1, 1);
          menu->OnMouseButton(2, 1);
        }
      }
    }
    if (kind == kHotkeys)
      options->Draw();
    else
      menu->Draw();
    if (const int i = MouseIndex(scene); i >= 0) {
      gIslandBox[i] = menu->GetIslandRect();
      gInterfaceWidth[i] = ScreenSizeX();
    }
  }
};

struct ScreenshotServices : SceneShotServices<MenuScreenGame> {
  ScreenshotServices() : SceneShotServices({std::begin(kFiles), std::end(kFiles)}, -1) {}
  void ShowScene(int next) override {
    if (next != game->scene) {
      if (next == 5) ResizeWindow(1920, 1080);
      if (next == 10) {
        ResizeWindow(1024, 768);
        SetLanguage(GetLanguageIndex("japanese"));
      }
      if (next == 11) {
        ResizeWindow(1920, 1080);
        SetLanguage(GetLanguageIndex("arabic"));
      }
    }
    SceneShotServices::ShowScene(next);
  }
};

TEST(GameMenuScreens, HotkeysMouseGamepadAbandonAndEditorAtTwoSizes) {
  std::string dir = MakeTempDir("game_menu_screens");
  int status = RunInChild([&] {
    SetSetting("new_missions", 1);
    return RunProgramIn<ScreenshotServices>(dir, [](ScreenshotServices& services) {
      if (services.frames.size() != static_cast<size_t>(kScenes)) return 93;
      for (int size = 0; size < kMouseScenes; ++size) {
        const CapturedFrame& mouse = services.frames[static_cast<size_t>(kMouseScene[size])];
        const int sw = kMouseSize[size][0], sh = kMouseSize[size][1];
        if (mouse.w != sw || mouse.h != sh) return 94 + size * 10;
        // The two panels' frames in the theme's blue, around the middle of the screen.
        if (Count(mouse, sw / 2 - 400, sh / 2 - 260, sw / 2 + 400, sh / 2 + 260, 73, 92, 121, 4) <
            400)
          return 95 + size * 10;
        // Two islands secured: green names in the timeline panel.
        if (Count(mouse, sw / 2, sh / 2 - 260, sw / 2 + 400, sh / 2 + 260, 50, 255, 50, 20) < 20)
          return 96 + size * 10;
        // The names keep 7 of room inside their box's frame, as the panel's other texts do.
        const float scale = static_cast<float>(sw) / static_cast<float>(gInterfaceWidth[size]);
        if (gIslandBox[size].w <= 0 ||
            NamePixelsNearTheFrame(mouse, gIslandBox[size], scale, 7) > 0)
          return 97 + size * 10;
      }
      return 0;
    });
  });
  std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
