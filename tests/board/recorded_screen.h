#pragma once
// The set-up of the board's window tests without a window or a GL context: the game's scripts
// (basic types registered) and the pictures a test names, or the whole game with its classes,
// scripts, texts and maps, every picture of the packed archive (the pointer's aside) and the
// classic fonts. Draws go to a recorder instead of a screen; the pictures and the fonts' pages
// are decoded and laid out as in the game, and their textures are names without pixels.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/battle_model_state.h"
#include "board/map_data.h"
#include "core/engine_link.h"
#include "data/data_dir.h"
#include "formats/resource_archive.h"
#include "lua_api/lua_api.h"
#include "profiles/profile_store.h"
#include "render/animation.h"
#include "render/draw_recorder.h"
#include "render/gl_layer.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "support/archive_content.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/text_layout.h"
#include "text/text_tables.h"
#include "ui/alert_text.h"

class RecordedScreenBase : public testing::Test {
 protected:
  // Any script error the test did not break a script for fails it (support/script_error_log.h).
  ScriptErrorWatch scriptErrors;
  // A w x h screen; every picture must load.
  void Open(int w, int h, const std::vector<std::string>& pictures) {
    SetScreen(w, h);
    InstallBasicLua();
    testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    std::string missing;
    for (std::string name : pictures)
      if (!gResourceControl.LoadSingleImage(name)) missing += name + " ";
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << log << gActiveLua.GetError();
    ASSERT_TRUE(missing.empty()) << missing << log;
    ClearAnimDefCache();
    // The alert boxes keep their frame pictures from the first use: those of an earlier test
    // are gone.
    ResetAlertFrameImages();
    ResetBattleModelState();
    FrameTimer::Reset();
  }
  // A w x h screen with the whole game, on a profile store without profiles (what an earlier
  // test of the program left in the default profile is gone).
  void OpenGame(int w, int h) {
    gameOpened_ = true;
    SetScreen(w, h);
    ResetProfileStore();
    InstallLuaBindings();
    testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    InitLanguageTexts();
    LoadAllMaps();
    // Pictures an earlier test stored under the same names give way to the archive's.
    gResourceControl.FreeImages();
    ResetAlertFrameImages();  // the alert frame keeps its pictures until told they are gone
    gResourceControl.Init();
    fontFiles_ = RouteArchivePictures();
    for (const auto& [name, bytes] : fontFiles_)
      g_FontControl.AddFontFile(bytes.data(), static_cast<int>(bytes.size()), name);
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << log << gActiveLua.GetError();
    ClearAnimDefCache();
    ResetAlertFrameImages();
    ResetBattleModelState();
    FrameTimer::Reset();
  }
  // The whole game as OpenGame gives it, with the named font styles of the scripts.
  void OpenGameWithFontStyles(int w, int h) {
    OpenGame(w, h);
    testing::internal::CaptureStdout();
    g_FontControl.LoadStyleScript();
    DiscardCapturedStdout();
  }
  // The fixtures release their boards and units first. The plain tests that run next find no
  // pictures, fonts, styles, text tables or laid-out texts.
  void TearDown() override {
    ResetBattleModelState();
    if (gameOpened_) {
      g_FontControl.FreeAllFonts();
      fontFiles_.clear();
      ClearLanguageTexts();
    }
    gResourceControl.FreeImages();
    // The animations' definitions point at the pictures just freed.
    ClearAnimDefCache();
    g_FontControl = FontControl();
    ClearCharSets();
    ClearTextLayoutCache();
    gActiveLua.ClearError();
    FrameTimer::Reset();
    ResetScreenMetrics();
    ResetEngineLinks();
  }

  // A new frame of a w x h screen, as the window tests begin one: the draws of the last one are
  // forgotten.
  void BeginFrame(int /*w*/, int /*h*/) { rec.draws.clear(); }

  // Stands for the screen from the start: the textures made while it is set are names only.
  ScopedDrawRecorder rec;
  // The font files stay while their fonts are loaded.
  std::vector<ArchiveFont> fontFiles_;
  bool gameOpened_ = false;
  int width_ = 0;
  int height_ = 0;

 private:
  void SetScreen(int w, int h) {
    width_ = w;
    height_ = h;
    GL_SetTextureTarget(GL_TEXTURE_2D);
    StoreWindowSize(Point(w, h));
    StoreRenderSize(Point(w, h));
  }
};
