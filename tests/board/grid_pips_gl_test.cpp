// The grid pips of buildings on screen: selected buildings of one to four blocks with the game's
// own pictures, drawn by the board at twice their size; each pip stands on its block's roof.
// The picture is saved beside the test program (grid_pips.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_screen.h"
#include "render/gl_stacks.h"
#include "render/screen_shot.h"
#include "script/lua_lookups.h"

namespace {

constexpr int kGridPipsW = 640;
constexpr int kGridPipsH = 480;
constexpr float kScale = 2.0f;

class GridPipsScreen : public BoardScreenBase {
 protected:
  void SetUp() override {
    OpenGame(kGridPipsW, kGridPipsH);
    board_ = std::make_unique<Board>();
    GameEventLog::Reset();
    FrameTimer::UpdateAt(1000.0, 1000.0);
    BoardSpace::ResetTileset();
    BoardSpace::LoadTileset("tiles_grass");
    board_->SetSize(Point(8, 8));
  }
  void TearDown() override {
    board_.reset();
    BoardSpace::ResetTileset();
    BoardScreenBase::TearDown();
  }

  // The board at twice its size, tile (3, 2) in the middle of the window.
  Point Corner() const {
    const Point middle = board_->TileToPixel(Point(3, 2));
    return Point(kGridPipsW / 2 - static_cast<int>(kScale * static_cast<float>(middle.x)),
                 kGridPipsH / 2 - static_cast<int>(kScale * static_cast<float>(middle.y)));
  }
  std::vector<unsigned char> Shoot(const std::string& file) {
    BeginFrame(kGridPipsW, kGridPipsH);
    GL_PushMatrix();
    GL_Translate(static_cast<float>(Corner().x), static_cast<float>(Corner().y), 0.0f);
    GL_Scale(kScale);
    board_->Draw(0);
    board_->DrawForeground();
    GL_PopMatrix();
    return SaveScreen(kGridPipsW, kGridPipsH, file);
  }
  // The screen point of a point of a tile's drawing space.
  Point OnScreen(Point tile, Point local) const {
    const Point origin = board_->TileToPixel(tile);
    return Point(Corner().x + static_cast<int>(kScale * static_cast<float>(origin.x + local.x)),
                 Corner().y + static_cast<int>(kScale * static_cast<float>(origin.y + local.y)));
  }

  // Made once the scripts run, as a mission makes its board: its spaces ask them.
  std::unique_ptr<Board> board_;
};

TEST_F(GridPipsScreen, EachPipSitsOnItsBlock) {
  const Point tiles[] = {Point(2, 1), Point(4, 1), Point(2, 3), Point(4, 3)};
  for (int most = 1; most <= 4; ++most) {
    BoardSpace& tile = board_->GetSpace(tiles[most - 1]);
    tile.SetBuilding(most);
    tile.SetPopulated(true);
    tile.SetSelected(true);
  }
  const auto image = Shoot("grid_pips.png");
  ASSERT_EQ(image.size(), static_cast<std::size_t>(kGridPipsW * kGridPipsH * 3));
  auto isPip = [&](int x, int y) {
    const unsigned char* px = &image[(static_cast<std::size_t>(y) * kGridPipsW + x) * 3];
    return px[0] > 240 && px[1] > 240 && px[2] < 90;  // the pips' yellow, not the windows'
  };
  // Every block of the buildings of one and two blocks (those do not hide each other): its pip
  // stands on the peak of its roof, (28, 20) from the block's corner in the sheet's column.
  for (int most = 1; most <= 2; ++most) {
    for (int k = 0; k < most; ++k) {
      SCOPED_TRACE(std::to_string(most) + " blocks, block " + std::to_string(k));
      const Point corner =
          GetImageLoc("building_" + std::to_string(most) + "_" + std::to_string(k));
      const Point peak = OnScreen(tiles[most - 1], corner + Point(28, 20));
      int count = 0;
      int sumX = 0;
      int lowest = -1;
      for (int y = peak.y - 40; y <= peak.y + 6; ++y)
        for (int x = peak.x - 16; x <= peak.x + 16; ++x) {
          if (!isPip(x, y)) continue;
          ++count;
          sumX += x;
          lowest = std::max(lowest, y);
        }
      ASSERT_GT(count, 20) << "near " << peak.GetString();
      EXPECT_NEAR(static_cast<double>(sumX) / count, peak.x, 4.0);
      EXPECT_GE(lowest, peak.y - 8);
      EXPECT_LE(lowest, peak.y + 4);
    }
  }
}

}  // namespace
