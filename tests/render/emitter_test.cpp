// Particle emitters without drawing: what a table sets, which pictures the emitter takes, how
// particles are born, move, turn and die, and the emission timer and restarts; and the game's
// own emitter tables with their pictures, whose particles' alpha a draw recorder sees.
#include "render/emitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "core/random.h"
#include "draw_recorder.h"
#include "lua_api/lua_api.h"
#include "render/multi_image.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"

namespace {

// Slack for results that binary floats cannot hold exactly, such as a life of 2 - 0.6 seconds.
constexpr float kEmitterEps = 1e-5f;

// Emitter_Full gives its keys values that differ from the defaults, so a key that is not read
// shows up as a failed check. Emitter_Long and Emitter_Tiny live 100 seconds so that no particle
// dies during a test.
const char* const kTables = R"(
  Emitter_Empty = {}
  Emitter_Full = {
    x = 3.7, y = -2, gravity = true, birth_rate = 0.4, lifespan = 1.5, speed = 2,
    max_alpha = 0.8, min_alpha = 0.1, variance = 2, variance_x = 5.5, variance_y = 1,
    angle = 90, random_rot = false, angle_variance = 10, seed = 4, rot_speed = 7, layer = 3,
    max_particles = 12, fade_in = true, timer = 2.5, image = "fx/one.png", burst_count = 6,
  }
  Emitter_Puff = { image = "fx/puff_", image_count = 3 }
  Emitter_One = { image = "fx/one.png" }
  Emitter_TooMany = { image = "fx/puff_", image_count = 9 }
  Emitter_None = { image = "fx/puff_", image_count = 0 }
  Emitter_Negative = { image = "fx/puff_", image_count = -2 }
  Emitter_Spread = { variance_x = 10, variance_y = 4, x = 100, y = 50, max_particles = 400 }
  Emitter_Long = { lifespan = 100, birth_rate = 0.001, max_particles = 50 }
  Emitter_Timed = { timer = 2, lifespan = 0.5 }
  Emitter_Tiny = { max_particles = 1, birth_rate = 1, lifespan = 100 }
  Emitter_Seeded = { seed = 5, lifespan = 2 }
  Emitter_Bursty = { burst_count = 12, lifespan = 2, max_particles = 20 }
  Emitter_NoPool = { max_particles = -3 }
  Emitter_Bad = { speed = "fast" }
)";

// One Lua state with the tables and pictures serves the whole suite, while the random seed and the
// frame time are set anew for each test. Tests change the emitters they build, never the shared
// tables.
class EmitterTest : public testing::Test {
 protected:
  // The game's scripts start with the basic types (their image positions are Points), as in the
  // program.
  static void SetUpTestSuite() {
    InstallBasicLua();
    // Googletest allows one stdout capture at a time, so this one has to end before the tests run:
    // one of them opens its own.
    testing::internal::CaptureStdout();
    StartFreshLua();
    ASSERT_EQ(gActiveLua.RunString(kTables), "");
    // The pictures: three puffs of growing size, two more for the clamp, one single picture.
    for (int i = 0; i < 5; ++i)
      gResourceControl.AddImage("img/fx/puff_" + std::to_string(i) + ".png", 101 + i, 10 + 4 * i,
                                12 + 4 * i);
    // The id 201 and the size 7 x 9 occur in none of the puffs, so a mix-up between the pictures
    // cannot pass unnoticed.
    gResourceControl.AddImage("img/fx/one.png", 201, 7, 9);
    DiscardCapturedStdout();
    gActiveLua.ClearError();
  }
  static void TearDownTestSuite() { ResetEngineLinks(); }

  void SetUp() override {
    // A fixed seed makes the random picks repeat from run to run. The tests that expect every
    // possible value to turn up rely on this.
    SeedRandom(11);
    SetFrameTicks(0.5f);
  }
  void TearDown() override { FrameTimer::Reset(); }

