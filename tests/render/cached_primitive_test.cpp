// Cached primitives: when they build, what they build, and how copies and setters treat the
// batch, seen through the draw recorder.
#include "render/cached_primitive.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>

#include "app/game_event_log.h"
#include "render/draw_recorder.h"
#include "render/gl_layer.h"
#include "render/resource_control.h"
#include "render/texture.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"

namespace {

// Counts the builds of any cached primitive.
template <typename Base>
class Counting : public Base {
 public:
  using Base::Base;
  int builds = 0;

 protected:
  void Build() override {
    ++builds;
    Base::Build();
  }
};

class CachedPrimitiveTest : public testing::Test {
 protected:
  void SetUp() override {
    GameEventLog::Reset();
    GL_SetTextureTarget(GL_TEXTURE_2D);
  }
  void TearDown() override {
    ResetEngineLinks();
    GameEventLog::Reset();
    GL_SetTextureTarget(GL_TEXTURE_2D);
  }

  // Ends the frame with `id` logged, so that the next frame reports it.
  static void LogEventForNextFrame(int id) {
    GameEventLog::AddEvent(id, 2147483647);
    GameEventLog::EndFrame();
  }

  // A picture added by name takes its place from the scripts' GetImageLoc: the game's scripts
  // start as in the program (with the basic types), whatever an earlier test left running.
  static void StartScripts() {
    InstallBasicLua();
    testing::internal::CaptureStdout();
    StartFreshLua();
    DiscardCapturedStdout();
  }

