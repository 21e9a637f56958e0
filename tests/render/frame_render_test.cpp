// The frame's drawing without a GL context, with the draws recorded: the screen or the
// script-error screen, the black frame while images and texts are rebuilt, and the overlays and
// the console in their order.
#include "render/frame_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/screen_metrics.h"
#include "draw_recorder.h"
#include "recording_content.h"

namespace {

// A coloured draw that covers (0, 0)-(w, h) in opaque black.
bool IsBlackCover(const RecordedDraw& d, float w, float h) {
  if (d.colored.empty()) return false;
  float maxX = 0, maxY = 0;
  for (const ColoredVertex& v : d.colored) {
    if (v.r != 0 || v.g != 0 || v.b != 0 || v.a != 1 || v.x < 0 || v.y < 0) return false;
    maxX = std::max(maxX, v.x);
    maxY = std::max(maxY, v.y);
  }
  return maxX == w && maxY == h;
}

class FrameRenderTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetScreenMetrics();
    StoreWindowSize(Point(1280, 720));
    StoreRenderSize(Point(1280, 720));
  }
  void TearDown() override {
    renderer.Release();
    ResetScreenMetrics();
  }

  ScopedDrawRecorder rec;
  RecordingContent content{rec};
  GLFrameRenderer renderer{content};
  GameRoot game;
};

TEST_F(FrameRenderTest, AReloadingFrameIsCoveredInBlackAfterTheScreen) {
  FrameView view;
  view.game = &game;
  for (bool reloading : {false, true}) {
    content.calls.clear();
    content.drawsBefore.clear();
    rec.draws.clear();
    view.reloading = reloading;
    renderer.Render(view);
    ASSERT_EQ(content.calls, (std::vector<std::string>{"screen", "overlays", "console"}));
    const auto black = std::count_if(rec.draws.begin(), rec.draws.end(), [](const auto& d) {
      return IsBlackCover(d, 1280.0f, 720.0f);
    });
    EXPECT_EQ(black, reloading ? 1 : 0);
    if (reloading) {
      // After the screen and before the overlays.
      EXPECT_EQ(content.drawsBefore[0], 0u);
      EXPECT_EQ(content.drawsBefore[1], 1u);
      EXPECT_TRUE(IsBlackCover(rec.draws[0], 1280.0f, 720.0f));
    }
  }
}

TEST_F(FrameRenderTest, AScriptErrorReplacesTheScreenWithItsText) {
  FrameView view;
  view.game = &game;
  view.scriptError = "Lua Error: boom";
  renderer.Render(view);
  // Centred under the wrapped text: where it ended (350 + 37.6, truncated) plus 50.
  EXPECT_EQ(content.calls,
            (std::vector<std::string>{
                "wrapped Lua Error: boom 440 350 400 12",
                "centred Press Any Key to attempt to continue. If this error persists, restart "
                "the game (your progress should be saved) 640 437 12",
                "overlays", "console"}));
}

}  // namespace
