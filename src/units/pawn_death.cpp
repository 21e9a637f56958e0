// A unit's death, staged over frames: the killing damage sets `killed`; the next update handles
// the death (statistics, events, experience); once the board is not busy the type's scripted
// death effect is queued; once it is quiet the explosion, egg or fire follows; the board then
// removes the unit when ShouldLeaveBoard holds. Also the other ways of leaving the battle.
#include <climits>
#include <cstdint>
#include <utility>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/tip_link.h"
#include "core/constants.h"
#include "core/random.h"
#include "progress/achievements.h"
#include "progress/statistics.h"
#include "script/lua_lookups.h"
#include "skills/passive_skills.h"
#include "skills/skill.h"
#include "skills/skill_script.h"
#include "sound/sound.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

constexpr int kStatsMech = 4;
constexpr int kStatsEnemy = 6;

constexpr int kDeathStateFlying = 3;

const char* const kExplosionSound = "/impact/generic/explosion_large";
const char* const kEgg = "SpiderlingEgg1";

// The game event of a special unit type, first match; 0 for none.
int TypeEvent(const std::string& type) {
  // Whole names are compared, so "Train_Armored" does not catch "Train_Armored_Damaged". As 0
  // means no match, an event with the value 0 would never be logged by the caller.
  static const std::pair<const char*, int> kEvents[] = {
      {"Dam_Pawn", GameEvent::DamDied},
      {"BigBomb", GameEvent::BigBombDied},
      {"SatelliteRocket", GameEvent::SatelliteRocketDied},
      {"Storm_Generator", GameEvent::StormGeneratorDied},
      {"Train_Pawn", GameEvent::TrainDied},
      {"Train_Armored", GameEvent::TrainDied},
      {"Train_Damaged", GameEvent::DamagedTrainDied},
      {"Train_Armored_Damaged", GameEvent::DamagedTrainDied},
      {"Terraformer", GameEvent::TerraformerDied},
      {"Disposal_Unit", GameEvent::DisposalUnitDied},
      {"AcidVat", GameEvent::AcidVatDied}};
  for (const auto& [name, event] : kEvents)
    if (type == name) return event;
  return 0;
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// The defaults of a dying unit's effect at its point, its source unit and the death mark; then
// the board plays it once nothing is busy.
void QueueDeathEffect(Board* board, SkillEffect effect, Point at, int team, int owner) {
  // Owner and death mark are set after the defaults are filled in, so the filling cannot replace
  // them. Without a board the effect is dropped.
  effect = Skill::FillEffectDefaults(std::move(effect), at, at, team, "");
  effect.iOwner = owner;
  effect.bDeathEffect = true;
  if (board) board->QueueEffect(effect, FULL_DELAY);
}

}  // namespace

// Does the bookkeeping of one kill and hands the unit on to PlayDeathEffect through the two flags
// at the end. The kill is credited to the pawn of the last logged action, whatever dealt the final
// damage.
void Pawn::HandleDeath() {
  // 1.
  const LastAction action = GameEventLog::GetLastAction();
  const int killer = action.pawn;
  // 2.
  if (mech) {
    RecordUnitDeath(kStatsMech, GetType(), killer, action.pawnType);
    EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_DeadPilot", location, false);
    GameEventLog::AddEvent(GameEvent::MechDestroyed, id);
    if (!GetPilot()->IsArtificial()) GameEventLog::AddEvent(GameEvent::PilotLost, id);
  } else if (iTeamId == TEAM_PLAYER) {
    GameEventLog::AddEvent(GameEvent::HelperKilled, INT_MAX);
  } else if (iTeamId == TEAM_ENEMY) {
    if (!bMinor && tracksAchievements) AddTrackerCount("Pinnacle_B_3", 1);
    RecordUnitDeath(kStatsEnemy, GetType(), killer, action.pawnType);
    if (board) ++board->enemy_kills;
    if (state.bAcid) GameEventLog::AddEvent(GameEvent::AcidDestroyed, INT_MAX);
    GameEventLog::AddEvent(bMinor ? GameEvent::MinorKilled : GameEvent::EnemyKilled, INT_MAX);
    if (iFaction == FACTION_DEFAULT && !bMinor)
      GameEventLog::AddEvent(GameEvent::XenoKilled, INT_MAX);
    if (iFaction == FACTION_BOTS) GameEventLog::AddEvent(GameEvent::BotKilled, INT_MAX);
    // Experience equals the maximum health, not the damage dealt. An enemy with a maximum of 4
    // killed by pawn 1 adds 4 to "xp_1" and 1 to "kill_1"; a killer outside 0 to 2 sends the 4 to
    // "env_xp" instead.
    if (!bMinor && awardsXp) {
      const int amount = state.health.GetMax();
      xpPopups.emplace_back(amount);
      if (killer >= 0 && killer <= 2) {
        GameEventLog::AddNamedCount("xp_" + std::to_string(killer), amount);
        GameEventLog::AddNamedCount("kill_" + std::to_string(killer), 1);
      } else {
        GameEventLog::AddNamedCount("env_xp", amount);
      }
    }
    // Counted for every enemy death, minor ones included. The killer's number is not checked here,
    // so -1 gives the name "any_kill_-1".
    GameEventLog::AddNamedCount("any_kill_" + std::to_string(killer), 1);
    if (tracksAchievements) {
      if (action.team == TEAM_ENEMY) AddAchievementProgress("Archive_B_2", 1);
      const std::string& text = action.action;
      if (Contains(text, "Prime_Punchmech") && GetTracker("Archive_A_2") > 0)
        AddAchievementProgress("Archive_A_2", 1);
      if (Contains(text, "Brute_PierceShot") && GetTracker("Squad_Bomber_3") > 0)
        AddAchievementProgress("Squad_Bomber_3", 1);
      if (Contains(text, "Brute_Mirrorshot")) AddAchievementProgress("Pinnacle_B_2", 1);
      if (Contains(text, "Brute_TC_Ricochet")) AddAchievementProgress("Squad_Spiders_3", 1);
    }
  }
  // 3.
  if (const int event = TypeEvent(GetType())) GameEventLog::AddEvent(event, INT_MAX);
  // 4.
  const std::string& type = GetType();
  if (tracksAchievements && type != "Wall" && type != "RockThrown" && type != "AcidVat")
    AddAchievementProgress("Squad_Bomber_2", 1);
  // 5.
  PlaySound(soundLocation + "death", "", -1);
  if (iTeamId == TEAM_PLAYER) SetFire(false);
  // 6.
  if (board) board->OnPawnKilled(location, this);
  // 7.
  killed = false;
  // Despite its name, true means the scripted effect is still owed: PlayDeathEffect sets it back
  // to false, and until then ShouldLeaveBoard keeps the unit in place.
  deathEffectPlayed = true;
}

