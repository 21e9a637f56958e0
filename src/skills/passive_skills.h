#pragma once
// Whether a passive ability is in play: the passive of the weapon in a tooltip preview begins
// with the id, or a mech of the run's squad carries a usable weapon whose script "Passive" begins
// with the id. The squad is the run's, asked through PassiveSquadLink; with none (outside a run,
// or an empty squad) no passive is in play.

#include <string>
#include <vector>

#include "core/engine_link.h"

class SkillManager;

// The mechs whose passives count: the squad of the run being read or played. The default has
// none.
class PassiveSquadLink {
 public:
  virtual ~PassiveSquadLink() = default;
  virtual std::vector<const SkillManager*> GetPassiveSquad() { return {}; }
};

bool IsPassiveSkill(const std::string& id);
// The passive of the weapon whose tip preview runs; empty for none.
void SetPreviewPassive(const std::string& id);
