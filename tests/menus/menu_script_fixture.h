#pragma once
// The menus' tests without a window: a temporary user folder, the game's scripts with every
// binding, hand-made fonts, draws going to a recorder, sounds collected, the UI 1280 x 720 in
// English, and a current profile "Alpha". The frame time is stepped by hand.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "board/battle_model_state.h"
#include "lua_api/lua_api.h"
#include "profiles/profile_store.h"
#include "render/animation.h"
#include "render/draw_recorder.h"
#include "render/gl_layer.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "sound/sound_state.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/synthetic_font.h"
#include "text/text_layout.h"
#include "text/text_tables.h"
#include "ui/mouse.h"

class MenuScriptTest : public UserFolderTest {
 protected:
  // Any script error the test did not break a script for fails it (support/script_error_log.h).
  ScriptErrorWatch scriptErrors;
  void SetUp() override {
    UserFolderTest::SetUp();
    // The layout script reads the screen's size as it runs.
    StoreWindowSize(Point(1280, 720));
    StoreRenderSize(Point(1280, 720));
    testing::internal::CaptureStdout();
    InstallLuaBindings();
    const bool failed = StartFreshLua();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << log << gActiveLua.GetError();
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
    ClearAnimDefCache();
    ClearCharSets();
    ClearTextLayoutCache();
    SetLanguageIndex(1);
    SetMouseMode();
    g_FontControl = FontControl();
    testing::internal::CaptureStdout();
    g_FontControl.LoadStyleScript();
    const std::string styleLog = testing::internal::GetCapturedStdout();
    ASSERT_EQ(ScriptErrorIn(styleLog), "") << styleLog;
    // Each face draws with its id as its texture, so a glyph tells its font.
    for (int id : {5, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20})
      g_FontControl.fonts[id] = MakeSyntheticFont(10.0f, 5.0f, 12.0f, static_cast<unsigned>(id));
    GL_SetTextureTarget(GL_TEXTURE_2D);
    StoreWindowSize(Point(1280, 720));
    StoreRenderSize(Point(1280, 720));
    ResetSettings();
    ResetSoundState();
    Sound().initialised = true;
    GameEventLog::Reset();
  }
  // After the profile "Alpha" is made current: a few frames so that the clock runs.
  void StartClock() {
    FrameTimer::Reset();
    for (int i = 0; i < 6; ++i) Step(10.0);
  }
  void TearDown() override {
    ResetBattleModelState();
    ResetProfileStore();
    ResetSoundState();
    gResourceControl.FreeImages();
    ResetScreenMetrics();
    SetMouseMode();
    SetLanguageIndex(0);
    g_FontControl = FontControl();
    ClearCharSets();
    ClearTextLayoutCache();
    FrameTimer::Reset();
    GameEventLog::Reset();
    gActiveLua.ClearError();
    ResetSettings();
    UserFolderTest::TearDown();
  }

  void Step(double ms) {
    clock_ += ms;
    FrameTimer::UpdateAt(clock_, clock_);
  }

  ScopedDrawRecorder rec;
  double clock_ = 0.0;
};