void Pawn::PlayDeathEffect() {
  // 1.
  deathEffectPlayed = false;
  // A fixed seed makes random draws in the type's script repeat for the same death_seed. The
  // generator is reseeded at the end so that later draws do not follow from it.
  SeedRandom(death_seed);
  // 2.
  SkillEffect effect = skill_script::OptionalEffect(GetType(), "GetDeathEffect", location);
  // 3.
  const int terrain = board ? board->GetTerrain(location.x, location.y) : TERRAIN_ROAD;
  if (IsPassiveSkill("Passive_FastDecay") && iTeamId == TEAM_ENEMY && iFaction == FACTION_DEFAULT &&
      terrain != TERRAIN_WATER && terrain != TERRAIN_HOLE) {
    // InsertDamage puts a step at the front, so this one plays before the scripted steps, and an
    // acid pool inserted further down plays before both.
    SpaceDamage forest(location, 0);
    forest.iFire = 2;
    forest.iTerrain = TERRAIN_FOREST;
    effect.InsertDamage(forest);
  }
  // 4.
  if (HasDeathBlast()) deathBlastPending = true;
  // 5.
  if (state.bAcid && !IsCorpse()) {
    SpaceDamage pool(location, 0);
    pool.iAcid = 1;
    effect.InsertDamage(pool);
  }
  // 6.
  const int lastPawn = GameEventLog::GetLastActionPawn();
  // The last acting pawn owns the effect, or the dying unit itself when there is none (-1). The
  // team stays the dying unit's own, unlike in ApplyDeathEffects.
  QueueDeathEffect(board, std::move(effect), location, iTeamId, lastPawn != -1 ? lastPawn : id);
  // 7.
  // From the clock, or under a fixed frame step from the frames played, so a driven run plays
  // the same way every time.
  SeedRandom(static_cast<int>(
      static_cast<std::uint32_t>(static_cast<std::uint64_t>(FrameTimer::GetSeedClockMs()))));
}

