// A mech's reactor: how its cores are shared over its weapons, their upgrades, the move and
// health boosts and the pilot; and what a mission's end does to a mech.
#include <algorithm>

#include "units/pawn.h"
#include "units/pilot.h"
#include "units/unit_host.h"

void Pawn::PowerAllWeapons(bool add) {
  for (const auto& skill : skills) {
    if (skill->IsUsable()) continue;
    const int cost = skill->GetPowerCost();
    if (add)
      while (reactor.GetFree() < cost) reactor.AddUndoAmount(1);
    reactor.CommitUndo();
    skill->SetPowerSlots(reactor.TakeSlots(cost));
  }
}

void Pawn::UpdateReactor() {
  reactor.ResetUsed();
  reactor.SetBonus(GetPilot()->GetReactorBonus() + (IsAbility("Pelmar_Skill") ? 1 : 0));
  for (std::size_t i = 1; i < skills.size(); ++i) {
    Skill& skill = *skills[i];
    PowerSlots slots = skill.GetPowerSlots();
    const bool penalty = skill.GetClassPenalty() != 0;
    if (slots.classPenalty && !penalty) {
      if (!slots.slots.empty()) slots.slots.pop_back();
      skill.SetPowerSlots(slots);
    } else if (!slots.classPenalty && penalty) {
      slots.slots.push_back(PowerSlots::kOn);
      skill.SetPowerSlots(slots);
    }
    if (!reactor.TryTakeSlots(skill.GetPowerSlots()) && skill.GetPowerCost() != 0)
      skill.ResetPower();
    if (skill.IsUsable())
      for (int upgrade = 0; upgrade < 2; ++upgrade)
        if (!reactor.TryTakeSlots(skill.GetUpgradeSlots(upgrade))) skill.ClearUpgradePower(upgrade);
  }
  if (!reactor.TryTakeSlots(movePower)) movePower.Clear();
  if (!reactor.TryTakeSlots(healthPower)) healthPower.Clear();
  const std::shared_ptr<Pilot> seated = GetPilot();
  if (!reactor.TryTakeSlots(seated->GetPower())) seated->TakePower();
}

void Pawn::CommitPower() {
  reactor.CommitUndo();
  for (std::size_t i = 1; i < skills.size(); ++i) {
    skills[i]->CommitTemporaryPower();
    if (skills[i]->IsUpgradePowered(0) || skills[i]->IsUpgradePowered(1))
      GetUnitHost().AddAchievementProgress("Global_Challenge_Mods", 1, false);
  }
  movePower.CommitTemporary();
  healthPower.CommitTemporary();
  const std::shared_ptr<Pilot> seated = GetPilot();
  PowerSlots pilotPower = seated->GetPower();
  pilotPower.CommitTemporary();
  seated->SetPower(pilotPower);
  UpdateReactor();
}

int Pawn::AdjustReactor(int count) {
  const int taken = reactor.TakeUndo(count);
  UpdateReactor();
  return taken;
}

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
  if (IsDead()) GetUnitHost().AddAchievementProgress("Detritus_B_2", 1, false);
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
