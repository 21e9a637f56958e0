#include "skills/passive_skills.h"

#include "skills/skill_manager.h"

namespace {
std::vector<const SkillManager*> gSquad;
}

void SetPassiveSquad(std::vector<const SkillManager*> squad) { gSquad = std::move(squad); }

bool IsPassiveSkill(const std::string& id) {
  // The passive of the weapon whose tooltip preview is being built comes first.
  // Stand-in: until the weapon tip previews of issue 61 exist it is empty, so only the empty id
  // is in play there.
  if (id.empty()) return true;
  for (const SkillManager* mech : gSquad)
    for (const auto& skill : mech->GetSkills(true))
      if (skill->GetPassive().starts_with(id)) return true;
  return false;
}
