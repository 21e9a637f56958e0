#pragma once
// A unit on the board. So far only its identity: the scripts hold the current unit (SetPawn),
// and the game's environment hands it on across a reload.

class Pawn {
 public:
  virtual ~Pawn() = default;
};
