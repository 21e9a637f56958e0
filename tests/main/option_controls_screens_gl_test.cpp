// The program with its real subsystems draws the option controls that no screen of the game
// uses yet: sliders at rest, dragged, disabled and selected with their trigger glyphs; check
// boxes on, off, hovered and inactive, and the confirm dialog's never-again box; the same
// boxes mirrored in Arabic; a sliding panel half open and open; text fields with their caret in
// the three alignments; and window frames of two sizes; then the open panel again at
// 1024 x 768. Every scene is saved beside the test
// program (options_*.png) for a person to look at, and checked for colours that belong there.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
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
#include "ui/slide_bar.h"
#include "ui/sliding_window.h"
#include "ui/text_field.h"
#include "ui/toggle_box.h"
#include "ui/ui_box.h"
#include "ui/window_frame.h"

namespace {

const char* const kFiles[] = {"options_controls.png",      "options_arabic.png",
                              "options_panel_half.png",    "options_panel_open.png",
                              "options_fields_frames.png", "options_panel_open_1024.png"};
constexpr int kScenes = 6;
constexpr int kResizeAfter = 4;  // scenes drawn at 1280 x 720

// Fixed frame steps of 1/32 s while a scene animates, whatever the machine's speed.
void FixedStep() {
  FrameTimer::Reset();
  FrameTimer::UpdateAt(1000.0, 1000.0);
}

// The sliders' and boxes' places in the controls scene.
const Point kRest(80, 100), kDragged(80, 180), kDisabled(80, 260), kSelected(80, 340);
const Point kOn(520, 100), kOff(520, 160), kHovered(520, 220), kInactive(520, 280);
// The window frames: (x, y, w, h) inside.
const Rect2D kSmallFrame(720, 420, 200, 120), kLargeFrame(80, 420, 560, 240);

struct UpgradePanel : SlidingWindow {
  UpgradePanel() : SlidingWindow("upgrade") {}
  void DrawContents() override {
    const Rect2D r = GetPanelRect();
    PrintString(18, "Mech " + std::to_string(GetCurrentTab() + 1) + " upgrades", r.x + 30, r.y + 30,
                COLOR_WHITE);
    DrawUiBox(r.x + 30, r.y + 80, 300, 200);
    PrintString(12, "Contents fade in after the panel has grown", r.x + 50, r.y + 110, COLOR_WHITE);
  }
  void DrawPanelBackground() override {
    const Rect2D r = GetPanelRect();
    DrawRect(static_cast<float>(r.x + 2), static_cast<float>(r.y + r.h - 60),
             static_cast<float>(r.w - 4), 58, GL_Color(24, 28, 41, 1));
  }
  void DrawTabContent(int index, Point anchor, GL_Color colour) override {
    PrintStringCentered(18, std::to_string(index + 1), anchor.x, anchor.y - 12, colour);
  }
};

struct OptionScreenGame : Game {
  int scene = 0;
  int sceneFrame = 0;
  bool built = false;
  std::vector<std::unique_ptr<SlideBar>> bars;
  std::vector<std::unique_ptr<ToggleBox>> boxes;
  std::unique_ptr<ToggleBox> neverAgain;
  std::unique_ptr<UpgradePanel> panel;
  std::unique_ptr<TextField> centred, left, right;
  std::unique_ptr<WindowFrame> small, large;

