// A mech's reactor: how its cores are shared over its weapons, their upgrades, the move and
// health boosts and the pilot; and what a mission's end does to a mech.
#include <algorithm>

#include "progress/achievements.h"
#include "units/pawn.h"
#include "units/pilot.h"

void Pawn::PowerAllUpgrades() {
  for (int i = 0; i < 10; ++i) reactor.AddUndo();
  reactor.CommitUndo();
  for (const auto& skill : skills)
    for (int upgrade = 0; upgrade < 2; ++upgrade)
      if (skill->IsValidUpgrade(upgrade))
        skill->SetUpgradePower(upgrade, reactor.TakeSlots(skill->GetUpgradeCost(upgrade)));
  healthPower = reactor.TakeSlots(1);
  movePower = reactor.TakeSlots(1);
}

int Pawn::GetUsableWeaponCount() const {
  return static_cast<int>(
      std::count_if(skills.begin(), skills.end(), [](const auto& s) { return s->IsUsable(); }));
}

void Pawn::EndMission() {
  if (IsDead()) AddAchievementProgress("Detritus_B_2", 1, false);
  state.health.Fill();
  if (board) {
    board = nullptr;
    SkillManager::SetBoard(nullptr);
  }
  iBonusShift = 0;
  timebonus = false;
  bBonusShot = false;
  iTurnCount = 10;
  iTurnsRemaining = 10;
  SetAcid(false);
  iKills = 0;
}
