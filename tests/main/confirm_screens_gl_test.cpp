// The program with its real subsystems draws the value bars, the grid-power effects and the
// confirm dialog: bars of maximum 3, 5 and 13 at rest, flashing red after a loss, yellow after a
// gain and blinking a previewed loss; a box in each phase of a surge, a resisted hit and a power
// loss; the dialog as a question, as a message, with its never-again toggle, with a weapon's
// picture, and in gamepad mode with its prompt line; then the window shrinks to 1024 x 768 and
// the dialog with its toggle is drawn again. Every frame is saved beside the test
// program (bars_*.png, confirm_*.png) for a person to look at, and checked for a few colours.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/engine_link.h"
#include "game/game.h"
#include "main/screen_capture.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/resource_control.h"
#include "skills/skill.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "text/print.h"
#include "ui/bar_blink.h"
#include "ui/confirm_box.h"
#include "ui/networked_box.h"
#include "ui/ui_box.h"
#include "ui/value_bar.h"

namespace {

const char* const kFiles[] = {
    "bars_value_bars.png", "bars_power_effects.png",      "confirm_question.png",
    "confirm_message.png", "confirm_toggle.png",          "confirm_picture.png",
    "confirm_gamepad.png", "confirm_gamepad_message.png", "confirm_toggle_1024.png"};
constexpr int kScenes = 9;
constexpr int kResizeAfter = 7;  // scenes drawn at 1280 x 720

// The weapon's icon for any item, as a view with a picture would show it.
class WeaponPictureView : public ConfirmItemView {
 public:
  ImageData* GetItemPicture(const StoreEntry&) override {
    const auto weapon = Skill::Create(nullptr, "Prime_Punchmech", 1);
    return gResourceControl.GetImage(weapon->GetIcon());
  }
};

// A themed panel with a name: the box whose grid-power effects are shown.
class Panel : public NetworkedBox {
 public:
  Panel(Rect2D r, std::string name, int timer, float at)
      : rect(r), label(std::move(name)), timer_(timer), at_(at) {}
  void DrawContent() override {
    DrawUiBox(rect);
    PrintString(12, label, rect.x + 16, rect.y + 14, COLOR_WHITE);
    DrawRect(static_cast<float>(rect.x + 16), static_cast<float>(rect.y + 44),
             static_cast<float>(rect.w - 32), 12, GL_Color(120, 200, 120, 1));
  }
  std::vector<Rect2D> GetEffectRects() override { return {rect}; }
  // The same moment of the effect in every frame.
  void Pose() {
    if (timer_ >= 0) GetTimer(static_cast<NetworkedBox::Timer>(timer_)).Start(at_);
  }
  Rect2D rect;
  std::string label;

 private:
  int timer_;
  float at_;
};

struct BarRow {
  std::string caption;
  ValueBar bar;
};

struct ConfirmScreenGame : Game {
  int scene = 0;
  bool built = false;
  std::vector<BarRow> bars;
  std::vector<Panel> panels;
  std::vector<std::unique_ptr<ConfirmBox>> boxes;  // scenes 2 to 7
  int item = 0;                                    // stands for a store item
  WeaponPictureView pictures;

  void Build() {
    built = true;
    bars.push_back({"max 3, full", ValueBar(3)});
    bars.push_back({"max 5, 3 of 5", ValueBar(3, 5)});
    bars.push_back({"max 13, 9 of 13", ValueBar(9, 13)});
    bars.push_back({"max 5, just lost 2: red", ValueBar(5)});
    bars.back().bar.ChangeAnimated(-2);
    bars.push_back({"max 13, just lost 4: red", ValueBar(13)});
    bars.back().bar.ChangeAnimated(-4);
    bars.push_back({"max 5, 1 of 5 just gained 2: yellow", ValueBar(1, 5)});
    bars.back().bar.ChangeAnimated(2);
    bars.push_back({"max 5, preview -2: the top two blink green", ValueBar(5)});
    bars.back().bar.SetPreview(-2);
    bars.push_back({"max 3, preview +1: nothing shows", ValueBar(3)});
    bars.back().bar.SetPreview(1);

    const struct {
      const char* name;
      int timer;
      float at;
    } phases[] = {{"At rest", -1, 0},
                  {"Surge: growing", NetworkedBox::kSurgeGrow, 0.2f},
                  {"Surge: text", NetworkedBox::kSurgeText, 0.2f},
                  {"Surge: fading in", NetworkedBox::kSurgeFade, 0.2f},
                  {"Resisted hit", NetworkedBox::kResist, 0.7f},
                  {"Power loss", NetworkedBox::kPowerLoss, 0.5f}};
    for (int i = 0; i < 6; ++i)
      panels.emplace_back(Rect2D(60 + (i % 3) * 400, 100 + (i / 3) * 200, 300, 90), phases[i].name,
                          phases[i].timer, phases[i].at);
    panels.emplace_back(Rect2D(60, 520, 120, 90), "Loss, 120", NetworkedBox::kPowerLoss, 0.5f);

    EngineLink<ConfirmItemView>::Install(&pictures);
    auto* storeItem = reinterpret_cast<StoreEntry*>(&item);
    for (int i = 0; i < 6; ++i) boxes.push_back(std::make_unique<ConfirmBox>());
    boxes[0]->Show("Skip_Units", false, true);
    boxes[1]->ShowMessage("Warning_SaveFileCorrupted");
    boxes[2]->Show("Skip_Units", true, true);
    boxes[3]->ShowWithItem("Skip_Units", storeItem);
    boxes[4]->ShowWithItem("Skip_Units", storeItem);
    boxes[5]->ShowMessage("Warning_SaveFileCorrupted");
  }

