// The opening animation on screen: the growing line, the half-unfolded box centred on the
// middle line, the full box of each style and the closed box, on both render paths.
#include <gtest/gtest.h>

#include <vector>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "core/engine_link.h"
#include "gl_window.h"
#include "render/open_anim.h"

namespace {

constexpr int kAnimW = 200;
constexpr int kAnimH = 160;
const Point kPos(20, 30);
const Point kSize(160, 100);  // middle line at y = 80

const RGB kGrey{128, 128, 128};
const RGB kWhite{255, 255, 255};
const RGB kBlack{0, 0, 0};

struct Probe {
  int x, y;
  RGB colour;
};

class OpenAnimTest : public GLWindowTest {
 protected:
  void SetUp() override {
    OpenWindow(kAnimW, kAnimH);
    FrameTimer::Reset();  // no time passes while drawing
    // UI scale 1: outlines are not snapped to a smaller pixel grid.
    StoreWindowSize(Point(1280, 720));
    StoreRenderSize(Point(1280, 720));
  }
  void TearDown() override {
    ResetScreenMetrics();
    ResetEngineLinks();
    GLWindowTest::TearDown();
  }

  void Clear() {
    BeginFrame(kAnimW, kAnimH);
    glClearColor(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  void ExpectPixels(const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
      const RGB got = PixelAt(p.x, p.y);
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], p.colour[i], 3) << "at (" << p.x << ", " << p.y << ") channel " << i;
    }
  }
};

// Running at a fraction of the way.
OpenAnim At(float progress) {
  OpenAnim a;
  a.Start(0.0f);
  a.SetProgress(progress);
  return a;
}

TEST_F(OpenAnimTest, LineThenUnfoldingBoxOnBothPaths) {
  struct Case {
    const char* what;
    float progress;
    int style;
    std::vector<Probe> probes;
  };
  const std::vector<Case> cases = {
      // A quarter: a white line half as wide as the box, centred, on the middle line.
      {"line",
       0.25f,
       2,
       {{65, 80, kWhite},
        {135, 80, kWhite},
        {55, 80, kGrey},
        {145, 80, kGrey},
        {100, 70, kGrey},
        {100, 90, kGrey}}},
      // Three quarters: the box at half height, centred on the middle line (y 55 to 105).
      {"half box",
       0.75f,
       2,
       {{100, 60, kBlack},
        {100, 100, kBlack},
        {100, 52, kGrey},
        {100, 108, kGrey},
        {21, 80, kWhite},
        {178, 80, kWhite}}},
      // Style 0 at full height: dark blue fill over the whole box.
      {"style 0",
       1.0f,
       0,
       {{100, 34, RGB{13, 15, 23}},
        {100, 126, RGB{13, 15, 23}},
        {100, 28, kGrey},
        {100, 132, kGrey}}},
      // Other styles: a 95 % dark panel with an outline inset by 4.
      {"style 1", 1.0f, 1, {{22, 80, RGB{19, 21, 28}}, {24, 80, RGB{73, 92, 121}}}},
  };
  for (bool fixedFunction : {false, true}) {
    ASSERT_TRUE(InitLayer(fixedFunction)) << initOutput_;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (fixedFunction ? " (fixed function)" : " (shaders)"));
      Clear();
      OpenAnim a = At(c.progress);
      a.Draw(kPos, kSize, c.style);
      ExpectPixels(c.probes);
    }
    GL_DeleteShaderPrograms();
  }
}

TEST_F(OpenAnimTest, EndsDrawFullyOpenOrClosed) {
  ASSERT_TRUE(InitLayer(false)) << initOutput_;
  // Passed the end forwards: the whole box, whatever the time says.
  Clear();
  OpenAnim open;
  open.Start(0.0f);
  open.time = 0.1f;
  open.done = true;
  open.active = false;
  open.Draw(Rect2D(kPos, kSize), 2);
  ExpectPixels({{100, 34, kBlack}, {100, 126, kBlack}});

  // Passed the start backwards: nothing at all.
  Clear();
  OpenAnim closed;
  closed.StartReverse(-1.0f);
  closed.time = 0.1f;
  closed.done = true;
  closed.active = false;
  closed.Draw(Rect2D(kPos, kSize), 2);
  ExpectPixels({{100, 80, kGrey}, {100, 34, kGrey}, {21, 80, kGrey}});
}

TEST_F(OpenAnimTest, AdvancesItselfAndShadowsStyle2Only) {
  ASSERT_TRUE(InitLayer(false)) << initOutput_;
  struct RecordingShadow : TooltipShadow {
    std::vector<Rect2D> boxes;
    void Draw(const Rect2D& box) override { boxes.push_back(box); }
  } shadow;
  EngineLink<TooltipShadow>::Install(&shadow);
  std::vector<Rect2D>& shadows = shadow.boxes;

  // 1/32 s per frame: eight frames pass the 0.22 s.
  FrameTimer::UpdateAt(100.0, 100.0);
  OpenAnim a;
  EXPECT_FLOAT_EQ(a.duration, 0.22f);
  a.Start(0.0f);
  for (int i = 0; i < 8; ++i) {
    Clear();
    a.Draw(kPos, kSize, 2);
  }
  EXPECT_FALSE(a.active);
  EXPECT_TRUE(a.done);
  // The shadow goes round the box in the box's own frame, once per unfolding frame.
  ASSERT_FALSE(shadows.empty());
  EXPECT_LT(shadows.size(), 8u);
  EXPECT_EQ(shadows.back().x, 0);
  EXPECT_EQ(shadows.back().y, 0);
  EXPECT_EQ(shadows.back().w, kSize.x);
  EXPECT_EQ(shadows.back().h, kSize.y);

  shadows.clear();
  for (int style : {0, 1, 3}) At(0.9f).Draw(kPos, kSize, style);
  EXPECT_TRUE(shadows.empty());
  FrameTimer::Reset();
}

}  // namespace
