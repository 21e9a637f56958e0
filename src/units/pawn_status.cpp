// A unit's status effects (shield, ice, fire, acid, infection, injury, armor, boost), its buff
// icon, the psion leader effects and who they reach, and burrowing.
#include <climits>

#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/tip_link.h"
#include "board/voice_link.h"
#include "core/constants.h"
#include "core/geometry.h"
#include "progress/achievements.h"
#include "render/gl_stacks.h"
#include "skills/passive_skills.h"
#include "sound/sound.h"
#include "ui/gamepad.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

// Channels run up to 255 while alpha stays at 1, so DrawIceAnim normalizes the color before it
// draws with it.
constexpr GL_Color kBuffShown(50.0f, 255.0f, 50.0f, 1.0f);
constexpr GL_Color kBuffRemoved(255.0f, 50.0f, 50.0f, 1.0f);

bool IsPlaying(const Animation& a) { return a.IsValid() && a.tracker.active && !a.IsDone(); }

void Play(const std::string& event) { PlaySound(event, "", -1); }

}  // namespace

// StartTurn sets turnShieldReady and ClearTurnBonuses drops it, so this holds for a mech with the
// passive between those two calls.
bool Pawn::HasTurnShield() const {
  return IsPassiveSkill("Passive_PlayerTurnShield") && mech && turnShieldReady;
}

// Can be true while bForceField is false: the turn shield counts as soon as PlayerEffectMarked has
// been logged.
bool Pawn::IsShield() const {
  return state.bForceField ||
         (HasTurnShield() && GameEventLog::IsEvent(GameEvent::PlayerEffectMarked));
}

int Pawn::GetShieldStyle() const {
  static const char* const kLargeTypes[] = {"ElectricMech", "LaserMech", "JetMech", "HornetMech",
                                            "IceMech"};
  // A frozen unit takes the large shield whatever its type, so the style can change while the unit
  // lives.
  if (typeHandle.GetBool("LargeShield") || state.bFrozen) return 1;
  for (const char* type : kLargeTypes)
    if (GetType() == type) return 1;
  return 0;
}

void Pawn::SetShield(bool on) {
  // While the turn shield is ready, a request to remove the shield is dropped whole: the flag
  // stays, and no animation or voice plays.
  if (!on && HasTurnShield()) return;
  std::vector<Point> offsets;
  if (board)
    for (const Point& extra : extraSpaces)
      offsets.push_back(board->TileDeltaToPixel(location, extra));
  // The shield's picture: one-tile units by shield style, larger ones by the side they extend to.
  auto choose = [&](const char* small, const char* large, const char* train, const char* dam) {
    if (extraSpaces.empty()) return std::string(GetShieldStyle() == 1 ? large : small);
    const Point first = offsets.empty() ? Point(0, 0) : offsets.front();
    const bool right = GetDirection(Point(location.x - first.x, location.y - first.y)) == DIR_RIGHT;
    return std::string(right ? train : dam);
  };
  const bool playerMech = iTeamId == TEAM_PLAYER && mech && !IsTechnoXeno();
  if (on) {
    // The animation starts only if no shield counted before. A mech covered by its turn shield
    // alone still gets the flag below, but without a second emerge picture.
    if (!IsShield() && !IsDead()) {
      shieldAnim = Animation(
          choose("Shield_Emerge", "Shield_Emerge2", "Shield_Train_Emerge", "Shield_Dam_Emerge"));
      shieldAnim.Start(true);
      // A turn count of zero keeps the voice quiet for shields given before the first turn, as
      // when Reset shields a mech whose count it has just zeroed.
      if (playerMech && iTurnCount > 0)
        EngineLink<VoiceLink>::Get().TriggerVoiceEvent("Mech_Shielded", id, -1, -1);
    }
    if (!IsDead()) state.bForceField = true;
    return;
  }
  // Tested before the flag is cleared, since IsShield reads that flag and the closing animation
  // would otherwise be skipped.
  if (IsShield()) {
    shieldAnim = Animation(
        choose("Shield_Death", "Shield_Death2", "Shield_Train_Death", "Shield_Dam_Death"));
    shieldAnim.Start(true);
  }
  state.bForceField = false;
  if (playerMech) EngineLink<VoiceLink>::Get().TriggerVoiceEvent("Mech_ShieldDown", id, -1, -1);
}