  // Every following frame takes `ticks` sixteenths of a second.
  static void SetFrameTicks(float ticks) {
    // The reset drops the time of earlier frames, so the new frame length does not depend on what
    // ran before.
    FrameTimer::Reset();
    // Half a tick gives 0.5 * 1000 / 16 = 31.25 ms, which is 1/32 s. Binary floats hold that
    // fraction exactly, so many frames add up without drift.
    const double ms = ticks * 1000.0 / 16.0;
    FrameTimer::UpdateAt(ms, ms);
  }

  // Counts the alive flags in the pool itself. The emitter's liveCount is no substitute: Update
  // takes it before the birth and still includes particles that die in that frame.
  static int AliveCount(const Emitter& e) {
    int n = 0;
    for (const Particle& p : e.particles) n += p.alive ? 1 : 0;
    return n;
  }

  // The quad's far corner: its size, as it lies at (0, 0).
  static std::pair<float, float> QuadSize(const MultiImage* m) {
    // Starting from zero is right only because the quad begins at (0, 0): the largest x and y are
    // then its width and height. The stride counts floats, and x and y are the first two of each
    // vertex.
    float w = 0.0f, h = 0.0f;
    for (int i = 0; i < m->vertexCount; ++i) {
      w = std::max(w, m->vertices[i * m->stride]);
      h = std::max(h, m->vertices[i * m->stride + 1]);
    }
    return {w, h};
  }
};

TEST_F(EmitterTest, EmptyOrMissingTableGivesTheDefaults) {
  for (const char* name : {"Emitter_Empty", "No_Such_Emitter"}) {
    SCOPED_TRACE(name);
    Emitter e(name);
    // The pool is allocated at full size on construction; particles are slots in it that are
    // marked alive or dead.
    EXPECT_EQ(e.particles.size(), 32u);
    EXPECT_EQ(e.maxParticles, 32);
    EXPECT_FALSE(e.gravity);
    EXPECT_FLOAT_EQ(e.birthRate, 0.1f);
    EXPECT_EQ(e.birthTimer, 0.0f);
    EXPECT_FLOAT_EQ(e.lifespan, 0.5f);
    EXPECT_FLOAT_EQ(e.speed, 0.25f);
    EXPECT_EQ(e.x, 0.0f);
    EXPECT_EQ(e.y, 0.0f);
    EXPECT_EQ(e.varianceX, 0.0f);
    EXPECT_EQ(e.varianceY, 0.0f);
    EXPECT_EQ(e.seed, 0);
    EXPECT_EQ(e.textureWidth, 0);
    EXPECT_EQ(e.textureHeight, 0);
    EXPECT_EQ(e.angle, 0.0f);
    EXPECT_FLOAT_EQ(e.angleVariance, 25.0f);
    EXPECT_TRUE(e.emitting);
    EXPECT_FLOAT_EQ(e.maxAlpha, 1.0f);
    EXPECT_EQ(e.minAlpha, 0.0f);
    EXPECT_EQ(e.liveCount, 0);
    EXPECT_EQ(e.imageCount, 1);
    EXPECT_EQ(e.rotSpeed, 20);
    EXPECT_EQ(e.layer, 2);
    EXPECT_EQ(e.burstCount, 0);
    EXPECT_FALSE(e.fadeIn);
    EXPECT_TRUE(e.randomRotation);
    EXPECT_FLOAT_EQ(e.timer, -1.0f);
    EXPECT_EQ(e.image, "");
    EXPECT_TRUE(e.IsEmpty());
    // The picture "" is the null picture.
    ASSERT_NE(e.images[0], nullptr);
    EXPECT_EQ(e.images[0]->texture, gResourceControl.GetTexture(""));
    for (int i = 1; i < Emitter::kMaxImages; ++i) EXPECT_EQ(e.images[i], nullptr);
  }
}

