// A building's blocks and its people count on screen: a building of health 3 with one block
// lost, then unpowered, drawn from the tileset's building sheet, with the people count over
// it. The picture is saved beside the test program (building_blocks.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_screen.h"
#include "render/multi_image.h"

namespace {

constexpr int kBuildingW = 320;
constexpr int kBuildingH = 200;

class BuildingScreenTest : public BoardScreenBase {
 protected:
  void SetUp() override {
    std::vector<std::string> names = {"combat/tiles_grass/building_sheet.png",
                                      "combat/icons/people.png"};
    for (int d = 0; d <= 9; ++d)
      names.push_back("combat/icons/damage_" + std::to_string(d) + ".png");
    Open(kBuildingW, kBuildingH, names);
    BoardSpace::SetTileset("tiles_grass");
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

  BeginFrame(kBuildingW, kBuildingH);
  DrawBuilding(powered, Point(80, 110));
  DrawBuilding(dark, Point(220, 110));
  const std::vector<unsigned char> image = Save("building_blocks.png");

  // Something is drawn around each building; the unpowered one has no people count.
  auto litIn = [&](int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = &image[(y * kBuildingW + x) * 3];
        lit += p[0] + p[1] + p[2] > 60 ? 1 : 0;
      }
    return lit;
  };
  EXPECT_GT(litIn(40, 60, 140, 180), 200);
  EXPECT_GT(litIn(180, 60, 280, 180), 100);
}

}  // namespace