// Sound, animation and log entry belong to a real change, but fire and infection are cleared on
// each call with true. SetFire(true) calls back with false, and that path calls neither setter, so
// the two cannot recurse endlessly.
void Pawn::SetFrozen(bool on) {
  if (on != state.bFrozen) {
    if (on) {
      iceAnim = Animation("IceBlock_Emerge");
      iceAnim.SetDelay(0.0f);
      Play("/props/freezing");
      // The first match decides: a mech is logged as a mech whatever its faction, and a unit
      // matching none of the three cases logs nothing.
      if (mech)
        GameEventLog::AddEvent(GameEvent::MechFrozen, id);
      else if (iTeamId == TEAM_ENEMY && iFaction == FACTION_DEFAULT)
        GameEventLog::AddEvent(GameEvent::EnemyFrozen, id);
      else if (iFaction == FACTION_BOTS)
        GameEventLog::AddEvent(GameEvent::BotFrozen, id);
    } else {
      iceAnim = Animation("IceBlock_Death");
      iceAnim.SetDelay(1.0f);
      Play("/props/ice_break");
      gGamepad.RumbleForEvent("shield_down");
    }
    iceAnim.Start(true);
  }
  state.bFrozen = on;
  if (on) {
    SetFire(false);
    SetInfected(false);
  }
}

// Returns true while there is ice to draw. Once the animation has finished, it stops the tracker
// and returns false without drawing.
bool Pawn::DrawIceAnim() {
  iceAnim.Update();
  if (iceAnim.IsDone()) {
    iceAnim.tracker.Stop(false);
    return false;
  }
  const GL_Color color = state.bAcid ? kBuffShown.Normalize() : COLOR_WHITE;
  iceAnim.Draw(color);
  if (board)
    for (const Point& extra : extraSpaces) {
      // Each extra tile's offset is measured from the main tile, so the matrix is restored after
      // each draw; otherwise the offsets would add up.
      GL_PushMatrix();
      GL_Translate(board->TileDeltaToPixel(location, extra));
      iceAnim.Draw(color);
      GL_PopMatrix();
    }
  return true;
}

// The two abilities and the type flag protect any unit, while the Flame_Immune passive counts for
// mechs alone.
bool Pawn::IsFireImmune() const {
  if (IsAbility("Thick") || IsAbility("Drux_Skill")) return true;
  if (mech && IsPassiveSkill("Flame_Immune")) return true;
  return typeHandle.GetBool("IgnoreFire");
}

void Pawn::SetFire(bool on) {
  // A shield stops fire from being lit but does not stop it from being put out.
  if (on && IsShield()) return;
  const bool emerging = IsPlaying(animations[kAnimEmerge]);
  if (on) {
    // Comes before the immunity test, so fire knocks off an infection even when the unit itself
    // will not burn.
    SetInfected(false);
    // A mech with Passive_FireBoost catches fire in spite of its immunity.
    if (IsFireImmune() && !(mech && IsPassiveSkill("Passive_FireBoost"))) return;
    if (emerging) return;
  } else {
    if (emerging) return;
    // Reads the old flag, so the burst appears just when there was a fire to put out.
    if (state.bOnFire && board) board->AddBurst(location, "Emitter_FireOut", DIR_NONE);
  }
  // Credit and sound come when the fire starts; setting a burning unit alight again repeats
  // neither. The credit also needs an enemy unit and the player's team as the last to act.
  if (on && !state.bOnFire) {
    if (iTeamId == TEAM_ENEMY && GameEventLog::GetLastActionTeam() == TEAM_PLAYER)
      AddAchievementProgress("Squad_Heat_2", 1, false);
    const bool lava = board && board->IsTerrain(location, TERRAIN_LAVA);
    const bool smoke = board && board->IsSmoke(location);
    // On lava the sound is left out if the tile has smoke or Passive_FireBoost is held.
    if (!(lava && (IsPassiveSkill("Passive_FireBoost") || smoke))) Play("/props/fire_damage");
  }
  state.bOnFire = on;
  if (on) {
    SetInfected(false);
    // Fire thaws the unit. The burning flag is already set, and SetFrozen(false) does not touch
    // it.
    SetFrozen(false);
    if (mech) EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_Fire", location, false);
  }
}

