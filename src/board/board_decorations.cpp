// The cave pieces that frame the two upper edges of a lava board: made once, drawn behind the
// tiles, their tentacles paced by the mission.
#include <string>

#include "board/board.h"
#include "core/random.h"
#include "render/gl_stacks.h"

namespace {

constexpr int kCaveTileCount = 16;
constexpr int kPiecesPerEdge = 8;
// A piece's top-left lies this far above its tile's top corner.
constexpr int kCaveRise = 86;

}  // namespace

void Board::SetCaveEdges(bool on) {
  drawEdges = on;
  if (!on || !cave_tiles.empty()) return;
  cave_tiles.assign(kCaveTileCount, CaveTile());
  for (int i = 0; i < kCaveTileCount; ++i) {
    std::string id;
    if (i == 0)
      id = "top_L";
    else if (i == 8)
      id = "top_R";
    else if (i == 7 || i == 15)
      id = "end";
    else
      id = std::to_string(random_int(3) + 1);
    cave_tiles[i].SetId(id);
  }
}

void Board::SetCaveTentacles(bool on) {
  for (CaveTile& tile : cave_tiles) tile.SetTentacleFast(on);
}

void Board::DrawCaveEdges() {
  const float alpha = GetTransitionAlpha();
  const bool tinted = alpha != 1.0f;
  if (tinted) GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, alpha));
  const int count = static_cast<int>(cave_tiles.size());
  for (int i = 0; i < kPiecesPerEdge && i < count; ++i) {
    const Point at = TileToPixel(Point(i, 0));
    cave_tiles[i].Draw(Point(at.x, at.y - kCaveRise), false);
  }
  for (int i = 0; i < kPiecesPerEdge && kPiecesPerEdge + i < count; ++i) {
    CaveTile& tile = cave_tiles[kPiecesPerEdge + i];
    const Point at = TileToPixel(Point(0, i));
    tile.Draw(Point(at.x - tile.GetImageWidth(), at.y - kCaveRise), true);
  }
  if (tinted) GL_PopTint();
}
