// The grid-power effects around a box, with the frame time stepped by hand (1/32 s a frame)
// and the draws recorded: which effect a timer shows, what the game-event log starts, and the
// screen shake that a hit on the grid starts.
#include "ui/networked_box.h"

#include <gtest/gtest.h>

#include "app/frame_timer.h"
#include "render/gl_primitives.h"
#include "ui/widget_fixture.h"

namespace {

// A box whose content is one grey rectangle; it decorates the rectangles it is given.
class TestBox : public NetworkedBox {
 public:
  void DrawContent() override {
    ++contentDraws;
    DrawRect(1000, 600, 20, 20, COLOR_GRAY);
  }
  std::vector<Rect2D> GetEffectRects() override { return rects; }
  bool IsEffectSuppressed() override { return suppressed; }

  std::vector<Rect2D> rects{Rect2D(100, 100, 200, 60)};
  bool suppressed = false;
  int contentDraws = 0;
};

class NetworkedBoxTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    for (int id : {10, 14}) g_FontControl.fonts[id] = MakeSyntheticFont();
    FrameTimer::Reset();
    FrameTimer::UpdateAt(1000.0, 1000.0);
  }
  void TearDown() override {
    FrameTimer::Reset();
    WidgetTest::TearDown();
  }
  // Makes the events added so far those of the previous frame.
  static void NextFrame() { GameEventLog::EndFrame(); }
  // Coloured draws in the colour (alpha ignored).
  std::vector<RecordedDraw> InColour(GL_Color c) const {
    std::vector<RecordedDraw> out;
    for (const RecordedDraw& d : Coloured()) {
      const GL_Color got = ColourOf(d);
      if (std::abs(got.r - c.r) < 0.5f && std::abs(got.g - c.g) < 0.5f &&
          std::abs(got.b - c.b) < 0.5f)
        out.push_back(d);
    }
    return out;
  }
};

TEST_F(NetworkedBoxTest, AResistedHitFlashesUnlessTheGridWasHitInTheSameFrame) {
  struct Case {
    const char* what;
    std::vector<int> events;
    bool flash;
  };
  const Case cases[] = {
      {"resisted", {GameEvent::BuildingResisted}, true},
      {"resisted and hit", {GameEvent::BuildingResisted, GameEvent::BuildingDamaged}, false},
      {"hit", {GameEvent::BuildingDamaged}, false},
      {"nothing", {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameEventLog::Reset();
    for (int e : c.events) GameEventLog::AddEvent(e, kAnyEventValue);
    NextFrame();
    TestBox box;
    rec.draws.clear();
    box.DrawPowerEffects();
    EXPECT_EQ(box.GetTimer(NetworkedBox::kResist).active, c.flash);
    EXPECT_EQ(InColour(GL_Color(100, 221, 78, 1)).size(), c.flash ? 1u : 0u);
    EXPECT_EQ(box.contentDraws, 1);
  }
}

TEST_F(NetworkedBoxTest, APowerLossWritesItsTextOnlyOnRectanglesAtLeast125Wide) {
  for (int width : {124, 125}) {
    SCOPED_TRACE(width);
    TestBox box;
    box.rects = {Rect2D(100, 100, width, 60)};
    box.GetTimer(NetworkedBox::kPowerLoss).Start(0.3f);
    rec.draws.clear();
    box.DrawPowerEffects();
    EXPECT_EQ(box.contentDraws, 1);
    const std::vector<RecordedDraw> purple = InColour(COLOR_PURPLE_STRAT);
    ASSERT_EQ(purple.size(), 2u) << "fill and outline";
    const Bounds fill = BoundsOf(purple[0]);
    EXPECT_FLOAT_EQ(fill.x1 - fill.x0, static_cast<float>(width));
    EXPECT_NEAR(ColourOf(purple[0]).a, 0.35f, 0.001f) << "full strength in the middle of the run";
    EXPECT_EQ(Glyphs().empty(), width < 125);
  }
}

TEST_F(NetworkedBoxTest, WithoutEffectRectanglesOnlyTheContentIsDrawn) {
  TestBox box;
  box.rects.clear();
  box.GetTimer(NetworkedBox::kPowerLoss).Start(0.3f);
  box.GetTimer(NetworkedBox::kResist).Start(0.3f);
  box.DrawPowerEffects();
  ASSERT_EQ(Coloured().size(), 1u);
  EXPECT_COLOUR(ColourOf(Coloured()[0]), COLOR_GRAY);
}

TEST_F(NetworkedBoxTest, ASuppressedBoxDrawsNothingAtAllWhileThePowerIsLost) {
  TestBox box;
  box.suppressed = true;
  box.DrawPowerEffects();
  EXPECT_EQ(box.contentDraws, 1) << "suppression counts only during a loss";
  box.GetTimer(NetworkedBox::kPowerLoss).Start(0.0f);
  rec.draws.clear();
  box.DrawPowerEffects();
  EXPECT_EQ(box.contentDraws, 1);
  EXPECT_TRUE(rec.draws.empty());
}

TEST_F(NetworkedBoxTest, ASurgeGrowsHidesTheBoxBehindItsTextAndFadesItBackIn) {
  TestBox box;
  box.GetTimer(NetworkedBox::kSurgeGrow).Start(0.0f);
  struct Phase {
    int frames;  // drawn before looking
    bool content;
    bool text;
    float tint;  // of the content, when drawn
  };
  // 0.35 s of growth (12 frames), 0.55 s of text (18), 0.45 s of fading in (15).
  const Phase phases[] = {{6, true, false, 1.0f},
                          {12, false, true, 1.0f},
                          {14, true, false, 0.4f},
                          {20, true, false, 1.0f}};
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.frames);
    for (int i = 0; i < p.frames; ++i) box.DrawPowerEffects();
    const int before = box.contentDraws;
    rec.draws.clear();
    box.DrawPowerEffects();
    EXPECT_EQ(box.contentDraws - before, p.content ? 1 : 0);
    EXPECT_EQ(!Glyphs().empty(), p.text) << "\"Power Surge\"";
    if (p.content) {
      const std::vector<RecordedDraw> grey = InColour(COLOR_GRAY);
      ASSERT_FALSE(grey.empty());
      EXPECT_NEAR(ColourOf(grey[0]).a, p.tint, 0.1f);
    }
  }
  EXPECT_FALSE(box.GetTimer(NetworkedBox::kSurgeFade).active);
}

TEST_F(NetworkedBoxTest, AHitOnTheGridShakesTheScreenFor065Seconds) {
  GameEventLog::AddEvent(GameEvent::BuildingDamaged, kAnyEventValue);
  NextFrame();
  UpdatePowerShake();
  NextFrame();  // the next frame has no hit
  EXPECT_TRUE(IsScreenShaking());
  // 0.65 s are 20.8 frames of 1/32 s; the first update counted one.
  for (int i = 0; i < 19; ++i) UpdatePowerShake();
  EXPECT_TRUE(IsScreenShaking());
  UpdatePowerShake();
  EXPECT_FALSE(IsScreenShaking());
  for (int i = 0; i < 64; ++i) UpdatePowerShake();
  EXPECT_EQ(GetScreenShakeOffset(), Point(0, 0)) << "back at rest";
}

}  // namespace
