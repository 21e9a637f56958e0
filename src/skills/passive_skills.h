#pragma once
// Whether a passive ability is in play: the passive of the weapon in a tooltip preview begins
// with the id, or a squad mech carries a usable weapon whose
// script "Passive" begins with the id. The campaign hands over its squad; with none (outside a run,
// or an empty squad) no passive is in play.

#include <string>
#include <vector>

class SkillManager;

bool IsPassiveSkill(const std::string& id);
// The squad's mechs; they must outlive the setting. An empty list removes it.
void SetPassiveSquad(std::vector<const SkillManager*> squad);
// The passive of the weapon whose tip preview runs; empty for none.
void SetPreviewPassive(const std::string& id);
