// The program with its real subsystems draws the widget toolkit: the themed boxes, frames,
// plates and headers; the picture button in its four states, the plain and themed buttons in
// every style and state, and the continue buttons, with the mouse and with the gamepad; the
// buttons the layout script places (in English, and the picture button again in Chinese); and
// the named boxes of the text layer. Then the window shrinks to 1024 x 768 and the boxes and
// the script's buttons are drawn again. Every frame is saved beside the test program
// (widgets_*.png) for a person to look at, and checked for the colours that belong there.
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
#include "render/gl_primitives.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "text/print.h"
#include "text/text_label.h"
#include "ui/button.h"
#include "ui/kaiju_button.h"
#include "ui/ui_box.h"
#include "ui/window_header.h"

namespace {

const char* const kFiles[] = {"widgets_boxes.png",           "widgets_buttons_mouse.png",
                              "widgets_buttons_gamepad.png", "widgets_layout.png",
                              "widgets_layout_chinese.png",  "widgets_named_boxes.png",
                              "widgets_boxes_1024.png",      "widgets_layout_1024.png"};
constexpr int kScenes = 8;
constexpr int kResizeAfter = 5;  // scenes drawn at 1280 x 720

const Rect2D kPlain(40, 250, 200, 40);
const Rect2D kLit(280, 250, 200, 40);
// The hovered style-0 button of the buttons scene.
const Rect2D kHoveredKaiju(320, 290, 220, 44);

struct WidgetScreenGame : Game {
  int scene = 0;
  bool built = false;
  std::vector<Button> pictures;     // normal, hovered, inactive, selected
  std::vector<Button> plates;       // plain, highlighted, inactive
  std::vector<KaijuButton> themed;  // styles 0, 1, 2 by rows; normal, hovered, inactive
  std::unique_ptr<KaijuButton> narrow;
  std::unique_ptr<KaijuContinue> large, glyph;
  std::vector<KaijuButton> scripted;
  std::unique_ptr<Button> reset;

  void Build() {
    built = true;
    const Button picture("undoTurn");
    for (int i = 0; i < 4; ++i) {
      pictures.push_back(picture);
      pictures.back().SetPosition(40 + i * 170, 80);
    }
    pictures[2].SetActive(false);
    pictures[3].SetActive(false);
    pictures[3].SetSelected(true);
    for (int i = 0; i < 3; ++i)
      plates.emplace_back("Button_Ok", Rect2D(760 + i * 160, 82, 140, 40));
    plates[2].SetActive(false);
    for (int style = 0; style < 3; ++style)
      for (int col = 0; col < 3; ++col) {
        themed.emplace_back("Button_Options", Rect2D(40 + col * 280, 290 + style * 70, 220, 44));
        themed.back().SetStyle(style);
        themed.back().SetFont(15);
        if (col == 2) themed.back().SetActive(false);
      }
    narrow = std::make_unique<KaijuButton>(Rect2D(850, 290, 24, 44));
    large = std::make_unique<KaijuContinue>("continue");
    large->SetLarge(true);
    large->SetPosition(960, 290);
    glyph = std::make_unique<KaijuContinue>("continue");
    glyph->SetText("Continue to the next island");
    glyph->SetFont(15);
    glyph->SetGamepadGlyph(true);
    glyph->SetPosition(930, 420);
    glyph->SetSize(Point(320, 60));  // the label nearly fills it
    for (const char* name :
         {"action_end", "undo", "options", "combat_order", "confirm_yes", "confirm_no", "continue"})
      scripted.emplace_back(name);
    reset = std::make_unique<Button>("undoTurn");
  }

  void Draw() override {
    if (!built) Build();
    DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
             GL_Color(20, 24, 33, 1));
    switch (scene) {
      case 0:
      case 6:
        DrawBoxes();
        break;
      case 1:
        SetMouseMode();
        DrawButtons(false);
        break;
      case 2:
        SetGamepadMode();
        DrawButtons(true);
        SetMouseMode();
        break;
      case 3:
      case 7:
        DrawLayout(false);
        break;
      case 4:
        DrawLayout(true);
        break;
      case 5:
        DrawNamedBoxes();
        break;
      default:
        break;
    }
  }

  // Four boxes and three headers across the width of the UI.
  void DrawBoxes() {
    const int cw = (ScreenSizeX() - 80 - 3 * 30) / 4;
    const char* names[] = {"DrawUiBox", "DrawUiFrame", "DrawUiFrame, darkened", "DrawUiRect"};
    for (int i = 0; i < 4; ++i) Caption(names[i], 40 + i * (cw + 30), 40);
    DrawUiBox(40, 60, cw, 130);
    DrawUiFrame(Point(40 + (cw + 30), 60), Point(cw, 130), false);
    const int dx = 40 + 2 * (cw + 30);
    DrawUiFrame(Point(dx, 60), Point(cw, 130), false);
    Caption("text under the cover", dx + 20, 110);
    DrawUiFrame(Point(dx, 60), Point(cw, 130), true);
    DrawUiRect(Rect2D(40 + 3 * (cw + 30), 60, cw, 130));
    Caption("DrawButtonPlate: plain, highlighted", 40, 225);
    DrawButtonPlate(kPlain, false);
    DrawButtonPlate(kLit, true);

    const int hw = (ScreenSizeX() - 80 - 2 * 40) / 3;
    const Rect2D s0(40, 400, hw, 110), s1(40 + hw + 40, 400, hw, 110),
        s2(40 + 2 * (hw + 40), 400, hw, 110);
    for (const Rect2D& r : {s0, s1, s2}) DrawUiRect(r);
    DrawWindowHeader(s0, "Mission Results", "Subtitle", 0, 0, 0);
    DrawWindowHeader(s1, "Pilot Header", "", 1, 0, 0);
    DrawWindowHeader(s2, "Gold Header", "", 2, 30, 0);
    const Rect2D wide(40, 610, 180, 80);
    DrawUiRect(wide);
    DrawWindowHeader(wide, "A Title Far Too Wide", "", 0, 0, 0);
    DrawTitledPanel(Rect2D(440, 610, 500, 80), "Titled Panel");
  }

