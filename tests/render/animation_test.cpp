// Sprite animations over hand-made ANIMS entries and image records: reading the definitions,
// frame timing, holds, loops, sounds, and what a draw submits (seen through the draw recorder).
#include "render/animation.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "core/engine_link.h"
#include "render/draw_recorder.h"
#include "render/gl_layer.h"
#include "render/resource_control.h"
#include "render/sound_hook.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"

namespace {

constexpr float kFrame = 0.03125f;  // every test frame; exact in binary

// Every test gets a fresh Lua state, three registered sheets, an empty definition cache and a
// frame length of 1/32 s. The globals it touches are put back in TearDown, so tests do not depend
// on their order.
class AnimationTest : public testing::Test {
 protected:
  void SetUp() override {
    // The game's scripts start with the basic types (their image positions are Points), as in
    // the program.
    InstallBasicLua();
    // Setup output is captured to keep it out of the test log and to check that it holds no script
    // error.
    testing::internal::CaptureStdout();
    StartFreshLua();
    AddSheet("test/sheet128.png", 11, 128, 32);
    AddSheet("test/sheet64.png", 12, 64, 32);
    AddSheet("test/rows.png", 13, 64, 64);
    log_ = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ScriptErrorIn(log_), "");
    gActiveLua.ClearError();
    // Nearly all tests define an animation called "a". Without this, the cached definition of an
    // earlier test would be used in place of the new one.
    ClearAnimDefCache();
    GameEventLog::Reset();
    GL_SetTextureTarget(GL_TEXTURE_2D);
    FrameTimer::Reset();
    FrameTimer::UpdateAt(kFrame * 1000.0, kFrame * 1000.0);
    EngineLink<RenderSound>::Install(&sounds_);
  }
  void TearDown() override {
    GL_SetTextureTarget(GL_TEXTURE_2D);
    // The sound link points at sounds_, a member of this fixture, so it has to be dropped before
    // the fixture is destroyed.
    ResetEngineLinks();
    ClearAnimDefCache();
    FrameTimer::Reset();
    GameEventLog::Reset();
  }

