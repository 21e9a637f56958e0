// The program with its real subsystems draws the language window (English and the six languages
// whose texts the game has) in English, mirrored in Arabic and
// in gamepad input, the loading notice of a pick of Japanese, and the brightness
// window forced open (this machine has no extended display); then the window shrinks to
// 1024 x 768 and the five are drawn again. Every scene is saved beside the test program
// (language_*.png, brightness*.png) for a person to look at, and checked for a few colours.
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
#include "main/screen_capture.h"
#include "menus/hdr_settings.h"
#include "menus/language_menu.h"
#include "render/gl_primitives.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "ui/ui_box.h"

namespace {

const char* const kFiles[] = {"language_english.png",
                              "language_arabic.png",
                              "language_gamepad.png",
                              "language_loading_jp.png",
                              "brightness.png",
                              "language_english_1024.png",
                              "language_arabic_1024.png",
                              "language_gamepad_1024.png",
                              "language_loading_jp_1024.png",
                              "brightness_1024.png"};
constexpr int kScenes = 10;
constexpr int kResizeAfter = 4;  // scenes drawn at 1280 x 720

// The display of a machine whose extended output is on.
struct ForcedHDRSettings : HDRSettings {
  bool HasExtendedDisplay() override { return true; }
  bool IsExtendedOutputOn() override { return true; }
};

struct LanguageScreenGame : Game {
  int scene = 0;
  int shown = -1;
  std::unique_ptr<LanguageMenu> menu;
  std::unique_ptr<ForcedHDRSettings> brightness;

  void Draw() override {
    if (!menu) {
      menu = std::make_unique<LanguageMenu>(true);
      brightness = std::make_unique<ForcedHDRSettings>();
    }
    const int kind = scene % 5;
    if (scene != shown) {
      // A new scene: the last one's window closes (a pending pick is dropped).
      shown = scene;
      menu->Close();
      brightness->Close();
      const int language = kind == 1 ? 17 : 1;
      if (GetLanguage() != language) SetLanguage(language);
    }
    // Something behind the dark cover.
    DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
             GL_Color(20, 24, 33, 1));
    for (int i = 0; i < 4; ++i) DrawUiBox(40 + i * 310, 60, 280, ScreenSizeY() - 120);

    if (kind == 4) {
      if (!brightness->IsOpen()) brightness->Open();
      brightness->GetSlider().SetFraction(0.625f);
      brightness->Draw();
      return;
    }
    if (!menu->IsOpen()) menu->Open();
    if (kind == 2) SetGamepadMode();
    if (kind == 0 || kind == 1) {
      // The pointer over Chinese (simplified).
      const Rect2D r = menu->GetLanguageButton(1).GetRect();
      menu->OnMouseMove(r.x + r.w / 2, r.y + r.h / 2);
    }
    if (kind == 3) {
      // Japanese picked this frame: the notice shows instead of the language being applied.
      const Rect2D r = menu->GetLanguageButton(11).GetRect();
      menu->OnMouseMove(r.x + r.w / 2, r.y + r.h / 2);
      menu->PickHighlighted();
    }
    menu->Draw();
    if (kind == 2) {
      // Down twice and right once from English: Arabic, alone in the second column.
      if (menu->GetSelected() == 0) {
        menu->OnGamepadButton(1, 26);
        menu->OnGamepadButton(1, 26);
        menu->OnGamepadButton(1, 28);
      }
      SetMouseMode();
    }
  }
};

struct ScreenshotServices : SceneShotServices<LanguageScreenGame> {
  ScreenshotServices() : SceneShotServices({std::begin(kFiles), std::end(kFiles)}, kResizeAfter) {}
};

// Frame pixels of the theme's blue in the column from x to x + 3 around row y.
int FrameBlue(const CapturedFrame& f, int x, int y) {
  return Count(f, x, y - 2, x + 3, y + 2, 73, 92, 121, 4);
}

TEST(LanguageScreens, TheLanguageWindowTheLoadingNoticeAndTheBrightnessWindow) {
  std::string dir = MakeTempDir("language_screens");
  int status = RunInChild([&] {
    return RunProgramIn<ScreenshotServices>(dir, [](ScreenshotServices& services) {
      if (services.frames.size() != static_cast<size_t>(kScenes)) return 93;
      for (int size = 0; size < 2; ++size) {
        const int sw = size == 0 ? 1280 : 1024, sh = size == 0 ? 720 : 768;
        const CapturedFrame& english = services.frames[static_cast<size_t>(size * 5)];
        const CapturedFrame& arabic = services.frames[static_cast<size_t>(size * 5 + 1)];
        if (english.w != sw || english.h != sh) return 94;
        // The window (500 x 390 above a Done button 50 high) and its buttons' two columns; the
        // last row of the second column is empty, and mirrored in Arabic it is the first.
        const int x = (sw - 500) / 2, y = (sh - 390 - 50 + 20) / 2 + 20;
        const int lastRow = y + 20 + 5 * 60 + 25;
        if (FrameBlue(english, x, y + 100) < 3) return 95;
        if (FrameBlue(english, x + 20, lastRow) < 3) return 96;
        if (FrameBlue(english, x + 20 + 240, lastRow) > 0) return 97;
        if (FrameBlue(arabic, x + 20 + 240, lastRow) < 3) return 98;
        if (FrameBlue(arabic, x + 20, lastRow) > 0) return 99;
        // English, the language in use, carries no green ring, nor does any other button.
        if (Count(english, x + 10, y + 10, x + 500, y + 80, 50, 255, 50, 10) > 0) return 104;
        if (Count(arabic, x + 10, y + 10, x + 500, y + 80, 50, 255, 50, 10) > 0) return 106;
        // The gamepad's selection is gold; no Done button below the window.
        const CapturedFrame& pad = services.frames[static_cast<size_t>(size * 5 + 2)];
        if (Count(pad, x, y, x + 500, y + 390, 217, 199, 136, 3) < 100) return 100;
        // The notice: white text on its dark box in the middle of the screen.
        const CapturedFrame& notice = services.frames[static_cast<size_t>(size * 5 + 3)];
        if (Count(notice, sw / 2 - 100, sh / 2 - 15, sw / 2 + 100, sh / 2 + 15, 255, 255, 255, 60) <
            20)
          return 101;
        // The brightness window's picture: its sun is white.
        const CapturedFrame& hdr = services.frames[static_cast<size_t>(size * 5 + 4)];
        const int hx = (sw - 760) / 2, hy = (sh - 520 - 50 + 20) / 2 + 20;
        if (!Is(hdr, hx + 21 + 520, hy + 21 + 160, 255, 255, 255)) return 102;
      }
      if (GetSetting("paper_white", -1) != 625) return 103;
      return 0;
    });
  });
  std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
