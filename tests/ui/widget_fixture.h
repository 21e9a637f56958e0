#pragma once
// What the widget tests share: draws go to a recorder, fonts are hand-made (every character 10
// pixels wide, at the ids the widgets print with), the scripts answer "GetText" with the key
// itself, sounds land in the sound system's debug log, and the UI is 1280 x 720 in English.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/engine_link.h"
#include "lua_api/lua_api.h"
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
#include "ui/mouse.h"

class WidgetTest : public testing::Test {
 protected:
  // Any script error the test did not break a script for fails it (support/script_error_log.h).
  ScriptErrorWatch scriptErrors;
  static constexpr unsigned kGlyphTexture = 7;

  // Whether the test's windows need the program's own types in the scripts (a pilot's skill) or
  // print in the scripts' named font styles: then the scripts start with every binding and the
  // styles load after them, as the program does. Otherwise only the basic types are there.
  virtual bool WithProgramTypes() const { return false; }

  void SetUp() override {
    testing::internal::CaptureStdout();
    if (WithProgramTypes())
      InstallLuaBindings();
    else
      InstallBasicLua();
    const bool failed = StartFreshLua();
    g_FontControl = FontControl();
    if (!failed && WithProgramTypes()) g_FontControl.LoadStyleScript();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << log;
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
    ASSERT_EQ(gActiveLua.RunString("function GetText(key) return key end"), "");
    ClearCharSets();
    ClearTextLayoutCache();
    SetLanguageIndex(1);
    SetMouseMode();
    for (int id : {9, 12, 15, 16, 18, 20}) g_FontControl.fonts[id] = MakeSyntheticFont();
    GL_SetTextureTarget(GL_TEXTURE_2D);
    StoreWindowSize(Point(1280, 720));
    StoreRenderSize(Point(1280, 720));
    GameEventLog::Reset();
    ResetSoundState();
    Sound().initialised = true;
    gMouse.BeginFrame();
    gMouse.SetTooltipText("");
  }
  void TearDown() override {
    ResetSoundState();
    GameEventLog::Reset();
    gResourceControl.FreeImages();
    ResetScreenMetrics();
    SetMouseMode();
    SetLanguageIndex(0);
    g_FontControl = FontControl();
    ClearTextLayoutCache();
    gActiveLua.ClearError();
    ResetEngineLinks();
  }

  // Every one-shot requested this frame, by event path ("event:/..."), in path order.
  static std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const auto& [path, requests] : Sound().requests)
      for (size_t i = 0; i < requests.size(); ++i) out.push_back(path);
    return out;
  }

  // Runs a chunk in the game's environment; fails the test on a Lua error.
  static void Lua(const std::string& code) { ASSERT_EQ(gActiveLua.RunString(code), ""); }

  // The coloured draws and the textured ones, in order.
  std::vector<RecordedDraw> Coloured() const {
    std::vector<RecordedDraw> out;
    for (const RecordedDraw& d : rec.draws)
      if (!d.colored.empty()) out.push_back(d);
    return out;
  }
  std::vector<RecordedDraw> Glyphs() const {
    std::vector<RecordedDraw> out;
    for (const RecordedDraw& d : rec.draws)
      if (d.texture == kGlyphTexture) out.push_back(d);
    return out;
  }

  ScopedDrawRecorder rec;
};

// The bounds of a draw's vertices.
struct Bounds {
  float x0, y0, x1, y1;
};
inline Bounds BoundsOf(const RecordedDraw& d) {
  Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
  auto grow = [&](float x, float y) {
    b.x0 = std::min(b.x0, x);
    b.y0 = std::min(b.y0, y);
    b.x1 = std::max(b.x1, x);
    b.y1 = std::max(b.y1, y);
  };
  for (const ColoredVertex& v : d.colored) grow(v.x, v.y);
  for (const TexturedVertex& v : d.textured) grow(v.x, v.y);
  return b;
}

// The 0-255 colour of a coloured draw's first vertex, alpha on 0-1.
inline GL_Color ColourOf(const RecordedDraw& d) {
  const ColoredVertex& v = d.colored.at(0);
  return GL_Color(v.r * 255.0f, v.g * 255.0f, v.b * 255.0f, v.a);
}

#define EXPECT_COLOUR(actual, expected)            \
  do {                                             \
    const GL_Color a_ = (actual), e_ = (expected); \
    EXPECT_NEAR(a_.r, e_.r, 0.01f) << "red";       \
    EXPECT_NEAR(a_.g, e_.g, 0.01f) << "green";     \
    EXPECT_NEAR(a_.b, e_.b, 0.01f) << "blue";      \
    EXPECT_NEAR(a_.a, e_.a, 0.001f) << "alpha";    \
  } while (0)