TEST_F(EmitterTest, EveryKeyOfTheTableIsRead) {
  Emitter e("Emitter_Full");
  // The fraction is cut off, not rounded: 3.7 becomes 3, where rounding would give 4.
  EXPECT_EQ(e.x, 3.0f);  // read as a whole number
  EXPECT_EQ(e.y, -2.0f);
  EXPECT_TRUE(e.gravity);
  EXPECT_FLOAT_EQ(e.birthRate, 0.4f);
  EXPECT_FLOAT_EQ(e.lifespan, 1.5f);
  EXPECT_FLOAT_EQ(e.speed, 2.0f);
  EXPECT_FLOAT_EQ(e.maxAlpha, 0.8f);
  EXPECT_FLOAT_EQ(e.minAlpha, 0.1f);
  // 5.5 + 2 = 7.5 across and 1 + 2 = 3 down.
  EXPECT_FLOAT_EQ(e.varianceX, 7.5f);  // "variance" adds to both
  EXPECT_FLOAT_EQ(e.varianceY, 3.0f);
  EXPECT_FLOAT_EQ(e.angle, 90.0f);
  EXPECT_FALSE(e.randomRotation);
  EXPECT_FLOAT_EQ(e.angleVariance, 10.0f);
  EXPECT_EQ(e.seed, 4);
  EXPECT_EQ(e.rotSpeed, 7);
  EXPECT_EQ(e.layer, 3);
  EXPECT_EQ(e.maxParticles, 12);
  EXPECT_EQ(e.particles.size(), 12u);
  EXPECT_TRUE(e.fadeIn);
  EXPECT_FLOAT_EQ(e.timer, 2.5f);
  EXPECT_EQ(e.image, "fx/one.png");
  EXPECT_EQ(e.burstCount, 6);
  EXPECT_TRUE(e.emitting);
  EXPECT_TRUE(e.IsEmpty());  // seeds only on a restart
}

// A modder's text where a number belongs: the emitter takes its default and the log says where.
TEST_F(EmitterTest, AValueOfTheWrongTypeReadsAsTheDefaultWithALine) {
  ExpectScriptErrorsInThisTest();  // a speed that is no number, on purpose
  // Built before the capture starts, so that the captured text holds only what Emitter_Bad prints.
  const float speed = Emitter("Emitter_Empty").speed;
  testing::internal::CaptureStdout();
  const Emitter e("Emitter_Bad");
  // Comparing the whole output also proves that the keys absent from the table are read without a
  // message.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Script error: Emitter_Bad key speed: expected number, got string\n");
  EXPECT_EQ(e.speed, speed);
}

TEST_F(EmitterTest, SeveralPicturesAreNumberedAndCentred) {
  Emitter e("Emitter_Puff");
  EXPECT_EQ(e.imageCount, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(e.images[i], nullptr);
    EXPECT_EQ(e.images[i]->texture,
              gResourceControl.GetTexture("fx/puff_" + std::to_string(i) + ".png"));
    // The id shows that this is the picture registered for the number i. Comparing textures by
    // name alone would also pass if both lookups fell back to the same wrong one.
    EXPECT_EQ(e.images[i]->texture->id, 101u + i);
    const auto [w, h] = QuadSize(e.images[i]);
    EXPECT_EQ(w, 10.0f + 4 * i);
    EXPECT_EQ(h, 12.0f + 4 * i);
  }
  EXPECT_EQ(e.images[3], nullptr);
  // The last picture's size: particles are centred on their position.
  EXPECT_EQ(e.textureWidth, 18);
  // Picture 2 is 10 + 4 * 2 = 18 wide and 12 + 4 * 2 = 20 high.
  EXPECT_EQ(e.textureHeight, 20);
  // Each particle picks one at random.
  std::set<int> picked;
  // 32 births fill the default pool of 32, so the loop below reads no slot that was never born.
  for (int i = 0; i < 32; ++i) e.SpawnParticle(1.0f);
  for (const Particle& p : e.particles) picked.insert(p.image);
  EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
}