  static void AddSheet(const std::string& name, unsigned id, int w, int h) {
    // Images are registered with "img/" in front, while the ANIMS entries name them without it.
    gResourceControl.AddImage("img/" + name, id, w, h);
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on with
  // the definitions it had.
  static void Define(const std::string& lua) { ASSERT_EQ(gActiveLua.RunString(lua), ""); }

  // Updates until the animation is done; the number of updates, or -1 past `limit`.
  static int UpdatesUntilDone(Animation& a, int limit) {
    // Counting starts at 1 and IsDone is asked after each update, so the result includes the
    // update that finished the animation.
    for (int i = 1; i <= limit; ++i) {
      a.Update();
      if (a.IsDone()) return i;
    }
    return -1;
  }

  // The one quad of the last draw.
  const std::vector<TexturedVertex>& LastQuad() {
    // The returned reference points into the recorder, so read it before the next draw or before
    // clearing the list.
    EXPECT_FALSE(rec.draws.empty());
    return rec.draws.back().textured;
  }

  std::string log_;
  struct RecordingSound : RenderSound {
    std::vector<std::string> played;
    void Play(const std::string& name, const std::string& param, int value) override {
      played.push_back(name + "|" + param + "|" + std::to_string(value));
    }
  } sounds_;
  ScopedDrawRecorder rec;
};

TEST_F(AnimationTest, EntryWithOnlyImageAndFrameCountTakesTheDefaults) {
  Define(R"(ANIMS = { a = { Image = "test/sheet128.png", NumFrames = 4 } })");
  Animation a("a");
  ASSERT_TRUE(a.IsValid());
  // The width is the sheet's divided by the frame count, 128 / 4 = 32. With no Height given there
  // is one row, so the height is the sheet's full 32.
  EXPECT_EQ(a.def.frameWidth, 32);
  EXPECT_EQ(a.def.frameHeight, 32);
  EXPECT_EQ(a.def.frameCount, 4);
  EXPECT_EQ(a.def.frameTime, 1.0f);
  EXPECT_EQ(a.GetLayer(), 1);
  EXPECT_FALSE(a.def.loop);
  EXPECT_EQ(a.position, Point(0, 0));
  // Each frame ends in the update that passes its second (the 33rd); the new frame starts at 0.
  EXPECT_EQ(UpdatesUntilDone(a, 1000), 4 * 33);
  // Without a hold, a finished animation stands one past its last frame, at 4 where the frames are
  // 0 to 3. Code that uses the index after the end has to allow for that.
  EXPECT_EQ(a.GetFrame(), 4);
  EXPECT_EQ(a.GetAlpha(), 1.0f);
}

TEST_F(AnimationTest, KeysAreReadInTheirOrder) {
  // The entry is an empty table, so each lookup falls through to __index, which notes the key and
  // hands out the real value. That makes the order of the reads visible.
  Define(R"(
    ORDER = {}
    local values = { Image = "test/sheet64.png", NumFrames = 2 }
    ANIMS = { a = setmetatable({}, { __index = function(_, key)
      ORDER[#ORDER + 1] = key
      return values[key]
    end }) }
  )");
  Animation a("a");
  ASSERT_TRUE(a.IsValid());
  Define(R"(ORDER_TEXT = table.concat(ORDER, ","))");
  EXPECT_EQ(gActiveLua.GetString("ORDER_TEXT", ""),
            "Time,Image,NumFrames,Height,PosX,PosY,Loop,Sound,Layer,Lengths,Frames");
}

TEST_F(AnimationTest, FrameListSetsTheCountAndPicksTheSheetFrame) {
  // Three list entries over a sheet of two frames: frames 0 and 1 both show the left half, s from
  // 0 to 0.5, and frame 2 shows the right half.
  Define(R"(ANIMS = { a = { Image = "test/sheet64.png", NumFrames = 2, Frames = { 0, 0, 1 } } })");
  Animation a("a");
  EXPECT_EQ(a.def.frameWidth, 32);  // from NumFrames, not from the list
  EXPECT_EQ(a.def.frameCount, 3);

  struct Case {
    int frame;
    float s0, s1;
  };
  for (const Case& c : {Case{0, 0.0f, 0.5f}, Case{1, 0.0f, 0.5f}, Case{2, 0.5f, 1.0f}}) {
    a.DrawFrame(c.frame, Point(10, 20));
    const auto& q = LastQuad();
    // A quad is sent as two triangles. In these tests vertex 0 is the top left corner, vertex 1
    // the top right, and vertex 2 lies on the bottom edge.
    ASSERT_EQ(q.size(), 6u);
    EXPECT_FLOAT_EQ(q[0].s, c.s0) << c.frame;
    EXPECT_FLOAT_EQ(q[1].s, c.s1) << c.frame;
    EXPECT_EQ(q[0].x, 10.0f);
    EXPECT_EQ(q[0].y, 20.0f);
  }
  EXPECT_EQ(a.GetFrame(), 0);  // DrawFrame leaves the animation alone
  EXPECT_EQ(a.position, Point(0, 0));
}

TEST_F(AnimationTest, LengthsTimeEachFrameAndTimeTheRest) {
  Define(R"(ANIMS = { a = { Image = "test/sheet128.png", NumFrames = 4, Time = 0.25,
                            Lengths = { 0.1, 0.5 } } })");
  Animation a("a");
  std::vector<float> durations;
  int lastFrame = -1;
  for (int i = 0; i < 200 && !a.IsDone(); ++i) {
    // The duration is noted once per frame, when the index changes, because the tracker is given a
    // new one at each frame's start. The list covers the first two frames and Time the other two.
    if (a.GetFrame() != lastFrame) {
      lastFrame = a.GetFrame();
      durations.push_back(a.tracker.duration);
    }
    a.Update();
  }
  EXPECT_EQ(durations, (std::vector<float>{0.1f, 0.5f, 0.25f, 0.25f}));
}

