// Emitters on screen with the game's own pictures and emitter tables: where particles land and
// how they turn, and a test screen with smoke, sparks and dust running, saved as
// emitter_screen.png in the working folder for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "core/random.h"
#include "gl_window.h"
#include "lua_api/lua_api.h"
#include "render/emitter.h"
#include "render/gl_primitives.h"
#include "render/multi_image.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/picture_file.h"
#include "support/script_error_log.h"

namespace {

constexpr int kEmitterW = 640;
constexpr int kEmitterH = 360;
const RGB kBackground{35, 42, 59};

class EmitterGLTest : public GLWindowTest {
 protected:
  void SetUp() override {
    OpenWindow(kEmitterW, kEmitterH);
    StoreWindowSize(Point(1280, 720));  // UI scale 1
    StoreRenderSize(Point(1280, 720));
    ASSERT_TRUE(InitLayer(false)) << initOutput_;
    InstallLuaBindings();
    testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    bool pictures = true;
    for (const char* picture : {"effects/smoke_0.png", "effects/smoke_1.png", "effects/smoke_2.png",
                                "effects/spark_0.png", "effects/spark_1.png", "effects/spark_2.png",
                                "effects/dust.png"}) {
      std::string name = picture;
      pictures = gResourceControl.LoadSingleImage(name) != nullptr && pictures;
    }
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << log << gActiveLua.GetError();
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
    ASSERT_TRUE(pictures) << log;
    gActiveLua.ClearError();
    SeedRandom(3);
    // 1/32 s per frame.
    FrameTimer::Reset();
    FrameTimer::UpdateAt(1000.0, 1000.0);
  }
  void TearDown() override {
    RemoveLuaBindings();
    FrameTimer::Reset();
    ResetScreenMetrics();
    GLWindowTest::TearDown();
  }

  void Clear() {
    BeginFrame(kEmitterW, kEmitterH);
    glClearColor(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  static void ExpectNear(const RGB& got, const RGB& want, const std::string& where) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 4) << where << " channel " << i;
  }

  // A lone particle, fully visible.
  static void Place(Emitter& e, float x, float y, int image, float rotation) {
    for (Particle& p : e.particles) p.alive = false;
    Particle& p = e.particles[0];
    p = Particle{};
    p.alive = true;
    p.x = x;
    p.y = y;
    p.image = image;
    p.rotation = rotation;
    p.lifeLeft = e.lifespan;
    e.fadeIn = false;
    e.minAlpha = 1.0f;
  }
};

TEST_F(EmitterGLTest, OnePictureHangsFromItsCornerSeveralAreCentred) {
  Clear();
  Emitter dust("Emitter_Dust");
  Place(dust, 40.0f, 40.0f, 0, 0.0f);
  dust.Draw();
  // The picture's light clump at (6, 9) of the 16 x 16 picture, from the corner.
  ExpectNear(PixelAt(46, 49), RGB{217, 199, 136}, "dust clump");
  ExpectNear(PixelAt(38, 49), kBackground, "left of the dust");

  Emitter sparks("Emitter_Sparks");
  Place(sparks, 100.0f, 40.0f, 2, 0.0f);  // the ember: its 2 x 2 core in the middle
  sparks.Draw();
  ExpectNear(PixelAt(100, 40), RGB{255, 215, 122}, "ember core");
  ExpectNear(PixelAt(99, 39), RGB{255, 215, 122}, "ember core");
  ExpectNear(PixelAt(103, 43), kBackground, "beyond the ember");
}

TEST_F(EmitterGLTest, ParticlesTurnAboutTheirCentre) {
  Emitter sparks("Emitter_Sparks");
  struct Case {
    float rotation;
    Point lit;
    Point dark;
  };
  // The streak is upright; a quarter turn lays it flat about the same centre.
  const Case cases[] = {{0.0f, Point(200, 37), Point(197, 40)},
                        {90.0f, Point(197, 40), Point(200, 37)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    Clear();
    Place(sparks, 200.0f, 40.0f, 1, c.rotation);
    sparks.Draw();
    const RGB lit = PixelAt(c.lit.x, c.lit.y);
    EXPECT_GT(lit[0], 150) << "streak";
    ExpectNear(PixelAt(c.dark.x, c.dark.y), kBackground, "off the streak");
  }
}

// The test screen: smoke over a fire, a shower of sparks and dust along the ground after
// 2.5 s of game time.
TEST_F(EmitterGLTest, TestScreenShowsEmittersRunning) {
  Emitter smoke("Emitter_Smoke");
  Emitter sparks("Emitter_Sparks");
  Emitter dust("Emitter_Dust");
  const Point smokeAt(140, 250), sparksAt(320, 240), dustAt(500, 270);
  sparks.Burst();
  for (int frame = 0; frame < 80; ++frame) {
    if (frame == 40) sparks.Burst();
    smoke.Update();
    sparks.Update();
    dust.Update();
  }
  EXPECT_FALSE(smoke.IsEmpty());
  EXPECT_FALSE(sparks.IsEmpty());
  EXPECT_FALSE(dust.IsEmpty());

  Clear();
  DrawRect(0.0f, 270.0f, static_cast<float>(kEmitterW), 90.0f, GL_Color(52, 46, 46, 1));  // ground
  for (auto [e, at] :
       {std::pair{&dust, dustAt}, std::pair{&smoke, smokeAt}, std::pair{&sparks, sparksAt}}) {
    GL_PushMatrix();
    GL_Translate(at);
    e->Draw();
    GL_PopMatrix();
  }

  std::vector<unsigned char> pixels(kEmitterW * kEmitterH * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kEmitterW, kEmitterH, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // Top row first for the picture file.
  std::vector<unsigned char> image(pixels.size());
  for (int y = 0; y < kEmitterH; ++y)
    std::copy_n(&pixels[(kEmitterH - 1 - y) * kEmitterW * 3], kEmitterW * 3,
                &image[y * kEmitterW * 3]);
  ASSERT_TRUE(WritePicture("emitter_screen.png", kEmitterW, kEmitterH, image.data()));

  // Each emitter's own colours appear round it: grey smoke, orange sparks, sandy dust.
  auto count = [&](Point centre, int radius, auto match) {
    int n = 0;
    for (int y = std::max(0, centre.y - radius); y < std::min(kEmitterH, centre.y + radius); ++y)
      for (int x = std::max(0, centre.x - radius); x < std::min(kEmitterW, centre.x + radius);
           ++x) {
        const unsigned char* p = &image[(y * kEmitterW + x) * 3];
        n += match(p[0], p[1], p[2]) ? 1 : 0;
      }
    return n;
  };
  auto grey = [](int r, int g, int b) {
    return r > 90 && std::abs(r - b) < 40 && std::abs(r - g) < 30;
  };
  auto orange = [](int r, int g, int b) { return r > 180 && g > 90 && b < 150 && r - b > 80; };
  auto sandy = [](int r, int g, int b) { return r > 110 && r - b > 35 && g > 90 && r - g < 50; };
  EXPECT_GT(count(Point(smokeAt.x, smokeAt.y - 60), 80, grey), 300);
  EXPECT_GT(count(Point(sparksAt.x, sparksAt.y - 40), 120, orange), 20);
  EXPECT_GT(count(Point(dustAt.x, dustAt.y - 20), 60, sandy), 100);
  // Nothing of the smoke below the fire or beyond the sparks' side of the screen.
  EXPECT_EQ(count(Point(140, 340), 18, grey), 0);
}

}  // namespace
