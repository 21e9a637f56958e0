// Weather over the board: batches of new drops, a timed weather running out, stopping, snow
// drifting off the field, and the colours of acid rain.
#include "board/weather.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/frame_timer.h"
#include "board/board.h"
#include "board/board_fixture.h"
#include "core/random.h"
#include "render/draw_recorder.h"

namespace {

class WeatherTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    FrameTimer::Reset();
    // 1/32 s (half a scaled unit) per frame.
    FrameTimer::UpdateAt(1000.0, 1000.0);
    SeedRandom(7);
    board.SetSize(Point(8, 8));
  }
  void TearDown() override {
    FrameTimer::Reset();
    BoardTest::TearDown();
  }

  int Count(bool (*test)(const RainDrop&)) const {
    return static_cast<int>(std::count_if(weather().drops.begin(), weather().drops.end(), test));
  }
  int Falling() const {
    return Count([](const RainDrop& d) { return d.IsFalling(); });
  }
  int Splashing() const {
    return Count([](const RainDrop& d) { return !d.IsFalling() && d.splash > 0.0f; });
  }
  // Frames drawn into a recorder; the coloured draws come back.
  std::vector<RecordedDraw> Frame() {
    ScopedDrawRecorder recorder;
    weather().UpdateAndDraw();
    return recorder.draws;
  }
  Weather& weather() { return board.weather; }
  const Weather& weather() const { return board.weather; }

  Board board;
};

bool SameColour(const ColoredVertex& v, const GL_Color& c) {
  return std::fabs(v.r - c.r / 255.0f) < 1e-4f && std::fabs(v.g - c.g / 255.0f) < 1e-4f &&
         std::fabs(v.b - c.b / 255.0f) < 1e-4f;
}

bool InTable(const ColoredVertex& v, const std::vector<GL_Color>& table) {
  return std::any_of(table.begin(), table.end(),
                     [&](const GL_Color& c) { return SameColour(v, c); });
}

const std::vector<GL_Color> kRain = {{73, 92, 121, 1}, {217, 235, 200, 1}, {190, 190, 190, 1}};
const std::vector<GL_Color> kAcid = {{50, 255, 50, 1}, {197, 239, 217, 1}, {77, 187, 92, 1}};

TEST_F(WeatherTest, AmountThreeMakesSixDropsAPaceAtMostOncePerFrame) {
  board.SetWeather(3, RAIN_NORMAL, Point(0, 0), Point(8, 8), -1.0f);
  weather().UpdateAndDraw();
  EXPECT_EQ(Falling(), 6);
  // A frame is longer than two paces, yet only one batch comes.
  weather().UpdateAndDraw();
  EXPECT_EQ(Falling(), 12);
  for (const RainDrop& d : weather().drops) {
    if (!d.IsFalling()) continue;
    EXPECT_GE(d.x, 0.0f);
    EXPECT_LT(d.x, 8.0f);
    EXPECT_GE(d.variant, 0);
    EXPECT_LT(d.variant, 3);
    EXPECT_EQ(d.swayVelocity, 0.0f);  // rain falls straight down
  }
}

TEST_F(WeatherTest, AFullPoolMakesNoDropAndGoesOn) {
  board.SetWeather(3, RAIN_NORMAL, Point(0, 0), Point(8, 8), -1.0f);
  for (RainDrop& d : weather().drops) d.height = -10000.0f;
  for (int i = 0; i < 3; ++i) weather().UpdateAndDraw();
  EXPECT_EQ(Falling(), Weather::kPoolSize);
  EXPECT_EQ(Splashing(), 0);
}

TEST_F(WeatherTest, ATimedWeatherStopsMakingDropsButLetsThemLand) {
  board.SetWeather(2, RAIN_ACID, Point(0, 0), Point(8, 8), 5.0f);
  EXPECT_EQ(board.GetRainType(), RAIN_ACID);
  int frames = 0;
  while (!weather().stopped && frames < 1000) {
    weather().UpdateAndDraw();
    ++frames;
  }
  ASSERT_TRUE(weather().stopped);
  // 5 s at 1/32 s a frame.
  EXPECT_EQ(frames, 161);
  EXPECT_EQ(board.GetRainType(), -1);
  int falling = Falling();
  ASSERT_GT(falling, 0);
  bool splashed = false;
  for (int i = 0; i < 40; ++i) {
    weather().UpdateAndDraw();
    EXPECT_LE(Falling(), falling);
    falling = Falling();
    splashed |= Splashing() > 0;
  }
  EXPECT_EQ(Falling(), 0);
  EXPECT_TRUE(splashed);
  EXPECT_EQ(board.GetRainType(), -1);
}

TEST_F(WeatherTest, StopWeatherHidesEveryDropAndSplashAtOnce) {
  board.SetWeather(4, RAIN_NORMAL, Point(0, 0), Point(8, 8), -1.0f);
  for (int i = 0; i < 20; ++i) weather().UpdateAndDraw();
  ASSERT_GT(Falling(), 0);
  ASSERT_GT(Splashing(), 0);
  ASSERT_FALSE(Frame().empty());
  board.StopWeather();
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(board.GetRainType(), -1);
  // The drops wait in the pool and show again where they were.
  board.SetWeather(4, RAIN_NORMAL, Point(0, 0), Point(8, 8), -1.0f);
  EXPECT_FALSE(Frame().empty());
}