TEST_F(AnimationTest, HoldKeepsTheLastFrameFadingOut) {
  Define(R"(ANIMS = { a = { Image = "test/sheet128.png", NumFrames = 2, Time = 0.0625 } })");
  Animation a("a");
  // With a delay set, the animation does not finish after its last frame but holds it for that
  // many seconds while the alpha falls from 1 to 0.
  a.SetDelay(1.0f);
  // Two frames of 0.0625 s end in the third update each.
  for (int i = 0; i < 6; ++i) a.Update();
  EXPECT_EQ(a.GetFrame(), 1);
  EXPECT_FALSE(a.IsDone());
  // The sixth update both ends the last frame and counts towards the hold, so the alpha is already
  // 1 - 0.03125 = 0.96875. That is why the loop below needs 31 updates and not 32.
  EXPECT_NEAR(a.GetAlpha(), 1.0f - kFrame, 1e-5f);  // the hold started and counted one frame

  a.Draw(COLOR_WHITE);
  EXPECT_NEAR(LastQuad()[0].a, 1.0f - kFrame, 1e-5f);
  EXPECT_FLOAT_EQ(LastQuad()[0].s, 0.5f);  // still the last frame

  float previous = a.GetAlpha();
  int updates = 0;
  while (!a.IsDone() && updates < 100) {
    a.Update();
    ++updates;
    EXPECT_LE(a.GetAlpha(), previous);
    previous = a.GetAlpha();
  }
  EXPECT_EQ(updates, 31);  // 32 frames of 1/32 s make the second
  EXPECT_TRUE(a.IsDone());
  EXPECT_EQ(a.GetAlpha(), 0.0f);
  // Cleared so that the draw after the hold can be seen to add nothing.
  rec.draws.clear();
  a.Draw(COLOR_WHITE);
  EXPECT_TRUE(rec.draws.empty());
}

TEST_F(AnimationTest, LoopingBackwardsFromFrameZeroContinuesAtTheLast) {
  Define(R"(ANIMS = { a = { Image = "test/sheet128.png", NumFrames = 4, Time = 0.0625,
                            Loop = true } })");
  Animation a("a");
  a.StartBackwards(true);
  std::vector<int> frames = {a.GetFrame()};
  // Each frame lasts three updates, so 15 updates bring five changes after the starting frame 3.
  // The fourth change wraps from 0 to 3 instead of ending.
  for (int i = 0; i < 15; ++i) {
    a.Update();
    if (a.GetFrame() != frames.back()) frames.push_back(a.GetFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{3, 2, 1, 0, 3, 2}));
  EXPECT_FALSE(a.IsDone());
}

TEST_F(AnimationTest, UnknownNameIsInvalidAndNotCached) {
  Define(R"(ANIMS = {})");
  Animation missing("later");
  EXPECT_FALSE(missing.IsValid());
  // An invalid animation counts as done, so a loop that waits for the end finishes at once. Update
  // and Draw do nothing with it.
  EXPECT_TRUE(missing.IsDone());
  missing.Update();
  missing.Draw(COLOR_WHITE);
  EXPECT_TRUE(rec.draws.empty());

  // The failed lookup must not have been remembered, or the entry added here would stay invisible
  // until the cache was cleared.
  Define(R"(ANIMS.later = { Image = "test/sheet128.png", NumFrames = 4 })");
  Animation found("later");
  EXPECT_TRUE(found.IsValid());
  EXPECT_EQ(found.def.frameCount, 4);

  EXPECT_FALSE(Animation("").IsValid());
  EXPECT_FALSE(Animation().IsValid());
  // An entry without an image is as invalid as a missing one.
  Define(R"(ANIMS.noImage = { NumFrames = 4 })");
  EXPECT_FALSE(Animation("noImage").IsValid());
}

TEST_F(AnimationTest, DefinitionsComeFromTheCacheUntilForcedOrCleared) {
  Define(R"(ANIMS = { a = { Image = "test/sheet128.png", NumFrames = 4 } })");
  EXPECT_EQ(LoadAnimDef("a", false).frameCount, 4);
  // Changing the script table has no effect on the cached definition: the next plain load still
  // gives 4, and only the forced one sees 2.
  Define(R"(ANIMS.a.NumFrames = 2)");
  EXPECT_EQ(LoadAnimDef("a", false).frameCount, 4);
  EXPECT_EQ(LoadAnimDef("a", true).frameCount, 2);
  Define(R"(ANIMS.a.NumFrames = 1)");
  EXPECT_EQ(LoadAnimDef("a", false).frameCount, 2);  // the forced read was cached
  ClearAnimDefCache();
  EXPECT_EQ(LoadAnimDef("a", false).frameCount, 1);
}

