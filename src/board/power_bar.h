#pragma once
// The grid power bar as the board's buildings see it: the grid-defence roll of a hit. The
// battle interface's bar derives from it; without a bar every hit is taken.

class PowerBar {
 public:
  virtual ~PowerBar() = default;

  // True when the hit of `damage` is taken, false when the grid resists it.
  virtual bool RollResist(int) { return true; }
};
