#pragma once
// The board's window tests: a hidden window with the drawing layer, the game's scripts (basic
// types registered) and the pictures a test names, and the screen saved as a PNG beside the
// test program for a person to look at.

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/battle_model_state.h"
#include "board/board.h"
#include "board/map_data.h"
#include "core/engine_link.h"
#include "data/data_dir.h"
#include "formats/resource_archive.h"
#include "lua_api/lua_api.h"
#include "render/animation.h"
#include "render/gl_stacks.h"
#include "render/gl_window.h"
#include "render/resource_control.h"
#include "render/screen_shot.h"
#include "script/lua_env.h"
#include "sound/sound_state.h"
#include "support/archive_content.h"
#include "support/basic_lua.h"
#include "support/exe_dir.h"
#include "support/font_styles.h"
#include "support/script_error_log.h"
#include "text/font_control.h"
#include "text/text_tables.h"
#include "ui/alert_text.h"
#include "ui/mouse.h"

class BoardScreenBase : public GLWindowTest {
 protected:
  // Any script error the test did not break a script for fails it (support/script_error_log.h).
  ScriptErrorWatch scriptErrors;
  // A w x h window; every picture must load.
  void Open(int w, int h, const std::vector<std::string>& pictures) {
    OpenWindow(w, h);
    StoreWindowSize(Point(w, h));
    StoreRenderSize(Point(w, h));
    ASSERT_TRUE(InitLayer(false)) << initOutput_;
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
  // The game's pictures and classic fonts as the first OpenGame of the program read them from
  // the archive. The pictures' records stay in gResourceControl and their textures with the
  // TextureKeeper's context; they are read again only when those are gone (a test freed the
  // records or quit SDL).
  struct KeptContent {
    std::vector<ArchiveFont> fonts;
    const ImageData* probe = nullptr;  // a record of the load, to see that it is still there
    unsigned probeTexture = 0;

    static KeptContent& Get() {
      static KeptContent kept;
      return kept;
    }
    bool PicturesKept() {
      if (!probe || !TextureKeeper::Get().Alive()) return false;
      const ImageData* now = gResourceControl.GetImage("nullResource.png");
      return now == probe && now->texture && now->texture->id == probeTexture;
    }
  };

  // A w x h window with the whole game: its classes, scripts, texts and maps, every picture of
  // the packed archive (the pointer's aside) and the classic fonts.
  void OpenGame(int w, int h) {
    gameOpened_ = true;
    KeptContent& kept = KeptContent::Get();
    const bool reload = !kept.PicturesKept();
    if (reload) {
      ASSERT_TRUE(TextureKeeper::Get().Open()) << SDL_GetError();
    }
    OpenWindow(w, h);
    StoreWindowSize(Point(w, h));
    StoreRenderSize(Point(w, h));
    ASSERT_TRUE(InitLayer(false)) << initOutput_;
    InstallLuaBindings();
    testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    InitLanguageTexts();
    LoadAllMaps();
    ResetAlertFrameImages();  // the alert frame keeps its pictures until told they are gone
    if (reload) {
      // Pictures an earlier test stored under the same names give way to the archive's.
      gResourceControl.FreeImages();
      gResourceControl.Init();
      kept.fonts = RouteArchivePictures();
      kept.probe = gResourceControl.GetImage("nullResource.png");
      kept.probeTexture = kept.probe->texture ? kept.probe->texture->id : 0;
    } else {
      // The kept pictures take their places from this test's scripts and screen, as a fresh load
      // would give them, and the texts and boxes of an earlier test are forgotten.
      gResourceControl.ClearDataCaches();
      gResourceControl.ReloadData();
    }
    for (const auto& [name, bytes] : kept.fonts)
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
    LoadFontStyles();
  }
  // The fixtures release their boards and units first.
  void TearDown() override {
    ResetBattleModelState();
    if (gameOpened_) {
      g_FontControl.FreeAllFonts();
      fontFiles_.clear();
    }
    FrameTimer::Reset();
    ResetScreenMetrics();
    ResetEngineLinks();
    GLWindowTest::TearDown();
  }

  // The board and its foreground centred on the screen, saved as `file`; top row first.
  std::vector<unsigned char> ShootBoard(Board& board, const std::string& file) {
    BeginFrame(width_, height_);
    const int tints = GL_GetTintDepth();
    GL_PushMatrix();
    GL_Translate(board.GetOrigin(-1));
    board.Draw(0);
    board.DrawForeground();
    GL_PopMatrix();
    EXPECT_EQ(GL_GetTintDepth(), tints);
    return SaveScreen(width_, height_, file);
  }

  // The window's RGB pixels, top row first, also saved as `file`.
  std::vector<unsigned char> Save(const std::string& file) {
    return SaveScreen(width_, height_, file);
  }

  // Font files a test adds itself; they stay while their fonts are loaded.
  std::vector<std::vector<std::uint8_t>> fontFiles_;
  bool gameOpened_ = false;
};

// A window size for the screens tested at several.
struct ScreenSize {
  int w, h;
};

// A screen drawn with the whole game at each size of the test's list: the settings, the sounds
// and the pointer fresh around each test, and the frame timer stepped 10 ms per `Step`.
class SizedGameScreenTest : public BoardScreenBase, public testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    const ScreenSize s = GetParam();
    OpenGame(s.w, s.h);
    ResetSettings();
    ResetSoundState();
    Sound().initialised = true;
    SetMouseMode();
    gMouse.BeginFrame();
    width = s.w;
    height = s.h;
    for (int i = 0; i < 6; ++i) Step();
  }
  void TearDown() override {
    gMouse.SetSoftwareCursor(false);
    gMouse.SetPosition(-1, -1);
    gMouse.BeginFrame();
    gMouse.SetTooltipText("");
    ResetSoundState();
    ResetSettings();
    BoardScreenBase::TearDown();
  }
  // A 10 ms frame for the frame timer.
  void Step() {
    clock_ += 10.0;
    FrameTimer::UpdateAt(clock_, clock_);
  }
  // The RGB of a pixel of a saved screen, top row first.
  std::array<int, 3> At(const std::vector<unsigned char>& rgb, int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // A picture's file name for this size: name_<width>.png.
  std::string File(const std::string& name) const {
    return name + "_" + std::to_string(width) + ".png";
  }

  int width = 0;
  int height = 0;
  double clock_ = 0.0;
};
