#pragma once
// The battle board. So far only its identity: the scripts hold the current board (SetBoard),
// and the game's environment hands it on across a reload.

class Board {
 public:
  virtual ~Board() = default;
};