TEST_F(AnimationTest, ScriptReloadRereadsTheDefinitionWhenDrawing) {
  Define(R"(ANIMS = { a = { Image = "test/sheet128.png", NumFrames = 4 } })");
  Animation a("a");
  Define(R"(ANIMS.a.NumFrames = 2)");
  // With no reload event in the log, drawing keeps the definition read when the animation was
  // made, although the script has changed.
  a.Draw(COLOR_WHITE);
  EXPECT_EQ(a.def.frameCount, 4);
  GameEventLog::AddEvent(0, 2147483647);
  // The event is added and its frame closed before the next draw, which then rereads the
  // definition past the cache.
  GameEventLog::EndFrame();
  a.Draw(COLOR_WHITE);
  EXPECT_EQ(a.def.frameCount, 2);
  // Two frames instead of four double the frame width from 32 to 64, so the right edge of frame 0
  // moves from 0.25 to 0.5.
  EXPECT_FLOAT_EQ(LastQuad()[1].s, 64.0f / 128.0f);
}

TEST_F(AnimationTest, WhiteIsDrawnUntintedAndOtherColoursAsGiven) {
  Define(R"(ANIMS = { a = { Image = "test/sheet128.png", NumFrames = 4 } })");
  Animation a("a");
  struct Case {
    GL_Color in;
    GL_Color out;
  };
  // Colour parts of 255 come out as 1, while 0.5, 0.25 and 1 stay as they are, so both scales are
  // accepted. The alpha is passed on unchanged in each case.
  for (const Case& c : {Case{COLOR_WHITE, GL_Color(1, 1, 1, 1)},
                        Case{GL_Color(255, 255, 255, 0.5f), GL_Color(1, 1, 1, 0.5f)},
                        Case{GL_Color(255, 0, 0, 1), GL_Color(1, 0, 0, 1)},
                        Case{GL_Color(0.5f, 0.25f, 1, 1), GL_Color(0.5f, 0.25f, 1, 1)}}) {
    a.Draw(c.in);
    const TexturedVertex& v = LastQuad()[0];
    EXPECT_FLOAT_EQ(v.r, c.out.r);
    EXPECT_FLOAT_EQ(v.g, c.out.g);
    EXPECT_FLOAT_EQ(v.b, c.out.b);
    EXPECT_FLOAT_EQ(v.a, c.out.a);
  }
}

TEST_F(AnimationTest, RowsCountFromTheTopOfTheSheet) {
  // 64 x 64, two frames across, two rows: frames of 32 x 32. v runs from 1 - (offset + h) / H
  // to 1 - offset / H with offset = (rows - 1 - row) x frame height.
  Define(R"(ANIMS = { a = { Image = "test/rows.png", NumFrames = 2, Height = 2 } })");
  Animation a("a");
  EXPECT_EQ(a.def.frameHeight, 32);
  struct Case {
    int row;
    float t0, t1;
  };
  // Row 0 has offset (2 - 1 - 0) x 32 = 32, so t runs from 1 - 64/64 = 0 to 1 - 32/64 = 0.5. Row 1
  // has offset 0 and gets 0.5 to 1.
  for (const Case& c : {Case{0, 0.0f, 0.5f}, Case{1, 0.5f, 1.0f}}) {
    a.SetRow(c.row);
    a.Draw(COLOR_WHITE);
    const auto& q = LastQuad();
    EXPECT_FLOAT_EQ(q[0].t, c.t0) << c.row;  // top edge of the quad
    EXPECT_FLOAT_EQ(q[2].t, c.t1) << c.row;  // bottom edge
    EXPECT_FLOAT_EQ(q[2].y - q[0].y, 32.0f);
  }
  // SetRow tells whether the row changed. Setting the current row and asking for one outside the
  // sheet both return false.
  EXPECT_FALSE(a.SetRow(1));  // already
  EXPECT_FALSE(a.SetRow(2));  // no such row
  EXPECT_TRUE(a.SetRow(0));
}