  void DrawButtons(bool gamepad) {
    Caption(gamepad ? "Gamepad mode" : "Mouse mode", 40, 20);
    Caption("Picture button: normal, hovered, inactive, selected", 40, 55);
    if (gamepad)
      pictures[1].SetSelected(true);
    else
      pictures[1].OnMouseMove(pictures[1].GetRect().x + 20, pictures[1].GetRect().y + 20);
    for (Button& b : pictures) b.Draw();
    pictures[1].SetSelected(false);
    pictures[1].ResetHover();

    Caption("Plain button: plain, highlighted, inactive", 760, 55);
    plates[1].OnMouseMove(plates[1].GetRect().x + 10, plates[1].GetRect().y + 10);
    for (Button& b : plates) b.Draw();

    Caption("KaijuButton styles 0, 1, 2: normal, hovered, inactive; 24 wide", 40, 260);
    for (size_t i = 0; i < themed.size(); ++i) {
      KaijuButton& b = themed[i];
      const bool lit = i % 3 == 1;
      b.ResetHover();
      b.SetSelected(false);
      if (lit && gamepad) b.SetSelected(true);
      if (lit && !gamepad) b.OnMouseMove(b.GetRect().x + 10, b.GetRect().y + 10);
      b.Draw();
    }
    narrow->Draw();

    Caption("Continue: large, lit; glyph", 930, 260);
    large->ResetHover();
    large->SetSelected(gamepad);
    if (!gamepad) large->OnMouseMove(large->GetRect().x + 20, large->GetRect().y + 20);
    large->Draw();
    glyph->Draw();
  }

  void DrawLayout(bool chinese) {
    Caption(chinese ? "The script's buttons; the reset-turn picture in Chinese"
                    : "The script's buttons",
            400, 20);
    BoxRef("pod_box").DrawWindow();
    for (KaijuButton& b : scripted) b.Draw();
    if (chinese) SetLanguageIndex(GetLanguageIndex("chinese_simplified"));
    reset->Draw();
    if (chinese) SetLanguageIndex(1);
  }

  void DrawNamedBoxes() {
    BoxRef stats("victory_stats");
    BoxRef map("victory_map");
    stats.DrawWindow();
    TextLabel("victory_title").Draw("Named boxes through the toolkit", COLOR_WHITE);
    map.DrawFilledFrame();
    const Rect2D m = map.GetRect();
    Caption("victory_map, a darkened frame", m.x + 20, m.y + 20);
  }
};

struct ScreenshotServices : SceneShotServices<WidgetScreenGame> {
  ScreenshotServices() : SceneShotServices({std::begin(kFiles), std::end(kFiles)}, kResizeAfter) {}
};

TEST(WidgetScreens, BoxesButtonsAndTheScriptsButtonsAtTwoSizes) {
  std::string dir = MakeTempDir("widget_screens");
  int status = RunInChild([&] {
    return RunProgramIn<ScreenshotServices>(dir, [](ScreenshotServices& services) {
      if (services.frames.size() != static_cast<size_t>(kScenes)) return 93;
      const CapturedFrame& boxes = services.frames[0];
      // The plate's edge leaves its corner pixel out and puts a point inside it.
      const int x = kPlain.x, y = kPlain.y - 1, w = kPlain.w;
      if (Is(boxes, x, y, 193, 161, 91) || Is(boxes, x + w - 1, y, 193, 161, 91)) return 94;
      if (!Is(boxes, x + 1, y + 1, 193, 161, 91) || !Is(boxes, x + 20, y, 193, 161, 91)) return 95;
      if (!Is(boxes, kLit.x + 20, kLit.y + 10, 77, 80, 83)) return 96;
      // The frame of DrawUiBox 4 pixels inside the box.
      if (!Is(boxes, 44, 100, 73, 92, 121)) return 97;
      // Hovered style-0 buttons: light frame with the mouse, gold with the gamepad.
      const Rect2D& k = kHoveredKaiju;
      if (Count(services.frames[1], k.x, k.y, k.x + k.w, k.y + 1, 217, 235, 200, 3) < k.w - 2)
        return 98;
      if (Count(services.frames[2], k.x, k.y, k.x + k.w, k.y + 1, 217, 199, 136, 3) < k.w - 2)
        return 99;
      // The reset-turn picture changes with the language (160, 118: the script's place).
      const CapturedFrame& en = services.frames[3];
      const CapturedFrame& zh = services.frames[4];
      int differing = 0;
      for (int py = 118; py < 162; ++py)
        for (int px = 160; px < 290; ++px)
          for (int c = 0; c < 3; ++c)
            if (en.rgb[(static_cast<size_t>(py) * en.w + px) * 3 + c] !=
                zh.rgb[(static_cast<size_t>(py) * zh.w + px) * 3 + c]) {
              ++differing;
              break;
            }
      if (differing < 100) return 100;
      // The named boxes of the text layer: the box's inset frame at 4 pixels.
      if (!Is(services.frames[5], 130 + 4, 110 + 100, 73, 92, 121)) return 101;
      // At 1024 x 768 the options button follows the right edge (1024 - 160).
      const CapturedFrame& small = services.frames[7];
      if (small.w != 1024 || small.h != 768) return 102;
      if (Count(small, 864, 12, 1004, 13, 73, 92, 121, 3) < 130) return 103;
      return 0;
    });
  });
  std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