TEST_F(EmitterTest, OnePictureIsTakenByItsNameAndDrawnFromItsCorner) {
  Emitter e("Emitter_One");
  ASSERT_NE(e.images[0], nullptr);
  // The name is used as it stands, with no number and no ending added, unlike the names of a
  // series.
  EXPECT_EQ(e.images[0]->texture->id, 201u);
  const auto [w, h] = QuadSize(e.images[0]);
  EXPECT_EQ(w, 7.0f);
  EXPECT_EQ(h, 9.0f);
  // The size stays 0 although the picture is 7 x 9, so there is no offset to centre it by.
  EXPECT_EQ(e.textureWidth, 0);
  EXPECT_EQ(e.textureHeight, 0);
}

TEST_F(EmitterTest, ImageCountStaysWithinTheFiveSlots) {
  struct Case {
    const char* table;
    int count;
  };
  // Counts are clamped to 1 to 5. With a count of 1 the name "fx/puff_" is taken unchanged; no
  // picture is registered under it, yet slot 0 must still not be null.
  for (const Case& c :
       {Case{"Emitter_TooMany", 5}, Case{"Emitter_None", 1}, Case{"Emitter_Negative", 1}}) {
    SCOPED_TRACE(c.table);
    Emitter e(c.table);
    EXPECT_EQ(e.imageCount, c.count);
    for (int i = 0; i < Emitter::kMaxImages; ++i)
      EXPECT_EQ(e.images[i] != nullptr, i < c.count) << i;
    // Twice as many births as the pool has slots: the later ones find none free and must leave the
    // picture indices in range.
    for (int i = 0; i < 64; ++i) e.SpawnParticle(1.0f);
    for (const Particle& p : e.particles) {
      EXPECT_GE(p.image, 0);
      EXPECT_LT(p.image, c.count);
    }
  }
}

TEST_F(EmitterTest, ANegativePoolSizeGivesNoParticles) {
  Emitter e("Emitter_NoPool");
  EXPECT_TRUE(e.particles.empty());
  // With an empty pool neither a birth nor an update may touch a first slot.
  e.SpawnParticle(1.0f);
  e.Update();
  EXPECT_TRUE(e.IsEmpty());
}

TEST_F(EmitterTest, DefaultParticlesLeaveBelowTheAngle) {
  Emitter e("Emitter_Empty");
  std::set<float> lives;
  std::set<float> rotations;
  for (int round = 0; round < 8; ++round) {
    // A birth only takes a dead slot, so the pool is cleared for each round. Eight rounds of 32
    // give 256 samples, enough for each life and quarter turn to appear with this seed.
    for (Particle& p : e.particles) p.alive = false;
    for (int i = 0; i < 32; ++i) e.SpawnParticle(1.0f);
    for (const Particle& p : e.particles) {
      ASSERT_TRUE(p.alive);
      // Turns the velocity back into degrees. With angle 0 and a variance of 25 the direction lies
      // 1 to 25 degrees below the angle, never on it or above it.
      const float deg = std::atan2(p.vy, p.vx) * 180.0f / 3.1415927f;
      EXPECT_GE(deg, -25.0f - 1e-3f);
      EXPECT_LE(deg, -1.0f + 1e-3f);
      EXPECT_NEAR(std::hypot(p.vx, p.vy), 0.25f, kEmitterEps);
      EXPECT_EQ(p.x, 0.0f);
      EXPECT_EQ(p.y, 0.0f);
      EXPECT_EQ(p.ax, 0.0f);
      EXPECT_EQ(p.ay, 0.0f);
      EXPECT_LE(std::fabs(p.spin), 19.0f);
      EXPECT_EQ(p.image, 0);
      // Rounded to hundredths so that float noise does not split one life into several set
      // entries.
      lives.insert(std::round(p.lifeLeft * 100.0f) / 100.0f);
      rotations.insert(p.rotation);
    }
  }
  // 0.5 s give or take 30 %; a quarter turn of each kind.
  EXPECT_EQ(lives, (std::set<float>{0.35f, 0.5f, 0.65f}));
  EXPECT_EQ(rotations, (std::set<float>{0.0f, 90.0f, 180.0f, 270.0f}));
}

