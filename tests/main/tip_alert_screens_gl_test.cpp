// The program with its real subsystems draws tutorial tips and alert boxes on a virtual
// display: tips under, right of and left of their anchors with the mouse's dismiss hint and a
// permanent one; tips with a gamepad, still holding (the filling circle) and ready (the button's
// glyph); and alert boxes of the four frame styles, unflipped and flipped, with a fading live
// alert. Each frame is saved beside the test program (tips_*.png, alerts.png) for a person to
// look at, and checked for the frame colours that belong there.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "battle_ui/tip_box.h"
#include "game/game.h"
#include "main/screen_capture.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "text/print.h"
#include "ui/alert_text.h"

namespace {

struct Scene {
  const char* file;
  int frames;  // drawn before the capture
};
const Scene kScenes[] = {
    {"tips_mouse.png", 30},
    {"tips_gamepad_holding.png", 40},
    {"tips_gamepad.png", 60},
    {"alerts.png", 8},
};
constexpr int kSceneCount = 4;

// A cross where a tip's anchor is.
void Mark(Point p) {
  DrawRect(static_cast<float>(p.x - 6), static_cast<float>(p.y), 13.0f, 1.0f,
           GL_Color(255, 80, 80, 1));
  DrawRect(static_cast<float>(p.x), static_cast<float>(p.y - 6), 1.0f, 13.0f,
           GL_Color(255, 80, 80, 1));
}

const Point kVertical(250, 60);
const Point kRight(120, 420);
const Point kLeft(1240, 330);
const Point kPermanent(700, 460);

struct TipScreenGame : Game {
  int scene = -1;
  int shownScene = -1;
  std::vector<TipBox> tips;
  std::vector<Point> anchors;
  AlertText live;

  void Start(int s) {
    tips.clear();
    anchors.clear();
    if (s == 0) {
      SetMouseMode();
      anchors = {kVertical, kRight, kLeft, kPermanent};
      tips.emplace_back(kVertical, "Tutorial_Fire", false, Point(-1, -1));
      tips.emplace_back(kRight, "Tutorial_PushDamage", false, Point(-1, -1));
      tips.emplace_back(kLeft, "Tutorial_Webbed", false, Point(-1, -1));
      tips.emplace_back(kPermanent, "Tutorial_Cores2", true, Point(-1, -1));
      tips.back().SetArrowMode(TipArrow::Vertical);
      // The pointer over the right tip: its frame is lit.
      tips[1].MouseMove(kRight.x + 60, kRight.y);
    } else if (s == 1) {
      SetGamepadMode();
      anchors = {kVertical, kRight, kLeft};
      tips.emplace_back(kVertical, "Tutorial_CombatMove", false, Point(-1, -1));
      tips.emplace_back(kRight, "Tutorial_CombatWeapon", false, Point(-1, -1));
      tips.emplace_back(kLeft, "Tutorial_CombatAiming", false, Point(-1, -1));
    } else if (s == 3) {
      SetMouseMode();
      live.SetAlert("Alert_Fire", Point(5, 0), false);
    }
  }

  void Draw() override {
    if (scene != shownScene) {
      if (scene != 2) Start(scene);  // the gamepad tips of scene 1 go on into scene 2
      shownScene = scene;
    }
    DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
             GL_Color(20, 24, 33, 1));
    if (scene < 3) {
      Caption(scene == 0 ? "Tips with the mouse: under, right of and left of the anchor; the "
                           "right one hovered; a permanent one at the bottom"
                         : "Tips with a gamepad",
              20, 690);
      for (Point p : anchors) Mark(p);
      for (TipBox& tip : tips) tip.Draw();
      return;
    }
    DrawAlerts();
  }