TEST_F(AnimationTest, RectangleTexturesTakePixelCoordinates) {
  Define(R"(ANIMS = { a = { Image = "test/rows.png", NumFrames = 2, Height = 2 } })");
  GL_SetTextureTarget(GL_TEXTURE_RECTANGLE_ARB);
  Animation a("a");
  a.SetFrame(1);
  a.SetRow(1);
  a.Draw(COLOR_WHITE);
  const auto& q = LastQuad();
  // Rectangle textures are addressed in pixels, not in fractions of the sheet. Frame 1 in row 1
  // therefore spans 32 to 64 both ways, where an ordinary texture would take 0.5 to 1.
  EXPECT_EQ(q[0].s, 32.0f);
  EXPECT_EQ(q[1].s, 64.0f);
  EXPECT_EQ(q[0].t, 32.0f);
  EXPECT_EQ(q[2].t, 64.0f);
}

TEST_F(AnimationTest, ScaledAndFlippedDraw) {
  Define(R"(ANIMS = { a = { Image = "test/sheet128.png", NumFrames = 4 } })");
  Animation a("a");
  a.position = Point(100, 50);
  a.scale = 2.0f;
  a.flip = true;
  a.Draw(COLOR_WHITE);
  const auto& q = LastQuad();
  EXPECT_EQ(q[0].x, 100.0f);
  // The scale enlarges the frame but not its position: 100 + 32 x 2 = 164 across and 50 + 32 x 2 =
  // 114 down. The flip swaps the texture edges and leaves the corners where they are.
  EXPECT_EQ(q[1].x, 164.0f);
  EXPECT_EQ(q[2].y, 114.0f);
  EXPECT_FLOAT_EQ(q[0].s, 0.25f);  // mirrored: the left edge takes the frame's right side
  EXPECT_FLOAT_EQ(q[1].s, 0.0f);
}

TEST_F(AnimationTest, OutlineDrawsTheOutlineTextureOrNothing) {
  testing::internal::CaptureStdout();
  AddSheet("test/outlined.png", 14, 64, 32);
  DiscardCapturedStdout();
  gActiveLua.ClearError();
  ImageData* outlined = gResourceControl.GetImage("test/outlined.png");
  // Adding the image may already have given it an outline, so one is made just when it is missing.
  // Its id, 15, differs from the sheet's 14, which lets the check below tell which of the two was
  // drawn.
  if (!outlined->outlineTexture) outlined->outlineTexture = new Texture{15, 64, 32};
  Define(R"(ANIMS = { with = { Image = "test/outlined.png", NumFrames = 2 },
                      without = { Image = "test/sheet64.png", NumFrames = 2 } })");
  Animation with("with");
  with.DrawOutlineFrame(5, COLOR_WHITE);
  // Unlike DrawFrame, this call changes the current frame: 5 is limited to the last frame, 1, and
  // stays set.
  EXPECT_EQ(with.GetFrame(), 1);  // clamped, and kept
  ASSERT_EQ(rec.draws.size(), 1u);
  EXPECT_EQ(rec.draws[0].texture, 15u);
  EXPECT_FLOAT_EQ(rec.draws[0].textured[0].s, 0.5f);

  // An image without an outline variant: no quad with no texture.
  Animation without("without");
  without.DrawOutline(COLOR_WHITE);
  // Still the one draw from before, so the outline call added nothing. The plain draw that follows
  // shows that the image itself can be drawn.
  EXPECT_EQ(rec.draws.size(), 1u);
  without.Draw(COLOR_WHITE);
  EXPECT_EQ(rec.draws.size(), 2u);
}

