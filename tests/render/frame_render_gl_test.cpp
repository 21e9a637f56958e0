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

// The shader variants that the title's first frame does not draw with are built with the second
// frame.
TEST_F(FrameRenderTest, TheSecondFrameBuildsTheShadersTheFirstDidNotNeed) {
  const auto count = [](const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  };
  testing::internal::CaptureStdout();
  const bool started = renderer.Start(GL_TEXTURE_2D, 0.5f, false);
  FrameView view;
  renderer.Render(view);
  const std::string first = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(started) << first;
  EXPECT_EQ(count(first, "(0x1)\n"), 0u) << first;
  testing::internal::CaptureStdout();
  renderer.Render(view);
  const std::string second = testing::internal::GetCapturedStdout();
  EXPECT_EQ(count(second, "(0x1)\n"), 5u) << second;
  EXPECT_EQ(count(second, "Error"), 0u) << second;
  testing::internal::CaptureStdout();
  renderer.Render(view);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
