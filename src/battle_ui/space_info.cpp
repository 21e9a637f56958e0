#include "battle_ui/space_info.h"

#include "render/gl_primitives.h"

void SpaceInfo::Draw(Point tile, Board* board, float alpha) {
  shown = tile;
  if (board == nullptr || tile.x < 0 || tile.y < 0) return;
  DrawRectOutline(1000, 600, 260, 100, 2, GL_Color(73, 92, 121, alpha),
                  GL_Color(13, 15, 23, alpha));
}
