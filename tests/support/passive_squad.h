#pragma once
// Tests put mechs in play as the squad whose passives count, as a run's squad would be; an empty
// list takes the link back to its default (no squad), as ResetBattleModelState does.

#include <vector>

#include "core/engine_link.h"
#include "skills/passive_skills.h"

class FixedPassiveSquad : public PassiveSquadLink {
 public:
  std::vector<const SkillManager*> GetPassiveSquad() override { return mechs; }
  std::vector<const SkillManager*> mechs;
};

inline void PutPassiveSquad(std::vector<const SkillManager*> mechs) {
  static FixedPassiveSquad squad;
  squad.mechs = std::move(mechs);
  if (squad.mechs.empty())
    EngineLink<PassiveSquadLink>::Reset();
  else
    EngineLink<PassiveSquadLink>::Install(&squad);
}
