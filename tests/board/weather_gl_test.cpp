// Weather and cave edges on screen with the game's own pictures: rain, acid rain and snow over
// one of our maps, and a lava board framed by its cave pieces, one cracked and one with its
// tentacle out. The pictures are saved beside the test program (weather_rain.png,
// weather_acid.png, weather_snow.png, cave_edges.png) for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "board/board.h"
#include "board/board_rows.h"
#include "board/board_screen.h"
#include "core/random.h"

namespace {

constexpr int kWeatherW = 1280;
constexpr int kWeatherH = 720;

// A lava field with a few islands, in the letters of board_rows.h.
const char* kLavaMap[8] = {
    "........",  //
    ".ll..ll.",  //
    ".ll..ll.",  //
    "...ll...",  //
    "..llll..",  //
    ".ll..ll.",  //
    ".l....l.",  //
    "........",  //
};

class WeatherScreenTest : public BoardScreenBase {
 protected:
  void SetUp() override {
    OpenGame(kWeatherW, kWeatherH);
    GameEventLog::Reset();
    FrameTimer::UpdateAt(1000.0, 1000.0);
    SeedRandom(5);
    BoardSpace::LoadTileset("tiles_grass");
  }
  void TearDown() override {
    board_.reset();
    BoardScreenBase::TearDown();
  }

  std::vector<unsigned char> Shoot(const std::string& file) { return ShootBoard(*board_, file); }

  // Pixels of the two pictures that differ.
  static int Changed(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < a.size(); i += 3)
      if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
    return n;
  }
  // Pixels that pass the test.
  template <typename Test>
  static int CountPixels(const std::vector<unsigned char>& image, Test test) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < image.size(); i += 3)
      if (test(image[i], image[i + 1], image[i + 2])) ++n;
    return n;
  }

  std::unique_ptr<Board> board_;
};

TEST_F(WeatherScreenTest, RainAcidRainAndSnowOverTheCity) {
  board_ = std::make_unique<Board>();
  ASSERT_TRUE(board_->LoadMap("grass_city"));
  const auto clear = Shoot("weather_none.png");
  struct Case {
    int kind;
    const char* file;
  };
  for (const Case& c : {Case{RAIN_NORMAL, "weather_rain.png"}, Case{RAIN_ACID, "weather_acid.png"},
                        Case{RAIN_SNOW, "weather_snow.png"}}) {
    SCOPED_TRACE(c.file);
    board_->StopWeather();
    board_->weather.drops.fill(RainDrop());
    board_->SetWeather(8, c.kind, Point(0, 0), Point(8, 8), -1.0f);
    // Two seconds of weather before the picture.
    for (int i = 0; i < 64; ++i) board_->weather.UpdateAndDraw();
    const auto image = Shoot(c.file);
    EXPECT_GT(Changed(clear, image), 1500);
    if (c.kind == RAIN_ACID) {
      // Bright green streaks.
      const int green = CountPixels(
          image, [](int r, int g, int b) { return g > 150 && g > r + 60 && g > b + 60; });
      EXPECT_GT(green, 100);
    }
  }
}

TEST_F(WeatherScreenTest, LavaBoardWithItsCaveEdges) {
  board_ = std::make_unique<Board>();
  BuildBoardFromRows(*board_, kLavaMap);
  BoardSpace::LoadTileset("tiles_lava");
  board_->SetCaveEdges(true);
  board_->cave_tiles[3].Crack();
  board_->cave_tiles[12].ShowTentacle();
  // Past its rise: the tentacle sways.
  for (int i = 0; i < 40; ++i) board_->cave_tiles[12].Draw(Point(-500, -500), true);
  const auto image = Shoot("cave_edges.png");
  const Point origin = board_->GetOrigin(-1);
  auto at = [&](Point p) {
    const unsigned char* px = &image[((origin.y + p.y) * kWeatherW + origin.x + p.x) * 3];
    return RGB{px[0], px[1], px[2]};
  };
  // Dark rock in the middle of a plain piece on each edge.
  for (const Point p :
       {Point(256 + 28 * 5 + 14, 22 + 21 * 5 - 40), Point(256 - 28 * 5 - 14, 22 + 21 * 5 - 40)}) {
    const RGB c = at(p);
    EXPECT_LT(c[0] + c[1] + c[2], 250) << p.GetString();
  }
  // Glowing orange in the cracked piece.
  int orange = 0;
  for (int x = 0; x < 28; ++x)
    for (int y = 0; y < 108; ++y) {
      const RGB c = at(Point(256 + 28 * 3 + x, 22 + 21 * 3 - 86 + y));
      if (c[0] > 200 && c[1] > 80 && c[2] < 90) ++orange;
    }
  EXPECT_GT(orange, 20);
  // The purple tentacle in its piece (mirrored on the left edge).
  int purple = 0;
  for (int x = 0; x < 28; ++x)
    for (int y = 0; y < 108; ++y) {
      const RGB c = at(Point(256 - 28 * 4 - 28 + x, 22 + 21 * 4 - 86 + y));
      if (c[0] > 70 && c[2] > 60 && c[1] < c[0] - 30 && c[1] < c[2] - 20) ++purple;
    }
  EXPECT_GT(purple, 40);
}

}  // namespace
