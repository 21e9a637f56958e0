#pragma once
// The hovered-tile panel: what stands on the tile under the pointer.
//
// Stand-in: the unit-box issue builds the panel; until then it remembers the tile it was
// last drawn for ((-1, -1): closed) and draws a plain frame.

#include "core/point.h"

class Board;

class SpaceInfo {
 public:
  bool MouseMove(int, int) { return false; }
  void Draw(Point tile, Board* board, float alpha);
  Point GetShownTile() const { return shown; }

 private:
  Point shown{-1, -1};
};
