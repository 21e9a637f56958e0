#include "skills/passive_skills.h"

#include "skills/skill_manager.h"

namespace {
// Links to the live run's mechs (handed over by its squad once live) and the previewed weapon's
// passive; the run's squad itself is the campaign map's.
std::vector<const SkillManager*> gSquad;
std::string gPreviewPassive;
}  // namespace

void SetPassiveSquad(std::vector<const SkillManager*> squad) { gSquad = std::move(squad); }

void SetPreviewPassive(const std::string& id) { gPreviewPassive = id; }

bool IsPassiveSkill(const std::string& id) {
  // The passive of the weapon whose tooltip preview runs comes first (empty outside a preview,
  // which leaves only the empty id in play there).
  if (gPreviewPassive.starts_with(id)) return true;
  for (const SkillManager* mech : gSquad)
    for (const auto& skill : mech->GetSkills(true))
      if (skill->GetPassive().starts_with(id)) return true;
  return false;
}
