// The whole board on screen with the game's own tileset pictures: a test map with water, acid,
// lava, a hole, ice, forest, sand, mountains, buildings of health 1 to 3, a pod and the
// coordinates, drawn on the grass tileset and again on the sand tileset. The pictures are saved
// beside the test program (board_tiles_grass.png, board_tiles_sand.png) for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_rows.h"
#include "board/board_screen.h"
#include "lua_api/lua_api.h"
#include "render/animation.h"
#include "render/gl_window.h"
#include "render/resource_control.h"
#include "render/screen_shot.h"
#include "script/lua_env.h"
#include "skills/weapon_animation.h"
#include "support/basic_lua.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

// The test map, in the letters of board_rows.h.
const char* kMap[8] = {
    "..m.1.l.",  //
    ".ff..2..",  //
    ".ff.....",  //
    "...p..3.",  //
    "~~..ss..",  //
    "~o..ss.i",  //
    "aa....ci",  //
    "aa..m...",  //
};

std::vector<std::string> Pictures() {
  std::vector<std::string> names = {"combat/water.png",
                                    "combat/waterfall.png",
                                    "effects/acid_tile.png",
                                    "combat/square.png",
                                    "combat/square_hole.png",
                                    "combat/square_small.png",
                                    "combat/square_line.png",
                                    "combat/square_line_u.png",
                                    "combat/square_line_l.png",
                                    "combat/map_shadow.png",
                                    "combat/pod/crashed_pod.png",
                                    "combat/pod/crashed_pod_empty.png",
                                    "combat/pod/crashed_pod_kyv.png",
                                    "combat/push_box.png",
                                    "combat/queued_shot.png"};
  for (const char* p : {"0", "1"}) {
    for (const char* f : {"square_sand_", "square_hole_sand_", "square_line_sand_"})
      names.push_back(std::string("combat/") + f + p + ".png");
    for (const char* side : {"_u", "_l"})
      names.push_back(std::string("combat/square_line_sand_") + p + side + ".png");
  }
  for (int n = 1; n <= 8; ++n) names.push_back("ui/overlay/overlay_" + std::to_string(n) + ".png");
  for (char c = 'A'; c <= 'H'; ++c)
    names.push_back(std::string("ui/overlay/overlay_") + c + ".png");
  for (const char* f :
       {"ground_0",        "ground_1",    "water_anim", "lava_0",          "water_0",
        "water_1",         "water_2",     "water_3",    "building_1_tile", "building_2_tile",
        "building_3_tile", "acid_0",      "acid_1",     "acid_2",          "acid_3",
        "ice_1",           "ice_1_crack", "ice_2",      "ice_2_crack",     "forest_0",
        "forest_0_front",  "sand_0",      "sand_1",     "mountain_0",      "mountain_explode"})
    names.push_back(std::string("combat/tiles_grass/") + f + ".png");
  for (const char* f : {"ground_0", "water", "ice", "mountain"})
    names.push_back(std::string("combat/tiles_sand/") + f + ".png");
  return names;
}

class BoardScreenTest : public BoardScreenBase {
 protected:
  void SetUp() override {
    Open(kW, kH, Pictures());
    FrameTimer::UpdateAt(1000.0, 1000.0);
  }
  void TearDown() override {
    SetSetting("grid", 0);
    BoardScreenBase::TearDown();
  }

  static void Build(Board& board) {
    BuildBoardFromRows(board, kMap);
    // A marked tile beside the pod, to show the mark square and its border lines.
    board.GetSpace(4, 3).SetTileColor(GL_Color(255, 50, 50, 1));
  }

  // Draws the board centred on the screen and saves the picture; top row first.
  std::vector<unsigned char> Shoot(Board& board, const std::string& file) {
    BeginFrame(kW, kH);
    GL_PushMatrix();
    GL_Translate(board.GetOrigin(-1));
    board.Draw(0);
    board.DrawForeground();
    GL_PopMatrix();
    return Save(file);
  }

  // The colour at the centre of a tile's diamond.
  static RGB TileCentre(const Board& board, const std::vector<unsigned char>& image, Point p) {
    const Point s = board.TileToScreen(p);
    const unsigned char* px = &image[(s.y * kW + s.x) * 3];
    return {px[0], px[1], px[2]};
  }
};

// A weapon animation that only counts how often it is drawn.
class CountedAnimation : public WeaponAnimation {
 public:
  explicit CountedAnimation(int& draws) : draws_(draws) {}
  bool IsActive() const override { return true; }
  void Draw() override { ++draws_; }
  bool IsBusy() const override { return false; }
  void SetImpactSound(const SoundRequest&) override {}
  void Update() override {}

 private:
  int& draws_;
};

TEST_F(BoardScreenTest, EveryModeDrawsTheWeaponAnimationsAndOnlyTheMinimapAdvancesTheTiles) {
  Board board;
  Build(board);
  int draws = 0;
  board.weaponAnimations.push_back(std::make_unique<CountedAnimation>(draws));
  BoardSpace& tile = board.GetSpace(2, 2);
  tile.Ping(GL_Color(255, 255, 255, 1));
  for (const int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    const float before = tile.pingTimer.time;
    BeginFrame(kW, kH);
    board.Draw(mode);
    EXPECT_EQ(tile.pingTimer.time > before, mode == 1) << "the tile's ping advanced";
  }
  EXPECT_EQ(draws, 4);
}

TEST_F(BoardScreenTest, GrassAndSandBoards) {
  // What the mission controller does every frame: the coordinates follow the setting "grid";
  // the marks keep their usual see-through look.
  SetSetting("grid", 1);
  BoardSpace::showGrid = GetSetting("grid", 0) == 1;
  BoardSpace::SetMarksOpaque(false);
  Board board;
  Build(board);
  for (const char* tileset : {"tiles_grass", "tiles_sand"}) {
    SCOPED_TRACE(tileset);
    BoardSpace::LoadTileset(tileset);
    const auto image = Shoot(board, std::string("board_") + tileset + ".png");
    // Water is blue, acid green, lava red, ice pale, a hole shows the background (or a fall).
    const RGB water = TileCentre(board, image, Point(0, 4));
    EXPECT_GT(water[2], water[0] + 40);
    const RGB acid = TileCentre(board, image, Point(0, 7));
    EXPECT_GT(acid[1], acid[0] + 30);
    const RGB lava = TileCentre(board, image, Point(6, 0));
    EXPECT_GT(lava[0], lava[2] + 60);
    const RGB ice = TileCentre(board, image, Point(7, 5));
    EXPECT_GT(ice[2], 180);
    const RGB ground = TileCentre(board, image, Point(2, 5));
    EXPECT_GT(ground[0] + ground[1] + ground[2], 150);
  }
}

}  // namespace
