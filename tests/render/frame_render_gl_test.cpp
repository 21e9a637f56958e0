// The frame's drawing on a real GL context, with the draws recorded: the off-screen target that
// follows the render size, and the frame drawn through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen_metrics.h"
#include "draw_recorder.h"
#include "gl_window.h"
#include "recording_content.h"
#include "render/frame_buffer.h"
#include "render/frame_render.h"

namespace {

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
