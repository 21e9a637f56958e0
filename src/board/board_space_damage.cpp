// Damage application on one tile: one effect step, in a fixed order that is part of the
// game's rules (a shield that absorbs a hit also cancels its freezing; a unit is hit before
// the tile under it burns; cracked ground breaks before a building on it is damaged).
#include <algorithm>
#include <cstdlib>

#include "app/game_event_log.h"
#include "board/board_constants.h"
#include "board/board_space.h"
#include "board/power_bar.h"
#include "board/tip_link.h"
#include "core/constants.h"
#include "core/geometry.h"
#include "progress/achievements.h"
#include "render/emitter.h"
#include "script/lua_lookups.h"
#include "skills/passive_skills.h"
#include "sound/sound.h"
#include "ui/gamepad.h"
#include "units/pawn.h"

namespace {

// Stands in for a pawn id in events that don't concern one particular pawn.
constexpr int kNoValue = 2147483647;

void Sound(const std::string& name) { PlaySound(name, "", -1); }
void Achievement(const std::string& id, int amount) { AddAchievementProgress(id, amount, 0); }
bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

// Mode 1 makes ApplyDamage skip mines, pods, vines, cracked ground, ice, forest and sand, so on
// the terrain itself only mountains and buildings lose health.
void BoardSpace::DamageWall() { ApplyDamage(SpaceDamage(location, 1), 1); }

// A negative amount heals; ApplySpaceEffects calls this with -1 for that purpose.
void BoardSpace::DamageSpace(int amount, int mode) {
  ApplyDamage(SpaceDamage(location, amount), mode);
}

// Returns 1 when the damage lands and 0 when it is resisted. Without a power bar there is no roll
// and the damage lands.
int BoardSpace::RollBuildingDamage(int amount) {
  PowerBar* bar = GetPowerBar();
  return !bar || bar->RollResist(amount) ? 1 : 0;
}

void BoardSpace::KillPawns() {
  // The loop runs over a copy, so it stays valid if Kill changes pawns.
  for (Pawn* unit : std::vector<Pawn*>(pawns)) unit->Kill(false);
}

// The damage is taken by value because the steps below zero parts of it as they are absorbed. The
// order matters throughout: later steps see the terrain, shield and units that earlier ones left
// behind.
void BoardSpace::ApplyDamage(SpaceDamage damage, int mode) {
  // A death hit gets the full mode even from a caller that passed mode 1, so the ground is
  // affected too.
  if (damage.iDamageCategory == DAMAGE_CATEGORY_DEATH) mode = 2;
  AddAnimation(damage.sAnimation, damage.iAnimFlags);

  // Special animations tell the game-event log what they did.
  const std::string& anim = damage.sAnimation;
  Pawn* occupant = GetPawn();
  // Worked out before anything is applied, because the push itself comes near the end, when the
  // unit may already be dead or gone.
  const bool mechPushed = occupant && occupant->IsMech() && !occupant->IsPushBlocked(damage.iPush);
  if (Contains(anim, "Conveyor_")) {
    if (mechPushed) GameEventLog::AddEvent(GameEvent::ConveyorMech, occupant->GetId());
  } else if (Contains(anim, "LightningBolt")) {
    if (occupant && occupant->MatchesTeam(TEAM_ENEMY_DEFAULT))
      GameEventLog::AddEvent(GameEvent::LightningEnemy, kNoValue);
  } else if (Contains(anim, "windpush_")) {
    if (mechPushed)
      GameEventLog::AddEvent(GameEvent::WindMech, occupant->GetId());
    else if (state.terrain == TERRAIN_BUILDING)
      ShowPopulationText("Wind_Triggered");
  }
  pawnsChanged = true;

  // Shield changes come before the absorption test, so a step that both shields and hits spends
  // the new shield on its own damage, and one that strips a shield gets its damage through.
  if (damage.iShield > 0) AddShield();
  if (damage.iShield < 0) RemoveShield();

  // Shield, ice or the unit's turn shield absorb the hit.
  occupant = GetPawn();
  if (IsShielded() || IsFrozen() || (occupant && occupant->HasTurnShield())) {
    if (damage.GetShownDamage() > 0) {
      // A shield is spent before ice, so a tile with both keeps its ice for the next hit.
      if (IsShielded()) {
        if (damage.iDamage != DAMAGE_DEATH) Achievement("Pinnacle_A_3", 1);
        RemoveShield();
        Sound("/props/shield_destroyed");
        gGamepad.RumbleForEvent("shield_down");
      } else {
        SetFrozen(false);
      }
      // A DAMAGE_DEATH hit still uses up the shield or ice but keeps its damage, so it goes on to
      // the units and the ground.
      if (damage.iDamage != DAMAGE_DEATH) damage.iDamage = 0;
    }
    if (IsShielded()) damage.iFrozen = 0;
  }

  // Kept for the acid step below, which needs to know who stood here before the hit.
  const bool unitsHit = IsPawnSpace(true);
  if (unitsHit) {
    // The size is read again on each pass, so the index stays in bounds if a hit changes pawns.
    for (size_t i = 0; i < pawns.size(); ++i) {
      Pawn* unit = pawns[i];
      ApplySpaceEffects(unit);
      if (damage.iDamage < 0) {
        healGlowTimer.SetDuration(1.5f);
        healGlowTimer.Start(0.0f);
        if (!healEmitter) {
          auto repair = std::make_unique<Emitter>("Emitter_Repair");
          repair->Start();
          repair->SpawnBurst(5);
          // The emitters list owns the emitter; healEmitter only points at it and keeps repeated
          // healing from adding a second one.
          healEmitter = repair.get();
          emitters.push_back(std::move(repair));
        }
        pingColor = COLOR_GREEN;
        const ValueBar& hp = unit->state.health;
        // Counts only health really restored, so it must run before the unit's ApplyDamage. With a
        // maximum of 5, a value of 3 and iDamage -4, it is min(2, 4) = 2. The long long keeps the
        // negation from overflowing.
        if (unit->IsMech() && !hp.IsFull())
          Achievement("Squad_Mist_1",
                      static_cast<int>(std::min<long long>(
                          hp.GetMax() - hp.GetValue(), -static_cast<long long>(damage.iDamage))));
      }
      // Each unit works on its own copy: a shield or ice on one unit must not zero the hit
      // for the others, the mine, the pod or the ground.
      SpaceDamage own = damage;
      unit->ApplyDamage(own, mode);
    }
  }

  // Read after absorption, so a hit that was zeroed above leaves the mine, pod and ground alone.
  const int n = damage.GetShownDamage();
  if (n > 0 && mode != 1) {
    // Damage does not set off a repair mine, while the fire step below calls TriggerMine whatever
    // the item is.
    if (state.item != "Item_Repair_Mine") TriggerMine();
    if (state.pod == PodState::kOnBoard) DestroyPod();
    GameEventLog::AddNamedCount("space_damage", n);
  }

  if (n > 0) {
    if (vines && mode != 1) SetVines(false);
    // Cracked ground replaces the whole terrain switch: a building on it goes down with the tile
    // and never reaches DamageBuilding. In mode 1 the crack is ignored and the switch runs as
    // usual.
    if (state.cracked && mode != 1) {
      const std::string action = GameEventLog::GetLastAction().action;
      // While the last logged action is a train move, cracked ground holds and the hit does
      // nothing further to the terrain.
      if (action != "Armored_Train_Move" && action != "Train_Move") {
        SetTerrain(TERRAIN_HOLE);
        if (ImageData* shatter = GetTileImage(GetTileset(), "shatter_0.png"))
          destroyedAnim.SetImage(shatter);
        destroyedAnim.Start(true);
        Sound("/props/ground_break_tile");
        EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_Shattered", location, false);
      }
    } else {
      const bool full = mode != 1;
      switch (state.terrain) {
        case TERRAIN_ICE:
          if (full) DamageTerrainHealth(n);
          break;
        case TERRAIN_FOREST:
          // The forest catches fire only if this step is not about to replace it with other
          // terrain.
          if (full && damage.iTerrain == TERRAIN_KEEP) SetFire(true);
          break;
        case TERRAIN_SAND:
          if (full) {
            GameEventLog::AddEvent(GameEvent::SandHit, kNoValue);
            SetSmoke(true, false);
            SetTerrain(TERRAIN_ROAD);
          }
          break;
        case TERRAIN_MOUNTAIN:
          // Mountains and buildings don't test the mode, which is how DamageWall reaches them.
          DamageTerrainHealth(n);
          break;
        case TERRAIN_BUILDING:
          DamageBuilding(n);
          break;
        default:
          break;
      }
    }
  }

  // Tested outside the damage branch, so it also catches a building whose health ran out
  // elsewhere. A unique building stays TERRAIN_BUILDING at zero health.
  if (state.terrain == TERRAIN_BUILDING && health.GetValue() == 0 && unique.empty())
    SetTerrain(TERRAIN_RUBBLE);

  if (damage.iTerrain != TERRAIN_KEEP) {
    const int t = damage.iTerrain;
    if (state.terrain != TERRAIN_WATER &&
        ((t == TERRAIN_WATER && damage.iAcid > 0) || t == TERRAIN_LAVA)) {
      // The splash of the new liquid.
      bounceDelay.SetDuration(0.0f);
      // Writing the fields directly bypasses Bounce, which refuses an amount this small under a
      // unit covering several tiles. Mode 0 peaks at half progress, so starting at 0.5 shows the
      // tile at the full -7 and lets it settle back to 0.
      bounceMode = 0;
      bounceAmount = -7;
      bounceMotion.eased = false;
      bounceMotion.SetDuration(2.0f);
      bounceMotion.Start(0.0f);
      bounceMotion.SetProgress(0.5f);
    }
    if (t == TERRAIN_HOLE && state.terrain != TERRAIN_HOLE) {
      // The tile drops and becomes a hole when the drop ends.
      bounceDelay.SetDuration(0.0f);
      // SetTerrain is not called here, so the steps below still see the old terrain.
      bounceMode = 1;
      bounceAmount = 25;
      bounceMotion.eased = false;
      bounceMotion.SetDuration(0.5f);
      bounceMotion.Start(0.0f);
      GameEventLog::AddEvent(GameEvent::HoleDrop, kNoValue);
    } else if (t == TERRAIN_BUILDING) {
      // Units die while the old terrain is still in place, before the building takes the tile.
      KillPawns();
      AddBuilding();
    } else {
      SetTerrain(t);
    }
  }

  // Comes after the damage step, so a new crack is not broken by the hit that made it.
  if (damage.iCrack == 1) SetCracked(true);

  if (damage.iFire == EFFECT_REMOVE) {
    SetFire(false);
  } else if (damage.iFire == EFFECT_CREATE) {
    TriggerMine();
    SetFire(true);
    for (Pawn* unit : std::vector<Pawn*>(pawns)) unit->SetFire(true);
  }

  // A unit standing here takes the acid itself.
  if (damage.iAcid == 1 && (!unitsHit || IsShielded()) && !lava) {
    state.acid = true;
    SetFire(false);
  }

  if (damage.iPush != DIR_NONE && state.terrain != TERRAIN_BUILDING && !pawns.empty()) {
    // Only the last unit in the list is pushed.
    pawns.back()->Push(damage.iPush);
    if (damage.iPush == DIR_FLIP) ReleaseGrapples(1, false);
  }

  if (damage.iSmoke == 2) state.smoke = false;
  if (damage.iSmoke == 1) SetSmoke(true, false);

  // Freezing follows the damage, so new ice cannot absorb the hit it came with.
  if (damage.iFrozen == 1) SetFrozen(true);
  if (damage.iFrozen == 2) SetFrozen(false);

  if (damage.bEvacuate && !pawns.empty()) {
    for (Pawn* unit : std::vector<Pawn*>(pawns)) {
      if (unit->typeHandle.GetBool("Massive") && !unit->IsFlying() &&
          state.terrain == TERRAIN_WATER && !IsGrabHolding())
        Splash(SplashSound::kWithSound);
      unit->Retreat();
    }
  }

  // A negative x means the step has no web target.
  if (damage.piGrappleTarget.x >= 0) {
    PlaySound("/impact/generic/web", "impact_index", GetImpactType());
    gGamepad.RumbleForEvent("webbed");
    const Point to = damage.piGrappleTarget;
    const int dir = GetDirection(Point(to.x - location.x, to.y - location.y));
    // A web aimed at its own tile has no direction and leaves the tile's webs alone.
    if (IsPawnSpace(true) && dir != DIR_NONE) SetGrapple(dir, false);
  }

  // Placed last, so a new mine is not set off by the damage or fire of its own step.
  if (!damage.sItem.empty()) SetItem(damage.sItem);
}

void BoardSpace::DamageBuilding(int amount) {
  const bool powered = IsPowered();
  const int before = health.GetValue();
  // Capped at the health left: a hit of 3 on 2 health counts as 2 in the roll, the log and the
  // losses. Zero or negative amounts end here.
  const int d = std::min(amount, before);
  if (d <= 0) return;
  // With the log paused or the building unpowered, the damage lands without a roll and no
  // population is lost.
  if (powered && !GameEventLog::IsPaused()) {
    // The roll is all or nothing: a resisted hit leaves health and population untouched.
    if (RollBuildingDamage(d) == 0) {
      EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_GridDefense", location, false);
      GameEventLog::AddNamedCount("bldg_damage", d);
      ShowAlert("Alert_Resisted");
      Sound("/ui/battle/activity_resisted");
      Ping(COLOR_GREEN);
      return;
    }
    // The share is taken of the health left, not of the maximum, so the last point takes everyone
    // who remains. With 100 people and 3 health, single hits cost 33, 33 and 34.
    const int lost = static_cast<int>(
        static_cast<float>(d) * static_cast<float>(pendingPopulation) / static_cast<float>(before));
    pendingPopulation -= lost;
    peopleLost = lost;
    populationLossTimer.SetDuration(2.0f);
    populationLossTimer.Start(0.0f);
    EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_BuildingDamage", location, false);
    GameEventLog::AddNamedCount("power_damage", d);
    ShowAlert("Alert_Power");
    Achievement("Rust_A_3", 1);
    Achievement("Global_Island_Building", 1);
    if (unique == "str_solar1") GameEventLog::AddEvent(GameEvent::SolarFarmDamaged, kNoValue);
    if (unique == "str_power1") GameEventLog::AddEvent(GameEvent::PowerPlantDamaged, kNoValue);
    if (unique == "str_timelab1") GameEventLog::AddEvent(GameEvent::TimeLabDamaged, kNoValue);
  } else {
    GameEventLog::AddNamedCount("bldg_damage", d);
  }
  health.ChangeAnimated(-d);
  RefreshBuildingImage();
  GameEventLog::SetActionFlag();
  if (unique.empty()) {
    ImageData* collapse = GetTileImage(GetTileset(), "building_collapse.png");
    const std::string prefix = "building_" + std::to_string(health.GetMax()) + "_";
    // One falling piece for each point lost: from 3 down to 1 of 3, the positions come from
    // building_3_1 and building_3_2.
    for (int i = health.GetValue(); i < before; ++i) {
      Animation fall("BuildingA_Collapse");
      if (collapse) fall.SetImage(collapse);
      const Point at = GetImageLoc(prefix + std::to_string(i));
      fall.SetPosition(PointF(static_cast<float>(at.x), static_cast<float>(at.y)));
      fall.Start(true);
      transientAnimations.push_back(fall);
    }
  }
  Sound(health.GetValue() > 0 ? "/props/building_destroyed_partial" : "/props/building_destroyed");
  // The shield comes after the loss, so it guards against the next hit, not this one.
  if (IsPassiveSkill("Auto_Shield") && health.GetValue() > 0) AddShield();
}

void BoardSpace::ApplySpaceEffects(Pawn* unit) {
  if (!unit) return;
  if (state.smoke && unit->IsMech() && IsPassiveSkill("Passive_HealingSmoke")) {
    // Smoke and fire must be cleared before DamageSpace, which re-enters this method through
    // ApplyDamage. With the smoke still set, the calls would never end.
    state.smoke = false;
    SetFire(false);
    DamageSpace(-1, 0);
    unit->SetFire(false);
    AddAnimation("SmokeAppear", ANIM_REVERSE);
    Sound("/weapons/healing_smoke");
  }
  if (unit->IsDead() || unit->IsShield()) return;
  // Fire on the tile reaches flying units too, lava only those on the ground. The return means a
  // burning tile does not also hand out its acid or spike injury.
  if (state.fire != FireState::kNone || (lava && !unit->IsFlying())) {
    unit->SetFire(true);
    return;
  }
  if (state.acid && state.terrain != TERRAIN_ICE) {
    if (state.terrain == TERRAIN_WATER) {
      if (!unit->IsFlying()) unit->SetAcid(true);
    } else {
      unit->SetAcid(true);
      // On dry ground the first unit uses up the pool, while acid water stays acid for the next
      // one.
      if (!lava) state.acid = false;
      Splash(SplashSound::kQuiet);
      Sound("/props/acid_splash");
    }
    return;
  }
  if (state.spikes) unit->SetInjured(true);
}