TEST_F(EmitterTest, SpawnAreaAndGravity) {
  Emitter e("Emitter_Spread");
  // Set after construction, which works because the birth reads the field and gives the particle
  // its acceleration.
  e.gravity = true;
  for (int i = 0; i < 400; ++i) e.SpawnParticle(1.0f);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const Particle& p : e.particles) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    EXPECT_FLOAT_EQ(p.ay, Emitter::kGravity);
  }
  // x + [0, 10) - 5 and y + [0, 4) - 2.
  EXPECT_EQ(minX, 95.0f);
  // Offsets are whole numbers and the upper end is left out: 100 + 9 - 5 = 104, never 105.
  // Likewise y ends at 50 + 3 - 2 = 51.
  EXPECT_EQ(maxX, 104.0f);
  EXPECT_EQ(minY, 48.0f);
  EXPECT_EQ(maxY, 51.0f);
}

TEST_F(EmitterTest, AFullPoolSkipsTheBirthButResetsTheTimer) {
  Emitter e("Emitter_Tiny");
  e.SpawnParticle(1.0f);
  const Particle before = e.particles[0];
  e.SpawnParticle(1.0f);  // no free slot: nothing changes
  EXPECT_EQ(e.particles[0].lifeLeft, before.lifeLeft);
  EXPECT_EQ(e.particles[0].vx, before.vx);

  // A timer at zero makes a birth due in the next update, although the only slot is taken.
  e.birthTimer = 0.0f;
  e.Update();
  EXPECT_EQ(AliveCount(e), 1);
  // The timer restarts at the birth rate of 1 s, or half of it less or more. These values are
  // exact in binary, so == is fine here.
  EXPECT_TRUE(e.birthTimer == 0.5f || e.birthTimer == 1.0f || e.birthTimer == 1.5f) << e.birthTimer;
}

// A birth rate of 0.001 s against a frame of 0.03125 s would allow some 31 births per frame, but
// an update makes only one. Twenty updates stay below the pool size of 50.
TEST_F(EmitterTest, AtMostOneBirthPerUpdate) {
  Emitter e("Emitter_Long");
  for (int i = 1; i <= 20; ++i) {
    e.Update();
    ASSERT_EQ(AliveCount(e), i);
    EXPECT_EQ(e.liveCount, i - 1);  // counted before the birth
  }
}

TEST_F(EmitterTest, UpdateMovesAcceleratesAndAges) {
  Emitter e("Emitter_Long");
  // No births, so the particle set up by hand is the only one in the pool.
  e.emitting = false;
  Particle& p = e.particles[0];
  p = Particle{};
  p.alive = true;
  p.x = 10.0f;
  p.y = 20.0f;
  p.vx = 1.0f;
  p.vy = 2.0f;
  p.ay = 0.15f;
  p.rotation = 45.0f;
  p.spin = 16.0f;
  p.lifeLeft = 1.0f;
  e.Update();  // 0.5 ticks, 1/32 s
  // Velocity and acceleration count per tick, spin and life per second. In this frame x gains 1 *
  // 0.5, vy gains 0.15 * 0.5 = 0.075, the rotation gains 16 / 32 = 0.5 degrees, and the life loses
  // 1/32 s.
  EXPECT_FLOAT_EQ(p.x, 10.5f);
  EXPECT_FLOAT_EQ(p.y, 21.0f);  // moved with the old velocity
  EXPECT_FLOAT_EQ(p.vx, 1.0f);
  EXPECT_FLOAT_EQ(p.vy, 2.075f);
  EXPECT_FLOAT_EQ(p.rotation, 45.5f);
  EXPECT_FLOAT_EQ(p.lifeLeft, 1.0f - 0.03125f);
  EXPECT_EQ(e.liveCount, 1);
}