void Pawn::SetAcid(bool on) {
  // As with fire, a shield blocks new acid but not its removal.
  if (on && IsShield()) return;
  if (on) {
    // The infection goes even if the unit has the Thick ability and returns on the next line
    // without taking acid.
    SetInfected(false);
    if (IsAbility("Thick")) return;
    if (!state.bAcid) {
      ShowBuff("acid", true, COLOR_NONE);
      // ShowBuff replaces COLOR_NONE with its default green, so the field is set back to
      // COLOR_NONE after the call.
      buffColor = COLOR_NONE;
      EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_Acid", location, false);
      SetInfected(false);
    }
  }
  state.bAcid = on;
}

void Pawn::SetInfected(bool on) {
  // The effects need an infection that is really ending, so the other setters can call this
  // freely, even twice in a row, and the sound plays once.
  if (!on && state.bInfected) {
    if (board) board->AddEmitter(location, "Emitter_Infected");
    Play("/props/mite_knockoff");
  }
  state.bInfected = on;
}

void Pawn::SetInjured(bool on) {
  // Passes the removal color although the icon is being shown, so an injury appears in red instead
  // of the default green.
  if (on && !state.bInjured) ShowBuff("injured", true, kBuffRemoved);
  state.bInjured = on;
}

bool Pawn::IsArmored() const {
  // Acid cancels armor from all three sources below: leader, type and ability.
  if (state.bAcid) return false;
  return HasMutationEffect(LEADER_ARMOR) || typeHandle.GetBool("Armor") || IsAbility("Armored");
}

// The flag is one source of three. After SetBoosted(false) this can still be true through the
// leader effect, or through Arrogant_Boost at full health.
bool Pawn::IsBoosted() const {
  return state.bBoosted || HasMutationEffect(LEADER_BOOSTED) ||
         (IsAbility("Arrogant_Boost") && state.health.IsFull());
}

void Pawn::ShowBuff(const std::string& buff, bool show, GL_Color color) {
  // Lets callers pass the result of GetMutationBuffName straight in, as SetMutation does when a
  // mutation ends.
  if (buff.empty()) return;
  buffTracker.SetDuration(1.0f);
  if (show)
    buffTracker.Start(0.0f);
  else
    buffTracker.StartReverse(buffTracker.duration);
  buffName = buff;
  // COLOR_NONE asks for the default, green when shown and red when removed; another color is kept
  // as given.
  buffColor = IsNoneColor(color) ? (show ? kBuffShown : kBuffRemoved) : color;
  if (!show) {
    Play("/ui/battle/buff_removed");
    return;
  }
  const char* word = "extra_hp";
  // The sound follows the unit's current mutation, not the buff name. A mutation outside these
  // cases plays buff_extra_hp.
  switch (iMutation) {
    case LEADER_REGEN:
      word = "regen";
      break;
    case LEADER_ARMOR:
    case LEADER_TENTACLE:
      word = "armor";
      break;
    case LEADER_EXPLODE:
    case LEADER_BOSS:
      word = "explode";
      break;
    case LEADER_SPIDER:
      word = "spider";
      break;
    case LEADER_FIRE:
      word = "fire";
      break;
    case LEADER_BOOSTED:
      word = "boost";
      break;
    default:
      break;
  }
  Play(std::string("/ui/battle/buff_") + word);
}