  ScopedDrawRecorder rec;
};

TEST_F(CachedPrimitiveTest, BuildsOnceAndTintsAtDrawTime) {
  Counting<CachedRect> r(1, 2, 30, 40);
  r.Draw(GL_Color(1, 0, 0, 1));
  r.Draw(GL_Color(0, 1, 0, 0.5f));
  EXPECT_EQ(r.builds, 1);
  ASSERT_EQ(rec.draws.size(), 2u);
  const auto& first = rec.draws[0].colored;
  ASSERT_EQ(first.size(), 6u);
  EXPECT_EQ(first[0].x, 1.0f);
  EXPECT_EQ(first[2].x, 31.0f);
  EXPECT_EQ(first[2].y, 42.0f);
  EXPECT_EQ(first[0].r, 1.0f);
  EXPECT_EQ(first[0].g, 0.0f);
  EXPECT_EQ(rec.draws[1].colored[0].g, 1.0f);
  EXPECT_EQ(rec.draws[1].colored[0].a, 0.5f);
}

TEST_F(CachedPrimitiveTest, ReloadEventsRebuildOnceInTheFollowingFrame) {
  for (int id : {0, 10}) {
    Counting<CachedRectOutline> o(0, 0, 20, 20, 2);
    o.Draw(GL_Color());
    LogEventForNextFrame(id);
    o.Draw(GL_Color());
    EXPECT_EQ(o.builds, 2) << id;
    GameEventLog::EndFrame();  // a frame without events
    o.Draw(GL_Color());
    EXPECT_EQ(o.builds, 2) << id;
  }
  // Another event does not rebuild.
  Counting<CachedRect> r(0, 0, 5, 5);
  r.Draw(GL_Color());
  LogEventForNextFrame(3);
  r.Draw(GL_Color());
  EXPECT_EQ(r.builds, 1);
}

TEST_F(CachedPrimitiveTest, SettersRebuildOnlyOnARealChange) {
  Counting<CachedImage> img;
  Texture tex{5, 16, 8};
  img.SetTexture(&tex);
  img.Draw(GL_Color());
  ASSERT_EQ(img.builds, 1);

  img.SetPos(0, 0);
  img.SetScale(1, 1);
  img.SetSourceRect(0, 0, 1, 1);
  img.SetRotation(0);
  img.SetFlip(false);
  img.SetTexture(&tex);
  img.Draw(GL_Color());
  EXPECT_EQ(img.builds, 1);

  img.SetPos(1, 0);
  img.Draw(GL_Color());
  EXPECT_EQ(img.builds, 2);
  img.SetRotation(NAN);  // NaN never equals the stored value
  img.Draw(GL_Color());
  img.SetRotation(NAN);
  img.Draw(GL_Color());
  EXPECT_EQ(img.builds, 4);
}

TEST_F(CachedPrimitiveTest, EmptyGeometryBuildsNothingAndTriesAgain) {
  Counting<CachedRect> r(0, 0, 0, 10);
  r.Draw(GL_Color());
  r.Draw(GL_Color());
  EXPECT_EQ(r.builds, 2);
  EXPECT_TRUE(rec.draws.empty());
  Counting<CachedRectOutline> o(0, 0, 10, 10, 0);
  o.Draw(GL_Color());
  EXPECT_TRUE(rec.draws.empty());
  o.SetThickness(1);
  o.Draw(GL_Color());
  EXPECT_EQ(rec.draws.size(), 1u);
  EXPECT_EQ(rec.draws[0].mode, static_cast<unsigned>(GL_LINES));
}

TEST_F(CachedPrimitiveTest, CopiesTakeTheGeometryAndStartWithoutABatch) {
  Counting<CachedRect> a(0, 0, 4, 4);
  a.Draw(GL_Color());
  Counting<CachedRect> b(a);
  b.builds = 0;
  b.Draw(GL_Color());
  EXPECT_EQ(b.builds, 1);  // its own batch
  Counting<CachedRect> c(9, 9, 1, 1);
  c.Draw(GL_Color());
  c = a;
  c.builds = 0;
  c.Draw(GL_Color());
  EXPECT_EQ(c.builds, 1);  // the old batch was released
  EXPECT_EQ(rec.draws.back().colored[2].x, 4.0f);
}

TEST_F(CachedPrimitiveTest, ImageCentredByNameAndTag) {
  StartScripts();
  testing::internal::CaptureStdout();
  gResourceControl.AddImage("img/test/odd33x20.png", 21, 33, 20);
  DiscardCapturedStdout();
  gActiveLua.ClearError();

  CachedImage img("test/odd33x20.png", 7);
  EXPECT_EQ(img.GetX(), -16);
  EXPECT_EQ(img.GetY(), -10);
  EXPECT_EQ(img.GetTag(), 7);
  EXPECT_TRUE(img.GetImageName().empty());
  EXPECT_EQ(img.GetTexture(), gResourceControl.GetTexture("test/odd33x20.png"));

  CachedImage copy(img);
  EXPECT_EQ(copy.GetX(), -16);
  EXPECT_EQ(copy.GetTag(), 0);  // the tag stays with the original

  img.Draw(GL_Color());
  const auto& q = rec.draws.back().textured;
  ASSERT_EQ(q.size(), 6u);
  EXPECT_EQ(q[0].x, -16.0f);
  EXPECT_EQ(q[2].x, 17.0f);
  EXPECT_EQ(q[2].y, 10.0f);
}

TEST_F(CachedPrimitiveTest, ImageByNameLooksUpAtTheFirstBuild) {
  StartScripts();
  testing::internal::CaptureStdout();
  CachedImage img("test/late.png", 3, 4);
  EXPECT_EQ(img.GetTexture(), nullptr);
  EXPECT_EQ(img.GetImageName(), "test/late.png");
  gResourceControl.AddImage("img/test/late.png", 22, 10, 10);
  DiscardCapturedStdout();
  gActiveLua.ClearError();
  img.Draw(GL_Color());
  EXPECT_EQ(rec.draws.back().texture, 22u);
  EXPECT_EQ(img.GetImageName(), "test/late.png");

  // SetTexture forgets the name, except when the texture is the one it has.
  img.SetTexture(img.GetTexture());
  EXPECT_EQ(img.GetImageName(), "test/late.png");
  Texture other{23, 4, 4};
  img.SetTexture(&other);
  EXPECT_TRUE(img.GetImageName().empty());

  CachedImage none;
  none.Draw(GL_Color());  // no texture, no name: nothing
  EXPECT_EQ(rec.draws.size(), 1u);
}

TEST_F(CachedPrimitiveTest, SourceRectScaleFlipAndRotation) {
  Texture tex{9, 100, 50};
  CachedImage img(&tex, 10, 20);
  img.SetSourceRect(0.0f, 0.0f, 0.5f, 0.6f);
  img.SetScale(2.0f, 1.0f);
  img.Draw(GL_Color());
  {
    const auto& q = rec.draws.back().textured;
    EXPECT_EQ(q[2].x, 10.0f + 100.0f);  // 2 x round(100 x 0.5)
    EXPECT_EQ(q[2].y, 20.0f + 30.0f);
    EXPECT_FLOAT_EQ(q[2].s, 0.5f);
    EXPECT_FLOAT_EQ(q[2].t, 0.6f);
  }
  img.SetFlip(true);
  img.Draw(GL_Color());
  {
    const auto& q = rec.draws.back().textured;
    EXPECT_FLOAT_EQ(q[0].s, 0.5f);
    EXPECT_FLOAT_EQ(q[1].s, 0.0f);
  }
  GL_SetTextureTarget(GL_TEXTURE_RECTANGLE_ARB);
  img.SetFlip(false);
  img.Draw(GL_Color());
  EXPECT_FLOAT_EQ(rec.draws.back().textured[2].s, 50.0f);  // pixels
  EXPECT_FLOAT_EQ(rec.draws.back().textured[2].t, 30.0f);
  GL_SetTextureTarget(GL_TEXTURE_2D);

  // Rotated: the whole texture, turned about the quad's centre.
  img.SetRotation(180.0f);
  img.Draw(GL_Color());
  const auto& q = rec.draws.back().textured;
  EXPECT_NEAR(q[0].x, 10.0f + 100.0f, 1e-3f);
  EXPECT_NEAR(q[0].y, 20.0f + 30.0f, 1e-3f);
  EXPECT_FLOAT_EQ(q[0].s, 0.0f);
}

}  // namespace
