#pragma once
// The squad of the run, which the campaign map owns: what the profile files into the statistics
// at the start of a game and of each mission and after a saved run is read. The default answers
// an empty record.

#include "progress/squad_record.h"

class CurrentSquadLink {
 public:
  virtual ~CurrentSquadLink() = default;
  virtual SquadRecord GetCurrentSquad() { return {}; }
};