void Pawn::ApplyResetBonus() {
  if (!IsAbility("Reset_Bonus")) return;
  // GetMutationBuffName reads this flag to keep naming the buff; StartTurn clears it.
  timebonus = true;
  SetShield(true);
  ShowBuff("timebonus", true, COLOR_NONE);
}

std::string Pawn::GetMutationName(int mutation) {
  static const char* const kNames[] = {"",
                                       "hp",
                                       "",
                                       "",
                                       "regen",
                                       "armor_leader",
                                       "explode_leader",
                                       "psionboss",
                                       "tentacle",
                                       "spider_psion",
                                       "fire_psion",
                                       "boosted_psion",
                                       "kill"};
  // The bound is LEADER_NECRO, not the table's length, so a new leader number needs its own entry.
  // Numbers outside the range give an empty name.
  return mutation >= 1 && mutation <= LEADER_NECRO ? kNames[mutation] : "";
}

// Two conditions must meet: the mutation is in force, as the unit's own or through IsMutation, and
// this unit is one it can reach.
bool Pawn::HasMutationEffect(int mutation) const {
  return (mutation == iMutation || IsMutation(mutation)) && IsMutationTarget(mutation);
}

bool Pawn::IsMutationTarget(int mutation) const {
  const bool defaultEnemy = iTeamId == TEAM_ENEMY && iFaction == FACTION_DEFAULT;
  if (mutation == LEADER_NONE) return true;
  // Tentacles reverse the usual sides: they reach the player's team, and default-faction enemies
  // only with Psion_Leech. This returns before the leader and bMinor tests at the end.
  if (mutation == LEADER_TENTACLE) {
    if (iTeamId == TEAM_PLAYER) return true;
    return defaultEnemy && IsPassiveSkill("Psion_Leech");
  }
  // These two types are settled by name before team, faction or bMinor is looked at.
  if (mutation == LEADER_SPIDER && GetType() == "Spiderling1") return false;
  if (mutation == LEADER_FIRE && GetType() == "SpiderlingEgg1") return true;
  bool qualifies = false;
  // Default-faction enemies qualify outright. Enemies of other factions must be mechs and need
  // Psion_Leech; on other teams, mechs or TEAM_MECH units need that passive too.
  if (defaultEnemy)
    qualifies = true;
  else if (iTeamId == TEAM_ENEMY)
    qualifies = mech && IsPassiveSkill("Psion_Leech");
  else
    qualifies = (mech || iTeamId == TEAM_MECH) && IsPassiveSkill("Psion_Leech");
  if (!qualifies) return false;
  // A leader does not receive the mutation it carries itself: one with LEADER_REGEN is refused
  // regeneration but may still take LEADER_ARMOR.
  return !((leader != 0 && iMutation == mutation) || bMinor);
}

// The first match wins, so the order sets which buff is named. A mech passes the first test even
// without a mutation, because IsMutationTarget accepts LEADER_NONE, and so reaches the turn
// bonuses below.
std::string Pawn::GetMutationBuffName() const {
  if (!((iMutation != leader || mech) && IsMutationTarget(iMutation))) return "";
  if (iMutation == LEADER_BOOSTED) return "boosted";
  if (iMutation == LEADER_TENTACLE) return "tentacle";
  // Must come before the test for any positive shift: a shift of 1 is named shifty, while 3 falls
  // through to postmove.
  if (iBonusShift == 1) return "shifty";
  if (temp_move > 0) return "kickoff";
  if (iTurnCount <= 1 && IsAbility("Youth_Move")) return "youthful";
  if (bBonusShot) return "doubleshot";
  if (iBonusShift > 0) return "postmove";
  if (timebonus) return "timebonus";
  if (state.bInfected) return "infected";
  return GetMutationName(iMutation);
}

