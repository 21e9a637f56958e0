#pragma once
// A board's window test with every picture of the packed archive: a hidden w x h window with the
// drawing layer, the game's scripts with its classes, the map environment with our maps, and
// frames of 1/32 s. The board is drawn centred on the screen and saved beside the test program.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/screen_metrics.h"
#include "board/board.h"
#include "board/map_data.h"
#include "core/engine_link.h"
#include "data/data_dir.h"
#include "formats/resource_archive.h"
#include "lua_api/lua_api.h"
#include "render/animation.h"
#include "render/gl_window.h"
#include "render/resource_control.h"
#include "render/screen_shot.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"

class ArchiveScreenTest : public GLWindowTest {
 protected:
  void OpenArchiveScreen(int w, int h) {
    OpenWindow(w, h);
    StoreWindowSize(Point(w, h));
    StoreRenderSize(Point(w, h));
    ASSERT_TRUE(InitLayer(false)) << initOutput_;
    InstallLuaBindings();
    testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    LoadAllMaps();
    // Every picture of the archive, the outlined ones with their outlines.
    gResourceControl.Init();
    ResourceArchiveFile archive(DataDir() + "resource.dat");
    for (const ArchiveIndexEntry& entry : archive.Entries()) {
      if (entry.name.rfind("img/", 0) != 0 || entry.name.rfind("img/mouse", 0) == 0) continue;
      const std::vector<std::uint8_t> data = archive.ReadData(entry);
      gResourceControl.RouteImage(entry.name, data.data(), static_cast<int>(data.size()));
    }
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << log << gActiveLua.GetError();
    ClearAnimDefCache();
    GameEventLog::Reset();
    FrameTimer::Reset();
    FrameTimer::UpdateAt(1000.0, 1000.0);
  }
  void CloseArchiveScreen() {
    gResourceControl.FreeImages();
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
};