// The pending flag is cleared on both paths, so the blast runs at most once and a unit that no
// longer has one is not held on the board.
void Pawn::ApplyDeathEffects() {
  if (!deathBlastPending || !HasDeathBlast()) {
    deathBlastPending = false;
    return;
  }
  deathBlastPending = false;
  // 1.
  SkillEffect effect;
  // 2. Added at the front: the neighbours play first, the centre last.
  if (typeHandle.GetBool("Explodes") || HasMutationEffect(LEADER_EXPLODE) ||
      HasMutationEffect(LEADER_BOSS)) {
    SpaceDamage centre(location, 1);
    centre.sAnimation = "explo_fire1";
    centre.sSound = kExplosionSound;
    centre.iDamageCategory = DAMAGE_CATEGORY_DEATH;
    effect.InsertDamage(centre);
    // With each side inserted at the front, the playing order is 3, 2, 1, 0 and then the centre,
    // each for 1 damage.
    for (int d = 0; d < 4; ++d) {
      SpaceDamage side(location + DIR_VECTORS[d], 1);
      side.sAnimation = "exploout1_" + std::to_string(d);
      side.sSound = kExplosionSound;
      side.iDamageCategory = DAMAGE_CATEGORY_DEATH;
      effect.InsertDamage(side);
    }
  }
  // 3.
  if (HasMutationEffect(LEADER_SPIDER) && board) {
    // The board is used unchecked in here, which is why the enclosing condition tests it first.
    const auto usable = [this](Point p) {
      return !board->IsPawnSpace(p) && !board->IsBlocked(p, PATH_GROUND);
    };
    SpaceDamage egg(location, 0);
    egg.sPawn = kEgg;
    if (usable(location)) {
      egg.sSound = "/ui/battle/psion_egg";
      effect.AddDamage(egg);
    } else {
      std::vector<Point> offsets = {Point(0, 1), Point(1, 0),   Point(-1, 0), Point(0, -1),
                                    Point(1, 1), Point(-1, -1), Point(1, -1), Point(-1, 1)};
      // Each drawn offset is erased whether it fits or not, so no tile is tried twice and the loop
      // ends after eight draws at most. If no tile fits, no egg is thrown. Tiles with a pod are
      // refused here, a test the unit's own tile does not get.
      while (!offsets.empty()) {
        const int pick = random_int(static_cast<int>(offsets.size()));
        const Point target = location + offsets[pick];
        offsets.erase(offsets.begin() + pick);
        if (!usable(target) || board->IsPod(target)) continue;
        egg.loc = target;
        effect.AddArtillery(location, egg, "effects/shotup_spider.png", FULL_DELAY);
        break;
      }
    }
  }
  // 4.
  const bool onWater = board && board->GetTerrain(location.x, location.y) == TERRAIN_WATER;
  if ((HasMutationEffect(LEADER_FIRE) || typeHandle.GetBool("Burns")) && !onWater) {
    SpaceDamage fire(location, 0);
    fire.sAnimation = "explo_fire1";
    fire.sSound = kExplosionSound;
    fire.iFire = 1;
    effect.AddDamage(fire);
  }
  // 5.
  const LastAction action = GameEventLog::GetLastAction();
  // Team and owner are taken together from the last action, or together from the dying unit, so
  // the blast never mixes the two sources.
  const bool hasAction = action.pawn != -1;
  QueueDeathEffect(board, std::move(effect), location, hasAction ? action.team : iTeamId,
                   hasAction ? action.pawn : id);
}

void Pawn::Destroy() {
  Kill(true);
  if (mech && tracksAchievements) AddAchievementProgress("Rust_A_3", 1);
}

// The animation is stopped before the test for death, so an immediate kill also cuts short the
// animation of a unit already dead. The health is changed directly and not through ModifyHealth,
// so a turn shield does not block it and no hurt events or retaliation follow. Setting `killed`
// starts the usual death stages.
void Pawn::Kill(bool immediate) {
  if (immediate) animations[kAnimDeath].tracker.Stop(false);
  if (IsDead()) return;
  killed = true;
  ClearQueued();
  state.health.ChangeAnimated(-100);
  state.bInfected = false;
}

void Pawn::Retreat() {
  // 1.
  if (state.bFrozen || iTeamId == TEAM_PLAYER) return;
  // 2.
  if (bMinor) {
    if (!typeHandle.GetBool("Mission")) Kill(false);
    return;
  }
  // 3.
  bMinor = true;
  const int terrain = board ? board->GetTerrain(location.x, location.y) : TERRAIN_ROAD;
  Animation& emerge = animations[kAnimEmerge];
  if (iFaction == FACTION_BOTS) {
    bPowered = false;
  } else if (IsFlying() && (terrain == TERRAIN_HOLE || terrain == TERRAIN_WATER)) {
    FlyAway();
  } else if (IsFlying()) {
    emerge.StartBackwards(true);
  } else if (terrain == TERRAIN_WATER) {
    Destroy();
  } else if (emerge.IsValid() && Contains(emerge.GetName(), "emerge")) {
    emerge.StartBackwards(true);
  } else {
    // The health goes to 0 without setting `killed`, so the unit leaves with a death animation but
    // HandleDeath is not asked for and no kill is counted.
    animations[kAnimDeath].Start(true);
    state.health.SetValue(0);
  }
}

void Pawn::FlyAway() {
  // A repeated call must not restart the tracker, or the flight would begin again.
  if (deathState == kDeathStateFlying) return;
  deathState = kDeathStateFlying;
  deathTracker.Start(0.0f);
}

void Pawn::MarkPilotKilled() {
  if (pilot) pilot->SetKilled(true);
}

bool Pawn::IsDeathAnimationRunning() const {
  const Animation& death = animations[kAnimDeath];
  return death.IsValid() && death.tracker.active && !death.IsDone();
}

bool Pawn::ShouldLeaveBoard() const {
  // Each flag stands for a death stage still to come: `killed` for HandleDeath, deathEffectPlayed
  // for PlayDeathEffect, deathBlastPending for ApplyDeathEffects. Removing the unit earlier would
  // lose that stage.
  if (deathBlastPending || deathEffectPlayed || killed || !IsDead()) return false;
  // Experience popups hold the unit back only if it has a valid death animation; without one they
  // are not waited for.
  if (animations[kAnimDeath].IsValid() && (IsDeathAnimationRunning() || !xpPopups.empty()))
    return false;
  return !pushTracker.active && !IsCorpse();
}