TEST_F(AnimationTest, SoundPlaysAtTheStartOfEveryPass) {
  Define(R"(ANIMS = { a = { Image = "test/sheet128.png", NumFrames = 2, Time = 0.0625,
                            Loop = true, Sound = "/impact/boom" } })");
  Animation a("a");
  a.Update();
  // The sound is played by the first update, not by the constructor, with an empty parameter and
  // the value -1.
  EXPECT_EQ(sounds_.played, (std::vector<std::string>{"/impact/boom||-1"}));
  // Frame 0 ends at update 3, frame 1 at update 6; the next pass starts with update 7.
  for (int i = 2; i <= 6; ++i) a.Update();
  // Still one sound when the last frame has just ended: the new pass announces itself in its first
  // own update.
  EXPECT_EQ(sounds_.played.size(), 1u);
  a.Update();
  EXPECT_EQ(sounds_.played.size(), 2u);

  // Backwards the pass starts at the last frame.
  sounds_.played.clear();
  a.StartBackwards(true);
  a.Update();
  EXPECT_EQ(sounds_.played.size(), 1u);
  a.SetFrame(0);
  a.Start(false);
  // The sound depends on the progress being exactly 0 at the start of an update. Moving the time
  // to 0.01 skips that moment, so this pass stays silent.
  a.tracker.time = 0.01f;
  a.Update();
  EXPECT_EQ(sounds_.played.size(), 1u);  // progress not exactly 0
}

TEST_F(AnimationTest, ZeroDivisorsCountAsOne) {
  // Both values are used as divisors for the frame size. They are replaced by 1, which makes the
  // whole 128 x 32 sheet one frame.
  Define(R"(ANIMS = { a = { Image = "test/sheet128.png", NumFrames = 0, Height = -2 } })");
  testing::internal::CaptureStdout();
  Animation a("a");
  const std::string out = testing::internal::GetCapturedStdout();
  // The replacement is reported as a plain line naming the animation, the key and the value, and
  // not as a script error.
  EXPECT_EQ(ScriptErrorIn(out), "") << out;
  ASSERT_TRUE(a.IsValid());
  EXPECT_EQ(a.def.frameCount, 1);
  EXPECT_EQ(a.def.rowCount, 1);
  EXPECT_EQ(a.def.frameWidth, 128);
  EXPECT_EQ(a.def.frameHeight, 32);
  EXPECT_NE(out.find("Animation a: NumFrames is 0, using 1"), std::string::npos) << out;
  EXPECT_NE(out.find("Animation a: Height is -2, using 1"), std::string::npos) << out;
}

TEST_F(AnimationTest, FloatKeysThatAreNotNumbersTakeTheirDefault) {
  // Reading a string as a number logs a script error, so the test has to announce it beforehand.
  // The animation stays usable with the default time of 1 second.
  ExpectScriptErrorsInThisTest();  // a time that is no number, on purpose
  Define(R"(ANIMS = { a = { Image = "test/sheet128.png", NumFrames = 4, Time = "fast" } })");
  Animation a("a");
  EXPECT_EQ(a.def.frameTime, 1.0f);
}

TEST_F(AnimationTest, ProgressAlphaAndFrameSetting) {
  Define(R"(ANIMS = { a = { Image = "test/sheet128.png", NumFrames = 4, Time = 0.25 } })");
  Animation a("a");
  a.SetFrame(9);
  // Frame numbers are limited to 0 to 3, so 9 gives the last frame and -5 the first.
  EXPECT_EQ(a.GetFrame(), 3);
  a.SetFrame(-5);
  EXPECT_EQ(a.GetFrame(), 0);
  a.SetFrame(2);
  // Halfway through the 0.25 s of frame 2 the overall progress is (2 + 0.5) / 4 = 0.625.
  a.tracker.time = 0.125f;
  EXPECT_FLOAT_EQ(a.GetProgress(), 2.5f / 4.0f);

  a.SetPosition(PointF(3.9f, -2.7f));
  // Positions are cut towards zero, so -2.7 becomes -2 and not -3. The fraction is lost for good:
  // GetPosition returns 3, not 3.9.
  EXPECT_EQ(a.position, Point(3, -2));
  EXPECT_EQ(a.GetPosition().x, 3.0f);

  Animation invalid;
  EXPECT_EQ(invalid.GetAlpha(), 1.0f);
  invalid.SetDelay(0.5f);
  // An invalid animation counts as done, so once it has a hold its alpha is that of a fade already
  // finished.
  EXPECT_EQ(invalid.GetAlpha(), 0.0f);
}

}  // namespace
