#pragma once
// The campaign map, the root of a run. So far only its identity: the scripts hold the current
// campaign map (SetGame), and the game's environment hands it on across a reload.

class GameMap {
 public:
  virtual ~GameMap() = default;
};
