#pragma once
// The unit list: a portrait for each of the squad's units.
//
// Stand-in: the unit-box issue builds the list; until then it offers no unit and draws
// nothing.

class Pawn;

class PawnList {
 public:
  bool MouseMove(int, int) { return false; }
  // The unit whose portrait is under the pointer; none.
  Pawn* GetHoveredPawn() const { return nullptr; }
  void Draw() const {}
};
