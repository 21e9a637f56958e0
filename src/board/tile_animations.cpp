// Whether a named animation runs on the tile.
#include "board/board_space.h"

bool BoardSpace::HasAnimation(const std::string& name) const {
  for (const Animation& a : animations)
    if (a.GetName() == name) return true;
  return false;
}
