// The class-wide tileset slots, filled from an image store that the tests stock by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/board_space.h"
#include "render/resource_control.h"

namespace {

class TilesetTest : public BoardTest {
 protected:
  void TearDown() override {
    ResetBattleModelState();
    BoardTest::TearDown();
  }
  // Stores "img/combat/<folder>/<file>" with a texture id of its own.
  ImageData* Add(const std::string& folder, const std::string& file) {
    return gResourceControl.AddImage("img/combat/" + folder + "/" + file, ++nextId_, 56, 42);
  }
  static const BoardSpace::TilesetSlots& Slots() { return BoardSpace::GetTilesetSlots(); }

  unsigned nextId_ = 9000;
};

TEST_F(TilesetTest, SameNameTwiceLoadsOnce) {
  ImageData* first = Add("tiles_once", "ground_0.png");
  BoardSpace::LoadTileset("tiles_once");
  ASSERT_EQ(Slots().ground[0], first);
  EXPECT_EQ(BoardSpace::GetTileset(), "tiles_once");
  // A new record under the same name is not picked up by a second load of the same tileset...
  ImageData* second = Add("tiles_once", "ground_0.png");
  BoardSpace::LoadTileset("tiles_once");
  EXPECT_EQ(Slots().ground[0], first);
  // ...but by a load after another tileset.
  BoardSpace::LoadTileset("tiles_other");
  BoardSpace::LoadTileset("tiles_once");
  EXPECT_EQ(Slots().ground[0], second);
}

TEST_F(TilesetTest, SinglePicturesFillTheirSlots) {
  ImageData* water = Add("tiles_single", "water.png");
  ImageData* ice = Add("tiles_single", "ice.png");
  ImageData* mountain = Add("tiles_single", "mountain.png");
  // Numbered files are ignored when the single picture exists.
  Add("tiles_single", "water_2.png");
  Add("tiles_single", "ice_1_crack.png");
  Add("tiles_single", "mountain_1.png");
  BoardSpace::LoadTileset("tiles_single");
  for (ImageData* slot : Slots().water) EXPECT_EQ(slot, water);
  for (ImageData* slot : Slots().ice) EXPECT_EQ(slot, ice);
  for (ImageData* slot : Slots().mountain) EXPECT_EQ(slot, mountain);
}

TEST_F(TilesetTest, NumberedPicturesWithoutTheSingleOne) {
  std::vector<ImageData*> water;
  for (int i = 0; i < 4; ++i)
    water.push_back(Add("tiles_numbered", "water_" + std::to_string(i) + ".png"));
  ImageData* broken1 = Add("tiles_numbered", "mountain_1_brokenpng.png");
  BoardSpace::LoadTileset("tiles_numbered");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Slots().water[i], water[i]);
  EXPECT_EQ(Slots().mountainBroken[1], broken1);
}

TEST_F(TilesetTest, MissingGroundOneShowsGroundZero) {
  ImageData* ground = Add("tiles_noground1", "ground_0.png");
  BoardSpace::LoadTileset("tiles_noground1");
  EXPECT_EQ(Slots().ground[1], ground);
}

TEST_F(TilesetTest, MissingFileComesFromTheGrassFolder) {
  ImageData* grassForest = Add("tiles_grass", "forest_0.png");
  ImageData* ownSand = Add("tiles_fallback", "sand_0.png");
  Add("tiles_grass", "sand_0.png");
  BoardSpace::LoadTileset("tiles_fallback");
  EXPECT_EQ(Slots().forest, grassForest);
  EXPECT_EQ(Slots().sand[0], ownSand);
  EXPECT_EQ(BoardSpace::GetTileImage("tiles_fallback", "forest_0.png"), grassForest);
  // Missing in both folders: the null image.
  EXPECT_EQ(BoardSpace::GetTileImage("tiles_fallback", "no_such.png"),
            gResourceControl.GetNullImage());
}

}  // namespace
