#pragma once
// Small geometry shared by the whole program: the integer rectangle Rect2D and the direction of
// a vector over the four board directions.

#include "app/point.h"

struct Rect2D {
  int x = -1;
  int y = -1;
  int w = -1;
  int h = -1;

  Rect2D() = default;
  Rect2D(int px, int py, int pw, int ph) : x(px), y(py), w(pw), h(ph) {}
  Rect2D(Point pos, Point size) : x(pos.x), y(pos.y), w(size.x), h(size.y) {}
  Rect2D(Point pos, int pw, int ph) : x(pos.x), y(pos.y), w(pw), h(ph) {}
};

// The DIR_ index of the vector's dominant axis and sign; a tie goes to the vertical axis.
// DIR_NONE for (0, 0).
int GetDirection(Point v);

// Always true: this build has no debug mode for the scripts to ask about.
bool IsRelease();
