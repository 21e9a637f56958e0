#pragma once
// The unit box: the selected unit's portrait, health and weapons.
//
// Stand-in: the unit-box issue builds the box; until then it remembers its unit and its area
// and draws a plain frame.

#include "core/geometry.h"

class Pawn;

class PawnBox {
 public:
  void SetPawn(Pawn* unit) { pawn = unit; }
  Pawn* GetPawn() const { return pawn; }
  // True when the pointer is over the box.
  bool MouseMove(int x, int y) { return pawn != nullptr && rect.Contains(x, y, false); }
  void ResetHover() { ++hoverResets; }
  // A tutorial tip is open: the box hides its own hints.
  void SetTipOpen(bool open) { tipOpen = open; }
  bool IsTipOpen() const { return tipOpen; }
  void Draw() const;

  int hoverResets = 0;

 private:
  Pawn* pawn = nullptr;
  bool tipOpen = false;
  Rect2D rect{20, 600, 300, 100};
};