  void Build() {
    built = true;
    for (Point p : {kRest, kDragged, kDisabled, kSelected}) {
      bars.push_back(std::make_unique<SlideBar>(p));
      bars.back()->SetLabel("Option_MusicVolume");
    }
    bars[0]->SetFraction(0.3f);
    bars[1]->SetFraction(0.5f);
    bars[2]->SetFraction(0.7f);
    bars[2]->SetEnabled(false);
    bars[2]->SetLabel("Option_Brightness");
    bars[3]->SetFraction(0.9f);
    bars[3]->SetSelected(true);
    bars[3]->SetLabel("Option_SoundVolume");
    for (Point p : {kOn, kOff, kHovered, kInactive}) {
      boxes.push_back(std::make_unique<ToggleBox>(
          p == kInactive ? "Toggle_Colorblind" : "Toggle_ConfirmPrompts", p));
      boxes.back()->SetCentred(false);
      boxes.back()->SetRightAnchor(400);
    }
    boxes[0]->SetChecked(true);
    boxes[2]->SetChecked(true);
    boxes[3]->SetActive(false);
    neverAgain = std::make_unique<ToggleBox>("Toggle_NeverAgain", Point(0, 0));
    panel = std::make_unique<UpgradePanel>();
    centred = std::make_unique<TextField>(14, false, "");
    left = std::make_unique<TextField>(14, false, "");
    right = std::make_unique<TextField>(14, false, "");
    centred->SetText("Rusty Hulks");
    left->SetText("Blitzkrieg");
    right->SetText("Zenith Guard");
    small =
        std::make_unique<WindowFrame>(kSmallFrame.x, kSmallFrame.y, kSmallFrame.w, kSmallFrame.h);
    large =
        std::make_unique<WindowFrame>(kLargeFrame.x, kLargeFrame.y, kLargeFrame.w, kLargeFrame.h);
  }

  void Draw() override {
    if (!built) Build();
    DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
             GL_Color(20, 24, 33, 1));
    switch (scene) {
      case 0:
        DrawControls();
        break;
      case 1:
        // The whole language, texts and fonts, for the scene's two frames.
        if (sceneFrame == 0) SetLanguage(GetLanguageIndex("arabic"));
        DrawBoxes("Arabic: mirrored boxes, the label left of the box");
        if (sceneFrame == 1) SetLanguage(1);
        break;
      case 2:
      case 3:
      case 5:
        DrawPanel(scene == 2);
        break;
      case 4:
        DrawFieldsAndFrames();
        break;
      default:
        break;
    }
    ++sceneFrame;
  }

  void DrawControls() {
    Caption("SlideBar: rest, dragged, disabled, selected", 40, 40);
    SlideBar& dragged = *bars[1];
    if (sceneFrame == 0) {
      dragged.Draw();  // places the knob
      const Rect2D k = dragged.GetKnobRect();
      dragged.OnMouseMove(k.x + 5, k.y + 10);
      dragged.OnPress(k.x + 5, k.y + 10);
      dragged.OnMouseMove(k.x + 45, k.y + 10);
    }
    for (auto& bar : bars) bar->Draw();
    DrawBoxes("ToggleBox: on, off, hovered, inactive");
    // The confirm dialog's never-again box, as the dialog places it.
    const Rect2D dialog(780, 560, 420, 120);
    DrawUiBox(dialog);
    PrintStringCentered(12, "Confirm dialog", dialog.x + dialog.w / 2, dialog.y + 20, COLOR_WHITE);
    neverAgain->SetFont(12);
    neverAgain->SetPosition(Point(dialog.x + dialog.w / 2, dialog.y + dialog.h - 48));
    neverAgain->SetChecked(true);
    neverAgain->Draw();
  }

  void DrawBoxes(const std::string& caption) {
    Caption(caption, 520, 40);
    for (size_t i = 0; i < boxes.size(); ++i) {
      ToggleBox& b = *boxes[i];
      b.SetPosition(i == 0 ? kOn : i == 1 ? kOff : i == 2 ? kHovered : kInactive);
      if (i == 2) {
        const Rect2D r = b.GetBoxRect();
        b.OnMouseMove(r.x + 10, r.y + 10);
      }
      b.Draw();
    }
  }

  void DrawPanel(bool half) {
    const auto clear = [] {
      DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
               GL_Color(20, 24, 33, 1));
    };
    if (sceneFrame == 0) {
      // Steps of 1/32 s drawn and covered again: half open is four steps of the quarter second
      // (two here, one in each of the scene's two frames); open is the slide run to its end.
      if (half) panel->SelectTab(1);
      for (int i = 0; i < (half ? 2 : 12); ++i) {
        FixedStep();
        panel->UpdateAndDraw();
      }
      clear();
    }
    Caption(half ? "SlidingWindow: half open" : "SlidingWindow: open", 400, 20);
    FixedStep();
    panel->UpdateAndDraw();
  }

  void DrawFieldsAndFrames() {
    Caption("TextField with its caret: centred, left-aligned, right-aligned", 40, 40);
    for (TextField* f : {centred.get(), left.get(), right.get()}) f->Activate(Rect2D(0, 0, 1, 1));
    DrawUiFrame(Point(40, 80), Point(1200, 60), false);
    centred->Draw(15, 240, 100, 0);
    left->DrawStyled(15, 480, 100, COLOR_WHITE, COLOR_NONE);
    right->DrawRight(15, 1200, 100, kUiGold, COLOR_NONE);
    for (TextField* f : {centred.get(), left.get(), right.get()}) f->Deactivate();
    Caption("WindowFrame: 560 x 240 and 200 x 120", 40, 380);
    large->Draw(1);
    small->DrawAt(0, 0);
  }
};

