#pragma once
// The tooltip and glyph tests: hand-made fonts for the tooltip styles, a 1280 x 720 screen, the
// game's environment with a stand-in text look-up that counts its calls, and pictures of given
// sizes recorded by name instead of drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <lua.hpp>
#include <map>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "render/draw_recorder.h"
#include "render/gl_stacks.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/synthetic_font.h"
#include "text/text_layout.h"

// The extent of one recorded draw.
struct Extent {
  float left, top, right, bottom;
};

inline Extent ExtentOf(const RecordedDraw& d) {
  Extent e{1e9f, 1e9f, -1e9f, -1e9f};
  for (const TexturedVertex& v : d.textured) {
    e.left = std::min(e.left, v.x);
    e.top = std::min(e.top, v.y);
    e.right = std::max(e.right, v.x);
    e.bottom = std::max(e.bottom, v.y);
  }
  for (const ColoredVertex& v : d.colored) {
    e.left = std::min(e.left, v.x);
    e.top = std::min(e.top, v.y);
    e.right = std::max(e.right, v.x);
    e.bottom = std::max(e.bottom, v.y);
  }
  return e;
}

class TooltipFixture : public testing::Test {
 protected:
  // Any script error the test did not break a script for fails it (support/script_error_log.h).
  ScriptErrorWatch scriptErrors;
  // Font ids of the two styles at the normal size (s = 0).
  static constexpr int kFont = 12;
  static constexpr unsigned kFontPage = 7;

  void SetUp() override {
    InstallBasicLua();
    testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    DiscardCapturedStdout();
    ASSERT_FALSE(failed) << gActiveLua.GetError();
    // Every look-up answers with its key (and first argument) and is counted.
    ASSERT_EQ(gActiveLua.RunString("lookups = 0\n"
                                   "function GetText(key, a) lookups = lookups + 1\n"
                                   "  if a ~= nil and a ~= '' then return key .. ':' .. a end\n"
                                   "  return key end"),
              "");
    ClearCharSets();
    ClearTextLayoutCache();
    SetLanguageIndex(1);
    g_FontControl = FontControl();
    SetStep(0);
    StoreWindowSize(Point(1280, 720));
    StoreRenderSize(Point(1280, 720));
    GL_ClearColorStack();
  }
  void TearDown() override {
    GL_ClearColorStack();
    gResourceControl.FreeImages();
    g_FontControl = FontControl();
    ClearTextLayoutCache();
    SetLanguageIndex(0);
    ResetScreenMetrics();
    ResetSettings();
    ResetEngineLinks();
  }

  // Both tooltip styles at 12 + s points, printed with a font of 10-pixel glyphs.
  void SetStep(int s) {
    g_FontControl.styleCache["TooltipText"] = StyleInfo("classic", 12 + s);
    g_FontControl.styleCache["TooltipTitle"] = StyleInfo("classic", 12 + s);
    g_FontControl.fonts[12 + s] = MakeSyntheticFont(10.0f, 5.0f, 12.0f + s, kFontPage);
  }

  // Text look-ups made since the set-up.
  static int Lookups() {
    lua_State* L = gActiveLua.L();
    lua_getglobal(L, "lookups");
    const int n = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    return n;
  }

  // A picture of that size under its name (without "img/"), recorded under its texture id.
  void AddPicture(const std::string& name, int w, int h) {
    const unsigned id = nextTexture_++;
    gResourceControl.AddImage("img/" + name, id, w, h);
    pictures_[id] = name;
  }
  // The recorded draws of a picture, in order.
  std::vector<Extent> DrawsOf(const std::string& name) const {
    std::vector<Extent> out;
    for (const RecordedDraw& d : rec_.draws) {
      auto it = pictures_.find(d.texture);
      if (it != pictures_.end() && it->second == name) out.push_back(ExtentOf(d));
    }
    return out;
  }
  // The recorded text draws (the font's page), in order.
  std::vector<Extent> TextDraws() const {
    std::vector<Extent> out;
    for (const RecordedDraw& d : rec_.draws)
      if (d.texture == kFontPage) out.push_back(ExtentOf(d));
    return out;
  }

  ScopedDrawRecorder rec_;
  std::map<unsigned, std::string> pictures_;
  unsigned nextTexture_ = 100;
};
