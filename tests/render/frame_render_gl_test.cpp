// The frame's drawing on a real GL context, with the draws recorded: the screen or the
// script-error screen, the black frame while images and texts are rebuilt, the overlays and
// the console in their order, and the off-screen target that follows the render size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/screen_metrics.h"
#include "draw_recorder.h"
#include "gl_window.h"
#include "render/frame_buffer.h"
#include "render/frame_render.h"

namespace {

// Records the content calls, each with the number of draws recorded before it.
struct RecordingContent : FrameContent {
  explicit RecordingContent(ScopedDrawRecorder& r) : rec(r) {}
  ScopedDrawRecorder& rec;
  std::vector<std::string> calls;
  std::vector<size_t> drawsBefore;

  void Record(const std::string& call) {
    calls.push_back(call);
    drawsBefore.push_back(rec.draws.size());
  }
  void DrawScreen(GameRoot* game) override { Record(game ? "screen" : "screen without game"); }
  float PrintWrapped(const std::string& text, int x, int y, int width, int font) override {
    Record("wrapped " + text + " " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(width) + " " + std::to_string(font));
    return static_cast<float>(y) + 37.6f;
  }
  void PrintCentered(const std::string& text, int x, int y, int font) override {
    Record("centred " + text + " " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(font));
  }
  void DrawOverlays() override { Record("overlays"); }
  void DrawConsole() override { Record("console"); }
};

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

class FrameRenderTest : public GLWindowTest {
 protected:
  void SetUp() override {
    OpenWindow(1280, 720);
    ResetScreenMetrics();
    StoreWindowSize(Point(1280, 720));
    StoreRenderSize(Point(1280, 720));
    ASSERT_TRUE(InitLayer(false)) << initOutput_;
  }
  void TearDown() override {
    renderer.Release();
    ResetScreenMetrics();
    GLWindowTest::TearDown();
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

TEST_F(FrameRenderTest, TheOffScreenTargetFollowsTheRenderSize) {
  ASSERT_TRUE(renderer.Start(GL_TEXTURE_2D, 0.5f, true));
  renderer.ResizeFrameBuffer(Point(1280, 720));
  FrameBuffer* first = renderer.GetFrameBuffer();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->size, Point(1280, 720));
  renderer.ResizeFrameBuffer(Point(1280, 720));
  EXPECT_EQ(renderer.GetFrameBuffer(), first) << "the same size keeps the target";

  StoreRenderSize(Point(640, 360));
  renderer.ResizeFrameBuffer(Point(640, 360));
  ASSERT_NE(renderer.GetFrameBuffer(), nullptr);
  EXPECT_EQ(renderer.GetFrameBuffer()->size, Point(640, 360));

  // Drawn through it, the frame still ends with the console over the whole window.
  FrameView view;
  view.throughFrameBuffer = true;
  renderer.Render(view);
  EXPECT_EQ(content.calls,
            (std::vector<std::string>{"screen without game", "overlays", "console"}));
}

}  // namespace
