// Every loss or gain of a unit's health: one damage step through shield, ice, armor and acid,
// the health change with its reactions, and the prediction of a deadly series of steps.
#include <algorithm>
#include <climits>

#include "app/game_event_log.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/tip_link.h"
#include "core/constants.h"
#include "progress/achievements.h"
#include "skills/passive_skills.h"
#include "sound/sound.h"
#include "ui/gamepad.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

void Play(const std::string& event) { PlaySound(event, "", -1); }

void Achievement(const std::string& id, int amount) { AddAchievementProgress(id, amount, false); }

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

void Pawn::ApplyDamageAmount(int amount, int mode) {
  SpaceDamage step(amount);
  ApplyDamage(step, mode);
}

// Shield or ice comes first, then armor, acid and the health change. The caller's step is edited
// in place, so iDamage or iAcid may come back zeroed. A dead mech still takes the step, without
// its acid part; other dead units ignore it.
void Pawn::ApplyDamage(SpaceDamage& step, int mode) {
  const bool wasDead = IsDead();
  if (wasDead && !mech) return;
  if (wasDead) step.iAcid = 0;

  const int shown = step.GetShownDamage();
  // One step breaks one layer only: with both present, the shield goes and the ice stays. The
  // broken layer swallows the damage, except DAMAGE_DEATH, which goes on to the health.
  if (IsShield() && shown > 0) {
    if (shown != DAMAGE_DEATH) {
      step.iDamage = 0;
      if (iTeamId == TEAM_ENEMY) Achievement("Pinnacle_A_3", 1);
    }
    SetShield(false);
    Play("/props/shield_destroyed");
    gGamepad.RumbleForEvent("shield_down");
  } else if (state.bFrozen && shown > 0) {
    if (shown != DAMAGE_DEATH) step.iDamage = 0;
    SetFrozen(false);
  }

  // Read again because the block above may have zeroed iDamage. `direct` is fixed before armor, so
  // a hit of 1 that armor cuts to 0 still clears infection and shakes the unit.
  int amount = step.GetShownDamage();
  const bool direct = mode == DAMAGE_MODE_DIRECT && amount > 0;
  if (direct) {
    if (IsArmored()) {
      --amount;
      damageTracker.Start(0.0f);
      if (mech) Achievement("Archive_B_1", 1);
    }
    // Armor comes off before acid doubles: 3 becomes 2, then 4, where the other order would give
    // 5. The INT_MAX / 2 test keeps the doubling from overflowing.
    if (state.bAcid) amount = amount > INT_MAX / 2 ? INT_MAX : amount * 2;
    SetInfected(false);
  } else if (mode == DAMAGE_MODE_BUMP && amount > 0) {
    SetInfected(false);
    if (IsPassiveSkill("Passive_ForceAmp") && iTeamId == TEAM_ENEMY &&
        iFaction == FACTION_DEFAULT && amount < INT_MAX)
      ++amount;
  } else if (mode != DAMAGE_MODE_DIRECT && amount > 0) {
    SetInfected(false);
  }

  const bool taken = amount > 0;
  if (taken) {
    if (mech) EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_DamagedMech", location, false);
  } else if (amount < 0 && !state.health.IsFull() && board) {
    board->AddAlert(location, "Alert_Healed");
  }

  if (step.iFire == EFFECT_CREATE)
    SetFire(true);
  else if (step.iFire == EFFECT_REMOVE)
    SetFire(false);
  if (step.iInjure == EFFECT_CREATE)
    SetInjured(true);
  else if (step.iInjure == EFFECT_REMOVE)
    state.bInjured = false;

  // This stands before ModifyHealth, so GetHealth still gives the health before the hit. The
  // amount already includes armor and acid: without armor, a direct 4 on an acid unit counts as 8.
  if (taken) {
    const std::string lastAction = GameEventLog::GetLastAction().action;
    if (amount >= 8 && iTeamId >= TEAM_ENEMY && GameEventLog::GetLastActionPawn() >= 0 &&
        step.GetShownDamage() != DAMAGE_DEATH)
      Achievement("Detritus_B_3", 1);
    if (iTeamId >= TEAM_ENEMY && Contains(lastAction, "Brute_TC_DoubleShot"))
      Achievement("Squad_Heat_3", amount);
    if (Contains(lastAction, "Brute_KickBack")) Achievement("Squad_Mist_3", amount);
    const std::string& type = GetType();
    if (std::min(GetHealth(), amount) > 0 && type != "Wall" && type != "RockThrown" &&
        type != "BombRock")
      GameEventLog::SetActionFlag();
  }

  // The largest heal a step can ask for is INT_MIN, whose negation does not fit: it heals as
  // much as INT_MAX does.
  ModifyHealth(amount == INT_MIN ? INT_MAX : -amount, true, mode);

  // Acid is set after the damage was worked out, so it doubles later direct hits and not the one
  // that brought it.
  if (step.iAcid == EFFECT_CREATE)
    SetAcid(true);
  else if (step.iAcid == EFFECT_REMOVE)
    SetAcid(false);

  if (taken || direct) {
    StartShake(0.1f);
    if (!IsDead() && !mech) Play(soundLocation + "hurt");
  } else if (amount < 0) {
    // A heal also clears fire, ice, infection and acid, even when this same step has just created
    // them.
    SetFire(false);
    SetFrozen(false);
    SetInfected(false);
    SetAcid(false);
  }

  // Only the change from alive to dead sets `killed`, so hitting a dead mech again does not
  // restart the death stages.
  if (IsDead() && !wasDead) killed = true;
}

