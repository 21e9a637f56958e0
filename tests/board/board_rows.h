#pragma once
// An 8 x 8 board built from rows of letters, for the board's window tests and its benchmark:
// . road  ~ water  a acid water  l lava  o hole  i ice  c cracked ice  f forest  s sand
// m mountain  1 2 3 buildings of that health  p pod. Rows run top to bottom, columns left to
// right; each tile also learns its neighbours' terrain.

#include "board/board.h"
#include "board/board_constants.h"

inline void BuildBoardFromRows(Board& board, const char* const (&kMap)[8]) {
  board.SetSize(Point(8, 8));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      BoardSpace& t = board.GetSpace(x, y);
      const char c = kMap[y][x];
      int terrain = TERRAIN_ROAD;
      switch (c) {
        case '~':
          terrain = TERRAIN_WATER;
          break;
        case 'a':
          terrain = TERRAIN_WATER;
          t.state.acid = true;
          break;
        case 'l':
          terrain = TERRAIN_WATER;
          t.lava = true;
          break;
        case 'o':
          terrain = TERRAIN_HOLE;
          break;
        case 'i':
          terrain = TERRAIN_ICE;
          break;
        case 'c':
          terrain = TERRAIN_ICE;
          t.health = ValueBar(2);
          t.health.SetValue(1);
          break;
        case 'f':
          terrain = TERRAIN_FOREST;
          break;
        case 's':
          terrain = TERRAIN_SAND;
          break;
        case 'm':
          terrain = TERRAIN_MOUNTAIN;
          break;
        case 'p':
          t.state.pod = PodState::kOnBoard;
          break;
        case '1':
        case '2':
        case '3':
          terrain = TERRAIN_BUILDING;
          t.health = ValueBar(c - '0');
          break;
        default:
          break;
      }
      t.state.terrain = terrain;
    }
  board.RefreshNeighbourTerrain();
}
