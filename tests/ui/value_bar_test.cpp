// The value bar: its value stays within 0..maximum, animated changes are kept for drawing, and
// the pips it draws (through the draw recorder) follow the maximum, the changes and the preview.
#include "ui/value_bar.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "app/frame_timer.h"
#include "render/draw_recorder.h"
#include "ui/bar_blink.h"

namespace {

// The bar starts at 2 of 3, so a change of -5 can only take 2 away; both the answer and the kept
// change are the -2 that applied, not the -5 asked for. The plain Change(1) moves the value from 1
// to 2 but adds nothing to the list, which therefore ends as -2, 1. A copy carries the list along.
TEST(ValueBarTest, AnimatedChangesKeepTheDeltaThatApplied) {
  ValueBar bar(2, 3);
  EXPECT_EQ(bar.ChangeAnimated(-5), -2);
  EXPECT_EQ(bar.GetValue(), 0);
  EXPECT_EQ(bar.ChangeAnimated(1), 1);
  EXPECT_EQ(bar.Change(1), 1);
  EXPECT_EQ(bar.GetChanges(), (std::vector<int>{-2, 1}));
  const ValueBar copy = bar;
  EXPECT_EQ(copy.GetChanges(), bar.GetChanges());
}

// Frame steps of 1/32 s.
class ValueBarEvents : public testing::Test {
 protected:
  // The frame timer is static state shared by the whole program, so it is reset before the fixed
  // update and again in TearDown; otherwise the step length would leak from one test into the
  // next.
  void SetUp() override {
    FrameTimer::Reset();
    FrameTimer::UpdateAt(1000.0, 1000.0);
  }
  void TearDown() override { FrameTimer::Reset(); }
  static void Run(ValueBar& bar, float seconds) {
    // Adding 0.5 rounds to the nearest whole frame: 0.25 s gives 8 frames, 0.3 s gives 10 (9.6
    // rounded up) and 1.1 s gives 35.
    for (int i = 0; i < static_cast<int>(seconds * 32.0f + 0.5f); ++i) bar.UpdateEvents();
  }
  // Collects the indices of the pips that report a change. Index -1 is not part of the loop: it
  // asks whether any event is running on the bar, which can be true while this list is empty.
  static std::vector<int> Changing(const ValueBar& bar) {
    std::vector<int> pips;
    for (int i = 0; i < bar.GetMax(); ++i)
      if (bar.IsSegmentChanging(i)) pips.push_back(i);
    return pips;
  }
};

// The bar is full at 3, so the loss empties it and marks all three pips. The runs add up to 0.25,
// 0.75, 1.25 and about 1.56 s: the flash is full, then fading, then 0 while the event still has
// time left, and at last the event ends and its kept change goes with it.
TEST_F(ValueBarEvents, ALossFlashesThePipsLostForOneAndAHalfSeconds) {
  ValueBar bar(3);
  EXPECT_EQ(bar.ChangeAnimated(-5), -3);
  EXPECT_TRUE(bar.IsSegmentChanging(-1));
  EXPECT_EQ(Changing(bar), (std::vector<int>{0, 1, 2}));
  Run(bar, 0.25f);
  EXPECT_FLOAT_EQ(bar.GetSegmentFlash(1), 1.0f);
  Run(bar, 0.5f);
  EXPECT_GT(bar.GetSegmentFlash(1), 0.0f);
  EXPECT_LT(bar.GetSegmentFlash(1), 1.0f);
  Run(bar, 0.5f);
  EXPECT_FLOAT_EQ(bar.GetSegmentFlash(1), 0.0f);
  Run(bar, 0.3f);
  EXPECT_FALSE(bar.IsSegmentChanging(-1));
  EXPECT_TRUE(Changing(bar).empty());
  EXPECT_TRUE(bar.GetChanges().empty());
}

// A gain marks the pips between the old and the new value: from 1 to 3 these are indices 1 and 2.
TEST_F(ValueBarEvents, GainsZeroChangesAndFlashes) {
  ValueBar gain(1, 5);
  EXPECT_EQ(gain.ChangeAnimated(2), 2);
  EXPECT_EQ(Changing(gain), (std::vector<int>{1, 2}));

  ValueBar none(2, 4);
  EXPECT_EQ(none.ChangeAnimated(0), 0);
  EXPECT_FALSE(none.IsSegmentChanging(-1)) << "no change, no event";

  // A flash over a running loss of 2: nothing is shown as changing until the loss ends.
  ValueBar flash(4);
  flash.ChangeAnimated(-2);
  Run(flash, 0.5f);
  flash.FlashChange();
  EXPECT_TRUE(flash.IsSegmentChanging(-1));
  EXPECT_TRUE(Changing(flash).empty());
  // Together with the 16 frames before the flash this makes 51 frames, about 1.59 s, which is past
  // the end of the loss but not of the flash. The value is 2 by then, so the flash shows the two
  // filled pips, 0 and 1.
  Run(flash, 1.1f);
  EXPECT_EQ(Changing(flash), (std::vector<int>{0, 1})) << "the loss ended; the flash runs";
}

TEST_F(ValueBarEvents, PreviewIsKeptAndCopied) {
  ValueBar bar(5);
  bar.SetPreview(-2);
  // Previews add up, -2 and -1 giving -3, whereas SetPreview replaces what was there.
  bar.AddPreview(-1);
  const ValueBar copy = bar;
  EXPECT_EQ(copy.GetPreview(), -3);
  bar.ChangeAnimated(-1);
  const ValueBar running = bar;
  EXPECT_TRUE(running.IsSegmentChanging(-1)) << "a copy keeps the running changes";
}

TEST(ValueBarTest, SettersAndQueries) {
  struct Case {
    const char* what;
    ValueBar bar;
    std::function<int(ValueBar&)> op;
    int answer;  // what the operation returned (0 for SetMax)
    int value;
    int max;
  };
  // The two ends are treated differently: SetValue stops at the maximum but lets -1 through, while
  // Change and SetMax stop the value at 0. The SetMax lambdas use the comma operator to answer 0,
  // since they have no result to compare.
  const Case cases[] = {
      {"SetMax below the value clamps it", ValueBar(5), [](ValueBar& b) { return b.SetMax(3), 0; },
       0, 3, 3},
      {"SetMax below 0 leaves the value at 0", ValueBar(5),
       [](ValueBar& b) { return b.SetMax(-2), 0; }, 0, 0, 0},
      {"SetValue(-1) stores -1", ValueBar(2, 3), [](ValueBar& b) { return b.SetValue(-1); }, -1, -1,
       3},
      {"SetValue above the maximum stops there", ValueBar(2, 3),
       [](ValueBar& b) { return b.SetValue(9); }, 3, 3, 3},
      {"Fill answers the maximum", ValueBar(1, 6), [](ValueBar& b) { return b.Fill(); }, 6, 6, 6},
      {"Change stops at 0", ValueBar(4), [](ValueBar& b) { return b.Change(-9); }, -4, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each operation works on a copy, because the table is const and the operations modify their
    // bar.
    ValueBar bar = c.bar;
    EXPECT_EQ(c.op(bar), c.answer);
    EXPECT_EQ(bar.GetValue(), c.value);
    EXPECT_EQ(bar.GetMax(), c.max);
  }

  EXPECT_FLOAT_EQ(ValueBar(0, 0).GetFraction(), 0.0f) << "no division by a maximum of 0";
  EXPECT_FLOAT_EQ(ValueBar(1, 4).GetFraction(), 0.25f);
  EXPECT_TRUE(ValueBar(0, 3).IsEmpty());
  EXPECT_FALSE(ValueBar(1, 3).IsEmpty());
  ValueBar preview(3);
  preview.SetPreview(-2);
  preview.ClearPreview();
  EXPECT_EQ(preview.GetPreview(), 0);
}

TEST(ValueBarTest, EveryConstructionRestartsTheSharedBlink) {
  FrameTimer::Reset();
  FrameTimer::UpdateAt(1000.0, 1000.0);
  const std::function<void()> constructions[] = {[] { ValueBar b; }, [] { ValueBar b(4); },
                                                 [] { ValueBar b(1, 4); }};
  for (const auto& construct : constructions) {
    for (int i = 0; i < 5; ++i) UpdateBarBlink();
    // Five frames are about 0.16 s. Without this check a blink that never advanced would also pass
    // the comparison with 0 below.
    ASSERT_GT(GetBarBlinkTime(), 0.1f);
    construct();
    EXPECT_FLOAT_EQ(GetBarBlinkTime(), 0.0f);
  }
  // It loops: 40 frames of 1/32 s are 1.25 s, a quarter into the second cycle.
  for (int i = 0; i < 40; ++i) UpdateBarBlink();
  EXPECT_NEAR(GetBarBlinkTime(), 0.25f, 0.001f);
  FrameTimer::Reset();
}

// The grid-power bar answers its own maximum and changes through its own Change.
class WideBar : public ValueBar {
 public:
  // The base is given a maximum of 3 while the override answers 6, so the results show which of
  // the two was used.
  explicit WideBar(int value) : ValueBar(value, 3) {}
  int GetMax() const override { return 6; }
  int Change(int delta) override {
    ++changes;
    return ValueBar::Change(delta);
  }
  int changes = 0;
};

TEST(ValueBarTest, ChangeAndMaximumAreTheSubclasses) {
  WideBar bar(2);
  ValueBar& base = bar;
  EXPECT_EQ(base.GetMax(), 6);
  base.ChangeAnimated(-1);
  EXPECT_EQ(bar.changes, 1) << "an animated change goes through the overriding Change";
  ScopedDrawRecorder rec;
  base.DrawSegments(Rect2D(0, 100, 10, 12), COLOR_WHITE, COLOR_GRAY);
  // The width of 70 is shared by 6 + 1 parts, giving pips of 10 and a frame of 63. With the base's
  // own 3 the pips would be 70 / 4 = 17 and the frame 54.
  const Rect2D frame = base.Draw(Point(0, 100), 70, 12, COLOR_WHITE, COLOR_GRAY);
  EXPECT_EQ(frame.w, 10 * 6 + 3) << "pips of 70 / (6 + 1), six of them";
}

// Both calls stop the running event at once. They differ in the pending sum, where a loss of 2
// counts as a positive 2.
TEST(ValueBarTest, DropEventsKeepsTheSumClearEventsForgetsIt) {
  ValueBar dropped(4);
  dropped.ChangeAnimated(-2);
  dropped.DropEvents();
  EXPECT_FALSE(dropped.IsSegmentChanging(-1));
  EXPECT_EQ(dropped.GetPending(), 2);
  ValueBar cleared(4);
  cleared.ChangeAnimated(-2);
  cleared.ClearEvents();
  EXPECT_FALSE(cleared.IsSegmentChanging(-1));
  EXPECT_EQ(cleared.GetPending(), 0);
}

// The pips of a draw: everything after the frame and the inner background.
struct Pip {
  float x, w;
  GL_Color colour;
};
// Turns each recorded draw into its left edge, width and colour. The first vertex gives the
// colour, so every draw from the third on must hold coloured vertices; red, green and blue go back
// to 0-255 while alpha stays on 0-1.
std::vector<Pip> Pips(const ScopedDrawRecorder& rec) {
  std::vector<Pip> pips;
  for (size_t i = 2; i < rec.draws.size(); ++i) {
    const std::vector<ColoredVertex>& v = rec.draws[i].colored;
    float x0 = 1e9f, x1 = -1e9f;
    for (const ColoredVertex& c : v) {
      x0 = std::min(x0, c.x);
      x1 = std::max(x1, c.x);
    }
    pips.push_back({x0, x1 - x0, GL_Color(v[0].r * 255, v[0].g * 255, v[0].b * 255, v[0].a)});
  }
  return pips;
}

TEST(ValueBarTest, FromAMaximumOf13TheWidthIs160WhateverWasPassed) {
  struct Case {
    int max;
    int width;
    float pip;  // the drawn pip: pip width - 1
  };
  // Pip width is the bar width divided by maximum + 1, rounded down: 130 / 13 = 10 draws 9. From
  // 13 on 160 is divided instead, so 30 and 600 both give 160 / 14 = 11, drawn as 10, and a
  // maximum of 19 gives 160 / 20 = 8, drawn as 7.
  const Case cases[] = {{12, 130, 9}, {12, 260, 19}, {13, 30, 10}, {13, 600, 10}, {19, 60, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "max " << c.max << ", width " << c.width);
    ScopedDrawRecorder rec;
    ValueBar bar(c.max);
    bar.Draw(Point(0, 100), c.width, 12, COLOR_WHITE, COLOR_GRAY);
    const std::vector<Pip> pips = Pips(rec);
    ASSERT_EQ(pips.size(), static_cast<size_t>(c.max));
    EXPECT_FLOAT_EQ(pips[0].w, c.pip);
  }
}

TEST(ValueBarTest, ANegativePreviewBlinksTheTopPipsGreen) {
  FrameTimer::Reset();
  FrameTimer::UpdateAt(1000.0, 1000.0);
  const GL_Color pip(200, 200, 200, 1);
  struct Case {
    int preview;
    std::vector<bool> green;
  };
  const Case cases[] = {{-2, {false, false, false, true, true}},
                        {3, {false, false, false, false, false}},
                        {0, {false, false, false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preview);
    // The bar has to exist before the blink is advanced, because constructing one sets the shared
    // blink back to 0.
    ValueBar bar(5);
    for (int i = 0; i < 16; ++i) UpdateBarBlink();  // half a second: the blink's peak
    bar.SetPreview(c.preview);
    ScopedDrawRecorder rec;
    bar.DrawSegments(Rect2D(0, 100, 10, 12), pip, COLOR_GRAY);
    const std::vector<Pip> pips = Pips(rec);
    ASSERT_EQ(pips.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
      // With 5 filled pips a preview of -2 colours indices 3 and 4, the ones that would be lost. A
      // positive or zero preview leaves the given colour.
      const GL_Color want = c.green[i] ? COLOR_GREEN.WithAlpha(0.8f) : pip;
      EXPECT_NEAR(pips[i].colour.g, want.g, 0.5f) << "pip " << i;
      EXPECT_NEAR(pips[i].colour.r, want.r, 0.5f) << "pip " << i;
      EXPECT_NEAR(pips[i].colour.a, want.a, 0.01f) << "pip " << i;
    }
  }
  FrameTimer::Reset();
}

}  // namespace
