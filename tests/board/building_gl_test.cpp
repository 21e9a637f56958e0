// A building's blocks and its people count on screen: a building of health 3 with one block
// lost, then unpowered, drawn from the tileset's building sheet, with the people count over
// it. The picture is saved beside the test program (building_blocks.png).
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "lua_api/lua_api.h"
#include "render/animation.h"
#include "render/gl_window.h"
#include "render/multi_image.h"
#include "render/resource_control.h"
#include "script/lua_env.h"

namespace {

constexpr int kW = 320;
constexpr int kH = 200;

std::string ExeDir() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  std::string exe(buf, n > 0 ? static_cast<size_t>(n) : 0);
  return exe.substr(0, exe.rfind('/') + 1);
}

class BuildingScreenTest : public GLWindowTest {
 protected:
  void SetUp() override {
    OpenWindow(kW, kH);
    StoreWindowSize(Point(kW, kH));
    StoreRenderSize(Point(kW, kH));
    ASSERT_TRUE(InitLayer(false)) << initOutput_;
    SetBasicLuaRegistration(&RegisterBasicLua);
    testing::internal::CaptureStdout();
    const bool failed = gActiveLua.L() ? !gActiveLua.Restart() : gActiveLua.Init();
    std::string missing;
    std::vector<std::string> names = {"combat/tiles_grass/building_sheet.png",
                                      "combat/icons/people.png"};
    for (int d = 0; d <= 9; ++d)
      names.push_back("combat/icons/damage_" + std::to_string(d) + ".png");
    for (std::string name : names)
      if (!gResourceControl.LoadSingleImage(name)) missing += name + " ";
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << log << gActiveLua.GetError();
    ASSERT_TRUE(missing.empty()) << missing << log;
    ClearAnimDefCache();
    FrameTimer::Reset();
    BoardSpace::SetTileset("tiles_grass");
  }
  void TearDown() override {
    BoardSpace::ResetTileset();
    FrameTimer::Reset();
    ResetScreenMetrics();
    GLWindowTest::TearDown();
  }

  // The tile's blocks and people with its drawing origin at `at`.
  static void DrawBuilding(BoardSpace& tile, Point at) {
    GL_PushMatrix();
    GL_Translate(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f);
    GL_DrawMultiImage(tile.buildingImage.get());
    tile.DrawPopulation();
    GL_PopMatrix();
  }
};

TEST_F(BuildingScreenTest, BlocksFollowHealthAndPower) {
  BoardSpace powered;
  powered.state.terrain = TERRAIN_BUILDING;
  powered.SetHealth(ValueBar(2, 3));
  powered.SetPopulation(0, 57);
  ASSERT_NE(powered.buildingImage, nullptr);
  EXPECT_EQ(powered.buildingTileset, "tiles_grass");

  BoardSpace dark;
  dark.state.terrain = TERRAIN_BUILDING;
  dark.populated = false;
  dark.SetHealth(ValueBar(1, 1));

  BoardSpace road;
  road.SetHealth(ValueBar(2));
  EXPECT_EQ(road.buildingImage, nullptr);

  BeginFrame(kW, kH);
  DrawBuilding(powered, Point(80, 110));
  DrawBuilding(dark, Point(220, 110));
  std::vector<unsigned char> pixels(kW * kH * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  std::vector<unsigned char> image(pixels.size());
  for (int y = 0; y < kH; ++y)
    std::copy_n(&pixels[(kH - 1 - y) * kW * 3], kW * 3, &image[y * kW * 3]);
  EXPECT_NE(
      stbi_write_png((ExeDir() + "building_blocks.png").c_str(), kW, kH, 3, image.data(), kW * 3),
      0);

  // Something is drawn around each building; the unpowered one has no people count.
  auto litIn = [&](int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = &image[(y * kW + x) * 3];
        lit += p[0] + p[1] + p[2] > 60 ? 1 : 0;
      }
    return lit;
  };
  EXPECT_GT(litIn(40, 60, 140, 180), 200);
  EXPECT_GT(litIn(180, 60, 280, 180), 100);
}

}  // namespace
