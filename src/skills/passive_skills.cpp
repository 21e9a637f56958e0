#include "skills/passive_skills.h"

#include "skills/skill_manager.h"

namespace {
// Not the run's: the passive of the weapon whose tooltip preview is simulating, set and cleared
// around that one preview's drawing.
std::string gPreviewPassive;
}  // namespace

void SetPreviewPassive(const std::string& id) { gPreviewPassive = id; }

bool IsPassiveSkill(const std::string& id) {
  // The passive of the weapon whose tooltip preview runs comes first (empty outside a preview,
  // which leaves only the empty id in play there).
  if (gPreviewPassive.starts_with(id)) return true;
  for (const SkillManager* mech : EngineLink<PassiveSquadLink>::Get().GetPassiveSquad())
    for (const auto& skill : mech->GetSkills(true))
      if (skill->GetPassive().starts_with(id)) return true;
  return false;
}