struct ScreenshotServices : SceneShotServices<OptionScreenGame> {
  ScreenshotServices() : SceneShotServices({std::begin(kFiles), std::end(kFiles)}, kResizeAfter) {}
  // A scene counts its own frames from its first.
  void ShowScene(int next) override {
    if (next != game->scene) game->sceneFrame = 0;
    game->scene = next;
  }
};

TEST(OptionControlScreens, SlidersBoxesPanelFieldsAndFrames) {
  std::string dir = MakeTempDir("option_screens");
  int status = RunInChild([&] {
    return RunProgramIn<ScreenshotServices>(dir, [](ScreenshotServices& services) {
      if (services.frames.size() != static_cast<size_t>(kScenes)) return 93;
      const CapturedFrame& controls = services.frames[0];
      // A slider's track frame: white, grey when disabled.
      if (!Is(controls, kRest.x, kRest.y + 10, 255, 255, 255)) return 94;
      if (!Is(controls, kDisabled.x, kDisabled.y + 10, 125, 125, 125)) return 95;
      // The on box is filled, the off box is not; the hovered one is gold.
      const int onX = kOn.x + 12, onY = kOn.y + 12;
      if (!Is(controls, onX, onY, 255, 255, 255)) return 96;
      if (!Is(controls, kOff.x + 12, kOff.y + 12, 13, 15, 23)) return 97;
      if (!Is(controls, kHovered.x + 12, kHovered.y + 12, 217, 199, 136)) return 98;
      if (!Is(controls, kInactive.x + 1, kInactive.y + 12, 125, 125, 125)) return 99;
      // Mirrored in Arabic: the box moves to the anchor's end.
      const CapturedFrame& arabic = services.frames[1];
      if (!Is(arabic, kOn.x + 400 - 25 + 12, onY, 255, 255, 255)) return 100;
      if (Is(arabic, onX, onY, 255, 255, 255)) return 101;
      // Half open, the panel is smaller than when open and its contents are not yet shown.
      const CapturedFrame& half = services.frames[2];
      const CapturedFrame& open = services.frames[3];
      const int panelRight = 1280 - 40;  // the layout's "upgrade_box"
      if (Count(open, panelRight - 3, 300, panelRight, 301, 73, 92, 121, 3) < 1) return 102;
      if (Count(half, panelRight - 3, 300, panelRight, 301, 73, 92, 121, 3) > 0) return 103;
      // At 1024 x 768 the panel follows the UI's right edge.
      const CapturedFrame& narrow = services.frames[5];
      if (narrow.w != 1024 || narrow.h != 768) return 107;
      if (Count(narrow, 1024 - 40 - 3, 300, 1024 - 40, 301, 73, 92, 121, 3) < 1) return 108;
      // Window frames: the outline's band on the right, the tiled background inside.
      const CapturedFrame& ff = services.frames[4];
      const Rect2D& l = kLargeFrame;
      if (Count(ff, l.x + l.w + 7 - 6, l.y + l.h / 2, l.x + l.w + 7 - 1, l.y + l.h / 2 + 1, 73, 92,
                121, 6) < 1)
        return 104;
      if (Count(ff, l.x + 20, l.y + 20, l.x + 200, l.y + 100, 31, 39, 56, 3) < 5000) return 105;
      // The caret: yellow.
      if (Count(ff, 40, 80, 1240, 140, 255, 255, 50, 3) < 20) return 106;
      return 0;
    });
  });
  std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