TEST_F(EmitterTest, RotationWrapsAtBothEnds) {
  struct Case {
    float rotation, spin, expected;
  };
  // One frame of 1/32 s.
  const Case cases[] = {
      {1.0f, -32.0f, 360.0f},  // exactly 0 jumps to 360
      {0.5f, -32.0f, 360.0f},  // below 0 too
      {359.0f, 32.0f, 0.0f},   // exactly 360 becomes 0
      {200.0f, 32.0f, 201.0f},
  };
  // A spin of 32 degrees a second turns by exactly one degree in this frame. The wrap carries no
  // remainder: 0.5 - 1 = -0.5 becomes 360, not 359.5.
  for (const Case& c : cases) {
    Emitter e("Emitter_Long");
    e.emitting = false;
    Particle& p = e.particles[0];
    p.alive = true;
    p.lifeLeft = 10.0f;
    p.rotation = c.rotation;
    p.spin = c.spin;
    e.Update();
    EXPECT_FLOAT_EQ(p.rotation, c.expected) << c.rotation << " " << c.spin;
  }
}

TEST_F(EmitterTest, ADyingParticleIsStillCounted) {
  Emitter e("Emitter_Long");
  e.emitting = false;
  Particle& p = e.particles[3];
  p.alive = true;
  // Less than one frame of 1/32 s, so the particle dies in the first update.
  p.lifeLeft = 0.01f;
  e.Update();
  EXPECT_FALSE(p.alive);
  // Death sets the life to -1 instead of leaving the remainder of 0.01 - 0.03125.
  EXPECT_EQ(p.lifeLeft, -1.0f);
  EXPECT_EQ(e.liveCount, 1);
  // IsEmpty goes by the alive flags, so it can be true while liveCount is still 1; the count
  // catches up with the next update.
  EXPECT_TRUE(e.IsEmpty());
  e.Update();
  EXPECT_EQ(e.liveCount, 0);
}

TEST_F(EmitterTest, TimerStopsEmissionAndParticlesFadeOut) {
  Emitter e("Emitter_Timed");
  // 1/32 s per frame: 2 s are 64 frames.
  for (int i = 0; i < 63; ++i) e.Update();
  EXPECT_TRUE(e.emitting);
  e.Update();
  EXPECT_FALSE(e.emitting);
  EXPECT_FALSE(e.IsEmpty());  // what is alive lives on
  const int alive = AliveCount(e);
  e.Update();
  EXPECT_LE(AliveCount(e), alive);  // and nothing new is born
  // The longest life is 0.5 + 0.15 = 0.65 s, just under 21 frames, so 32 frames are enough and the
  // loop cannot run forever.
  for (int i = 0; i < 32 && !e.IsEmpty(); ++i) e.Update();
  EXPECT_TRUE(e.IsEmpty());
}

TEST_F(EmitterTest, StartSeedsOnlyAfterEmissionStopped) {
  Emitter e("Emitter_Seeded");
  // Start on an emitter that is already emitting adds nothing, and a new emitter is emitting from
  // the first.
  e.Start();  // already emitting
  EXPECT_TRUE(e.IsEmpty());

  e.emitting = false;
  e.Start();
  EXPECT_TRUE(e.emitting);
  EXPECT_EQ(AliveCount(e), 5);
  // Random ages: up to a full life, give or take 30 %.
  for (const Particle& p : e.particles) {
    if (!p.alive) continue;
    // A seeded particle gets a random share of the 2 s life, and then 30 % of the full life is
    // added, taken off or left out: from 0 - 0.6 up to just below 2 + 0.6. It can thus be alive
    // with a negative life until the next update.
    EXPECT_GE(p.lifeLeft, -0.6f - kEmitterEps);
    EXPECT_LT(p.lifeLeft, 2.6f);
  }

  Emitter plain("Emitter_Empty");
  plain.emitting = false;
  plain.Start();
  EXPECT_TRUE(plain.emitting);
  EXPECT_TRUE(plain.IsEmpty());
}

TEST_F(EmitterTest, BurstSpawnsBurstCountFullLives) {
  Emitter e("Emitter_Bursty");
  // The burst fits into the pool of 20. Unlike the seeds of Start, its particles begin at full
  // life: 2 s, or 0.6 s less or more.
  e.Burst();
  EXPECT_EQ(AliveCount(e), 12);
  for (const Particle& p : e.particles) {
    if (!p.alive) continue;
    EXPECT_TRUE(std::fabs(p.lifeLeft - 1.4f) < kEmitterEps ||
                std::fabs(p.lifeLeft - 2.0f) < kEmitterEps ||
                std::fabs(p.lifeLeft - 2.6f) < kEmitterEps)
        << p.lifeLeft;
  }
}