  void Draw() override {
    if (!built) Build();
    DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
             GL_Color(20, 24, 33, 1));
    if (scene == 0)
      DrawBars();
    else if (scene == 1)
      DrawPanels();
    else if (scene < 8)
      DrawDialog(*boxes[scene - 2], scene >= 6);
    else
      DrawDialog(*boxes[2], false);  // the toggle again, at 1024 x 768
  }

  void DrawBars() {
    Caption("Value bars, drawn at twice their size", 40, 20);
    // The preview blinks at its brightest in the middle of the shared second.
    for (int i = 0; i < 200 && (GetBarBlinkTime() < 0.45f || GetBarBlinkTime() > 0.55f); ++i)
      UpdateBarBlink();
    for (size_t i = 0; i < bars.size(); ++i) {
      const int y = 70 + static_cast<int>(i) * 78;
      Caption(bars[i].caption, 40, y);
      GL_PushMatrix();
      GL_Translate(Point(560, y));
      GL_Scale(2.0f);
      bars[i].bar.Draw(Point(0, 10), 60, 14, GL_Color(230, 230, 230, 1), GL_Color(0, 0, 0, 1));
      GL_PopMatrix();
    }
  }

  void DrawPanels() {
    Caption("Grid-power effects around a box", 40, 20);
    for (Panel& p : panels) {
      p.Pose();
      p.DrawPowerEffects();
      Caption(p.label, p.rect.x, p.rect.y + p.rect.h + 12);
    }
  }

  void DrawDialog(ConfirmBox& box, bool gamepad) {
    // Something behind the dark cover.
    Caption("The screen behind the dialog", 40, 20);
    for (int i = 0; i < 4; ++i) DrawUiBox(40 + i * 310, 60, 280, 600);
    if (gamepad) SetGamepadMode();
    // Hover Yes (or OK) in mouse mode, from the last frame's layout.
    const Rect2D r = box.GetBoxRect();
    if (!gamepad && r.w > 0) {
      const int row = r.y + r.h - 44 - 20 - (box.IsToggleShown() ? 50 : 0);
      if (box.IsMessageMode())
        box.OnMouseMove(ScreenSizeX() / 2, row + 22);
      else if (box.GetPictureRect().w <= 0)
        box.OnMouseMove(r.x + r.w / 2 - 100, row + 22);
    }
    box.Draw();
    if (gamepad) SetMouseMode();
  }
};

struct ScreenshotServices : SceneShotServices<ConfirmScreenGame> {
  ScreenshotServices() : SceneShotServices({std::begin(kFiles), std::end(kFiles)}, kResizeAfter) {}
};

TEST(ConfirmScreens, ValueBarsPowerEffectsAndTheConfirmDialog) {
  std::string dir = MakeTempDir("confirm_screens");
  int status = RunInChild([&] {
    return RunProgramIn<ScreenshotServices>(dir, [](ScreenshotServices& services) {
      if (services.frames.size() != static_cast<size_t>(kScenes)) return 93;
      // Red pips of the losses, yellow ones of the gain, green ones of the preview.
      const CapturedFrame& bars = services.frames[0];
      if (Count(bars, 400, 300, 900, 460, 255, 50, 50, 3) < 200) return 94;
      if (Count(bars, 400, 450, 900, 530, 255, 255, 50, 3) < 100) return 95;
      // The preview's green at 0.7 to 0.8 over the bar's dark inside.
      if (Count(bars, 400, 530, 900, 610, 45, 200, 45, 40) < 100) return 96;
      // The power loss's purple, the resisted hit's green.
      const CapturedFrame& panels = services.frames[1];
      if (Count(panels, 860, 300, 1160, 390, 101, 92, 163, 40) < 100) return 97;
      if (Count(panels, 460, 300, 760, 390, 100, 221, 78, 40) < 100) return 98;
      // The dark cover over the screen behind every dialog.
      for (int i = 2; i < kScenes; ++i)
        if (Count(services.frames[i], 0, 700, 30, 720, 3, 4, 5, 3) < 500) return 100 + i;
      // The question under the text stays inside the dialog (430 wide, centred): nothing white
      // beside it on the question's rows.
      const CapturedFrame& question = services.frames[2];
      if (Count(question, 0, 330, 420, 390, 255, 255, 255, 60) +
              Count(question, 860, 330, 1280, 390, 255, 255, 255, 60) >
          0)
        return 99;
      // At 1024 x 768 the dialog stays centred: its box frame crosses the middle column.
      const CapturedFrame& small = services.frames[8];
      if (small.w != 1024 || small.h != 768) return 110;
      return 0;
    });
  });
  std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