bool Pawn::HasDeathBlast() const {
  return typeHandle.GetBool("Burns") || typeHandle.GetBool("Explodes") ||
         HasMutationEffect(LEADER_EXPLODE) || HasMutationEffect(LEADER_BOSS) ||
         HasMutationEffect(LEADER_FIRE) || HasMutationEffect(LEADER_SPIDER);
}

// Gives one icon, the first that applies, and none while the damage tracker runs. Plain armor
// appears only with a previewKind set, but armor degraded by acid appears without it.
std::string Pawn::GetStatusIcons() const {
  if (damageTracker.active) return "";
  if (iMutation == LEADER_TENTACLE) return "tentacle";
  if (HasMutationEffect(LEADER_BOSS)) return "psionboss";
  if (iMutation == LEADER_BOOSTED) return "psion_boosted";
  if (IsBoosted()) return "boosted";
  const bool typeArmor = typeHandle.GetBool("Armor");
  if ((iMutation == LEADER_ARMOR || typeArmor || IsAbility("Armored")) && state.bAcid)
    return "armor_degraded";
  if (typeArmor) return previewKind != 0 ? "armor" : "";
  const std::string buff = GetMutationBuffName();
  if (!buff.empty()) {
    if (iMutation == LEADER_ARMOR) {
      if (state.bAcid) return "armor_degraded";
      if (previewKind == 0) return "";
    }
    return buff;
  }
  if (IsArmored()) return previewKind != 0 ? "armor" : "";
  if (HasDeathBlast()) {
    if (typeHandle.GetBool("Burns")) return "burning";
    if (iMutation == LEADER_EXPLODE || typeHandle.GetBool("Explodes")) return "explode";
  }
  return "";
}

void Pawn::Burrow(Point target, bool dropQueuedShot) {
  if (dropQueuedShot)
    ClearQueued();
  else
    ShiftQueuedShot(Point(target.x - location.x, target.y - location.y));
  // SetFire does nothing while the emerge animation plays, so the fire must be out before that
  // animation starts.
  SetFire(false);
  Animation& emerge = animations[kAnimEmerge];
  // A unit off the board is placed at once and emerges. One on the board plays the animation
  // backwards and stays where it is, with its destination kept in burrowTarget.
  if (location == Point(-1, -1)) {
    MoveToSpace(target, false);
    emerge.Start(true);
  } else {
    emerge.StartBackwards(true);
  }
  burrowTarget = target;
}

void Pawn::SetMutation(int mutation) {
  if (iMutation == mutation) return;
  const bool wasDead = IsDead();
  // A dead unit keeps its mutation unless it is one of the four that HasDeathBlast also checks.
  if (wasDead && iMutation != LEADER_EXPLODE && iMutation != LEADER_BOSS &&
      iMutation != LEADER_SPIDER && iMutation != LEADER_FIRE)
    return;
  if (mutation != LEADER_NONE) {
    // Set before the name is looked up, since GetMutationBuffName reads this field. Removal below
    // works the other way round and takes the name before clearing it.
    iMutation = mutation;
    if (!IsPlaying(animations[kAnimEmerge]) && !deathTracker.active) {
      const std::string buff = GetMutationBuffName();
      if (!buff.empty()) ShowBuff(buff, true, COLOR_NONE);
    }
  } else {
    ShowBuff(GetMutationBuffName(), false, COLOR_NONE);
    iMutation = LEADER_NONE;
  }
  // Health moves by as much as the maximum: 2 of 3 with a new maximum of 4 becomes 3 of 4. When
  // rising, the maximum goes first to make room for the gain; when falling, health goes first.
  const int oldMax = state.health.GetMax();
  const int newMax = ComputeMaxHealth();
  if (newMax > oldMax) {
    state.health.SetMax(newMax);
    state.health.Change(newMax - oldMax);
  } else if (newMax < oldMax) {
    state.health.Change(newMax - oldMax);
    state.health.SetMax(newMax);
  }
  // A lower maximum costs health, so a unit with 1 left can die here. wasDead keeps one that was
  // already dead from being marked again.
  if (!wasDead && IsDead()) killed = true;
}
