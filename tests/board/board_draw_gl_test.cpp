// The whole board on screen with the game's own tileset pictures: a test map with water, acid,
// lava, a hole, ice, forest, sand, mountains, buildings of health 1 to 3, a pod and the
// coordinates, drawn on the grass tileset and again on the sand tileset. The pictures are saved
// beside the test program (board_tiles_grass.png, board_tiles_sand.png) for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_draw_scene.h"
#include "board/board_rows.h"
#include "board/board_screen.h"
#include "lua_api/lua_api.h"
#include "render/animation.h"
#include "render/gl_window.h"
#include "render/resource_control.h"
#include "render/screen_shot.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"

namespace {

constexpr int kBoardDrawW = 1280;
constexpr int kBoardDrawH = 720;

class BoardScreenTest : public BoardScreenBase {
 protected:
  void SetUp() override {
    Open(kBoardDrawW, kBoardDrawH, BoardDrawPictures());
    FrameTimer::UpdateAt(1000.0, 1000.0);
  }
  void TearDown() override {
    SetSetting("grid", 0);
    BoardScreenBase::TearDown();
  }

  static void Build(Board& board) {
    BuildBoardFromRows(board, kBoardDrawMap);
    // A marked tile beside the pod, to show the mark square and its border lines.
    board.GetSpace(4, 3).SetTileColor(GL_Color(255, 50, 50, 1));
  }

  // Draws the board centred on the screen and saves the picture; top row first.
  std::vector<unsigned char> Shoot(Board& board, const std::string& file) {
    BeginFrame(kBoardDrawW, kBoardDrawH);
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
    const unsigned char* px = &image[(s.y * kBoardDrawW + s.x) * 3];
    return {px[0], px[1], px[2]};
  }
};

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