// ---- The game's tables and pictures ----

class GameEmitterTest : public testing::Test {
 protected:
  void SetUp() override {
    StoreWindowSize(Point(1280, 720));  // UI scale 1
    StoreRenderSize(Point(1280, 720));
    InstallLuaBindings();
    testing::internal::CaptureStdout();
    // StartFreshLua returns true when it fails.
    const bool failed = StartFreshLua();
    bool pictures = true;
    for (const char* picture : {"effects/smoke_0.png", "effects/smoke_1.png", "effects/smoke_2.png",
                                "effects/spark_0.png", "effects/spark_1.png", "effects/spark_2.png",
                                "effects/dust.png"}) {
      std::string name = picture;
      // The load comes before the && so that the remaining pictures are still tried after one has
      // failed, and their messages reach the log.
      pictures = gResourceControl.LoadSingleImage(name) != nullptr && pictures;
    }
    // The capture ends before the first assertion, since a failed one leaves SetUp at once and
    // would keep stdout captured.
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
    // The pictures belong to the global resource control and would outlast the test. The recorder,
    // a member, is still in place here because members are destroyed after TearDown.
    gResourceControl.FreeImages();
    RemoveLuaBindings();
    FrameTimer::Reset();
    ResetScreenMetrics();
  }

  // No GL context: the pictures' textures are names only.
  ScopedDrawRecorder screen;
};

TEST_F(GameEmitterTest, TheGameTablesAreThere) {
  for (const char* table : {"Emitter_Smoke", "Emitter_Sparks", "Emitter_Dust"})
    EXPECT_TRUE(gActiveLua.Exists(table)) << table;
  Emitter smoke("Emitter_Smoke");
  EXPECT_EQ(smoke.imageCount, 3);
  EXPECT_EQ(smoke.images[2]->texture, gResourceControl.GetTexture("effects/smoke_2.png"));
  // A picture that could not be found might still give matching textures, so the missing flag is
  // checked as well.
  EXPECT_FALSE(gResourceControl.GetImage("effects/smoke_2.png")->missing);
  EXPECT_EQ(smoke.textureWidth, 32);
  Emitter dust("Emitter_Dust");
  EXPECT_EQ(dust.imageCount, 1);
  EXPECT_EQ(dust.images[0]->texture, gResourceControl.GetTexture("effects/dust.png"));
  EXPECT_EQ(dust.textureWidth, 0);
}

TEST_F(GameEmitterTest, AlphaFollowsAgeFadeAndClamps) {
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
  // Without fading in, alpha is the share of life left, clamped to the minimum and maximum. With
  // it, alpha rises over the first quarter, (1 - 0.9) * 4 = 0.4, and then falls over the other
  // three: 0.25 / 0.75 = 1/3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lifeLeft);
    Emitter e("Emitter_Smoke");
    // Leaves one living particle, so that Draw must produce exactly one recorded draw.
    for (Particle& p : e.particles) p.alive = false;
    e.lifespan = 1.0f;
    e.fadeIn = c.fadeIn;
    e.minAlpha = c.minAlpha;
    e.maxAlpha = c.maxAlpha;
    e.particles[0].alive = true;
    e.particles[0].lifeLeft = c.lifeLeft;
    // A recorder for each case, made just before Draw, holds the draws of that call alone.
    ScopedDrawRecorder rec;
    e.Draw();
    ASSERT_EQ(rec.draws.size(), 1u);
    for (const TexturedVertex& v : rec.draws[0].textured) {
      EXPECT_NEAR(v.a, c.alpha, 1e-4f);
      // The colour stays at full strength, as alpha is not multiplied into it.
      EXPECT_EQ(v.r, 1.0f);
    }
  }
}

}  // namespace
