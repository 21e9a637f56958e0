#pragma once
// The board's window tests: a hidden window with the drawing layer, the game's scripts (basic
// types registered) and the pictures a test names, and the screen saved as a PNG beside the
// test program for a person to look at.

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "core/engine_link.h"
#include "lua_api/lua_api.h"
#include "render/animation.h"
#include "render/gl_window.h"
#include "render/resource_control.h"
#include "render/screen_shot.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/exe_dir.h"

class BoardScreenBase : public GLWindowTest {
 protected:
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
    FrameTimer::Reset();
  }
  void TearDown() override {
    FrameTimer::Reset();
    ResetScreenMetrics();
    ResetEngineLinks();
    GLWindowTest::TearDown();
  }

  // The window's RGB pixels, top row first, also saved as `file`.
  std::vector<unsigned char> Save(const std::string& file) {
    return SaveScreen(width_, height_, file);
  }
};
