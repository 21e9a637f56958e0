/*
 * Picks a board direction from a vector's longer axis, y growing downwards: (3, -3) gives DIR_UP.
 */
#include "app/geometry.h"

#include <cstdlib>

#include "app/constants.h"

int GetDirection(Point v) {
  if (v.x == 0 && v.y == 0) return DIR_NONE;
  if (std::abs(v.x) > std::abs(v.y)) return v.x > 0 ? DIR_RIGHT : DIR_LEFT;
  return v.y > 0 ? DIR_DOWN : DIR_UP;
}

bool IsRelease() { return true; }