void Pawn::ModifyHealth(int delta, bool animated, int mode) {
  // A corpse passes this test, which is how a positive delta can revive a mech. The turn shield
  // below stops losses but lets heals through.
  if (IsDead() && !IsCorpse()) return;
  if (delta < 0 && HasTurnShield()) return;
  const bool wasDead = IsDead();
  const int applied = animated ? state.health.ChangeAnimated(delta) : state.health.Change(delta);
  if (mech && wasDead && !IsDead()) GameEventLog::AddEvent(GameEvent::MechRevived, id);

  const bool cracked = board && board->IsTerrain(location, TERRAIN_CRACKED);
  if (IsBurrower() && delta < 0 && !IsDead() && !(cracked && mode != DAMAGE_MODE_BUMP)) {
    Burrow(Point(-1, -1), true);
  } else if (mech && delta > 0) {
    Play("/ui/map/repair_mech");
    if (applied > 0) {
      Achievement("Detritus_B_1", applied);
      GameEventLog::AddEvent(GameEvent::MechRepaired, id);
    }
  }

  if (delta < 0) {
    // Each neighbour on the enemy team takes 1 damage. The steps with 0 damage carry only the hit
    // animation, and the unit shows its own only if something was struck.
    if (board && IsAbility("Retaliation") && !IsDead()) {
      bool struck = false;
      for (int dir = DIR_UP; dir <= DIR_LEFT; ++dir) {
        const Point next = location + DIR_VECTORS[dir];
        if (board->GetPawnTeam(next) != TEAM_ENEMY) continue;
        SpaceDamage bolt(next, 1);
        bolt.sAnimation = "Lightning_Attack_" + std::to_string(dir);
        board->DamageSpace(bolt);
        SpaceDamage hit(next, 0);
        hit.sAnimation = "Lightning_Hit";
        board->DamageSpace(hit);
        struck = true;
      }
      if (struck) {
        SpaceDamage self(location, 0);
        self.sAnimation = "Lightning_Hit";
        board->DamageSpace(self);
      }
    }
    if (mech) {
      Achievement("Rust_A_3", 1);
      Achievement("Global_Island_Mechs", 1);
      GameEventLog::AddEvent(GameEvent::MechHurt, id);
      if (GetHealth() == 1) {
        Play("/ui/battle/critical_damage");
        GameEventLog::AddEvent(GameEvent::MechCritical, id);
      }
    } else if (iTeamId == TEAM_ENEMY) {
      GameEventLog::AddEvent(GameEvent::EnemyHurt, INT_MAX);
    }
  }

  const std::shared_ptr<Pilot> seated = GetPilot();
  if (IsDead())
    seated->SetPortraitState(2);
  else if (IsNearDeath())
    seated->SetPortraitState(1);
}

// Plays the steps on local copies, so neither the unit nor the list changes, and treats each as a
// direct hit. With health 3, a shield and acid but no armor, steps of 5 and 2 are deadly: the
// first breaks the shield, the second costs 4 and leaves -1.
bool Pawn::WouldDieFrom(const std::vector<SpaceDamage>& steps) const {
  if (IsDead()) return false;
  // Summed in a wider type: a few huge steps from a script must not wrap around.
  long long health = GetHealth();
  bool shield = IsShield();
  bool ice = state.bFrozen;
  const bool onBoard = board != nullptr;
  const bool crackedIce = onBoard && board->IsTerrain(location, TERRAIN_CRACKED_ICE);
  const bool cracked = onBoard && board->IsTerrain(location, TERRAIN_CRACKED);
  for (SpaceDamage step : steps) {
    const int shown = step.GetShownDamage();
    if (shown > 0 && (shield || ice)) {
      if (shield)
        shield = false;
      else
        ice = false;
      if (shown != DAMAGE_DEATH) step.iDamage = 0;
    }
    long long damage = step.GetShownDamage();
    if (damage > 0) {
      // Damage that gets past shield and ice is deadly here even if armor would cancel it. Being
      // massive helps on cracked ice but not on cracked ground.
      if (crackedIce && !flying && (!massive || (IsDead() && !IsCorpse()))) return true;
      if (cracked && !flying) return true;
      if (IsArmored()) --damage;
      if (state.bAcid) damage *= 2;
    }
    health -= damage;
  }
  return health <= 0;
}

void Pawn::ResetHealth() {
  state.health.Fill();
  state.health.ClearEvents();
}