TEST_F(WeatherTest, KindMinusOneChangesNothing) {
  board.SetWeather(2, RAIN_SNOW, Point(1, 2), Point(3, 4), 9.0f);
  weather().elapsed = 4.0f;
  board.SetWeather(5, -1, Point(0, 0), Point(8, 8), -1.0f);
  EXPECT_EQ(weather().amount, 2);
  EXPECT_EQ(weather().kind, RAIN_SNOW);
  EXPECT_TRUE(weather().snow);
  EXPECT_EQ(weather().areaMin, Point(1, 2));
  EXPECT_EQ(weather().elapsed, 4.0f);
}

TEST_F(WeatherTest, SnowDriftingOffTheFieldVanishesExceptAboveIt) {
  struct Case {
    const char* name;
    float x, y, velocity;
    bool removed;
  };
  // Half a scaled unit a frame moves a drop by 0.01 tile along the diagonal.
  const Case cases[] = {{"past x 8", 7.995f, 4.0f, 1.0f, true},
                        {"below x 0", 0.005f, 4.0f, -1.0f, true},
                        {"past y 8", 4.0f, 7.995f, -1.0f, true},
                        {"below y 0", 4.0f, 0.005f, 1.0f, false},
                        {"inside", 4.0f, 4.0f, 1.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board.SetWeather(1, RAIN_SNOW, Point(0, 0), Point(8, 8), -1.0f);
    weather().stopped = true;  // no new flakes
    weather().drops.fill(RainDrop());
    RainDrop& d = weather().drops[0];
    d.x = c.x;
    d.y = c.y;
    d.height = -50.0f;
    d.alpha = 0.5f;
    d.swayVelocity = c.velocity;
    d.swayTimer = 1.0f;
    d.splash = Weather::kSplashTime;
    const auto draws = Frame();
    if (c.removed) {
      EXPECT_EQ(d.height, 0.0f);
      EXPECT_EQ(d.splash, 0.0f);
      EXPECT_TRUE(d.IsFree());
      // Drawn once more, then nothing: no splash.
      EXPECT_EQ(draws.size(), 1u);
      EXPECT_TRUE(Frame().empty());
    } else {
      EXPECT_TRUE(d.IsFalling());
      EXPECT_EQ(draws.size(), 1u);
    }
  }
}

TEST_F(WeatherTest, SnowSwayReversesAfterTheFirstSecond) {
  board.SetWeather(1, RAIN_SNOW, Point(0, 0), Point(8, 8), -1.0f);
  weather().stopped = true;
  RainDrop& d = weather().drops[0];
  d = RainDrop();
  d.x = 4.0f;
  d.y = 4.0f;
  d.height = -100000.0f;
  d.swayVelocity = 1.0f;
  d.swayTimer = 1.0f;
  for (int i = 0; i < 32; ++i) weather().UpdateAndDraw();
  EXPECT_EQ(d.swayVelocity, 1.0f);
  EXPECT_EQ(d.swayAccel, 0.0f);
  weather().UpdateAndDraw();  // past one second: the drift starts to turn
  EXPECT_EQ(d.swayAccel, -1.0f);
  EXPECT_LT(d.swayVelocity, 1.0f);
  const float x = d.x;
  // Half a second later it still drifts the same way; another half second and it turns back.
  for (int i = 0; i < 17; ++i) weather().UpdateAndDraw();
  EXPECT_EQ(d.swayAccel, -1.0f);
  for (int i = 0; i < 17; ++i) weather().UpdateAndDraw();
  EXPECT_LT(d.swayVelocity, 0.0f);
  EXPECT_EQ(d.swayAccel, 1.0f);
  EXPECT_GT(std::fabs(d.x - x), 0.0f);
  EXPECT_NEAR(d.x - 4.0f, -(d.y - 4.0f), 1e-4f);  // along one diagonal
}

TEST_F(WeatherTest, AcidFallsGreenAndSplashesInTheRainColours) {
  board.SetWeather(3, RAIN_ACID, Point(0, 0), Point(8, 8), -1.0f);
  const auto falling = Frame();
  ASSERT_EQ(falling.size(), 6u);
  for (const RecordedDraw& d : falling) {
    ASSERT_FALSE(d.colored.empty());
    EXPECT_TRUE(InTable(d.colored[0], kAcid));
    EXPECT_FLOAT_EQ(d.colored[0].a, weather().drops[0].alpha);
  }
  // Landed drops of each variant: three lines each, all in the rain colours.
  weather().stopped = true;
  weather().drops.fill(RainDrop());
  for (int v = 0; v < 3; ++v) {
    RainDrop& d = weather().drops[v];
    d.x = 2.0f + v;
    d.y = 3.0f;
    d.variant = v;
    d.alpha = 0.45f;
    d.splash = 0.1f;
  }
  const auto splashes = Frame();
  ASSERT_EQ(splashes.size(), 9u);
  for (const RecordedDraw& d : splashes) {
    ASSERT_FALSE(d.colored.empty());
    EXPECT_TRUE(InTable(d.colored[0], kRain));
    EXPECT_FALSE(InTable(d.colored[0], {kAcid[0]}));
  }
}

}  // namespace
