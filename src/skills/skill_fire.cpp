// Firing a weapon: the sounds of the shot, the achievement trackers that count what one shot
// does, and a copy of the effect handed to the board, which plays and applies it.
#include <string>

#include "board/weapon_target.h"
#include "core/engine_link.h"
#include "progress/achievements.h"
#include "skills/skill.h"

namespace {

constexpr int kTeamEnemy = 6;
// Holders with these ids are the squad's mechs.
constexpr int kFirstNonMechId = 3;

bool Contains(const std::string& name, const char* part) {
  return name.find(part) != std::string::npos;
}

}  // namespace

void Skill::Fire() {
  if (!effect.HasInstant()) return;
  if (limited != 0) --uses;
  Launch();
}

void Skill::FireQueued() {
  GetSkillEffect();
  if (!effect.HasQueued()) return;
  effect.effect = effect.q_effect;
  if (limited != 0) --uses;
  Launch();
}

void Skill::Launch() {
  if (!effect.HasInstant() && !effect.HasQueued()) return;
  std::string launch = GetLaunchSound();
  if (launch == "default" && !IsMoveSkill() && ownerId >= kFirstNonMechId)
    launch = soundPrefix + "attack";
  effect.impact_sound = GetImpactSound();
  effect.launch_sound = launch;

  for (const char* id : {"Archive_B_3", "Squad_Heat_2", "Archive_A_2", "Squad_Bomber_3",
                         "Pinnacle_B_2", "Squad_Spiders_3", "Squad_Heat_3", "Squad_Mist_3"})
    ResetTracker(id);

  const std::string& name = effect.sWeapon;
  const DamageList& steps = effect.effect;
  if (Contains(name, "Laser")) {
    ResetTracker("Pinnacle_A_2");
    for (const SpaceDamage& step : steps)
      if (step.iDamage > 0 && board && board->IsPawnTeam(step.loc, kTeamEnemy))
        AddAchievementProgress("Pinnacle_A_2", 1, 0);
  }
  if (Contains(name, "Science_TC_Control") && !steps.empty()) {
    const PointList& path = steps.back().movePath;
    if (path.size() >= 2 && board && board->IsPawnTeam(path.front(), kTeamEnemy))
      AddAchievementProgress("Squad_Mist_2", path.front().Manhattan(path.back()), 0);
  }

  if (board) board->PlayWeaponEffect(SkillEffect(effect), 1);

  if (Contains(name, "Ranged_Ice")) AddAchievementProgress("Pinnacle_B_1", 1, 0);
  if (Contains(name, "Prime_Lightning")) {
    ResetTracker("Detritus_A_1");
    for (const SpaceDamage& step : steps)
      if (step.iDamage > 0) AddAchievementProgress("Detritus_A_1", 1, 0);
  }
  if (Contains(name, "Science_MassShift")) {
    int pushed = 0;
    for (const SpaceDamage& step : steps)
      if (step.iPush != 4 && board && board->IsPawnSpace(step.loc, true)) ++pushed;
    if (pushed >= 5) AddAchievementProgress("Squad_Spiders_2", 1, 0);
  }
  if (Contains(name, "Prime_Punchmech") && !steps.empty() &&
      steps.back().loc.Distance(effect.piOrigin) >= 5.0f)
    AddAchievementProgress("Archive_A_2", 1, 0);
  // The bomb is looked for on the fourth step, and only when the list has one.
  if (Contains(name, "Brute_PierceShot") && steps.size() >= 4 && board &&
      board->GetPawnType(steps[3].loc) == "DeployUnit_Bomby")
    AddAchievementProgress("Squad_Bomber_3", 1, 0);
  if (Contains(name, "Science_Swap") && effect.piTarget.Distance(effect.piOrigin) >= 4.0f)
    AddAchievementProgress("Rust_B_1", 1, 0);

  effect.effect.clear();
}