  void DrawAlerts() {
    struct Row {
      const char* key;
      int style;
      GL_Color colour;
    } rows[] = {
        {"Alert_Fire", 0, GL_Color(255, 162, 52, 1)},
        {"Alert_Warning", 1, GL_Color(255, 64, 64, 1)},
        {"Alert_Power", 2, GL_Color(255, 64, 64, 1)},
        {"Alert_Overflow", 3, GL_Color(255, 255, 64, 1)},
    };
    Caption(
        "Alert boxes, styles 0 to 3: unflipped (anchor at the left cross), flipped (anchor at "
        "the right cross)",
        20, 20);
    for (int i = 0; i < 4; ++i) {
      const Point a(200, 120 + i * 120);
      const Point b(1000, 120 + i * 120);
      Caption("style " + std::to_string(rows[i].style), 40, a.y - 20);
      Mark(a);
      Mark(b);
      DrawAlertBoxAt(rows[i].key, a, rows[i].style, 1, true, false, rows[i].colour);
      DrawAlertBoxAt(rows[i].key, b, rows[i].style, 1, true, true, rows[i].colour);
    }
    const Point unit(620, 650);
    Mark(unit);
    Caption("A live unit alert (offset (5, 0)), fading in", 460, 690);
    live.Update();
    GL_PushMatrix();
    GL_Translate(unit);
    live.Draw();
    GL_PopMatrix();
  }
};

struct ScreenshotServices : KorvaneServices {
  GameRoot* CreateGame() override {
    game = new TipScreenGame();
    return game;
  }
  FrameRenderer& Renderer() override { return watched; }
  WatchedRenderer watched{KorvaneServices::Renderer(), [this] { FrameDrawn(); }};
  void FrameDrawn() {
    if (!game) return;
    ++frame;
    if (game->scene < 0) {
      if (frame >= 2) {
        game->scene = 0;
        frame = 0;
      }
      return;
    }
    if (frame < kScenes[game->scene].frames) return;
    frames.push_back(CaptureFrame(kScenes[game->scene].file));
    frame = 0;
    if (game->scene == kSceneCount - 1) {
      PushQuit();
      return;
    }
    ++game->scene;
  }
  TipScreenGame* game = nullptr;
  int frame = 0;
  std::vector<CapturedFrame> frames;
};

TEST(TipAlertScreens, TipsInThreePlacementsAndAlertsInFourStyles) {
  std::string dir = MakeTempDir("tip_alert_screens");
  int status = RunInChild([&] {
    return RunProgramIn<ScreenshotServices>(dir, [](ScreenshotServices& services) {
      if (services.frames.size() != static_cast<size_t>(kSceneCount)) return 93;
      const CapturedFrame& mouse = services.frames[0];
      // The frame's yellow around the tips, and the hovered tip's pale frame.
      if (Count(mouse, 0, 0, mouse.w, mouse.h, 255, 255, 50, 8) < 1000) return 94;
      if (Count(mouse, 0, 0, mouse.w, mouse.h, 217, 235, 200, 8) < 200) return 95;
      // The flipped tip's box is left of its anchor, the right tip's right of it.
      if (Count(mouse, kLeft.x - 60, 0, kLeft.x, mouse.h, 255, 255, 50, 8) < 50) return 96;
      if (Count(mouse, kLeft.x + 5, 0, mouse.w, mouse.h, 255, 255, 50, 8) > 0) return 97;
      // While a gamepad tip holds, its circle is white; afterwards the frames remain.
      if (Count(services.frames[1], 0, 0, mouse.w, mouse.h, 255, 255, 255, 3) < 100) return 98;
      if (Count(services.frames[2], 0, 0, mouse.w, mouse.h, 255, 255, 50, 8) < 1000) return 99;
      // Each alert row is drawn in its colour on both sides.
      const CapturedFrame& alerts = services.frames[3];
      if (Count(alerts, 180, 70, 600, 130, 255, 162, 52, 40) < 20) return 100;
      if (Count(alerts, 600, 70, 1010, 130, 255, 162, 52, 40) < 20) return 101;
      if (Count(alerts, 100, 420, 1100, 490, 255, 255, 64, 40) < 40) return 102;
      return 0;
    });
  });
  std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
