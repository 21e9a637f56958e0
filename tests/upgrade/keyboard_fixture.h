#pragma once
// The keyboard's tests without a window: the game's scripts with every binding (a mech can be
// made), "GetText" answering the key itself, draws going to a recorder, hand-made fonts whose
// texture name is their font id (a print tells its font), sounds collected by event, the frame
// time stepped by hand, and the UI 1280 x 720 in English.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/battle_model_state.h"
#include "core/engine_link.h"
#include "lua_api/lua_api.h"
#include "render/animation.h"
#include "render/draw_recorder.h"
#include "render/gl_layer.h"
#include "render/gl_stacks.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "sound/sound_state.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/synthetic_font.h"
#include "text/text_layout.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"
#include "ui/widget_fixture.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"
#include "upgrade/on_screen_rename.h"

namespace keyboard_test {

constexpr int kA = 0, kB = 1, kX = 2, kY = 3, kLeftStick = 7, kLeftShoulder = 9,
              kRightShoulder = 10;
constexpr int kUp = kButtonDirUp, kDown = kButtonDirDown, kLeft = kButtonDirLeft,
              kRight = kButtonDirRight;
constexpr const char* kHighlight = "event:/ui/general/highlight_button";
constexpr const char* kConfirm = "event:/ui/general/button_confirm";
constexpr const char* kInvalid = "event:/ui/general/button_invalid";
constexpr const char* kOpen = "event:/ui/map/window_open";
constexpr const char* kClose = "event:/ui/map/window_close";

class KeyboardTest : public testing::Test {
 protected:
  // Any script error the test did not break a script for fails it (support/script_error_log.h).
  ScriptErrorWatch scriptErrors;
  void SetUp() override {
    // The scripts lay the screens out for the UI size when they start.
    StoreWindowSize(Point(1280, 720));
    StoreRenderSize(Point(1280, 720));
    testing::internal::CaptureStdout();
    InstallLuaBindings();
    const bool failed = StartFreshLua();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << log << gActiveLua.GetError();
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
    Lua("function GetText(key) return key end");
    ClearAnimDefCache();
    ClearCharSets();
    ClearTextLayoutCache();
    SetLanguageIndex(1);
    SetMouseMode();
    g_FontControl = FontControl();
    // The styles of scripts/fonts.lua: "Keyboard" is font 15.
    testing::internal::CaptureStdout();
    g_FontControl.LoadStyleScript();
    DiscardCapturedStdout();
    for (int id : {9, 11, 12, 13, 15, 16, 18, 20}) {
      FTFont font = MakeSyntheticFont(10.0f, 5.0f, 12.0f, static_cast<unsigned>(id));
      // The accented letters and symbols of the keyboard.
      for (char32_t c = 0xA1; c <= 0xFF; ++c) AddGlyph(font, c, 10.0f);
      g_FontControl.fonts[id] = font;
    }
    GL_SetTextureTarget(GL_TEXTURE_2D);
    ResetSoundState();
    Sound().initialised = true;
    gMouse.BeginFrame();
    gMouse.SetTooltipText("");
    FrameTimer::Reset();
    // Frames of 10 ms from here on: the timer's average has settled after five.
    for (int i = 0; i < 6; ++i) Step(10.0);
  }
  void TearDown() override {
    ResetBattleModelState();
    ResetSoundState();
    gResourceControl.FreeImages();
    ResetScreenMetrics();
    SetMouseMode();
    SetLanguageIndex(0);
    g_FontControl = FontControl();
    ClearCharSets();
    ClearTextLayoutCache();
    FrameTimer::Reset();
    gActiveLua.ClearError();
    ResetEngineLinks();
  }

  static void Lua(const std::string& code) { ASSERT_EQ(gActiveLua.RunString(code), ""); }

  // One frame of `ms` milliseconds for the frame timer.
  void Step(double ms) {
    clock_ += ms;
    FrameTimer::UpdateAt(clock_, clock_);
  }

  // The sounds of one event (each requested one, by event path, sorted).
  static std::vector<std::string> Send(OnScreenRename& k, int state, int button) {
    Sound().requests.clear();
    k.OnGamepadButton(state, button);
    std::vector<std::string> out;
    for (const auto& [path, requests] : Sound().requests)
      for (size_t i = 0; i < requests.size(); ++i) out.push_back(path);
    return out;
  }
  static std::vector<std::string> Press(OnScreenRename& k, int button) {
    return Send(k, 1, button);
  }
  static std::vector<std::string> Release(OnScreenRename& k, int button) {
    return Send(k, 2, button);
  }
  // A press and a release of A: one key typed.
  static void Tap(OnScreenRename& k) {
    Press(k, kA);
    Release(k, kA);
  }
  // Moves the selection to the key through the direction buttons: up to the digit row, left to
  // its first key, down to the key's row (whose first key each down press reaches), then right.
  static void Select(OnScreenRename& k, std::uint32_t key) {
    for (int i = 0; i < 5; ++i) Press(k, kUp);
    while (k.GetSelectedKey() != 0) Press(k, kLeft);
    const std::uint32_t starts[] = {10, 20, 29, 38};
    for (std::uint32_t start : starts)
      if (start <= key) Press(k, kDown);
    while (k.GetSelectedKey() != key) Press(k, kRight);
  }

  // One drawn frame; the recorder holds its draws.
  void DrawFrame(OnScreenRename& k) {
    rec.draws.clear();
    k.Draw();
  }
  std::vector<RecordedDraw> Coloured() const {
    std::vector<RecordedDraw> out;
    for (const RecordedDraw& d : rec.draws)
      if (!d.colored.empty()) out.push_back(d);
    return out;
  }
  // The glyph quads printed in the font, as their texture coordinates, inside the rectangle.
  std::vector<float> PrintedIn(int font, const Rect2D& r) const {
    std::vector<float> out;
    for (const RecordedDraw& d : rec.draws) {
      if (d.texture != static_cast<unsigned>(font)) continue;
      for (const TexturedVertex& v : d.textured)
        if (v.x >= r.x && v.x <= r.x + r.w && v.y >= r.y && v.y <= r.y + r.h) {
          out.push_back(v.s);
          out.push_back(v.t);
        }
    }
    return out;
  }

  // A player mech drawn from the scripts; the factory owns it.
  static Pawn* MakeMech() { return gPawnFactory.NewPawn("PunchMech", 1); }

  ScopedDrawRecorder rec;
  double clock_ = 0.0;
};

}  // namespace keyboard_test
