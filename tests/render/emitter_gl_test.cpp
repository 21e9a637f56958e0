// Emitters on screen with the game's own pictures and emitter tables: where particles land,
// how they turn and fade, and a test screen with smoke, sparks and dust running, saved as
// emitter_screen.png in the working folder for a person to look at.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "core/random.h"
#include "draw_recorder.h"
#include "gl_window.h"
#include "lua_api/lua_api.h"
#include "render/emitter.h"
#include "render/gl_primitives.h"
#include "render/multi_image.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"

namespace {

constexpr int kW = 640;
constexpr int kH = 360;
const RGB kBackground{35, 42, 59};

class EmitterGLTest : public GLWindowTest {
 protected:
  void SetUp() override {
    OpenWindow(kW, kH);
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
    BeginFrame(kW, kH);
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

TEST_F(EmitterGLTest, TheGameTablesAreThere) {
  for (const char* table : {"Emitter_Smoke", "Emitter_Sparks", "Emitter_Dust"})
    EXPECT_TRUE(gActiveLua.Exists(table)) << table;
  Emitter smoke("Emitter_Smoke");
  EXPECT_EQ(smoke.imageCount, 3);
  EXPECT_EQ(smoke.images[2]->texture, gResourceControl.GetTexture("effects/smoke_2.png"));
  EXPECT_FALSE(gResourceControl.GetImage("effects/smoke_2.png")->missing);
  EXPECT_EQ(smoke.textureWidth, 32);
  Emitter dust("Emitter_Dust");
  EXPECT_EQ(dust.imageCount, 1);
  EXPECT_EQ(dust.images[0]->texture, gResourceControl.GetTexture("effects/dust.png"));
  EXPECT_EQ(dust.textureWidth, 0);
}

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

TEST_F(EmitterGLTest, AlphaFollowsAgeFadeAndClamps) {
  struct Case {
    bool fadeIn;
    float minAlpha, maxAlpha, lifeLeft, alpha;
  };
  // Lifespan 1 s.
  const Case cases[] = {
      {false, 0.0f, 1.0f, 1.0f, 1.0f},  // newborn
      {false, 0.0f, 1.0f, 0.5f, 0.5f},  // half way
      {false, 0.0f, 1.0f, 1.3f, 1.0f},  // a longer life waits at the start
      {true, 0.0f, 1.0f, 0.9f, 0.4f},   // fading in over the first quarter
      {true, 0.0f, 1.0f, 0.75f, 1.0f},  {true, 0.0f, 1.0f, 0.25f, 1.0f / 3.0f},
      {false, 0.0f, 0.8f, 1.0f, 0.8f},   // upper clamp
      {false, 0.2f, 1.0f, 0.05f, 0.2f},  // lower clamp
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lifeLeft);
    Emitter e("Emitter_Smoke");
    for (Particle& p : e.particles) p.alive = false;
    e.lifespan = 1.0f;
    e.fadeIn = c.fadeIn;
    e.minAlpha = c.minAlpha;
    e.maxAlpha = c.maxAlpha;
    e.particles[0].alive = true;
    e.particles[0].lifeLeft = c.lifeLeft;
    ScopedDrawRecorder rec;
    e.Draw();
    ASSERT_EQ(rec.draws.size(), 1u);
    for (const TexturedVertex& v : rec.draws[0].textured) {
      EXPECT_NEAR(v.a, c.alpha, 1e-4f);
      EXPECT_EQ(v.r, 1.0f);
    }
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
  DrawRect(0.0f, 270.0f, static_cast<float>(kW), 90.0f, GL_Color(52, 46, 46, 1));  // ground
  for (auto [e, at] :
       {std::pair{&dust, dustAt}, std::pair{&smoke, smokeAt}, std::pair{&sparks, sparksAt}}) {
    GL_PushMatrix();
    GL_Translate(at);
    e->Draw();
    GL_PopMatrix();
  }

  std::vector<unsigned char> pixels(kW * kH * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // Top row first for the picture file.
  std::vector<unsigned char> image(pixels.size());
  for (int y = 0; y < kH; ++y)
    std::copy_n(&pixels[(kH - 1 - y) * kW * 3], kW * 3, &image[y * kW * 3]);
  ASSERT_NE(stbi_write_png("emitter_screen.png", kW, kH, 3, image.data(), kW * 3), 0);

  // Each emitter's own colours appear round it: grey smoke, orange sparks, sandy dust.
  auto count = [&](Point centre, int radius, auto match) {
    int n = 0;
    for (int y = std::max(0, centre.y - radius); y < std::min(kH, centre.y + radius); ++y)
      for (int x = std::max(0, centre.x - radius); x < std::min(kW, centre.x + radius); ++x) {
        const unsigned char* p = &image[(y * kW + x) * 3];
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
