#pragma once
// Whether a passive ability is in play: the passive of the weapon whose tooltip preview is being
// built begins with the id, or a squad mech carries a usable weapon with such a passive. Neither
// the preview nor the squad exists yet, so the preview's passive is empty and only the empty id
// is in play.

#include <string>

inline bool IsPassiveSkill(const std::string& id) { return std::string().starts_with(id); }
